/*
 * Finds ray hits on an ellipsoid by scaling its frame until the body is a unit sphere and solving
 * a quadratic there. The ray is divided by the radii, so each must be nonzero.
 */
#include "EllipsoidShape.h"

#include <cmath>

EllipsoidShape::EllipsoidShape(const Material* material, const Vec3& radii, const Mat3& rotation,
                               const Vec3& position)
    : Shape(material, rotation, position), m_radii(radii)
{
    setLocalBounds({}, radii.maxComponent() * 1.0001);
}

bool EllipsoidShape::intersectLocal(const Ray& ray, double tMin, double tMax, LocalHit& hit) const
{
    // In the frame where the body is the unit sphere.
    const Vec3 inv(1 / m_radii.x, 1 / m_radii.y, 1 / m_radii.z);
    // d is not renormalized, so t means the same in both frames: with radii (2, 1, 1), a ray from
    // (5, 0, 0) along -x gives t = 3.
    const Vec3 o = ray.origin * inv, d = ray.dir * inv;
    const double a = dot(d, d), b = dot(o, d), c = dot(o, o) - 1;
    const double disc = b * b - a * c;
    if (disc < 0)
        return false;
    const double root = std::sqrt(disc);
    double t = (-b - root) / a;
    bool inside = false;
    if (t <= tMin) {
        t = (-b + root) / a;
        inside = true;
    }
    if (t <= tMin || t >= tMax)
        return false;
    const Vec3 p = ray.at(t);
    hit.t = t;
    hit.inside = inside;
    // The surface gradient is p over the squared radii, hence inv twice.
    hit.normal = (p * inv * inv).normalized();
    const Vec3 tangent = cross(Vec3(0, 1, 0), hit.normal);
    hit.tangent = tangent.length() > 1e-3 ? tangent.normalized() : Vec3(1, 0, 0);
    return true;
}

std::vector<Vec3> EllipsoidShape::localOutline() const
{
    std::vector<Vec3> points;
    for (int i = 0; i < 12; ++i)
        for (int j = 1; j < 6; ++j) {
            const double a = M_PI * 2 * i / 12, e = M_PI * j / 6 - M_PI / 2;
            points.push_back(Vec3(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)) * m_radii);
        }
    // The poles are added once here; in the loop each would repeat 12 times.
    points.push_back({0, m_radii.y, 0});
    points.push_back({0, -m_radii.y, 0});
    return points;
}
