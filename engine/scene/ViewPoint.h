#pragma once
// Where the scene is seen from and how far the view reaches, as its main camera last published
// them. Work that only shows (a figure's animation) may skip what lies beyond the reach. Each
// scene holds one (`scene.viewPoint()`); until something publishes, everything is in view.

#include "engine/core/Math.h"

namespace sf {

class ViewPoint {
public:
    // Share of the reach within which a thing counts as near: farther, it shows small and in the
    // fog, and work that only shows may run less often.
    static constexpr float kNearShare = 0.3f;

    // `reach`: scene units from `eye` beyond which nothing shows, > 0.
    void Publish(const Vec3& eye, float reach) noexcept;
    // Nothing sees the scene any more: everything counts as in view again.
    void Withdraw() noexcept { reachSquared = -1.0f; }
    [[nodiscard]] bool published() const noexcept { return reachSquared >= 0.0f; }
    [[nodiscard]] bool InView(const Vec3& point) const noexcept;
    [[nodiscard]] bool Near(const Vec3& point) const noexcept; // true until published

private:
    Vec3 eyePosition{0.0f};
    float reachSquared = -1.0f; // < 0 until published
};

} // namespace sf
