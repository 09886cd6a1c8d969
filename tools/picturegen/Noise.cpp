#include "Noise.h"

#include <cmath>

namespace noise {

double lattice(std::int64_t x, std::int64_t y, std::int64_t z, std::uint32_t seed)
{
    std::uint64_t h = std::uint64_t(x) * 0x8DA6B343ULL ^ std::uint64_t(y) * 0xD8163841ULL
        ^ std::uint64_t(z) * 0xCB1AB31FULL ^ std::uint64_t(seed) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

double value(const Vec3& p, std::uint32_t seed)
{
    const double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const auto ix = std::int64_t(fx), iy = std::int64_t(fy), iz = std::int64_t(fz);
    const double tx = p.x - fx, ty = p.y - fy, tz = p.z - fz;
    const double ux = tx * tx * (3 - 2 * tx), uy = ty * ty * (3 - 2 * ty), uz = tz * tz * (3 - 2 * tz);
    double c[2][2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int d = 0; d < 2; ++d)
                c[a][b][d] = lattice(ix + a, iy + b, iz + d, seed);
    const double x00 = mix(c[0][0][0], c[1][0][0], ux), x10 = mix(c[0][1][0], c[1][1][0], ux);
    const double x01 = mix(c[0][0][1], c[1][0][1], ux), x11 = mix(c[0][1][1], c[1][1][1], ux);
    return mix(mix(x00, x10, uy), mix(x01, x11, uy), uz);
}

double fbm(const Vec3& p, int octaves, std::uint32_t seed)
{
    double sum = 0, amplitude = 0.5, norm = 0;
    Vec3 q = p;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * value(q, seed + std::uint32_t(i) * 101u);
        norm += amplitude;
        amplitude *= 0.5;
        q = q * 2.03 + Vec3(17.1, 5.3, 11.7);
    }
    return sum / norm;
}

}  // namespace noise
