/*
 * Keeps local position, rotation and scale as the stored truth and derives world values through
 * the parent chain. World setters convert into the parent's space and end in the local setters,
 * which mark the subtree dirty; localToWorldMatrix rebuilds the cached matrix on the next read.
 * SetParent relinks the sibling lists and can rewrite the local values so that the object stays in
 * place.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace sf {

void Transform::SetLocalPosition(const Vec3& position) {
    // An unchanged value leaves the cached matrices of the whole subtree valid and the version as
    // it is.
    if (position == localPos) return;
    localPos = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    const Quat normalized = glm::normalize(rotation);
    if (normalized == localRot) return;
    localRot = normalized;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    if (scale == localScl) return;
    localScl = scale;
    MarkDirty();
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& position) {
    // The parent's inverse matrix gives the local value: under an unrotated, unscaled parent at x
    // = 10, world x = 12 is stored as 2.
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(position) : position);
}

Quat Transform::rotation() const {
    // Composed from the quaternions rather than taken from the matrix, so scale does not distort
    // it. Normalizing at each level keeps rounding from building up along a deep chain.
    return parentTransform ? glm::normalize(parentTransform->rotation() * localRot) : localRot;
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(parentTransform ? glm::inverse(parentTransform->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies the scales per axis and ignores rotations between levels. Under a parent scaled (2,
// 1, 1), a child turned 90 degrees about z still reports (2, 1, 1), although its own y axis is the
// one stretched.
Vec3 Transform::lossyScale() const { return parentTransform ? parentTransform->lossyScale() * localScl : localScl; }

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty) {
        // Translation * rotation * scale written out: the same matrix without two full products.
        const glm::mat3 r = glm::mat3_cast(localRot);
        const Mat4 local(Vec4(r[0] * localScl.x, 0.0f), Vec4(r[1] * localScl.y, 0.0f), Vec4(r[2] * localScl.z, 0.0f),
                         Vec4(localPos, 1.0f));
        // The recursion cleans the ancestors first, so a clean transform never has a dirty parent.
        // MarkDirty relies on this.
        world = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
        worldDirty = false;
    }
    return world;
}

// Inverted anew on each call; an inverse exists only while no scale in the chain has a zero
// component.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
    return Vec3(worldToLocalMatrix() * Vec4(worldPoint, 1.0f));
}

Vec3 Transform::InverseTransformDirection(const Vec3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

// With w = 0 the translation drops out while rotation and scale still apply, unlike
// TransformDirection, which only rotates.
Vec3 Transform::TransformVector(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 0.0f)); }

void Transform::Translate(const Vec3& delta, Space space) {
    // In Self space the delta is only rotated, so its length stays in world units whatever the
    // scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat turn = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as in the other
    // branch, about the world axes.
    if (space == Space::Self) SetLocalRotation(localRot * turn);
    else SetRotation(turn * rotation());
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 direction = worldTarget - position();
    // A target closer than 1e-6 gives no usable direction, so the rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parentTransform) return;
    if (parent && parent->IsChildOf(*this)) return; // a cycle would orphan the subtree
    // Read before detaching, since all three depend on the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    parentTransform = parent;
    if (parent) parent->children.push_back(this);
    else gameObject().scene().roots.push_back(this);
    if (worldPositionStays) {
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.0f);
        // The floor avoids dividing by zero and the sign restores mirroring: world scale 6 under a
        // parent scale of -2 gives 6 / 2 * -1 = -3. An axis on which the parent scale is 0 gets 0.
        localScl = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
        localRot = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        localPos = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    }
    MarkDirty();
    gameObject().RefreshActive();
}

void Transform::DetachFromParent() {
    // The list has to be fetched while parentTransform still names the old parent; once that is
    // null, Siblings() means the scene roots.
    std::vector<Transform*>& siblings = Siblings();
    std::erase(siblings, this);
    parentTransform = nullptr;
}

std::vector<Transform*>& Transform::Siblings() const {
    return parentTransform ? parentTransform->children : gameObject().scene().roots;
}

Transform& Transform::root() noexcept {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

size_t Transform::GetSiblingIndex() const noexcept {
    const std::vector<Transform*>& siblings = Siblings();
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    std::vector<Transform*>& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts places after the removal: moving A to 2 in A, B, C gives B, C, A.
    // SetAsLastSibling passes the full size and relies on this clamp.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(Siblings().size()); }

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // When a child of the right name lacks the rest of the path, the search goes on to later
        // children of the same name.
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::uint64_t Transform::worldVersion() const {
    // Clears the dirty flag, so the next change bumps the version again. Several changes between
    // two calls may count as one.
    static_cast<void>(localToWorldMatrix());
    return version;
}

// A dirty transform's whole subtree is dirty already (computing a matrix computes its parents'
// first), so the walk stops there; the version needs no bump either, since nobody has read the
// matrix since the last one (worldVersion brings it up to date).
void Transform::MarkDirty() noexcept {
    if (worldDirty) return;
    worldDirty = true;
    ++version;
    for (Transform* c : children) c->MarkDirty();
}

} // namespace sf
