#pragma once

#include "Vec3.h"

// A pinhole camera. Pixel coordinates grow to the right and downward.
class Camera {
public:
    Camera(const Vec3& eye, const Vec3& target, double verticalFovDegrees, int width, int height);

    Ray ray(double px, double py) const;
    // @return false when the point is behind the camera.
    bool project(const Vec3& point, double& px, double& py) const;
    const Vec3& eye() const { return m_eye; }
    double focal() const { return m_focal; }

private:
    Vec3 m_eye, m_forward, m_right, m_up;
    double m_focal;
    double m_cx, m_cy;
};
