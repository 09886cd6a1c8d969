/*
 * Describes a solid as a list of outward-facing planes. The static builders turn dimensions into
 * such lists, the constructor keeps one and derives a bounding sphere from its corners, and
 * intersectLocal clips a ray against the planes to find where it enters or leaves. A hit reports
 * its face as the plane's index in the list, so the order of the planes is part of the result.
 */
#include "ConvexShape.h"

#include "Random.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kPlaneEpsilon = 1e-9;

Vec3 unitFromAngles(double azimuthDegrees, double elevationDegrees)
{
    const double a = azimuthDegrees * M_PI / 180, e = elevationDegrees * M_PI / 180;
    return {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
}

ConvexShape::Plane through(const Vec3& normal, const Vec3& point)
{
    const Vec3 n = normal.normalized();
    return {n, dot(n, point)};
}
}

// Solves each triple of planes for its common point and keeps the point if no plane cuts it off.
// Where more than three faces meet, the same corner can come out several times; fewer than three
// planes give an empty list.
std::vector<Vec3> ConvexShape::cornersOf(const std::vector<Plane>& planes)
{
    std::vector<Vec3> corners;
    const std::size_t n = planes.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k) {
                const Vec3 &a = planes[i].normal, &b = planes[j].normal, &c = planes[k].normal;
                const Vec3 bc = cross(b, c);
                const double det = dot(a, bc);
                // Two parallel planes, or three that share a direction, have no single common
                // point.
                if (std::abs(det) < 1e-9)
                    continue;
                const Vec3 p = (bc * planes[i].distance + cross(c, a) * planes[j].distance
                                + cross(a, b) * planes[k].distance) / det;
                bool inside = true;
                // The slack keeps rounding from rejecting a corner against the very planes that
                // define it.
                for (const auto& plane : planes)
                    if (dot(plane.normal, p) > plane.distance + 1e-7) {
                        inside = false;
                        break;
                    }
                if (inside)
                    corners.push_back(p);
            }
    return corners;
}

// A convex body has its lowest point at a corner, so testing corners is enough. Without corners
// the result is the largest double.
double ConvexShape::lowestAfter(const std::vector<Plane>& planes, const Mat3& rotation)
{
    double low = std::numeric_limits<double>::max();
    for (const Vec3& c : cornersOf(planes))
        low = std::min(low, (rotation * c).y);
    return low;
}

ConvexShape::ConvexShape(const Material* material, std::vector<Plane> planes, double bevel, const Mat3& rotation,
                         const Vec3& position)
    : Shape(material, rotation, position), m_planes(std::move(planes)), m_bevel(bevel)
{
    // Read from m_planes, because the parameter has already been moved from.
    const std::vector<Vec3> corners = cornersOf(m_planes);
    Vec3 low = Vec3::all(std::numeric_limits<double>::max()), high = Vec3::all(-std::numeric_limits<double>::max());
    for (const Vec3& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
    // The sphere sits on the middle of the corners' extent: box(2, 4, 2) gives center (0, 2, 0)
    // and radius sqrt(6) before the slack.
    const Vec3 center = (low + high) * 0.5;
    double radius = 0;
    for (const Vec3& c : corners)
        radius = std::max(radius, (c - center).length());
    setLocalBounds(center, radius * 1.0001 + 1e-6);
}

// Each plane narrows the stretch of t that lies within the body. For box(2, 2, 2), a ray from (0,
// 1, 5) along (0, 0, -1) enters through +z at t = 4 and leaves through -z at t = 6.
bool ConvexShape::intersectLocal(const Ray& ray, double tMin, double tMax, LocalHit& hit) const
{
    double tEnter = -std::numeric_limits<double>::max(), tExit = std::numeric_limits<double>::max();
    int enterFace = -1, exitFace = -1;
    for (std::size_t i = 0; i < m_planes.size(); ++i) {
        const Plane& plane = m_planes[i];
        const double denom = dot(plane.normal, ray.dir);
        const double dist = plane.distance - dot(plane.normal, ray.origin);
        // A ray parallel to the face is either outside it throughout or not limited by it.
        if (std::abs(denom) < kPlaneEpsilon) {
            if (dist < 0)
                return false;
            continue;
        }
        const double t = dist / denom;
        if (denom < 0) {
            if (t > tEnter) {
                tEnter = t;
                enterFace = int(i);
            }
        } else if (t < tExit) {
            tExit = t;
            exitFace = int(i);
        }
        if (tEnter > tExit)
            return false;
    }
    int face;
    // When the entry lies at or before tMin, the ray starts within the body and meets the exit
    // face instead.
    if (enterFace >= 0 && tEnter > tMin && tEnter < tMax) {
        hit.t = tEnter;
        face = enterFace;
        hit.inside = false;
    } else if (exitFace >= 0 && tExit > tMin && tExit < tMax && tEnter <= tMin) {
        hit.t = tExit;
        face = exitFace;
        hit.inside = true;
    } else {
        return false;
    }
    const Plane& plane = m_planes[std::size_t(face)];
    hit.face = face;
    hit.material = plane.material;

    Vec3 normal = plane.normal;
    if (m_bevel > 0) {
        // Lean the normal toward each face whose edge is near, as a rounded
        // edge of this radius would.
        const Vec3 p = ray.at(hit.t);
        for (std::size_t j = 0; j < m_planes.size(); ++j) {
            if (int(j) == face)
                continue;
            const Plane& other = m_planes[j];
            if (dot(other.normal, plane.normal) > 0.985)
                continue;
            const double s = other.distance - dot(other.normal, p);
            if (s < m_bevel) {
                // The weight is 1 on the edge and 0 at the bevel distance: bevel 0.1 and s 0.05
                // give 0.5, squared to 0.25. Where two faces meet, both arrive at the same sum, so
                // the shading has no seam there.
                const double w = 1 - s / m_bevel;
                normal += other.normal * (w * w);
            }
        }
        normal = normal.normalized();
    }
    hit.normal = normal;
    hit.faceNormal = plane.normal;
    // Machining lines run along the face's horizontal direction.
    Vec3 tangent = cross(Vec3(0, 1, 0), plane.normal);
    // The cross product vanishes for top and bottom faces.
    if (tangent.length() < 1e-3)
        tangent = Vec3(1, 0, 0);
    hit.tangent = tangent.normalized();
    return true;
}

std::vector<ConvexShape::Plane> ConvexShape::box(double width, double height, double depth)
{
    return {{{1, 0, 0}, width / 2}, {{-1, 0, 0}, width / 2}, {{0, 1, 0}, height}, {{0, -1, 0}, 0},
            {{0, 0, 1}, depth / 2}, {{0, 0, -1}, depth / 2}};
}

// The slanted normals shrink the half width linearly from hw at the base to hw - draft at the top:
// width 4 and draft 0.5 give 2 and 1.5. Unlike in box, top and bottom come last.
std::vector<ConvexShape::Plane> ConvexShape::ingot(double width, double height, double depth, double draft)
{
    const double hw = width / 2, hd = depth / 2;
    return {through({height, draft, 0}, {hw, 0, 0}), through({-height, draft, 0}, {-hw, 0, 0}),
            through({0, draft, height}, {0, 0, hd}), through({0, draft, -height}, {0, 0, -hd}),
            {{0, 1, 0}, height}, {{0, -1, 0}, 0}};
}

std::vector<ConvexShape::Plane> ConvexShape::piece(Random& random, const Vec3& radii, int faces, double roughness)
{
    // Fracture faces all around, so that no direction is left open, then
    // more at random; each is cut in a little by chance.
    std::vector<Vec3> normals;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign : {-1, 1}) {
            Vec3 n;
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
            normals.push_back(n);
        }
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1})
                normals.push_back(Vec3(sx, sy, sz).normalized());
    // The diagonal normals have components of 0.577, so shifts within 0.55 leave each in its own
    // octant. The upper four and the flat base are then enough to close the body.
    for (Vec3& n : normals)
        n = (n + Vec3(random.range(-0.55, 0.55), random.range(-0.55, 0.55), random.range(-0.55, 0.55))).normalized();
    // The 14 normals above count toward faces: 20 adds 6 more, and 14 or less adds none.
    for (int i = int(normals.size()); i < faces; ++i) {
        const double z = random.range(-1, 1), a = random.range(0, 2 * M_PI);
        const double r = std::sqrt(1 - z * z);
        normals.push_back({r * std::cos(a), z, r * std::sin(a)});
    }
    std::vector<Plane> planes;
    for (const Vec3& n : normals) {
        if (n.y < -0.8)
            continue;  // the piece rests on its own flat underside instead
        // Distance from the center to the ellipsoid's tangent plane with this normal; roughness
        // only moves the face inward from there.
        const double support = std::sqrt(radii.x * radii.x * n.x * n.x + radii.y * radii.y * n.y * n.y
                                         + radii.z * radii.z * n.z * n.z);
        planes.push_back({n, support * (1 - roughness * random.uniform())});
    }
    const double base = radii.y * 0.72;
    planes.push_back({{0, -1, 0}, base});
    // Raises the body by base. A plane's distance changes by the shift along its normal, so the
    // underside goes from base to 0.
    for (Plane& p : planes)
        p.distance += p.normal.y * base;
    return planes;
}

// The eight main faces satisfy |x|/a + |y|/b + |z|/c = 1 around the origin, so b = 2 with
// truncation 0.1 spans y from -1.8 to 1.8.
std::vector<ConvexShape::Plane> ConvexShape::bipyramid(double a, double b, double c, double truncation)
{
    std::vector<Plane> planes;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1})
                planes.push_back(through({sx / a, sy / b, sz / c}, {sx * a, 0, 0}));
    // Small faces where the points would be.
    planes.push_back({{0, 1, 0}, b * (1 - truncation)});
    planes.push_back({{0, -1, 0}, b * (1 - truncation)});
    planes.push_back({{1, 0, 0}, a * 0.9});
    planes.push_back({{-1, 0, 0}, a * 0.9});
    return planes;
}

std::vector<ConvexShape::Plane> ConvexShape::brilliant()
{
    // Proportions of a well-cut round brilliant.
    constexpr double kCrown = 34.5, kPavilion = 40.75, kTable = 0.56, kGirdle = 0.02;
    const double crownHeight = (1 - kTable) * std::tan(kCrown * M_PI / 180);
    std::vector<Plane> planes;
    for (int i = 0; i < 8; ++i) {
        const double a = 45.0 * i;
        const Vec3 rim = unitFromAngles(a, 0);
        // A facet sloping kCrown from the horizontal has its normal at an elevation of 90 -
        // kCrown.
        planes.push_back(through(unitFromAngles(a, 90 - kCrown), rim + Vec3(0, kGirdle, 0)));
        planes.push_back(through(unitFromAngles(a + 22.5, 90 - kCrown + 14),
                                 unitFromAngles(a + 22.5, 0) * kTable * 1.04 + Vec3(0, kGirdle + crownHeight, 0)));
        planes.push_back(through(unitFromAngles(a, -(90 - kPavilion)), rim - Vec3(0, kGirdle, 0)));
        // These facets are steeper than the main ones and meet the same girdle edges.
        for (double off : {-11.25, 11.25}) {
            planes.push_back(through(unitFromAngles(a + 22.5 + off, 90 - kCrown - 8),
                                     unitFromAngles(a + 22.5 + off, 0) + Vec3(0, kGirdle, 0)));
            planes.push_back(through(unitFromAngles(a + 22.5 + off, -(90 - kPavilion - 3)),
                                     unitFromAngles(a + 22.5 + off, 0) - Vec3(0, kGirdle, 0)));
        }
    }
    for (int i = 0; i < 32; ++i)
        planes.push_back(through(unitFromAngles(11.25 * i, 0), unitFromAngles(11.25 * i, 0)));
    planes.push_back({{0, 1, 0}, kGirdle + crownHeight});
    return planes;
}
