#pragma once
// A new engine per test with one active scene, driven frame by frame, and a component that
// writes down its hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "tests/engine/EngineFixture.h"

namespace sf::test {

class SceneTest : public EngineTest {
protected:
    // Outlives the scene's teardown, which still reports hooks into it.
    std::vector<std::string> journal;
};

// Records every hook it receives, in order, into a shared journal.
class Recorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

} // namespace sf::test
