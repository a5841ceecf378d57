#pragma once
// A service that lives with one scene (physics world, tween service, ...). The scene creates it
// on first request and calls its hooks at fixed points of the frame.

namespace sf {

class GameObject;
class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After the FixedUpdate hooks of a fixed step (physics steps and reports its contacts here).
    virtual void FixedStep() {}
    // After Update and routines, before LateUpdate (tweens advance here).
    virtual void AfterUpdate() {}
    // An object is about to be deleted: forget everything that points into it.
    virtual void OnObjectDestroyed(GameObject&) {}
    // An object moves to `destination` (an object kept across scene loads).
    virtual void OnObjectMoved(GameObject&, Scene& /*destination*/) {}
};

} // namespace sf
