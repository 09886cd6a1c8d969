/*
 * Intersects rays with a capped upright cylinder. The side is solved as a quadratic in x and z,
 * then both end discs compete with it through the shared nearest distance, and the winner decides
 * the normal, the tangent and the face number. The constructor supplies the bounding sphere, and
 * localOutline samples the two rims.
 */
#include "CylinderShape.h"

#include <cmath>

CylinderShape::CylinderShape(const Material* material, double radius, double height, double bevel,
                             const Mat3& rotation, const Vec3& position)
    : Shape(material, rotation, position), m_radius(radius), m_height(height), m_bevel(bevel)
{
    // The rims are the farthest points from the center: radius 3 and height 8 give 5.
    setLocalBounds({0, height / 2, 0}, std::hypot(radius, height / 2) * 1.0001);
}

bool CylinderShape::intersectLocal(const Ray& ray, double tMin, double tMax, LocalHit& hit) const
{
    const Vec3& o = ray.origin;
    const Vec3& d = ray.dir;
    double best = tMax;
    int part = -1;  // 0 side, 1 top, 2 bottom
    bool inside = false;

    const double a = d.x * d.x + d.z * d.z;
    if (a > 1e-12) {
        const double b = o.x * d.x + o.z * d.z, c = o.x * o.x + o.z * o.z - m_radius * m_radius;
        const double disc = b * b - a * c;
        if (disc >= 0) {
            const double root = std::sqrt(disc);
            // a is positive, so the near root comes first and the first one accepted is the
            // nearest.
            for (const double t : {(-b - root) / a, (-b + root) / a}) {
                const double y = o.y + t * d.y;
                if (t > tMin && t < best && y >= 0 && y <= m_height) {
                    best = t;
                    part = 0;
                    inside = t == (-b + root) / a && c < 0;
                    break;
                }
            }
        }
    }
    if (std::abs(d.y) > 1e-12) {
        // Straight down from (0, 5, 0) onto height 2, the top gives t = 3 and the bottom's t = 5
        // is then refused.
        for (const auto& [y, which] : {std::pair{m_height, 1}, std::pair{0.0, 2}}) {
            const double t = (y - o.y) / d.y;
            if (t <= tMin || t >= best)
                continue;
            const Vec3 p = ray.at(t);
            if (p.x * p.x + p.z * p.z <= m_radius * m_radius) {
                best = t;
                part = which;
                inside = (which == 1) ? d.y > 0 : d.y < 0;
            }
        }
    }
    if (part < 0)
        return false;

    const Vec3 p = ray.at(best);
    const double rho = std::hypot(p.x, p.z);
    // On the axis no radial direction exists, so x stands in.
    const Vec3 radial = rho > 1e-9 ? Vec3(p.x / rho, 0, p.z / rho) : Vec3(1, 0, 0);
    Vec3 normal = part == 0 ? radial : Vec3(0, part == 1 ? 1 : -1, 0);
    hit.faceNormal = normal;
    if (m_bevel > 0) {
        // Distance to the nearer rim, measured on the surface that was hit.
        const double toRim = part == 0 ? std::min(m_height - p.y, p.y) : m_radius - rho;
        if (toRim < m_bevel) {
            const double w = 1 - toRim / m_bevel;
            // At the rim the weight is 1, and side and cap arrive at the same blended normal.
            const Vec3 other = part == 0 ? Vec3(0, (p.y > m_height / 2) ? 1 : -1, 0) : radial;
            normal = (normal + other * (w * w)).normalized();
        }
    }
    hit.t = best;
    hit.inside = inside;
    hit.normal = normal;
    hit.face = part;
    // Runs along the axis on the side and in circles around it on the caps.
    hit.tangent = part == 0 ? Vec3(0, 1, 0) : Vec3(-radial.z, 0, radial.x);
    return true;
}

std::vector<Vec3> CylinderShape::localOutline() const
{
    std::vector<Vec3> points;
    for (int i = 0; i < 24; ++i) {
        const double a = M_PI * 2 * i / 24;
        points.push_back({m_radius * std::cos(a), 0, m_radius * std::sin(a)});
        points.push_back({m_radius * std::cos(a), m_height, m_radius * std::sin(a)});
    }
    return points;
}
