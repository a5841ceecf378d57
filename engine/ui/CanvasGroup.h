#pragma once
// A fade group: the alpha, interactable and blocksRaycasts of a whole subtree. Alphas multiply down
// the tree; interactable and blocksRaycasts hold only if every group up the chain allows them,
// unless a group ignores its parents. Alpha does not affect pointers: a hidden panel still takes
// touches until blocksRaycasts is cleared.

#include "engine/scene/Component.h"

namespace sf::ui {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;         // 0..1, multiplies every graphic below
    bool interactable = true;   // false: controls below ignore pointers and look disabled
    bool blocksRaycasts = true; // false: graphics below are no pointer targets; touches reach what is behind
    bool ignoreParentGroups = false; // true: the groups above have no effect here or below

    // Registers with the object's RectTransform (adding one if needed).
    void Awake() override;

    // True when every enabled group from `object` up its chain is interactable.
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
};

// What the groups above a point of the tree allow, worked out on the way down.
struct GroupEffect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    [[nodiscard]] GroupEffect Under(const CanvasGroup& group) const noexcept {
        const float a = Clamp(group.alpha);
        if (group.ignoreParentGroups) return {a, group.interactable, group.blocksRaycasts};
        return {alpha * a, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
    }

private:
    [[nodiscard]] static float Clamp(float a) noexcept { return a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
};

} // namespace sf::ui
