#include "core/platform/Heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace {
// glibc's own starting values. Fixing them stops the raising, even where a
// library's set-up has raised them before.
constexpr int kOwnMappingFromBytes = 128 * 1024;
constexpr int kTrimFromBytes = 128 * 1024;
constexpr int kHeapsForAllThreads = 2;
}

void returnLargeBlocksToTheSystem()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimFromBytes);
#endif
}

void shareHeapsAmongThreads()
{
#if defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, kHeapsForAllThreads);
#endif
}
