#pragma once
// Small value types shared by the whole engine: vectors, a 4x4 matrix and
// colours. Floats throughout, like the scene data they come from.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float length(const Vec3& v) { return std::sqrt(dot(v, v)); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Two positions (or scales) are equal when the squared distance is below 1e-10.
inline bool approx_equal(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return dot(d, d) < 1e-10f;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline bool approx_equal(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Column-major affine matrix; m[col][row].
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 translation(const Vec3& t);
    static Mat4 scaling(const Vec3& s);
    // Rotation by euler angles in degrees, applied z first, then x, then y.
    static Mat4 rotation(const Vec3& euler_degrees);
    static Mat4 trs(const Vec3& t, const Vec3& euler_degrees, const Vec3& s);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transform_point(const Vec3& p) const;
    Vec3 transform_vector(const Vec3& v) const;
    Vec3 translation_part() const { return {m[3][0], m[3][1], m[3][2]}; }
    Mat4 inverse() const;
};

}  // namespace engine
