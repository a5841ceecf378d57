#pragma once
// The figures scene shared by bench/figures (through the engine), bench/gles_floor (raw GL ES 3)
// and the figures benchmarks: a 540 x 960 view down +z, one light with grey ambient, linear fog,
// a road, and N stick figures of 12 parts on a 20-wide grid whose limbs swing every frame.
// Deterministic: time is frame / 60 s, never the wall clock.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace sf::bench::figures {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFovDeg = 60.0f, kNear = 0.1f, kFar = 200.0f; // vertical field of view
constexpr Vec3 kEye{0.0f, 10.0f, -12.0f};
constexpr Vec3 kTarget{0.0f, 0.0f, 20.0f};
constexpr Vec3 kLightDir{-0.4f, -1.0f, 0.7f}; // the direction the light travels
constexpr float kAmbient = 0.35f, kDiffuse = 0.75f;
constexpr unsigned char kFogRGB[3] = {185, 200, 220}; // also the clear colour
constexpr float kFogStart = 20.0f, kFogEnd = 140.0f;
constexpr unsigned char kRoadRGB[3] = {90, 90, 96};
constexpr float kRoadHalfWidth = 16.0f, kRoadZ0 = -5.0f, kRoadZ1 = 400.0f; // the plane y = 0
constexpr int kColumns = 20;
constexpr float kSpacing = 1.5f;
constexpr unsigned char kPalette[6][3] = {{220, 60, 50},  {50, 100, 220}, {60, 170, 70},
                                          {230, 200, 50}, {240, 130, 40}, {150, 70, 200}};
constexpr int kSphereSlices = 12, kSphereStacks = 8; // 168 triangles

// A part is centred at pivot + Rx(swing * a) * offset, turned by swing * a about x and scaled by
// size (the meshes are unit sized and centred).
enum class Kind { Sphere, Box };
struct Part {
    Kind kind;
    Vec3 size, pivot, offset;
    float swing;
};
constexpr int kParts = 12;
constexpr Part kPart[kParts] = {
    {Kind::Sphere, {0.36f, 0.36f, 0.36f}, {0, 1.62f, 0}, {0, 0, 0}, 0},      // head
    {Kind::Box, {0.42f, 0.55f, 0.22f}, {0, 1.15f, 0}, {0, 0, 0}, 0},         // torso
    {Kind::Box, {0.10f, 0.10f, 0.10f}, {0, 1.44f, 0}, {0, 0, 0}, 0},         // neck
    {Kind::Box, {0.36f, 0.12f, 0.20f}, {0, 0.84f, 0}, {0, 0, 0}, 0},         // hips
    {Kind::Box, {0.10f, 0.32f, 0.10f}, {-0.27f, 1.38f, 0}, {0, -0.16f, 0}, 1}, // left upper arm
    {Kind::Box, {0.09f, 0.30f, 0.09f}, {-0.27f, 1.38f, 0}, {0, -0.47f, 0}, 1}, // left forearm
    {Kind::Box, {0.10f, 0.32f, 0.10f}, {0.27f, 1.38f, 0}, {0, -0.16f, 0}, -1}, // right upper arm
    {Kind::Box, {0.09f, 0.30f, 0.09f}, {0.27f, 1.38f, 0}, {0, -0.47f, 0}, -1}, // right forearm
    {Kind::Box, {0.13f, 0.40f, 0.13f}, {-0.11f, 0.80f, 0}, {0, -0.20f, 0}, -1}, // left thigh
    {Kind::Box, {0.11f, 0.38f, 0.11f}, {-0.11f, 0.80f, 0}, {0, -0.59f, 0}, -1}, // left shin
    {Kind::Box, {0.13f, 0.40f, 0.13f}, {0.11f, 0.80f, 0}, {0, -0.20f, 0}, 1},   // right thigh
    {Kind::Box, {0.11f, 0.38f, 0.11f}, {0.11f, 0.80f, 0}, {0, -0.59f, 0}, 1},   // right shin
};

inline Vec3 FigureBase(int figure) {
    return {(static_cast<float>(figure % kColumns) - (kColumns - 1) * 0.5f) * kSpacing, 0.0f,
            static_cast<float>(figure / kColumns) * kSpacing};
}
inline Color FigureColour(int figure) {
    const unsigned char* c = kPalette[figure % 6];
    return Color::FromBytes(c[0], c[1], c[2]);
}
inline double FrameTime(int frame) {
    return frame / 60.0;
}
inline float SwingAngle(int figure, double t) { // radians
    return 0.6f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1.2 * t + 0.37 * figure));
}

// Part k's centre relative to the figure's feet, and cos / sin of its turn about x.
struct Placement {
    Vec3 position;
    float c, s;
};
inline Placement PartPose(int k, float cosA, float sinA) {
    const Part& p = kPart[k];
    const float c = p.swing != 0 ? cosA : 1.0f, s = p.swing * sinA;
    return {p.pivot + Vec3(p.offset.x, c * p.offset.y - s * p.offset.z, s * p.offset.y + c * p.offset.z), c, s};
}
// The turn of a pose as a quaternion, its half angle from cos / sin of the whole one.
inline Quat PoseRotation(const Placement& pose) {
    const float halfCos = std::sqrt(std::max(0.5f * (1.0f + pose.c), 0.0f));
    const float halfSin = std::copysign(std::sqrt(std::max(0.5f * (1.0f - pose.c), 0.0f)), pose.s);
    return {halfCos, halfSin, 0.0f, 0.0f};
}

// Diameter 1, 168 triangles; each triangle wound to agree with its outward normals.
inline Mesh MakeSphere() {
    Mesh m;
    for (int j = 0; j <= kSphereStacks; ++j)
        for (int i = 0; i <= kSphereSlices; ++i) {
            const float th = std::numbers::pi_v<float> * static_cast<float>(j) / kSphereStacks;
            const float ph = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSphereSlices;
            const Vec3 n(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
            m.positions.push_back(0.5f * n);
            m.normals.push_back(n);
            m.uvs.emplace_back(0.0f);
        }
    const auto triangle = [&m](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    };
    for (std::uint32_t j = 0; j < kSphereStacks; ++j)
        for (std::uint32_t i = 0; i < kSphereSlices; ++i) {
            const std::uint32_t a = j * (kSphereSlices + 1) + i, b = a + 1, c = a + kSphereSlices + 1, d = c + 1;
            if (j != 0) triangle(a, b, c);
            if (j != kSphereStacks - 1) triangle(b, d, c);
        }
    m.MarkChanged();
    return m;
}

// Command line: [N [F]] [--screenshot out.png]
struct Args {
    int figures = 2000, frames = 300;
    std::string screenshot;
};
inline Args ParseArgs(int argc, char** argv) {
    Args a;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        if (s == "--screenshot" && i + 1 < argc)
            a.screenshot = argv[++i];
        else if (s.rfind("--", 0) == 0)
            continue;
        else if (positional++ == 0)
            a.figures = std::max(1, std::atoi(argv[i]));
        else
            a.frames = std::max(11, std::atoi(argv[i]));
    }
    return a;
}

using FrameClock = std::chrono::steady_clock;
inline double MsSince(FrameClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(FrameClock::now() - t0).count();
}
// One line; the first 10 frames are dropped (shader compiles, first uploads).
inline void Report(const Args& a, std::vector<double> ms, long drawCalls) {
    ms.erase(ms.begin(), ms.begin() + static_cast<long>(std::min<size_t>(10, ms.size())));
    double mean = 0, median = 0, p95 = 0;
    if (!ms.empty()) {
        for (double v : ms)
            mean += v;
        mean /= static_cast<double>(ms.size());
        std::sort(ms.begin(), ms.end());
        const size_t n = ms.size();
        median = n % 2 ? ms[n / 2] : 0.5 * (ms[n / 2 - 1] + ms[n / 2]);
        p95 = ms[std::min(n - 1, static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n))) - 1)]; // nearest rank
    }
    std::printf("frames=%d figures=%d mean_ms=%.3f median_ms=%.3f p95_ms=%.3f draw_calls=%ld\n", a.frames,
                a.figures, mean, median, p95, drawCalls);
    std::fflush(stdout);
}

} // namespace sf::bench::figures
