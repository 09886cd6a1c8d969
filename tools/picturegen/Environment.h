#pragma once

#include "Vec3.h"

#include <vector>

// The studio around the samples, as seen in their reflections: a light
// backdrop behind, a light floor below, the dark side where the camera
// stands, and softboxes. Radiance is linear; the backdrop is about 0.75.
class Environment {
public:
    struct Softbox {
        Vec3 direction;   // toward the light's centre, unit
        double width;     // half extent across, in radians
        double height;    // half extent up and down, in radians
        double intensity;
    };

    Environment();

    // Dims or brightens the whole studio; 1 is the usual setting.
    void setBrightness(double brightness) { m_brightness = brightness; }
    double brightness() const { return m_brightness; }

    // @return the light arriving from a direction, as a surface of the given
    // roughness (0 mirror, 1 very dull) reflects it.
    Vec3 radiance(const Vec3& direction, double roughness) const;
    // @return the light falling on a dull surface facing the normal.
    Vec3 irradiance(const Vec3& normal) const;

    // The first softbox is the key light, which casts the shadows.
    const std::vector<Softbox>& softboxes() const { return m_softboxes; }
    // @return the light coming off the floor close to the samples.
    Vec3 floorTone() const;
    // @return the light of the room without the softboxes, for ambient shadowing.
    Vec3 background(const Vec3& direction, double roughness) const;

private:
    std::vector<Softbox> m_softboxes;
    double m_brightness = 1;
};
