#pragma once
// A clean scene manager and clock per test, with one active scene, driven frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace sf::test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Time::Reset();
        SceneManager::Register("Main", [](Scene&) {});
        SceneManager::LoadScene("Main");
        SceneManager::EndFrame();
    }
    void TearDown() override {
        SceneManager::Reset();
        Time::Reset();
    }
    static Scene& scene() { return *SceneManager::activeScene(); }
    // One whole frame of `dt` seconds.
    static void Frame(float dt = 1.0f / 60.0f) {
        SceneManager::Tick(dt);
        SceneManager::EndFrame();
    }
    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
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
