#pragma once

#include "Shape.h"

// An upright cylinder from y = 0 to its height in its own frame: discs,
// buttons, pellets and, laid down, rods. Its rims are shaded as rounded.
class CylinderShape final : public Shape {
public:
    CylinderShape(const Material* material, double radius, double height, double bevel, const Mat3& rotation,
                  const Vec3& position);

protected:
    bool intersectLocal(const Ray& ray, double tMin, double tMax, LocalHit& hit) const override;
    std::vector<Vec3> localOutline() const override;

private:
    double m_radius;
    double m_height;
    double m_bevel;
};
