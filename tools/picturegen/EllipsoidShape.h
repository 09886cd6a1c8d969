#pragma once

#include "Shape.h"

// A sphere stretched along its own axes: drops, beads, pellets and blobs.
// The centre of its frame is the centre of the body.
class EllipsoidShape final : public Shape {
public:
    EllipsoidShape(const Material* material, const Vec3& radii, const Mat3& rotation, const Vec3& position);

protected:
    bool intersectLocal(const Ray& ray, double tMin, double tMax, LocalHit& hit) const override;
    std::vector<Vec3> localOutline() const override;

private:
    Vec3 m_radii;
};
