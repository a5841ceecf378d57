#pragma once
// A Catmull-Rom curve through its points, parametrised by distance along it, so a follower at
// a constant speed covers equal lengths in equal times whatever the spacing of the points. The
// end segments use mirrored phantom points, so the curve starts and ends heading along its
// first and last chord. Distances outside [0, length] are clamped. Keep the points roughly
// evenly spaced: a short segment beside a long one makes a uniform Catmull-Rom curve overshoot.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace sf {

class Spline {
public:
    static constexpr int kSamplesPerSegment = 24; // arc-length table resolution

    Spline() = default;
    // Points closer than a millimetre to their predecessor are dropped: a zero-length segment
    // has no heading.
    explicit Spline(const std::vector<Vec3>& points, std::string name = {});

    [[nodiscard]] const std::string& name() const noexcept { return label; }
    [[nodiscard]] const std::vector<Vec3>& points() const noexcept { return knots; }
    // At least two distinct points; an invalid spline stands still at its only point (or the origin).
    [[nodiscard]] bool IsValid() const noexcept { return knots.size() >= 2; }
    [[nodiscard]] float length() const noexcept { return lengths.empty() ? 0.0f : lengths.back(); }

    [[nodiscard]] Vec3 PointAt(float distance) const;
    // Unit direction of travel at `distance`; +z for an invalid spline.
    [[nodiscard]] Vec3 TangentAt(float distance) const;
    // Unit horizontal vector to the right of the direction of travel (y up).
    [[nodiscard]] Vec3 RightAt(float distance) const;
    // The distance of the curve's point nearest to `point`, searched over the sample table and
    // refined inside the nearest sample span. Segments whose samples all lie farther than the
    // nearest found so far are passed over by their bounds, so a long road costs little more.
    [[nodiscard]] float ClosestDistance(const Vec3& point) const;

private:
    [[nodiscard]] Vec3 Evaluate(float u) const; // u in [0, segments]
    [[nodiscard]] Vec3 Derivative(float u) const;
    [[nodiscard]] float ParameterAt(float distance) const;
    // The first sample nearest to `point`, as a scan of every sample in order finds it.
    [[nodiscard]] size_t NearestSample(const Vec3& point) const;
    // Lowers `best` to the first nearest sample of `segment`'s samples, if any is nearer.
    void ScanSegment(size_t segment, const Vec3& point, size_t& best, float& bestSquared) const;
    void Control(int segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const;

    std::string label;
    std::vector<Vec3> knots;
    std::vector<float> lengths; // cumulative length at every sample, lengths[0] = 0
    std::vector<Vec3> samples;  // the curve's point at every sample
    std::vector<Bounds> segmentBounds; // of each segment's samples, its two end samples included
};

} // namespace sf
