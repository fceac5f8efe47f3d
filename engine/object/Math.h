/*
 * Small value types for 2D positions, colours and local transforms. Angles are in degrees, and
 * Rotate converts them to radians itself.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Multiplies component by component, as scaling needs; it is not a dot product.
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares the floats exactly, without tolerance, so computed positions may differ by
    // rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// Counter-clockwise with y pointing up: (1, 0) turned by 90 degrees gives (0, 1), up to rounding.
inline Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Expects 0xRRGGBB and ignores higher bits; 0xFF8000 gives r = 1, g = 128 / 255, about 0.5,
    // and b = 0.
    static constexpr Color Rgb(std::uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
};

// Position, rotation (degrees, counter-clockwise) and scale of an object relative to its parent.
struct Transform {
    Vec2 LocalPosition;
    float LocalRotation = 0;
    Vec2 LocalScale{1, 1};
    float Depth = 0;  // draw order among world sprites; larger draws later
};

}  // namespace engine
