/*
 * Runs the multiplier row from its rise to the payout factor. ActivateMultipliers lifts the blocks
 * one after another, RegisterMultiplier flashes the block that was hit and writes the resulting
 * factor to CurrencyManager, and the success panel's event fades the labels. The animations are
 * tweens that outlast the calls starting them, so their callbacks hold Refs and do nothing once
 * the object is gone.
 */
#include "game/objects/MultiplierManager.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameDataManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/objects/Muliplier.h"

#include <algorithm>

namespace sf::game {
namespace {

// The first two cubes carry the flash; a block may have more that keep their colour.
constexpr size_t kFlashingCubes = 2;

} // namespace

// Each income level adds a tenth: a 1.5 block at level 4 with the bonus gives 3 × 1.4 × 1.5 = 6.3,
// and at level 0 without it the block's own 1.5.
float MultiplierManager::MoneyFactor(float blockFactor, int incomeLevel, bool bonusTaken) {
    const float bonus = bonusTaken ? kMoneyBonusFactor : 1.0f;
    return bonus * (1.0f + 0.1f * static_cast<float>(incomeLevel)) * blockFactor;
}

void MultiplierManager::Start() {
    if (GameManager* manager = GameManager::Instance()) manager->OnSuccessPanelOpened.Subscribe([this] { FadeLabels(); });
}

void MultiplierManager::FadeLabels() {
    for (const Ref<Muliplier>& ref : mulipliers) {
        const Muliplier* block = ref.Get();
        TextLabel3D* label = block ? block->multiplierText.Get() : nullptr;
        if (!label) continue;
        const Ref<TextLabel3D> fading = *label;
        // Both colours are copied before the fade, so each step scales the starting alpha and not
        // the already faded one: 0.8 reads 0.4 halfway.
        const Color fill = label->settings().color;
        const Color outline = label->outlineColor;
        Tweens::Value(scene(), 1.0f, 0.0f, kLabelFadeTime, [fading, fill, outline](float alpha) {
            TextLabel3D* l = fading.Get();
            if (!l) return;
            l->SetColor(Color(fill.r, fill.g, fill.b, fill.a * alpha));
            l->outlineColor.a = outline.a * alpha;
        }).SetTarget(*label);
    }
}

void MultiplierManager::ActivateMultipliers(int count) {
    // A negative count raises nothing, and one beyond the row raises all of it.
    const int raised = std::clamp(count, 0, static_cast<int>(mulipliers.size()));
    for (int i = 0; i < raised; ++i) {
        Muliplier* block = mulipliers[static_cast<size_t>(i)].Get();
        if (!block) continue;
        Transform& t = block->transform();
        // The block at index 10 starts 0.3 seconds after the first; rise and grow share the delay
        // so they begin together.
        const float delay = static_cast<float>(i) * kRiseStagger;
        Tween rise = Tweens::LocalMoveY(t, 0.0f, kRiseTime).SetDelay(delay);
        Tween grow = Tweens::Scale(t, Vec3(1.0f), kGrowTime).SetDelay(delay);
        if (!animationCurve.empty()) {
            rise.SetEase(animationCurve);
            grow.SetEase(animationCurve);
        }
    }
}

void MultiplierManager::RegisterMultiplier(int index) {
    // Has to come before the clamp: an empty row would make `last` -1, and std::clamp needs its
    // lower bound not to exceed the upper.
    if (mulipliers.empty()) return;
    const int last = static_cast<int>(mulipliers.size()) - 1;
    Muliplier* block = mulipliers[static_cast<size_t>(std::clamp(index, 0, last))].Get();
    if (!block) return;

    // Taken from the block's material and not from a cube, so a flash that starts during another
    // still ends on the block's colour.
    const Color color = block->multiplierMat ? block->multiplierMat->color : Colors::white;
    Ref<Muliplier> flashing = *block;
    Tweens::Value(scene(), 0.0f, 1.0f, kFlashTime, [flashing, color](float t) {
        const Muliplier* b = flashing.Get();
        if (!b) return;
        for (size_t i = 0; i < std::min(kFlashingCubes, b->cubes.size()); ++i)
            if (MeshRenderer* cube = b->cubes[i].Get())
                cube->material().color = Color::Lerp(Colors::white, color, t);
    }).SetTarget(*block);
    Tweens::PunchScale(block->transform(), Vec3(0.25f), 0.4f, 6, 0.5f);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Special & Powerup (21)", 0.0f, 0.5f, 1.0f);

    const GameDataManager* data = GameDataManager::Instance();
    const bool bonusTaken = data && data->isMoneyMultiplierBonusEnabled;
    // The factor is assigned, not multiplied in, so a later landing replaces an earlier one.
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->multiplierAmount =
            MoneyFactor(block->multiplier, IncrementalManager::StoredLevel("IncomeIncrementalLevel"), bonusTaken);
}

} // namespace sf::game
