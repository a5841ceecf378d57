#pragma once
// A clean scene manager with one active scene, clock, random source and default ease per test,
// driven frame by frame, and a float to tween.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace sf::test {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Time::Reset();
        Random::Seed(7);
        Tweens::SetDefaultEase(Ease::OutQuad);
        SceneManager::Register("Main", [](Scene&) {});
        SceneManager::LoadScene("Main");
        SceneManager::EndFrame();
    }
    void TearDown() override {
        SceneManager::Reset();
        Time::Reset();
        Tweens::SetDefaultEase(Ease::OutQuad);
    }
    static Scene& scene() { return *SceneManager::activeScene(); }
    static TweenService& service() { return scene().System<TweenService>(); }
    // One whole frame of `dt` seconds.
    static void Frame(float dt = 1.0f / 60.0f) {
        SceneManager::Tick(dt);
        SceneManager::EndFrame();
    }
    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }
    // `seconds` of play in frames of at most 0.25 s (the frame loop clamps longer frames).
    static void Advance(float seconds) {
        while (seconds > 1e-6f) {
            const float dt = std::min(0.25f, seconds);
            Frame(dt);
            seconds -= dt;
        }
    }

    // A linear tween of `value` to `end`.
    Tween Linear(float end, float duration) {
        return Tweens::To(
                   scene(), [this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    float value = 0.0f;
};

} // namespace sf::test
