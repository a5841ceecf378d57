/*
 * Prints a segment's multiplier and reacts when the runner breaks in: it flashes the block,
 * reports to the course, plays a sound and sets the money factor. Start has to read the resting
 * colour before the first flash, which fades back to it.
 */
#include "game/levelend/CourseSegment.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/levelend/BreakableLevelEnd.h"
#include "game/services/RemoteConfigManager.h"

namespace sf::game {

void CourseSegment::InitBlock() {
    if (TextLabel3D* text = multiplierText.Get()) text->SetText("x" + std::to_string(multiplier));
}

void CourseSegment::Start() {
    if (const MeshRenderer* renderer = block.Get()) _current = renderer->sharedMaterial()->color;
}

void CourseSegment::RegisterMultiplier() {
    if (MeshRenderer* renderer = block.Get()) {
        // The tween holds a Ref and looks it up at each step, so it does nothing once the Ref
        // yields null.
        Ref<MeshRenderer> flashing = *renderer;
        const Color rest = _current;
        Tweens::Value(scene(), 0.0f, 1.0f, kFlashTime, [flashing, rest](float t) {
            if (MeshRenderer* r = flashing.Get()) r->material().color = Color::Lerp(Colors::white, rest, t);
        });
    }
    if (BreakableLevelEnd* course = BreakableLevelEnd::Instance()) course->RegisterHighScore(transform());
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Special & Powerup (21)", 0.0f, kSoundVolume, 1.0f);
    // Assigned, not added: with a remote factor of 1.5, a multiplier of 4 gives 6, whatever an
    // earlier segment set.
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->multiplierAmount = RemoteConfigManager::LevelMoneyMultiplier() * static_cast<float>(multiplier);
    Log::Info("MultiplierRegistered");
}

} // namespace sf::game
