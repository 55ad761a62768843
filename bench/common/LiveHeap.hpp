#pragma once
// Bytes the heap holds for the program now: unlike the resident size, it does not move with
// pages the allocator keeps or other threads give back, so a before/after difference is what
// the measured code still holds.
#include <malloc.h>

#include <cstddef>

namespace bench {

inline size_t liveHeap() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace bench
