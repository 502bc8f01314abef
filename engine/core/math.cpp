/*
 * Builds, combines, applies and inverts affine matrices. Each builder starts from the identity
 * that a default Mat4 holds and writes only the cells that differ. A product applies its right
 * operand first, so trs scales a point, then rotates it, then moves it.
 */
#include "engine/core/math.hpp"

#include <numbers>

namespace engine {

Mat4 Mat4::translation(const Vec3& t) {
    Mat4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::scaling(const Vec3& s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

namespace {
Mat4 axis_rotation(int axis, float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    // The other two axes in cyclic order, so a positive angle turns axis a towards axis b: axis 2
    // gives a = 0 and b = 1, and 90 degrees takes x to y.
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    Mat4 r;
    r.m[a][a] = c;
    r.m[a][b] = s;
    r.m[b][a] = -s;
    r.m[b][b] = c;
    return r;
}
}  // namespace

Mat4 Mat4::rotation(const Vec3& e) {
    return axis_rotation(1, e.y) * axis_rotation(0, e.x) * axis_rotation(2, e.z);
}

Mat4 Mat4::trs(const Vec3& t, const Vec3& e, const Vec3& s) {
    return translation(t) * rotation(e) * scaling(s);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
            r.m[c][row] = sum;
        }
    return r;
}

Vec3 Mat4::transform_point(const Vec3& p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, so moving an object does not change its directions and
// offsets.
Vec3 Mat4::transform_vector(const Vec3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::inverse() const {
    // Affine inverse: invert the 3x3 part by cofactors, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Mat4 r;
    // A scale of 0 on one axis gives det 0, for example; the caller then gets the identity, not an
    // error.
    if (det == 0.0f) return r;
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[1][0] = -(b * i - c * h) * inv;
    r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv;
    r.m[1][2] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // From q = M p + t follows p = inv(M) q - inv(M) t, so the 3x3 part of r must be complete
    // before this line.
    const Vec3 t = r.transform_vector(translation_part());
    r.m[3][0] = -t.x;
    r.m[3][1] = -t.y;
    r.m[3][2] = -t.z;
    return r;
}

}  // namespace engine
