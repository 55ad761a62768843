#pragma once
// What the members iterator(), keys() and keyValueIterator() of the bound lists and maps give
// scripts: a walk over a snapshot, so the container may change during the walk.
#include "hx/Class.hpp"

#include <vector>

namespace hx {

class Iterator : public Object {
    HX_CLASS(Iterator, Object)

    explicit Iterator(std::vector<Dynamic> items) : items_(std::move(items)) {}
    bool hasNext() const noexcept { return pos_ < items_.size(); }
    Dynamic next() { return pos_ < items_.size() ? items_[pos_++] : Dynamic(); }

private:
    std::vector<Dynamic> items_;
    size_t pos_ = 0;
};

} // namespace hx
