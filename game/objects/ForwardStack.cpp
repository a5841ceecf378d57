/*
 * Keeps a line of parts ahead of the running character and stops the run when a removal leaves the
 * line empty. AddPart appends to CollectedStackParts, RemoveRest and RemovePart cut from it, and
 * LateUpdate places what is left each frame, so an index in that vector is also a place on the
 * road and parts beyond a gap close up without further work. The sideways follow speed is read
 * from the runner once, in Start.
 */
#include "game/objects/ForwardStack.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Haptics.h"
#include "game/player/LinearCharacterController.h"

#include <algorithm>

namespace sf::game {
namespace {

constexpr size_t kExpectedParts = 64; // room reserved so a growing line rarely reallocates
constexpr float kPartHeight = 1.0f;

void Sound(SoundRole role, const char* name, float lowPitch, float highPitch) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(role, name, 0.0f, 1.0f, Random::Range(lowPitch, highPitch));
}

} // namespace

void ForwardStack::Awake() {
    CollectedStackParts.reserve(kExpectedParts);
}

void ForwardStack::Start() {
    if (const LinearCharacterController* runner = LinearCharacterController::Instance())
        _playerMaxHorizontalSpeed = runner->maxHorizontalSpeed * _smoothTime;
}

void ForwardStack::LateUpdate() {
    HandleStackObjectPosses();
}

void ForwardStack::HandleStackObjectPosses() {
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    const Transform* character = runner ? runner->player.Get() : nullptr;
    if (!character) return;
    const Vec3 target = character->position();
    const int count = static_cast<int>(CollectedStackParts.size());
    const float offset = static_cast<float>(_stackEaseOffset);
    const float follow = _playerMaxHorizontalSpeed * Time::deltaTime();
    const Quat spin = EulerToQuat({0.0f, 0.0f, Time::time() * kSpinSpeed});
    for (int c = 0; c < count; ++c) {
        Transform* part = CollectedStackParts[static_cast<size_t>(c)].Get();
        if (!part) continue;
        const float b = static_cast<float>(count - c);
        // The ratio falls from 1 at part 0 towards the far end: with 5 parts and an offset of 5
        // the last gets (1 + 5) / (5 + 5) = 0.6, cubed 0.216, so far parts trail sideways.
        const float ratio = (b + offset) / (static_cast<float>(count) + offset);
        const Vec3 p = part->position();
        const float x = Lerp(p.x, target.x, ratio * ratio * ratio * follow);
        // At a ratio of 0.5 or more the part goes straight to its slot; further out, say at 0.24,
        // it covers 0.74 of the gap in a frame.
        const float closing = std::clamp(ratio + 0.5f, 0.0f, 1.0f);
        const Vec3 slot{x, kPartHeight, target.z + _spaceBetweenParts * static_cast<float>(c)};
        part->SetPositionAndRotation(p + closing * (slot - p), spin);
    }
}

void ForwardStack::AddPart(Transform& part) {
    part.gameObject().SetTag(kPartTag);
    CollectedStackParts.emplace_back(part);
    Haptics::Light();
    Sound(SoundRole::Pickup, "Pop_3", 0.9f, 1.1f);
    // Started after the append, so the wave begins at the new part.
    StartRoutine(BlendWave());
}

Routine ForwardStack::BlendWave() {
    // From the far end back to the character; the line may shrink while the wave runs.
    for (size_t i = CollectedStackParts.size(); i-- > 0;) {
        if (i >= CollectedStackParts.size()) continue;
        if (Transform* part = CollectedStackParts[i].Get()) {
            // Ends a punch still running from an earlier wave before the next one starts.
            Tweens::Complete(*part);
            Tweens::PunchScale(*part, Vec3(1.0f), 0.2f, 10, 1);
        }
        co_await Wait{0.02f};
    }
}

// Cuts by position: with 6 parts and `part` at index 2, parts 2 to 5 fly off while 0 and 1 stay.
void ForwardStack::RemoveRest(Transform& part) {
    const int index = IndexOf(part);
    if (index < 0) return;
    Haptics::Heavy(); // the failure kind: the line just broke
    Sound(SoundRole::Hit, "Pop_2", 0.2f, 0.3f);
    const auto first = CollectedStackParts.begin() + index;
    for (auto it = first; it != CollectedStackParts.end(); ++it)
        if (Transform* taken = it->Get()) Throw(*taken);
    CollectedStackParts.erase(first, CollectedStackParts.end());
    CheckFail();
}

void ForwardStack::Throw(Transform& part) {
    const Vec3 p = part.position();
    const Vec3 landing{p.x + Random::Range(-3.0f, 3.0f), p.y, p.z + Random::Range(20.0f, 28.0f)};
    Tweens::Rotate(part, {-90.0f, 0.0f, 0.0f}, 0.8f);
    const Ref<Transform> thrown = part;
    // The tag changes on landing, not at the throw; the Ref covers a part destroyed while still in
    // the air.
    Tweens::Jump(part, landing, 6.0f, 1, 0.8f).SetEase(Ease::Linear).OnComplete([thrown] {
        if (Transform* landed = thrown.Get()) landed->gameObject().SetTag(kCollectablePartTag);
    });
}

// A part outside the line is destroyed too. Erasing comes first, so the line keeps no entry for a
// destroyed object.
void ForwardStack::RemovePart(Transform& part) {
    if (const int index = IndexOf(part); index >= 0)
        CollectedStackParts.erase(CollectedStackParts.begin() + index);
    scene().Destroy(part.gameObject());
    CheckFail();
}

void ForwardStack::CheckFail() {
    if (!CollectedStackParts.empty()) return;
    if (LinearCharacterController* runner = LinearCharacterController::Instance()) runner->Disable();
}

int ForwardStack::IndexOf(const Transform& part) const {
    for (size_t i = 0; i < CollectedStackParts.size(); ++i)
        if (CollectedStackParts[i].Get() == &part) return static_cast<int>(i);
    return -1;
}

} // namespace sf::game
