/*
 * Turns a list of points into a curve that is queried by distance. The constructor fills tables of
 * samples, cumulative lengths and one box per segment. PointAt and TangentAt map a distance to a
 * curve parameter through the length table and then evaluate the cubic or its derivative.
 * ClosestDistance goes the other way, from a point to the nearest sample, then to the chords
 * beside it, then along the curve. The private helpers need at least two knots, so the public
 * queries check IsValid before using them.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace sf {
namespace {

constexpr float kMinSpacing = 1e-3f;
// A segment is passed over only when its box lies clearly beyond the nearest sample found:
// rounding never makes a sample inside it nearer than the box.
constexpr float kPassOverMargin = 1e-3f;

float SquaredDistanceToBox(const Bounds& box, const Vec3& point) {
    // On an axis where the point lies between min and max both differences are at most 0, so that
    // axis adds nothing and a point inside the box gets 0. For a box from 0 to 1 on each axis, the
    // point (3, 0.5, 0.5) gives (2, 0, 0) and so 4.
    const Vec3 outside = glm::max(glm::max(box.min - point, point - box.max), Vec3(0.0f));
    return glm::dot(outside, outside);
}

} // namespace

Spline::Spline(const std::vector<Vec3>& points, std::string name) : label(std::move(name)) {
    // Each point is measured against the last one kept, not the last one given, so a run of tiny
    // steps still yields a knot once it has moved far enough in total.
    for (const Vec3& p : points)
        if (knots.empty() || glm::length(p - knots.back()) >= kMinSpacing) knots.push_back(p);
    if (!IsValid()) return;
    // Three knots make 2 segments and 48 spans, so both tables hold 49 entries, the start
    // included.
    const int count = static_cast<int>(knots.size() - 1) * kSamplesPerSegment;
    lengths.reserve(static_cast<size_t>(count) + 1);
    samples.reserve(static_cast<size_t>(count) + 1);
    lengths.push_back(0.0f);
    samples.push_back(Evaluate(0.0f));
    Vec3 previous = knots.front();
    for (int i = 1; i <= count; ++i) {
        const Vec3 p = Evaluate(static_cast<float>(i) / kSamplesPerSegment);
        // Sums straight chords between samples, so the table runs slightly short of the true
        // length on bends.
        lengths.push_back(lengths.back() + glm::length(p - previous));
        samples.push_back(p);
        previous = p;
    }
    segmentBounds.resize(knots.size() - 1);
    for (size_t segment = 0; segment < segmentBounds.size(); ++segment) {
        const size_t first = segment * kSamplesPerSegment;
        Bounds box{samples[first], samples[first]};
        // The inclusive end takes in the sample shared with the next segment: segment 0 covers
        // samples 0 to 24, segment 1 covers 24 to 48. ScanSegment walks the same range, so the box
        // bounds all it visits.
        for (size_t i = first + 1; i <= first + kSamplesPerSegment; ++i) box.Encapsulate(samples[i]);
        segmentBounds[segment] = box;
    }
}

void Spline::Control(int segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const {
    const int last = static_cast<int>(knots.size()) - 1;
    p1 = knots[static_cast<size_t>(segment)];
    p2 = knots[static_cast<size_t>(segment + 1)];
    // Mirrors the neighbour through the end knot: with p1 at 0 and p2 at 4, p0 becomes -4, and the
    // starting derivative (p2 - p0) / 2 equals the chord, 4.
    p0 = segment > 0 ? knots[static_cast<size_t>(segment - 1)] : 2.0f * p1 - p2;
    p3 = segment + 1 < last ? knots[static_cast<size_t>(segment + 2)] : 2.0f * p2 - p1;
}

Vec3 Spline::Evaluate(float u) const {
    const int segments = static_cast<int>(knots.size()) - 1;
    // The clamp keeps the very end in the last segment: with 2 segments, u = 2 becomes segment 1
    // with t = 1 instead of reading past the last knot.
    const int segment = std::clamp(static_cast<int>(u), 0, segments - 1);
    const float t = u - static_cast<float>(segment);
    Vec3 p0, p1, p2, p3;
    Control(segment, p0, p1, p2, p3);
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vec3 Spline::Derivative(float u) const {
    const int segments = static_cast<int>(knots.size()) - 1;
    const int segment = std::clamp(static_cast<int>(u), 0, segments - 1);
    const float t = u - static_cast<float>(segment);
    Vec3 p0, p1, p2, p3;
    Control(segment, p0, p1, p2, p3);
    // The derivative by t of the polynomial in Evaluate, so the two have to change together. Its
    // length is speed per unit of u, not per unit of distance; TangentAt normalizes it.
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

float Spline::ParameterAt(float distance) const {
    const float d = std::clamp(distance, 0.0f, length());
    // Finds the first sample beyond d, so the one before it starts the span. With lengths 0, 2, 5
    // and d = 3, the span starts at index 1, within is 1/3 and the result is (1 + 1/3) / 24. At
    // the full length nothing lies beyond, and the last knot is returned.
    const auto above = std::upper_bound(lengths.begin(), lengths.end(), d);
    if (above == lengths.end()) return static_cast<float>(knots.size() - 1);
    const auto index = static_cast<size_t>(above - lengths.begin()) - 1;
    const float span = lengths[index + 1] - lengths[index];
    const float within = span > 0.0f ? (d - lengths[index]) / span : 0.0f;
    return (static_cast<float>(index) + within) / kSamplesPerSegment;
}

Vec3 Spline::PointAt(float distance) const {
    if (!IsValid()) return knots.empty() ? Vec3s::zero : knots.front();
    return Evaluate(ParameterAt(distance));
}

Vec3 Spline::TangentAt(float distance) const {
    if (!IsValid()) return Vec3s::forward;
    const Vec3 d = Derivative(ParameterAt(distance));
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : glm::normalize(knots.back() - knots.front());
}

Vec3 Spline::RightAt(float distance) const {
    const Vec3 t = TangentAt(distance);
    // The order of the cross product sets the side: up (0, 1, 0) with a heading of +z gives +x.
    const Vec3 r = glm::cross(Vec3s::up, t);
    const float len = glm::length(r);
    return len > 1e-6f ? r / len : Vec3s::right; // a vertical stretch keeps world right
}

void Spline::ScanSegment(size_t segment, const Vec3& point, size_t& best, float& bestSquared) const {
    const size_t first = segment * kSamplesPerSegment;
    for (size_t i = first; i <= first + kSamplesPerSegment; ++i) {
        const float squared = glm::dot(samples[i] - point, samples[i] - point);
        // A tie goes to the lower index, so the result does not depend on the order in which
        // NearestSample visits the segments.
        if (squared < bestSquared || (squared == bestSquared && i < best)) {
            bestSquared = squared;
            best = i;
        }
    }
}

size_t Spline::NearestSample(const Vec3& point) const {
    // The segment whose box is nearest gives a close first bound, so most others pass over.
    size_t nearestBox = 0;
    float nearestBoxSquared = std::numeric_limits<float>::max();
    for (size_t segment = 0; segment < segmentBounds.size(); ++segment) {
        const float squared = SquaredDistanceToBox(segmentBounds[segment], point);
        if (squared < nearestBoxSquared) {
            nearestBoxSquared = squared;
            nearestBox = segment;
        }
    }
    size_t best = samples.size();
    float bestSquared = std::numeric_limits<float>::max();
    ScanSegment(nearestBox, point, best, bestSquared);
    for (size_t segment = 0; segment < segmentBounds.size(); ++segment) {
        const float boxSquared = SquaredDistanceToBox(segmentBounds[segment], point);
        // No sample can be nearer than its segment's box, so a box beyond the best distance needs
        // no scan. With a best square of 4, boxes above about 4.005 are passed over.
        if (segment == nearestBox || boxSquared > bestSquared * (1.0f + kPassOverMargin) + kPassOverMargin) continue;
        ScanSegment(segment, point, best, bestSquared);
    }
    return best;
}

float Spline::ClosestDistance(const Vec3& point) const {
    if (!IsValid()) return 0.0f;
    const size_t best = NearestSample(point);
    float bestSquared = glm::dot(samples[best] - point, samples[best] - point);
    // Project onto the chords either side of the nearest sample.
    float result = lengths[best];
    // The span before the nearest sample and the one after it. At the first sample both entries
    // are 0 and the repeat changes nothing; at the last one the check below skips the missing
    // span.
    for (const size_t from : {best > 0 ? best - 1 : best, best}) {
        if (from + 1 >= lengths.size()) continue;
        const Vec3& a = samples[from];
        const Vec3& b = samples[from + 1];
        const Vec3 chord = b - a;
        const float chordSquared = glm::dot(chord, chord);
        if (chordSquared <= 0.0f) continue;
        const float t = std::clamp(glm::dot(point - a, chord) / chordSquared, 0.0f, 1.0f);
        const Vec3 onChord = a + chord * t;
        const float squared = glm::dot(onChord - point, onChord - point);
        if (squared <= bestSquared) {
            bestSquared = squared;
            // The share along the chord is carried over to the length table: t = 0.5 between
            // lengths 2 and 3 gives 2.5.
            result = lengths[from] + t * (lengths[from + 1] - lengths[from]);
        }
    }
    // The chords cut corners by centimetres: step along the curve itself to where its heading
    // runs square to the point, so PointAt of the result lies as close as the curve allows.
    for (int i = 0; i < 8; ++i) {
        // The tangent has unit length, so the dot product is a signed distance: positive when the
        // point lies ahead, zero when it is square to the curve. The clamp holds the result at an
        // end when the point lies beyond it.
        const float step = glm::dot(point - PointAt(result), TangentAt(result));
        result = std::clamp(result + step, 0.0f, length());
        if (std::abs(step) < 1e-5f) break;
    }
    return result;
}

} // namespace sf
