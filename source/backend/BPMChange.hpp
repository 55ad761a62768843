#pragma once
// One tempo change of the song clock's map. A plain value: lookups hand it back by copy, so
// a per-frame lookup never allocates. Scripts see it as a record with the same four names.
#include "hx/Convert.hpp"

#include <limits>

namespace backend {

struct BPMChange {
    // The step time of an entry that has none: never reached.
    static constexpr int noStep = std::numeric_limits<int>::max();
    // A step as an entry's step: clamped into the Int range, below noStep, so a step of 1e300
    // or inf is a far step and never the mark. NaN is not a step: the caller decides.
    static int reachableStep(double step);

    int stepTime = 0;
    double songTime = 0;
    double bpm = 0;
    double stepCrochet = 0;
};

} // namespace backend

namespace hx {

// {stepTime, songTime, bpm, stepCrochet}; a record missing a time reads that time as NaN (or
// noStep), so no lookup ever selects it.
template <> struct Convert<backend::BPMChange> {
    static backend::BPMChange from(const Dynamic& v);
    static Dynamic to(const backend::BPMChange& change);
};

} // namespace hx
