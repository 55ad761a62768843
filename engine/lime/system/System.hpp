#pragma once
// Platform clock and memory figures.
#include <cstdint>

namespace lime {

class System {
public:
    // Milliseconds since the program started, with a fraction.
    static double getTimer();
    // Bytes the process has resident, or 0 when the platform does not say.
    static uint64_t totalMemory();
};

} // namespace lime
