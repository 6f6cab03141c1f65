/*
 * Plain values with their arithmetic and comparisons inline; the matrix work is declared here and
 * defined out of line. Default construction gives zero points, sizes and rectangles, opaque white
 * colours and an identity matrix. Rect works out its edges and centre from origin and size on each
 * call, so either field can be changed without updating anything else.
 */
#pragma once
// Small value types shared by the whole engine: points, sizes, rectangles, colours, 4x4 transforms.
#include <cstdint>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    // Compares floats exactly, without a tolerance: values reached by different arithmetic may
    // differ in the last bits, and a NaN makes a vector unequal even to itself.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;        // (0.5, 0.5)
    static const Vec2 ANCHOR_BOTTOM_LEFT;   // (0, 0)
    static const Vec2 ANCHOR_MIDDLE_LEFT;   // (0, 0.5)
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    static const Size ZERO;
};

// The getters take origin as the corner with the smallest x and y, which holds while width and
// height are not negative.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside, as touch tests on a button's border expect.
    bool containsPoint(const Vec2& p) const {
        // Rect(0, 0, 10, 10) contains both (0, 0) and (10, 10). A negative width or height puts
        // the maximum below the minimum, so no point passes.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only share an edge do not intersect.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4B WHITE;
    static const Color4B BLACK;
};

// Column-major 4x4 matrix, the layout GL expects for uniforms.
struct Mat4 {
    // The translation sits in m[12], m[13] and m[14], the first three rows of the last column.
    float m[16];
    Mat4();  // identity
    static const Mat4 IDENTITY;
    Mat4 operator*(const Mat4& o) const;
    Vec2 transformPoint(const Vec2& p) const;  // z = 0, w = 1
    // Takes the bottom row to be 0, 0, 0, 1, which holds for products of the factories below. A
    // determinant of exactly 0 gives the identity.
    Mat4 inverse() const;                      // affine inverse
    static Mat4 translation(float x, float y);
    static Mat4 scale(float sx, float sy);
    static Mat4 rotationZ(float radiansCounterClockwise);
    static Mat4 orthographic(float left, float right, float bottom, float top);
};

}  // namespace engine
