#pragma once

#include <algorithm>
#include <cmath>

// A point, direction or linear RGB colour in the studio's world, where y
// points up, the floor is y = 0 and the camera looks from +z.
struct Vec3 {
    double x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    static constexpr Vec3 all(double v) { return {v, v, v}; }

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(double s) const { return {x / s, y / s, z / s}; }
    // Component-wise, for colours.
    constexpr Vec3 operator*(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator*=(const Vec3& o) { x *= o.x; y *= o.y; z *= o.z; return *this; }

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const
    {
        const double l = length();
        return l > 0 ? *this / l : Vec3(0, 1, 0);
    }
    double luminance() const { return 0.2126 * x + 0.7152 * y + 0.0722 * z; }
    double maxComponent() const { return std::max({x, y, z}); }
};

inline constexpr Vec3 operator*(double s, const Vec3& v) { return v * s; }
inline constexpr double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 mix(const Vec3& a, const Vec3& b, double t) { return a + (b - a) * t; }
inline double mix(double a, double b, double t) { return a + (b - a) * t; }
inline Vec3 reflect(const Vec3& d, const Vec3& n) { return d - n * (2 * dot(d, n)); }
inline Vec3 expv(const Vec3& v) { return {std::exp(v.x), std::exp(v.y), std::exp(v.z)}; }
inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double smoothstep(double edge0, double edge1, double v)
{
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A rotation, stored by rows.
struct Mat3 {
    Vec3 r0{1, 0, 0}, r1{0, 1, 0}, r2{0, 0, 1};

    Vec3 operator*(const Vec3& v) const { return {dot(r0, v), dot(r1, v), dot(r2, v)}; }
    Mat3 operator*(const Mat3& o) const
    {
        const Mat3 t = o.transposed();
        return {{dot(r0, t.r0), dot(r0, t.r1), dot(r0, t.r2)},
                {dot(r1, t.r0), dot(r1, t.r1), dot(r1, t.r2)},
                {dot(r2, t.r0), dot(r2, t.r1), dot(r2, t.r2)}};
    }
    Mat3 transposed() const { return {{r0.x, r1.x, r2.x}, {r0.y, r1.y, r2.y}, {r0.z, r1.z, r2.z}}; }

    // Angles in degrees, turning counter-clockwise when looking down the axis.
    static Mat3 rotationY(double degrees)
    {
        const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
        return {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
    }
    static Mat3 rotationX(double degrees)
    {
        const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
        return {{1, 0, 0}, {0, c, -s}, {0, s, c}};
    }
    static Mat3 rotationZ(double degrees)
    {
        const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
        return {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
    }
};

struct Ray {
    Vec3 origin;
    Vec3 dir;  // unit length
    Vec3 at(double t) const { return origin + dir * t; }
};
