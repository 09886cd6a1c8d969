#pragma once

// Has the C library give large blocks (the table's image, window buffers,
// photographs) back to the system as soon as they are freed. Left to itself,
// glibc raises the size from which a block gets a mapping of its own to the
// largest one freed so far, the table's image at the screen's size; from
// then on freed images of up to that size stay in its heap, which it returns
// only once twice that much lies free at its top, so megabytes of freed
// pictures stay resident, more or fewer with the order of the last frees.
// Call it first thing; it does nothing where the C library is another.
void returnLargeBlocksToTheSystem();
