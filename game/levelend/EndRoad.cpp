/*
 * Sets up one segment's second-row blocks, money rewards and multiplier label, then handles the
 * runner breaking in. The three Init methods work from fields filled beforehand and do not depend
 * on each other. RegisterMultiplier relies on Start for the colour its flash returns to, and hands
 * this segment's transform to the course, which finds it by address.
 */
#include "game/levelend/EndRoad.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/economy/CurrencyManager.h"
#include "game/levelend/BreakableLevelEnd.h"
#include "game/objects/Breakable.h"
#include "game/services/RemoteConfigManager.h"

namespace sf::game {

void EndRoad::InitBreakables() {
    for (const Ref<Breakable>& ref : secondRowObstacles) {
        Breakable* obstacle = ref.Get();
        if (!obstacle) continue;
        // Health and label take the same value, so the printed number matches the hit points; a
        // block without a label still gets its health.
        obstacle->health = secondBreakableHealth;
        if (TextLabel3D* label = obstacle->healthText.Get())
            label->SetText(Extentions::ToStringShortenedNumber(secondBreakableHealth, ""));
    }
}

void EndRoad::InitBlock() {
    if (TextLabel3D* text = multiplierText.Get()) text->SetText("x" + std::to_string(multiplier));
}

void EndRoad::InitializeMoneyObjectsForObstacles() {
    const Transform* obstacles = breakableObstaclesTransform.Get();
    const Transform* money = moneyTransform.Get();
    if (!obstacles || !money) return;
    const size_t groups = money->childCount();
    // Pairs by child index up to the shorter list: with 5 blocks and 3 groups, blocks 3 and 4 keep
    // the rewards they had. A child without a Breakable is skipped but still uses up its index, so
    // later pairs do not shift.
    for (size_t i = 0; i < obstacles->childCount() && i < groups; ++i) {
        Breakable* obstacle = obstacles->GetChild(i).GetComponent<Breakable>();
        if (!obstacle) continue;
        const Transform& group = money->GetChild(i);
        // Cleared first so that a second call replaces the rewards instead of doubling them.
        obstacle->breakeRewards.clear();
        obstacle->breakeRewards.reserve(group.childCount());
        for (size_t r = 0; r < group.childCount(); ++r) obstacle->breakeRewards.emplace_back(group.GetChild(r));
    }
}

void EndRoad::Start() {
    // With no first block to read, _current stays white and the flash has no visible fade.
    const MeshRenderer* first = blocks.empty() ? nullptr : blocks.front().Get();
    if (first) _current = first->sharedMaterial()->color;
}

void EndRoad::RegisterMultiplier() {
    if (MeshRenderer* renderer = block.Get()) {
        Ref<MeshRenderer> flashing = *renderer;
        const Color rest = _current;
        Tweens::Value(scene(), 0.0f, 1.0f, kFlashTime, [flashing, rest](float t) {
            if (MeshRenderer* r = flashing.Get()) r->material().color = Color::Lerp(Colors::white, rest, t);
        });
    }
    if (BreakableLevelEnd* course = BreakableLevelEnd::Instance()) course->RegisterHighScore(transform());
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Special & Powerup (21)", 0.0f, kSoundVolume, 1.0f);
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->multiplierAmount = RemoteConfigManager::LevelMoneyMultiplier() * static_cast<float>(multiplier);
    Log::Info("MultiplierRegistered");
}

} // namespace sf::game
