#pragma once

#include "Vec3.h"

#include <cstdint>

// Smooth value noise for surface grain, tarnish and bumps; deterministic,
// with no tables, so that any point of space has its one value.
namespace noise {

// @return a hash of the lattice point in [0, 1).
double lattice(std::int64_t x, std::int64_t y, std::int64_t z, std::uint32_t seed);
// @return smooth noise in [0, 1).
double value(const Vec3& p, std::uint32_t seed);
// @return fractal noise of the given number of octaves, in about [0, 1).
double fbm(const Vec3& p, int octaves, std::uint32_t seed);

}  // namespace noise
