/*
 * Measures time since start-up with SDL's performance counter and reads resident memory from
 * Linux's proc files, offering both to scripts.
 */
#include "lime/system/System.hpp"

#include "hx/Bind.hpp"

#include <SDL2/SDL_timer.h>

#include <cstdio>
#include <unistd.h>

namespace lime {

namespace {
// Taken at static start-up, so the clock starts with the program.
const Uint64 startCounter = SDL_GetPerformanceCounter();
} // namespace

double System::getTimer() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The counter is unsigned, so a reading below the start would wrap to a huge time.
    if (now <= startCounter) return 0;
    return static_cast<double>(now - startCounter) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

uint64_t System::totalMemory() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    // The first two fields are total and resident size in pages: 1000 resident pages of 4096 bytes
    // give 4096000.
    const int read = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    return read == 2 ? resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

HX_REGISTER {
    hx::bind<System>("lime.system.System").staticMethod("getTimer", &System::getTimer).staticProp("totalMemory", [] {
        return static_cast<double>(System::totalMemory());
    });
}

} // namespace lime
