#pragma once

#include "Material.h"
#include "Vec3.h"

#include <vector>

// Where a ray meets a surface, in world coordinates.
struct Hit {
    double t = 0;
    Vec3 point;
    Vec3 normal;         // shading normal, pointing out of the body
    Vec3 faceNormal;     // the true surface's normal, before edges are rounded
    Vec3 local;          // the point in the shape's own frame, for surface texture
    Vec3 tangent;        // direction of machining lines, in world coordinates
    bool inside = false; // the ray met the surface from within the body
    int face = -1;       // which flat face, for facet-wise effects
    const Material* material = nullptr;
    const class Shape* shape = nullptr;
};

// A body placed in the studio: its own frame is rotated and moved into the
// world. Subclasses intersect in their own frame.
class Shape {
public:
    Shape(const Material* material, const Mat3& rotation, const Vec3& position);
    virtual ~Shape() = default;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    // @return true and the nearest hit with tMin < t < tMax, or false.
    bool intersect(const Ray& ray, double tMin, double tMax, Hit& hit) const;

    Vec3 boundsCenter() const { return m_worldCenter; }
    // @return points on the body's outer surface in world coordinates, enough
    // to frame it in a picture.
    std::vector<Vec3> outline() const;
    double boundsRadius() const { return m_localRadius; }
    // The medium inside a closed glass body, or nullptr.
    const Medium* interior() const { return m_interior; }
    void setInterior(const Medium* medium) { m_interior = medium; }
    const Material* material() const { return m_material; }

protected:
    struct LocalHit {
        double t = 0;
        Vec3 normal;
        Vec3 faceNormal;  // left zero where it equals the normal
        Vec3 tangent{1, 0, 0};
        bool inside = false;
        int face = -1;
        const Material* material = nullptr;  // overrides the shape's material when set
    };
    virtual bool intersectLocal(const Ray& ray, double tMin, double tMax, LocalHit& hit) const = 0;
    virtual std::vector<Vec3> localOutline() const = 0;
    // Subclasses call this once their geometry is known.
    void setLocalBounds(const Vec3& center, double radius)
    {
        m_localCenter = center;
        m_localRadius = radius;
        m_worldCenter = m_rotation * center + m_position;
    }

private:
    const Material* m_material;
    const Medium* m_interior = nullptr;
    Mat3 m_rotation;  // local to world
    Vec3 m_position;
    Vec3 m_localCenter;
    Vec3 m_worldCenter;
    double m_localRadius = 0;
};
