#pragma once
// The song clock's tempo changes, and whether they are in time order and in step order. The
// orders are known whenever the list is built or replaced (also by name from scripts), so a
// look-up halves the search on an ordered list, walks it otherwise, and allocates nothing.
// The list changes only as a whole or by appending, so the orders stay true.
#include "backend/BPMChange.hpp"

#include <initializer_list>
#include <vector>

namespace backend {

class BPMChangeMap {
public:
    BPMChangeMap() = default;
    BPMChangeMap(std::vector<BPMChange> entries) : entries_(std::move(entries)) { classify(); }
    BPMChangeMap(std::initializer_list<BPMChange> entries) : entries_(entries) { classify(); }

    const std::vector<BPMChange>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const BPMChange& operator[](size_t i) const { return entries_[i]; }

    void clear();
    void push_back(const BPMChange& change);

    // Every entry has the time (the step) and none comes before the one ahead of it.
    bool timesInOrder() const { return timesInOrder_; }
    bool stepsInOrder() const { return stepsInOrder_; }

    // The last entry in list order at or before the time (the step), or null. An entry
    // without it is never selected, nor any entry for NaN.
    const BPMChange* lastAtTime(double time) const;
    const BPMChange* lastAtStep(double step) const;

private:
    using Key = double (*)(const BPMChange&);
    const BPMChange* lastAtOrBefore(double value, Key key, bool inOrder) const;
    void classify();

    std::vector<BPMChange> entries_;
    bool timesInOrder_ = true;
    bool stepsInOrder_ = true;
};

} // namespace backend

namespace hx {

// Scripts read and replace the map as a list of records.
template <> struct Convert<backend::BPMChangeMap> {
    static backend::BPMChangeMap from(const Dynamic& v) { return Convert<std::vector<backend::BPMChange>>::from(v); }
    static Dynamic to(const backend::BPMChangeMap& map) {
        return Convert<std::vector<backend::BPMChange>>::to(map.entries());
    }
};

} // namespace hx
