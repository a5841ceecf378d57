#pragma once
// The value types a generic tween can animate, and how each packs into the four components a
// tween record keeps: float, int (rounded on every step), Vec2, Vec3 and Color.

#include <concepts>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace sf {

template <typename T> struct TweenValue;

template <> struct TweenValue<float> {
    static constexpr int components = 1;
    static constexpr bool integer = false;
    static Vec4 Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const Vec4& v) { return v.x; }
};

template <> struct TweenValue<int> {
    static constexpr int components = 1;
    static constexpr bool integer = true;
    static Vec4 Pack(int v) { return {static_cast<float>(v), 0, 0, 0}; }
    static int Unpack(const Vec4& v) { return static_cast<int>(v.x); } // already rounded
};

template <> struct TweenValue<Vec2> {
    static constexpr int components = 2;
    static constexpr bool integer = false;
    static Vec4 Pack(const Vec2& v) { return {v.x, v.y, 0, 0}; }
    static Vec2 Unpack(const Vec4& v) { return {v.x, v.y}; }
};

template <> struct TweenValue<Vec3> {
    static constexpr int components = 3;
    static constexpr bool integer = false;
    static Vec4 Pack(const Vec3& v) { return {v, 0}; }
    static Vec3 Unpack(const Vec4& v) { return {v.x, v.y, v.z}; }
};

template <> struct TweenValue<Color> {
    static constexpr int components = 4;
    static constexpr bool integer = false;
    static Vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

template <typename T>
concept Tweenable = requires(const T& value, const Vec4& packed) {
    { TweenValue<T>::Pack(value) } -> std::same_as<Vec4>;
    { TweenValue<T>::Unpack(packed) } -> std::same_as<T>;
};

} // namespace sf
