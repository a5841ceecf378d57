#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with ordered children.
// The world matrix is cached and recomputed only after a change up the parent chain.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace sf {

enum class Space { World, Self };

class Transform final : public Component {
public:
    [[nodiscard]] const Vec3& localPosition() const noexcept { return localPos; }
    void SetLocalPosition(const Vec3& position);
    [[nodiscard]] const Quat& localRotation() const noexcept { return localRot; }
    void SetLocalRotation(const Quat& rotation);
    [[nodiscard]] const Vec3& localScale() const noexcept { return localScl; }
    void SetLocalScale(const Vec3& scale);
    [[nodiscard]] Vec3 localEulerAngles() const { return QuatToEuler(localRot); } // degrees
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    [[nodiscard]] Vec3 position() const;
    void SetPosition(const Vec3& position);
    [[nodiscard]] Quat rotation() const;
    void SetRotation(const Quat& rotation);
    [[nodiscard]] Vec3 eulerAngles() const { return QuatToEuler(rotation()); } // degrees
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    [[nodiscard]] Vec3 lossyScale() const;
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    [[nodiscard]] Vec3 forward() const { return rotation() * Vec3s::forward; }
    [[nodiscard]] Vec3 right() const { return rotation() * Vec3s::right; }
    [[nodiscard]] Vec3 up() const { return rotation() * Vec3s::up; }

    [[nodiscard]] const Mat4& localToWorldMatrix() const;
    [[nodiscard]] Mat4 worldToLocalMatrix() const;
    [[nodiscard]] Vec3 TransformPoint(const Vec3& local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& world) const;
    [[nodiscard]] Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    [[nodiscard]] Vec3 InverseTransformDirection(const Vec3& world) const;
    [[nodiscard]] Vec3 TransformVector(const Vec3& local) const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3s::up);

    // Parent: null is the scene root. Keeping world values moves the local ones so the object
    // stays where it is; keeping local values lets it jump with its new parent.
    [[nodiscard]] Transform* parent() const noexcept { return parentTransform; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform& root() noexcept;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept; // true for itself too

    [[nodiscard]] size_t childCount() const noexcept { return children.size(); }
    [[nodiscard]] Transform& GetChild(size_t index) const noexcept { return *children[index]; }
    [[nodiscard]] size_t GetSiblingIndex() const noexcept;
    void SetSiblingIndex(size_t index); // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by a path of names separated by '/'; null when absent.
    [[nodiscard]] Transform* Find(std::string_view path) const;

    // Rises on every change of the world matrix of this transform (also through a parent).
    [[nodiscard]] std::uint64_t worldVersion() const;

private:
    friend class GameObject;
    friend class Scene;
    Transform() = default;
    void MarkDirty() noexcept;
    void DetachFromParent();
    [[nodiscard]] std::vector<Transform*>& Siblings() const;

    Vec3 localPos{0.0f};
    Quat localRot = kIdentityRotation;
    Vec3 localScl{1.0f};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    mutable Mat4 world{1.0f};
    mutable bool worldDirty = true;
    mutable std::uint64_t version = 1;
};

} // namespace sf
