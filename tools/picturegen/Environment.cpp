#include "Environment.h"

#include <algorithm>
#include <cmath>

namespace {
// The studio's tones, linear.
constexpr Vec3 kBackdrop{0.70, 0.72, 0.75};
constexpr Vec3 kCeiling{0.30, 0.31, 0.33};
constexpr Vec3 kFloor{0.62, 0.63, 0.64};
constexpr Vec3 kCameraSide{0.05, 0.05, 0.055};
constexpr Vec3 kBounceCard{0.95, 0.95, 0.93};
constexpr Vec3 kBlackCard{0.025, 0.025, 0.028};

Vec3 frameU(const Vec3& dir)
{
    return cross(Vec3(0, 1, 0), dir).normalized();
}
}

Environment::Environment()
{
    // A large softbox high on the left in front, a strip above and behind,
    // a weak reflector on the right and a narrow rim strip behind on the left.
    m_softboxes = {
        {Vec3(-0.78, 0.58, 0.12).normalized(), 0.34, 0.26, 5.0},
        {Vec3(0.10, 0.94, -0.32).normalized(), 0.30, 0.12, 3.0},
        {Vec3(0.55, 0.18, 0.82).normalized(), 0.18, 0.30, 1.1},
        {Vec3(-0.62, 0.30, -0.72).normalized(), 0.06, 0.36, 2.6},
    };
}

Vec3 Environment::background(const Vec3& direction, double roughness) const
{
    const Vec3 d = direction.normalized();
    const double soft = 0.06 + roughness * 0.8;
    // Azimuth 0 looks at the backdrop behind the samples, +-pi back at the
    // camera; positive is to the right of the picture.
    const double az = std::atan2(d.x, -d.z);
    const double el = std::asin(std::clamp(d.y, -1.0, 1.0));
    const double deg = M_PI / 180;
    const auto band = [soft](double v, double from, double to) {
        return smoothstep(from - soft, from + soft, v) * (1 - smoothstep(to - soft, to + soft, v));
    };

    // The sweep behind, brightest straight behind the samples.
    const double behind = 1 - smoothstep(60 * deg, 150 * deg, std::abs(az));
    Vec3 wall = mix(kCameraSide, kBackdrop * (0.75 + 0.25 * std::cos(std::min(std::abs(az), M_PI / 2))), behind);
    // Above, the studio ceiling.
    wall = mix(wall, mix(kCeiling, kCeiling * 0.6, smoothstep(50 * deg, 90 * deg, el)),
               smoothstep(30 * deg - soft, 45 * deg + soft, el));
    // The floor: lit close to the samples, falling off to the far side of the room.
    const Vec3 floor = mix(kFloor * (0.45 + 0.55 * behind), kFloor, smoothstep(-10 * deg, -55 * deg, el));
    Vec3 result = mix(floor, wall, smoothstep(-soft * 0.5, soft * 0.5, el));
    // A white card on the left bounces light; a black card on the right
    // gives metal its dark side.
    const double white = band(az, -150 * deg, -55 * deg) * band(el, -35 * deg, 32 * deg);
    result = mix(result, kBounceCard, white * 0.85);
    const double black = band(az, 35 * deg, 145 * deg) * band(el, -40 * deg, 38 * deg);
    result = mix(result, kBlackCard, black * 0.92);
    return result;
}

Vec3 Environment::radiance(const Vec3& direction, double roughness) const
{
    const Vec3 d = direction.normalized();
    Vec3 result = background(d, roughness);
    const double spread = 0.015 + roughness * roughness * 1.2;
    for (const Softbox& box : m_softboxes) {
        const double along = dot(d, box.direction);
        if (along <= 0)
            continue;
        const Vec3 u = frameU(box.direction);
        const Vec3 v = cross(box.direction, u);
        const double a = std::atan2(dot(d, u), along), b = std::atan2(dot(d, v), along);
        const double w = box.width + spread, h = box.height + spread;
        // Soft rectangle; widening by roughness keeps its energy.
        const double inside = smoothstep(w, w - spread * 2 - 0.01, std::abs(a))
            * smoothstep(h, h - spread * 2 - 0.01, std::abs(b));
        const double energy = (box.width * box.height) / ((box.width + spread) * (box.height + spread));
        result += Vec3::all(box.intensity * inside * energy);
    }
    return result * m_brightness;
}

Vec3 Environment::irradiance(const Vec3& normal) const
{
    const Vec3 n = normal.normalized();
    // The room without lights, from the blurred background around the normal.
    Vec3 result = background(n, 1.0) * 0.55 + background(Vec3(0, 1, 0), 1.0) * 0.25 * (0.5 + 0.5 * n.y);
    for (const Softbox& box : m_softboxes) {
        const double solidAngle = 4 * box.width * box.height;
        const double cosine = std::max(0.0, dot(n, box.direction));
        result += Vec3::all(box.intensity * solidAngle / M_PI * cosine);
    }
    return result * m_brightness;
}

Vec3 Environment::floorTone() const
{
    return kFloor * (1.2 * m_brightness);
}
