#pragma once

#include "Shape.h"

#include <vector>

class Random;

// A body bounded by flat faces: the intersection of half-spaces. Cubes,
// ingots, crystals, cut stones and broken pieces are all of this kind. Its
// edges can be shaded as if slightly rounded, which is what makes machined
// and broken edges catch the light.
class ConvexShape final : public Shape {
public:
    struct Plane {
        Vec3 normal;  // unit, pointing out
        double distance;  // the body is where dot(normal, p) <= distance
        const Material* material = nullptr;  // overrides the body's material on this face
    };

    ConvexShape(const Material* material, std::vector<Plane> planes, double bevel, const Mat3& rotation,
                const Vec3& position);

    // @return the points where three faces meet and no face cuts them off.
    static std::vector<Vec3> cornersOf(const std::vector<Plane>& planes);
    // @return the lowest y the body reaches once turned by the rotation.
    static double lowestAfter(const std::vector<Plane>& planes, const Mat3& rotation);

    // Builders in the body's own frame; each rests on y = 0.
    static std::vector<Plane> box(double width, double height, double depth);
    // A cast bar: its top is smaller than its base by the draft on every side.
    static std::vector<Plane> ingot(double width, double height, double depth, double draft);
    // A broken piece: random fracture faces around an ellipsoid, with a flat
    // face to rest on.
    static std::vector<Plane> piece(Random& random, const Vec3& radii, int faces, double roughness);
    // An orthorhombic bipyramid like a sulfur crystal, flattened by the ratios.
    static std::vector<Plane> bipyramid(double a, double b, double c, double truncation);
    // A round brilliant cut of girdle radius 1, table up, culet at the bottom.
    static std::vector<Plane> brilliant();

protected:
    bool intersectLocal(const Ray& ray, double tMin, double tMax, LocalHit& hit) const override;
    std::vector<Vec3> localOutline() const override { return cornersOf(m_planes); }

private:
    std::vector<Plane> m_planes;
    double m_bevel;
};
