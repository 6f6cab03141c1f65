/*
 * Defines the shared constants and the arithmetic of Mat4. The factories and inverse start from
 * the identity that the constructor writes and set just the entries they need, so the bottom row
 * stays 0, 0, 0, 1. Transforms combine with operator* and reach points through transformPoint.
 */
#include "engine/base/Types.h"
#include <cstring>

namespace engine {

const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0, 0.5f);
const Size Size::ZERO(0, 0);
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Mat4 Mat4::IDENTITY;

// m[column * 4 + row]
Mat4::Mat4() {
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1;
}

// The right-hand matrix acts on a point first: translation(10, 0) * scale(2, 2) takes (1, 1) to
// (2, 2) and then to (12, 2).
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    }
    return r;
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

Mat4 Mat4::inverse() const {
    // Affine: invert the upper 3x3 by cofactors, then carry the translation back through it.
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Mat4 r;
    if (det == 0) return r;  // degenerate (a zero scale): nothing sensible, hand back identity
    const float inv = 1.0f / det;
    // The cofactors go in transposed and divided by the determinant. For scale (2, 4) with
    // translation (10, 0), det is 8, m[0] is 4 / 8 = 0.5 and m[12] is -(0.5 * 10) = -5.
    r.m[0] = A * inv;
    r.m[1] = B * inv;
    r.m[2] = C * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[10] = (a * e - b * d) * inv;
    const float tx = m[12], ty = m[13], tz = m[14];
    r.m[12] = -(r.m[0] * tx + r.m[4] * ty + r.m[8] * tz);
    r.m[13] = -(r.m[1] * tx + r.m[5] * ty + r.m[9] * tz);
    r.m[14] = -(r.m[2] * tx + r.m[6] * ty + r.m[10] * tz);
    return r;
}

Mat4 Mat4::translation(float x, float y) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    return r;
}

Mat4 Mat4::scale(float sx, float sy) {
    Mat4 r;
    r.m[0] = sx;
    r.m[5] = sy;
    return r;
}

Mat4 Mat4::rotationZ(float radians) {
    Mat4 r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top) {
    // Depth range -1024..1024 so that nodes with a small z never clip.
    const float zNear = -1024, zFar = 1024;
    Mat4 r;
    // Maps left..right and bottom..top to -1..1, so the two ends of each range must differ. With
    // left 0 and right 800, m[0] is 0.0025 and m[12] is -1: x = 800 gives 2 - 1 = 1.
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (zFar - zNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

}  // namespace engine
