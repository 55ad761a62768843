#pragma once
// What the calling thread has used so far: its CPU time and its minor page faults (memory the
// allocator gave back to the system and touches again).
#include <sys/resource.h>

#include <ctime>

namespace bench {

inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline long threadFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

} // namespace bench
