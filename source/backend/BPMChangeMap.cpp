#include "backend/BPMChangeMap.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace backend {

namespace {

double timeOf(const BPMChange& c) {
    return c.songTime;
}

// NaN for an entry without a step.
double stepOf(const BPMChange& c) {
    return c.stepTime == BPMChange::noStep ? std::numeric_limits<double>::quiet_NaN() : double(c.stepTime);
}

// NaN fails every comparison, so `!(before <= after)` also catches an entry without the key.
bool follows(double before, double after) {
    return before <= after;
}

} // namespace

void BPMChangeMap::clear() {
    entries_.clear();
    timesInOrder_ = stepsInOrder_ = true;
}

void BPMChangeMap::push_back(const BPMChange& change) {
    const BPMChange* last = entries_.empty() ? nullptr : &entries_.back();
    if (std::isnan(timeOf(change)) || (last && !follows(timeOf(*last), timeOf(change)))) timesInOrder_ = false;
    if (std::isnan(stepOf(change)) || (last && !follows(stepOf(*last), stepOf(change)))) stepsInOrder_ = false;
    entries_.push_back(change);
}

void BPMChangeMap::classify() {
    auto ordered = [this](Key key) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (std::isnan(key(entries_[i]))) return false;
            if (i > 0 && !follows(key(entries_[i - 1]), key(entries_[i]))) return false;
        }
        return true;
    };
    timesInOrder_ = ordered(timeOf);
    stepsInOrder_ = ordered(stepOf);
}

const BPMChange* BPMChangeMap::lastAtTime(double time) const {
    return lastAtOrBefore(time, timeOf, timesInOrder_);
}

const BPMChange* BPMChangeMap::lastAtStep(double step) const {
    return lastAtOrBefore(step, stepOf, stepsInOrder_);
}

// Every frame looks one up and a chart may hold many changes: an ordered list (every chart's
// map is) is searched by halving.
const BPMChange* BPMChangeMap::lastAtOrBefore(double value, Key key, bool inOrder) const {
    if (inOrder) {
        if (std::isnan(value)) return nullptr;
        auto it = std::upper_bound(entries_.begin(), entries_.end(), value,
                                   [key](double v, const BPMChange& c) { return v < key(c); });
        return it == entries_.begin() ? nullptr : &*std::prev(it);
    }
    const BPMChange* found = nullptr;
    for (const BPMChange& c : entries_)
        if (key(c) <= value) found = &c;
    return found;
}

} // namespace backend
