#include "Camera.h"

#include <cmath>

Camera::Camera(const Vec3& eye, const Vec3& target, double verticalFovDegrees, int width, int height)
    : m_eye(eye), m_cx(width / 2.0), m_cy(height / 2.0)
{
    m_forward = (target - eye).normalized();
    m_right = cross(m_forward, Vec3(0, 1, 0)).normalized();
    m_up = cross(m_right, m_forward);
    m_focal = (height / 2.0) / std::tan(verticalFovDegrees * M_PI / 360);
}

Ray Camera::ray(double px, double py) const
{
    const Vec3 dir = m_forward * m_focal + m_right * (px - m_cx) - m_up * (py - m_cy);
    return {m_eye, dir.normalized()};
}

bool Camera::project(const Vec3& point, double& px, double& py) const
{
    const Vec3 p = point - m_eye;
    const double z = dot(p, m_forward);
    if (z <= 1e-9)
        return false;
    px = m_cx + m_focal * dot(p, m_right) / z;
    py = m_cy - m_focal * dot(p, m_up) / z;
    return true;
}
