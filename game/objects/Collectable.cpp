/*
 * Turns a touch, or a direct call to Collect from a breaking block, into one coin sent to the
 * money counter.
 */
#include "game/objects/Collectable.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Haptics.h"
#include "game/feedback/UICollectable.h"

namespace sf::game {

void Collectable::Interract(Transform& /*interractor*/) {
    Collect();
}

void Collectable::Collect() {
    // Off before anything else, so a second touch cannot send another coin.
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(false);
    Haptics::Light();
    if (UICollectable* counter = UICollectable::Instance()) counter->Launch(transform().position(), kWorth);
    Tweens::Scale(transform(), 0.0f, 0.1f).SetEase(Ease::OutSine);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(SoundRole::Pickup, "Pop_2", 0.0f, 0.3f, Random::Range(2.0f, 2.3f));
        audio->Play(SoundCue::Coin);
    }
    // The delay outlasts the 0.1 s shrink, so the pickup has vanished from view before it is
    // destroyed.
    scene().Destroy(gameObject(), 0.31f);
}

} // namespace sf::game
