#include "engine/ui/RectTransform.h"

#include "engine/scene/Transform.h"

#include <typeinfo>

namespace sf::ui {

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = Find(object)) return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const GameObject& object) noexcept {
    // The class is final, so its exact type is enough and cheaper than a cast. Type infos are one
    // object in a static link, so their addresses settle it first; comparing them by name (which
    // reads strings) is left for a build where they are not merged.
    const auto& components = object.components();
    for (const auto& owned : components) {
        const Component& c = *owned;
        if (&typeid(c) == &typeid(RectTransform) && !c.isDestroying()) return static_cast<RectTransform*>(owned.get());
    }
    for (const auto& owned : components) {
        const Component& c = *owned;
        if (typeid(c) == typeid(RectTransform) && !c.isDestroying()) return static_cast<RectTransform*>(owned.get());
    }
    return nullptr;
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    SetAnchors(anchor, maxAnchor);
}
void RectTransform::SetAnchorMax(Vec2 anchor) {
    SetAnchors(minAnchor, anchor);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    const Rect parent = parentRect();
    PlaceIn(parent); // take in any move through the Transform before the reference point changes
    minAnchor = min;
    maxAnchor = max;
    PlaceSelfAndChildren();
}

void RectTransform::SetPivot(Vec2 pivot) {
    PlaceIn(parentRect());
    pivotPoint = pivot;
    PlaceSelfAndChildren();
}

Vec2 RectTransform::anchoredPosition() const {
    PlaceIn(parentRect());
    return anchored;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Rect parent = parentRect();
    PlaceIn(parent);
    anchored = position;
    PlaceIn(parent);
}

void RectTransform::SetSizeDelta(Vec2 size) {
    deltaSize = size;
    PlaceChildren(rect());
}

void RectTransform::SetSize(Vec2 size) {
    const Rect parent = parentRect();
    SetSizeDelta(size - parent.size() * (maxAnchor - minAnchor));
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    const RectTransform* parentRect = Find(parent->gameObject());
    return parentRect ? parentRect->rect() : Rect{};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    PlaceIn(parentRect());
    const Rect r = rect();
    const Mat4& m = transform().localToWorldMatrix();
    const auto corner = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    return {corner(r.x, r.y), corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
            corner(r.x + r.width, r.y)};
}

Rect RectTransform::RectIn(const Rect& parent) const noexcept {
    const Vec2 size = parent.size() * (maxAnchor - minAnchor) + deltaSize;
    const Vec2 min = -pivotPoint * size;
    return {min.x, min.y, size.x, size.y};
}

Vec2 RectTransform::ReferencePoint(const Rect& parent) const noexcept {
    return parent.At(minAnchor + (maxAnchor - minAnchor) * pivotPoint);
}

void RectTransform::PlaceIn(const Rect& parent) const {
    if (drivenByCanvas) return;
    Transform& t = transform();
    const Vec3 local3 = t.localPosition();
    const Vec2 local(local3);
    const Transform* parentTransform = t.parent();
    const Handle parentHandle = parentTransform ? parentTransform->handle() : Handle{};
    const Vec2 reference = ReferencePoint(parent);
    if (!placed) {
        // The first placement puts the object where its anchored position says.
        placed = true;
        parentSeen = parentHandle;
        written = local;
    } else if (parentHandle != parentSeen) {
        // Reparented: a Transform that kept its world place changed its local values, and that place
        // wins; one that kept its local values keeps the anchored position instead.
        parentSeen = parentHandle;
        if (local != written) anchored = local - reference;
    } else if (local != written) {
        anchored = local - lastReference; // moved through the Transform
    }
    lastReference = reference;
    const Vec2 target = reference + anchored;
    if (target != local) t.SetLocalPosition(Vec3(target, local3.z));
    written = target;
}

void RectTransform::PlaceSelfAndChildren() const {
    PlaceIn(parentRect());
    PlaceChildren(rect());
}

void RectTransform::PlaceChildren(const Rect& own) const {
    const Transform& t = transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        const RectTransform* child = Find(t.GetChild(i).gameObject());
        if (!child) continue;
        child->PlaceIn(own);
        child->PlaceChildren(child->RectIn(own));
    }
}

} // namespace sf::ui
