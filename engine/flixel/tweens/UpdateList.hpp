#pragma once
// The running list of a per-frame manager (tweens, timers). Items may be added, removed or the
// list cleared from inside their own update (callbacks do all three): a removal then leaves a
// hole that is closed once the pass ends, and items added during a pass wait for the next one.
#include "hx/Object.hpp"

#include <algorithm>
#include <vector>

namespace flixel {

template <class T> class UpdateList {
public:
    bool contains(const T* item) const {
        return std::any_of(items_.begin(), items_.end(), [item](const hx::Ref<T>& r) { return r.get() == item; });
    }
    void add(hx::Ref<T> item) {
        if (item && !contains(item.get())) items_.push_back(std::move(item));
    }
    void remove(const T* item) {
        auto it = std::find_if(items_.begin(), items_.end(), [item](const hx::Ref<T>& r) { return r.get() == item; });
        if (it == items_.end()) return;
        if (passes_ > 0) {
            released_.push_back(std::move(*it)); // alive until the pass ends: it may be mid-step
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }
    void clear() {
        if (passes_ > 0) {
            for (auto& r : items_)
                if (r) released_.push_back(std::move(r));
            holes_ = true;
        } else {
            items_.clear();
        }
    }
    // Every item present when the pass began and still listed when its turn comes.
    template <class F> void forEach(F&& step) {
        ++passes_;
        for (size_t i = 0, n = items_.size(); i < n; ++i)
            if (T* item = items_[i].get()) step(*item);
        if (--passes_ == 0 && holes_) {
            items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
            holes_ = false;
            released_.clear();
        }
    }
    size_t size() const { return items_.size() - (holes_ ? std::count(items_.begin(), items_.end(), nullptr) : 0); }

private:
    std::vector<hx::Ref<T>> items_;
    std::vector<hx::Ref<T>> released_; // removed during a pass
    int passes_ = 0;
    bool holes_ = false;
};

} // namespace flixel
