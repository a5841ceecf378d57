#pragma once
// The rectangle of a UI object, living beside its Transform. The rectangle is placed inside the
// parent's rectangle (the parent's RectTransform; the canvas at the top): the anchors mark
// fractions of the parent rectangle, the pivot a fraction of this one, and
//   size          = parent size × (anchorMax − anchorMin) + sizeDelta
//   localPosition = parent rect min + parent size × lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// Scale and rotation are the Transform's, about the pivot. The Transform stays the one truth for
// the matrix: this component writes its local x and y, and a move made through the Transform (a
// tween, SetParent keeping the world place) becomes the new anchored position.
//
// Reach it through Of(): the UI components add one to an object that has none.
//
// The object follows at once when a setter here is called and at each canvas layout pass (before
// drawing and pointer routing); a change of the parent's rectangle reaches the children at the same
// points.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"

#include <array>

namespace sf::ui {

class Graphic;
class CanvasGroup;
class Selectable;

class RectTransform final : public Component {
public:
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    // The object's RectTransform or null; cheaper than GetComponent.
    [[nodiscard]] static RectTransform* Find(const GameObject& object) noexcept;

    [[nodiscard]] Vec2 anchorMin() const noexcept { return minAnchor; } // fractions of the parent, 0..1
    [[nodiscard]] Vec2 anchorMax() const noexcept { return maxAnchor; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    [[nodiscard]] Vec2 pivot() const noexcept {
        return pivotPoint;
    } // fraction of this rect, (0.5, 0.5) centre
    void SetPivot(Vec2 pivot);
    // Canvas units from the anchor reference point to the pivot. Reading it first takes in any move
    // made through the Transform.
    [[nodiscard]] Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    [[nodiscard]] Vec2 sizeDelta() const noexcept {
        return deltaSize;
    } // canvas units added to the anchored size
    void SetSizeDelta(Vec2 size);
    // Sets sizeDelta so that rect() has this size with the current anchors.
    void SetSize(Vec2 size);

    // This rectangle relative to its pivot, in its own (unscaled) canvas units.
    [[nodiscard]] Rect rect() const;
    // The rectangle this one is placed in: the parent's rect(), or empty at the origin.
    [[nodiscard]] Rect parentRect() const;
    // Corners in window pixels through the Transform: lower left, upper left, upper right, lower right.
    [[nodiscard]] std::array<Vec3, 4> GetWorldCorners() const;

    // The rect for a given parent rect (the canvas walk passes it down rather than asking up the tree).
    [[nodiscard]] Rect RectIn(const Rect& parent) const noexcept;
    // Writes the local position for a given parent rect (see the contract at the top).
    void PlaceIn(const Rect& parent) const;

private:
    friend class Graphic;
    friend class CanvasGroup;
    friend class Selectable;
    friend class Canvas;

    [[nodiscard]] Vec2 ReferencePoint(const Rect& parent) const noexcept;
    void PlaceSelfAndChildren() const;
    void PlaceChildren(const Rect& own) const;

    Vec2 minAnchor{0.5f, 0.5f};
    Vec2 maxAnchor{0.5f, 0.5f};
    Vec2 pivotPoint{0.5f, 0.5f};
    Vec2 deltaSize{100.0f, 100.0f};

    // Placement state; mutable because reading the anchored position brings it up to date.
    mutable Vec2 anchored{0.0f, 0.0f};
    mutable Vec2 written{0.0f, 0.0f};       // the local x, y this component last saw or wrote
    mutable Vec2 lastReference{0.0f, 0.0f}; // the reference point `written` was placed from
    mutable Handle parentSeen;
    mutable bool placed = false;
    bool drivenByCanvas = false; // a canvas sets this object's Transform itself

    // The UI components of this object register here, so the canvas walk finds them without a
    // search by cast on every object every frame.
    Ref<Graphic> graphic;
    Ref<CanvasGroup> group;
    Ref<Selectable> selectable;
};

} // namespace sf::ui
