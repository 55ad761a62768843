#pragma once
// The running list of a per-frame manager (tweens, timers). Items may be added, removed or the
// list cleared from inside their own update (callbacks do all three): a removal then leaves a
// hole that is closed once the pass ends, and items added during a pass wait for the next one.
// Each item's place is kept, so a burst of thousands of tweens started or finished in one frame
// costs no search of the list per item.
#include "hx/Object.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace flixel {

template <class T> class UpdateList {
public:
    bool contains(const T* item) const { return places_.contains(item); }
    void add(hx::Ref<T> item) {
        if (!item || contains(item.get())) return;
        places_.emplace(item.get(), items_.size());
        items_.push_back(std::move(item));
    }
    void remove(const T* item) {
        const auto it = places_.find(item);
        if (it == places_.end()) return;
        hx::Ref<T>& slot = items_[it->second];
        places_.erase(it);
        ++holes_;
        if (passes_ > 0) {
            released_.push_back(std::move(slot)); // alive until the pass ends: it may be mid-step
        } else {
            slot = nullptr;
            // Closed once they are half the list, so a run of removals costs each one little.
            if (holes_ * 2 > items_.size()) closeHoles();
        }
    }
    void clear() {
        places_.clear();
        if (passes_ > 0) {
            for (auto& r : items_)
                if (r) released_.push_back(std::move(r));
            holes_ = items_.size();
        } else {
            items_.clear();
            holes_ = 0;
        }
    }
    // Every item present when the pass began and still listed when its turn comes.
    template <class F> void forEach(F&& step) {
        ++passes_;
        for (size_t i = 0, n = items_.size(); i < n; ++i)
            if (T* item = items_[i].get()) step(*item);
        if (--passes_ == 0) {
            if (holes_ > 0) closeHoles();
            released_.clear();
        }
    }
    size_t size() const { return items_.size() - holes_; }

private:
    void closeHoles() {
        std::erase(items_, nullptr);
        for (size_t i = 0; i < items_.size(); ++i)
            places_[items_[i].get()] = i;
        holes_ = 0;
    }

    std::vector<hx::Ref<T>> items_;
    std::unordered_map<const T*, size_t> places_; // each listed item's index in items_
    std::vector<hx::Ref<T>> released_;            // removed during a pass
    int passes_ = 0;
    size_t holes_ = 0;
};

} // namespace flixel
