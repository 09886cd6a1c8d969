#pragma once

// Has the C library give large blocks (the table's image, window buffers,
// photographs) back to the system as soon as they are freed. Left to itself,
// glibc raises the size from which a block gets a mapping of its own to the
// largest one freed so far, the table's image at the screen's size; from
// then on freed images of up to that size stay in its heap, which it returns
// only once twice that much lies free at its top, so megabytes of freed
// pictures stay resident, more or fewer with the order of the last frees.
// Start-up gains from the raising, as its images reuse pages the heap has
// already touched, so the program calls this once its table is on the
// screen. It does nothing where the C library is another.
void returnLargeBlocksToTheSystem();

// Gives the pages that lie free inside the heaps back to the system. What a
// thread of the start-up frees stays in a heap of its own otherwise, as no
// other thread allocates from it; the program calls this once such a thread
// has ended. It does nothing where the C library is another.
void returnFreePagesToTheSystem();

// Has every thread allocate from a few heaps, as many as the threads of the
// start-up. glibc gives each thread that starts allocating while others do a
// heap of its own, and each keeps its freed memory to itself: the web
// engine's many threads would leave megabytes behind that way. The
// per-thread caches in front of the heaps keep the sharing cheap. Call it
// before any thread starts; it does nothing where the C library is another.
void shareHeapsAmongThreads();
