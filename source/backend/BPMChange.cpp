/*
 * Converts tempo changes between the C++ struct and the script record, and fits a step into an
 * int. from reads each name through numberOr and marks missing times; to writes the same names
 * back.
 */
#include "backend/BPMChange.hpp"

#include "hx/Anon.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace backend {

// Clamped before the cast, since casting an out-of-range double to int is undefined: 1e300 becomes
// 2147483646, and 12.7 becomes 12.
int BPMChange::reachableStep(double step) {
    return static_cast<int>(std::clamp<double>(step, std::numeric_limits<int>::min(), noStep - 1));
}

} // namespace backend

namespace hx {

namespace {

// A null record, a missing name and a value that is not a number all give absent.
double numberOr(const Anon* record, std::string_view name, double absent) {
    if (!record) return absent;
    const Dynamic value = record->get(name);
    return value.isNumber() ? value.asFloat() : absent;
}

} // namespace

backend::BPMChange Convert<backend::BPMChange>::from(const Dynamic& v) {
    const Anon* record = v.as<Anon>();
    // Null passes and yields an entry without times; any other value that is not a record throws.
    if (!v.isNull() && !record) throwInvalidCast();
    constexpr double absent = std::numeric_limits<double>::quiet_NaN();
    backend::BPMChange change;
    const double step = numberOr(record, "stepTime", absent);
    change.stepTime = std::isnan(step) ? backend::BPMChange::noStep : backend::BPMChange::reachableStep(step);
    change.songTime = numberOr(record, "songTime", absent);
    change.bpm = numberOr(record, "bpm", 0);
    change.stepCrochet = numberOr(record, "stepCrochet", 0);
    return change;
}

Dynamic Convert<backend::BPMChange>::to(const backend::BPMChange& change) {
    auto record = make<Anon>();
    record->set("stepTime", Dynamic(change.stepTime));
    record->set("songTime", Dynamic(change.songTime));
    record->set("bpm", Dynamic(change.bpm));
    record->set("stepCrochet", Dynamic(change.stepCrochet));
    return Dynamic(record.get());
}

} // namespace hx
