/*
 * Gives the benchmarks a clock and a line printer behind one cached switch.
 */
#include "core/platform/Timing.h"

#include <QtGlobal>

#include <cstdio>
#include <ctime>

namespace timing {

bool enabled()
{
    // Read at the first call only; changing the variable later has no effect.
    static const bool on = qEnvironmentVariableIntValue("TABULON_TIMING") == 1;
    return on;
}

std::int64_t nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void report(const char* what, double value)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "tabulon-timing %s %.3f\n", what, value);
    std::fflush(stderr);
}

}
