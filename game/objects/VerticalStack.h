#pragma once
// A pile carried on top of its owner: each object jumps onto the top, squashes as it lands and
// loses its collider for good. The last one in is the first one out.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace sf::game {

class VerticalStack : public Component {
public:
    static constexpr const char* kFullLine = "Stack is <b><color=red>FULL</color></b>";
    static constexpr const char* kEmptyLine = "Stack is <b><color=yellow>EMPTY</color></b>";

    float _heightPerStack = 0.5f; // world units one stacked object takes, > 0
    Vec3 _rotationOffset{0.0f};   // local Euler angles (degrees) a stacked object turns to
    int _maxStackCount = 0;       // objects it holds at most; set through ChangeMaxStackCount
    int _currentStackCount = 0;
    Ref<Transform> _owner;                        // the carrier; haptics answer only a player's stack
    std::vector<Ref<Transform>> _stackTransforms; // bottom first
    bool _isLocked = false;                       // a locked stack gives nothing back but still takes objects

    // New capacity; the owner becomes this object's parent.
    void ChangeMaxStackCount(int newMaxStackCount);
    // Puts `transformToAdd` on top, or logs that the stack is full.
    void AddToStack(Transform& transformToAdd);
    // The top object jumps off to `landTarget` (world); nothing when empty or locked.
    void RemoveFromStack(const Vec3& landTarget);
    // Hands the top object to the caller, still under the stack; null (and a log line) when
    // empty or locked.
    [[nodiscard]] Transform* TakeFromStack();
    [[nodiscard]] int GetStackCount() const noexcept { return _currentStackCount; }
    void LockStack() noexcept { _isLocked = true; }
    void UnlockStack() noexcept { _isLocked = false; }

private:
    [[nodiscard]] Transform* PopTop();
    static void Land(Transform& landed);
};

} // namespace sf::game
