/*
 * Lets physics tests build colliders, advance the simulation and read back which trigger hooks
 * fired. The static helpers put objects into the active scene, and Log attaches a TriggerLog whose
 * hooks append lines to the fixture's one journal. Step runs whole frames; Take then hands over
 * the lines and empties the journal, so each Take covers what happened since the one before.
 */
#pragma once
// One active scene per test, driven one fixed step per frame, with helpers that build objects
// with colliders and a component that writes down every trigger hook it receives.

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/EngineFixture.h"

namespace sf::test {

// "<receiver>.<Enter|Stay|Exit>(<other collider's object>)" for each hook.
class TriggerLog : public Component {
public:
    // Borrowed from the fixture, never owned; while it is null, hooks are dropped silently.
    std::vector<std::string>* journal = nullptr;

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* phase, Collider& other) {
        if (journal)
            journal->push_back(gameObject().name() + "." + phase + "(" + other.gameObject().name() + ")");
    }
};

class PhysicsTest : public EngineTest {
protected:
    static PhysicsWorld& world() { return scene().System<PhysicsWorld>(); }
    // One frame holding exactly one fixed step.
    static void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            SceneManager::Tick(Time::fixedDeltaTime);
            SceneManager::EndFrame();
        }
    }

    static GameObject& Object(const std::string& name, const Vec3& position, int layer = 0) {
        GameObject& o = scene().CreateGameObject(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    static BoxCollider& AddBox(GameObject& o, const Vec3& size, bool trigger = false) {
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    // Position and layer are set before the collider is added, so it never exists at another place
    // or on another layer first.
    static GameObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f),
                           bool trigger = false, int layer = 0) {
        GameObject& o = Object(name, position, layer);
        AddBox(o, size, trigger);
        return o;
    }
    static Rigidbody& AddKinematicBody(GameObject& o) {
        auto& body = o.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        return body;
    }
    // Not static like the builders, since the component must point at this fixture's journal.
    // Objects logged in one test share it, so their lines land in one list in the order the hooks
    // ran.
    TriggerLog& Log(GameObject& o) {
        auto& log = o.AddComponent<TriggerLog>();
        log.journal = &journal;
        return log;
    }
    // The journal so far, emptied.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

} // namespace sf::test
