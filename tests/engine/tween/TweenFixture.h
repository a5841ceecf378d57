#pragma once
// A new engine per test with one active scene, a fixed random source and the default ease,
// driven frame by frame, and a float to tween.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/EngineFixture.h"

namespace sf::test {

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        Random::Seed(7);
        Tweens::SetDefaultEase(Ease::OutQuad);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Tweens::SetDefaultEase(Ease::OutQuad);
    }
    static TweenService& service() { return scene().System<TweenService>(); }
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
