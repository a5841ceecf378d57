/*
 * Applies a gate's signed value to the current gun when the runner touches it. A negative value is
 * taken off at once, while a positive one goes into `pending`, which Update drains in batches
 * through AddStickmen. The pair's closed flag is checked first and set during the same contact, so
 * only one side counts. Init has to run beforehand, as it supplies the value, the look and the
 * link to the pair.
 */
#include "game/objects/MathGate.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/MathGates.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace sf::game {

std::string MathGate::SignedText(int value) {
    return (value >= 0 ? "+" : "") + std::to_string(value);
}

void MathGate::Init(int value, std::shared_ptr<Material> mat, MathGates& gatesParent) {
    gateValue = value;
    if (TextLabel3D* label = gateText.Get()) label->SetText(SignedText(value));
    if (MeshRenderer* panel = gateRenderer.Get(); panel && mat) panel->SetSharedMaterial(std::move(mat));
    parent = gatesParent;
}

// The size of the most negative int does not fit in an int and std::abs would overflow on it, so
// that value gives the largest int instead.
int MathGate::Count(int value) noexcept {
    return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(value);
}

void MathGate::Interract(Transform& /*interractor*/) {
    MathGates* pair = parent.Get();
    if (pair && pair->isClosed()) return;
    Haptics::Medium();
    // A gate of 0 plays no sound and moves no stickmen, yet it still closes the pair and turns
    // grey.
    if (AudioManager* audio = gateValue != 0 ? AudioManager::Instance() : nullptr)
        audio->Play(gateValue > 0 ? SoundCue::GatePlus : SoundCue::GateMinus);
    if (gateValue < 0) {
        if (Gun* gun = GunManager::CurrentGun()) gun->LooseStickmen(Count(gateValue));
    } else if (gateValue > 0) {
        pending = gateValue;
        // Called directly so the first batch comes with the contact itself: a +20 gate gives 8
        // here, then 8 and 4 in later updates.
        Update();
    }
    if (pair) pair->DeactivateGates();
    Tweens::PunchScale(transform(), Vec3(0.12f), 0.3f, 8, 0.5f);
    // Its own copy: the other panels of this look keep their colour.
    if (MeshRenderer* panel = gateRenderer.Get()) panel->material().color = kPassedColor;
}

void MathGate::Update() {
    if (pending <= 0) return;
    const int now = std::min(pending, kStickmenPerFrame);
    pending -= now;
    AddStickmen(now);
}

void MathGate::AddStickmen(int count) {
    if (!collectableSticmanObject.IsValid()) {
        Log::Warning("Math gate " + gameObject().name() + ": no stickman template, nothing to add");
        // Dropping the remainder keeps Update from repeating the warning every frame.
        pending = 0;
        return;
    }
    GameManager* gm = GameManager::Instance();
    const Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // New stickmen appear scattered 2 to 4 units above the gate and 2 to 5 beyond it along z.
        const Vec3 offset{Random::Range(-2.0f, 2.0f), Random::Range(2.0f, 4.0f), Random::Range(2.0f, 5.0f)};
        GameObject& stickman =
            scene().Instantiate(collectableSticmanObject, origin + offset, kIdentityRotation);
        auto* collectable = stickman.GetComponent<CollectableStickman>();
        if (!collectable) continue;
        collectable->Init();
        // Read per stickman: the one before may have moved the ladder to a bigger weapon.
        if (Gun* gun = GunManager::CurrentGun()) gun->AddToGun(*collectable);
        if (gm) gm->OnStickmanCollected.Raise();
    }
}

} // namespace sf::game
