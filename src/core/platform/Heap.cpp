#include "core/platform/Heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace {
// glibc's own starting values. Fixing them stops the raising, even where a
// library's set-up has raised them before.
constexpr int kOwnMappingFromBytes = 128 * 1024;
constexpr int kTrimFromBytes = 128 * 1024;
// The main thread's own heap and one for each thread that runs beside it
// while the window is built: sharing the main thread's heap with the thread
// that draws the table ahead held up building the window by more than a
// millisecond. Threads started later share these.
constexpr int kHeapsForAllThreads = 8;
}

void returnLargeBlocksToTheSystem()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimFromBytes);
#endif
}

void returnFreePagesToTheSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void shareHeapsAmongThreads()
{
#if defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, kHeapsForAllThreads);
#endif
}
