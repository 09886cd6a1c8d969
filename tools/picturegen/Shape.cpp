#include "Shape.h"

Shape::Shape(const Material* material, const Mat3& rotation, const Vec3& position)
    : m_material(material), m_rotation(rotation), m_position(position)
{
}

bool Shape::intersect(const Ray& ray, double tMin, double tMax, Hit& hit) const
{
    // Cheap rejection by the bounding sphere before the exact test.
    const Vec3 oc = ray.origin - m_worldCenter;
    const double b = dot(oc, ray.dir);
    const double c = dot(oc, oc) - m_localRadius * m_localRadius;
    if (c > 0 && b > 0)
        return false;
    if (b * b - c < 0)
        return false;

    const Mat3 toLocal = m_rotation.transposed();
    const Ray local{toLocal * (ray.origin - m_position), toLocal * ray.dir};
    LocalHit lh;
    if (!intersectLocal(local, tMin, tMax, lh))
        return false;
    hit.t = lh.t;
    hit.point = ray.at(lh.t);
    hit.local = local.at(lh.t);
    hit.normal = (m_rotation * lh.normal).normalized();
    hit.faceNormal = lh.faceNormal.length() > 0 ? (m_rotation * lh.faceNormal).normalized() : hit.normal;
    hit.tangent = m_rotation * lh.tangent;
    hit.inside = lh.inside;
    hit.face = lh.face;
    hit.material = lh.material ? lh.material : m_material;
    hit.shape = this;
    return true;
}

std::vector<Vec3> Shape::outline() const
{
    std::vector<Vec3> points = localOutline();
    for (Vec3& p : points)
        p = m_rotation * p + m_position;
    return points;
}
