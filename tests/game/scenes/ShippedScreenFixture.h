#pragma once
// The shipped game drawn offscreen at a small phone size, and the pixel checks that judge what a
// player would see: a thing is in sight when hiding it changes the pixels at its projected place.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/game/OffscreenScreenTest.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {

class ShippedScreenTest : public OffscreenScreenTest<ShippedGameTest, 270, 480> {
protected:
    static constexpr int kPatch = 4;         // pixels each side of a projected place
    static constexpr int kChanged = 60;      // summed channel difference that counts as a change
    static constexpr int kFewestChanged = 4; // of the patch's 81 pixels

    // The centre of everything `o` draws.
    static Vec3 DrawnCentre(const GameObject& o) {
        Bounds all{};
        bool first = true;
        for (const Renderer* r : o.GetComponentsInChildren<Renderer>()) {
            if (first) {
                all = r->worldBounds();
            } else {
                all.Encapsulate(r->worldBounds());
            }
            first = false;
        }
        EXPECT_FALSE(first) << o.name() << " draws nothing";
        return all.center();
    }
    static GameObject* Descendant(Transform& t, std::string_view name) {
        if (t.gameObject().name() == name) return &t.gameObject();
        for (size_t i = 0; i < t.childCount(); ++i)
            if (GameObject* found = Descendant(t.GetChild(i), name)) return found;
        return nullptr;
    }
    static bool Differs(const std::uint8_t* p, const std::uint8_t* q, int least = kChanged) {
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= least;
    }
    // Pixels around `x`, `y` (from the top left) that differ between the two pictures.
    static int ChangedAround(const Image& a, const Image& b, int x, int y) {
        int changed = 0;
        for (int dy = -kPatch; dy <= kPatch; ++dy)
            for (int dx = -kPatch; dx <= kPatch; ++dx) changed += Differs(a.At(x + dx, y + dy), b.At(x + dx, y + dy)) ? 1 : 0;
        return changed;
    }
    // The share of the whole picture whose pixels differ by a summed channel difference of `least`.
    static float ChangedShare(const Image& a, const Image& b, int least) {
        int changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) changed += Differs(a.At(x, y), b.At(x, y), least) ? 1 : 0;
        return static_cast<float>(changed) / static_cast<float>(kWidth * kHeight);
    }
    // Hides `shown` and checks the pixels of the scene around the screen place of `at` change: it
    // is drawn there and nothing covers it. `full` is the scene drawn with it.
    void ExpectInSight(const char* what, GameObject& shown, const Vec3& at, const Image& full) {
        const Vec3 screen = Camera::main()->WorldToScreenPoint(at);
        const int x = static_cast<int>(screen.x), y = kHeight - 1 - static_cast<int>(screen.y);
        ASSERT_GT(screen.z, 0.0f) << what << " behind the camera";
        ASSERT_TRUE(x >= kPatch && x < kWidth - kPatch && y >= kPatch && y < kHeight - kPatch)
            << what << " off the screen at " << x << ", " << y;
        shown.SetActive(false);
        const Image without = DrawSceneOnly();
        shown.SetActive(true);
        EXPECT_GE(ChangedAround(full, without, x, y), kFewestChanged) << what << " not seen at " << x << ", " << y;
    }
};

} // namespace sf::game::test
