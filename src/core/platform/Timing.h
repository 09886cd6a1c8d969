#pragma once

#include <cstdint>

// Measurements for the start-up, link and search benchmarks. They are printed
// on the standard error only when the environment holds TABULON_TIMING=1, so a
// normal run prints nothing.
namespace timing {

// @return true when TABULON_TIMING=1 is set.
bool enabled();
// @return the monotonic clock in nanoseconds, the clock the benchmark scripts read too.
std::int64_t nowNs();
// Prints "tabulon-timing <what> <value>" when enabled.
void report(const char* what, double value);

}
