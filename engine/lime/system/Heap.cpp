#include "lime/system/Heap.hpp"

#include <cstdlib> // names the C library: __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lime {

void Heap::keepFrameMemory() {
#if defined(__GLIBC__)
    // Setting these ends glibc's own threshold tuning, so the mapping threshold is set too, to
    // the ceiling that tuning reaches: big buffers come from the heap and stay in it.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}

void Heap::releaseFree() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace lime
