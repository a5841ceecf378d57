#pragma once
// Forward declarations of the physics module, for headers that only pass these types around.

namespace sf {

struct Bounds;
struct ColliderShape;
struct LayerMask;
struct RaycastHit;
class BoxCollider;
class CapsuleCollider;
class Collider;
class Physics;
class PhysicsWorld;
class Rigidbody;
class SphereCollider;

} // namespace sf
