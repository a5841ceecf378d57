/*
 * Keeps a last-in, first-out pile whose count and list of objects change together. Adding raises
 * the count first, since the landing height comes from it, then parents the object here and lets
 * it jump to its place. Both ways of removal go through PopTop: one throws the object to a world
 * point, the other hands it to the caller.
 */
#include "game/objects/VerticalStack.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/Haptics.h"
#include "game/player/Player.h"

namespace sf::game {

// At the default capacity of 0 AddToStack refuses each object. The parent is read at this call, so
// a stack moved to another carrier needs a new call.
void VerticalStack::ChangeMaxStackCount(int newMaxStackCount) {
    _maxStackCount = newMaxStackCount;
    _owner = transform().parent();
}

void VerticalStack::AddToStack(Transform& transformToAdd) {
    // At least, not only equal: a capacity lowered below the count must not let the pile grow.
    if (_currentStackCount >= _maxStackCount) {
        Log::Info(kFullLine);
        return;
    }
    if (Collider* volume = transformToAdd.GetComponent<Collider>()) volume->SetEnabled(false);
    if (const Transform* carrier = _owner.Get(); carrier && carrier->GetComponent<Player>()) Haptics::Light();
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Pop_3", 0.0f, 1.0f, Random::Range(0.9f, 1.1f));
    const int count = ++_currentStackCount;
    _stackTransforms.emplace_back(transformToAdd);
    transformToAdd.SetParent(&transform());

    // The count already includes the new object: at 0.5 per object the third lands at local y 1.5,
    // with a jump power of 1.25.
    const float height = _heightPerStack * static_cast<float>(count);
    // The object may be gone before the jump ends, so the callback looks it up again.
    const Ref<Transform> added = transformToAdd;
    Tweens::LocalJump(transformToAdd, {0.0f, height, 0.0f}, height * 0.5f + 0.5f, 1, 0.4f)
        .SetEase(Ease::Linear)
        .OnComplete([added] {
            if (Transform* landed = added.Get()) Land(*landed);
        });
    Tweens::LocalRotate(transformToAdd, _rotationOffset, 0.3f).SetEase(Ease::Linear);
}

void VerticalStack::Land(Transform& landed) {
    Tweens::PunchScale(landed, {0.7f, -0.3f, 0.7f}, 0.3f, 0, 0);
    if (Collider* volume = landed.GetComponent<Collider>()) landed.scene().Destroy(*volume);
}

void VerticalStack::RemoveFromStack(const Vec3& landTarget) {
    if (_currentStackCount <= 0 || _isLocked) return;
    Transform* top = PopTop();
    // An entry whose object is gone still gives up its place in the count.
    if (!top) return;
    // Detached before the jump, so the carrier's motion can't drag it off its world target.
    top->SetParent(nullptr);
    Tweens::Jump(*top, landTarget, 0.5f, 1, 0.4f).SetEase(Ease::Linear);
    Tweens::LocalRotate(*top, _rotationOffset, 0.3f).SetEase(Ease::Linear);
}

Transform* VerticalStack::TakeFromStack() {
    if (_currentStackCount <= 0 || _isLocked) {
        Log::Info(kEmptyLine);
        return nullptr;
    }
    return PopTop();
}

Transform* VerticalStack::PopTop() {
    --_currentStackCount;
    if (_stackTransforms.empty()) return nullptr;
    Transform* top = _stackTransforms.back().Get();
    _stackTransforms.pop_back();
    return top;
}

} // namespace sf::game
