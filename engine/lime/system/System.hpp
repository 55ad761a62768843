#pragma once
// Platform clock and memory figures.
#include <cstdint>

namespace lime {

class System {
public:
    // Milliseconds since the program started, with a fraction; never below 0.
    static double getTimer();
    // Bytes the process has resident, or 0 when the platform does not say. Scripts read it as a
    // Float, so figures above 4 GiB do not wrap.
    static uint64_t totalMemory();
};

} // namespace lime
