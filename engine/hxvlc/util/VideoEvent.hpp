#pragma once
// An event of the video player: argument-less listeners, higher priority first and, within
// one priority, in the order they were added. A listener added with `once` runs a single time.
// Dispatch works on a snapshot, so listeners may add, remove or destroy anything meanwhile;
// a listener removed during a dispatch is not called by it.
#include "hx/Class.hpp"
#include "hx/Function.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace hxvlc {

class VideoEvent : public hx::Object {
    HX_CLASS(VideoEvent, hx::Object)

    // A script function; adding one that is already there does nothing.
    void add(hx::Ref<hx::Function> listener, bool once = false, int priority = 0);
    // A C++ listener; it cannot be removed one by one (removeAll does).
    void add(std::function<void()> listener, bool once = false, int priority = 0);
    void remove(hx::Ref<hx::Function> listener);
    bool has(hx::Ref<hx::Function> listener) const;
    void removeAll();
    void dispatch();

    int get_numListeners() const { return static_cast<int>(listeners_.size()); }

private:
    struct Listener {
        hx::Ref<hx::Function> script;
        std::function<void()> native;
        bool once = false;
        int priority = 0;
        bool live = true;
    };
    void insert(std::shared_ptr<Listener> listener);
    std::vector<std::shared_ptr<Listener>>::const_iterator find(const hx::Function* f) const;

    std::vector<std::shared_ptr<Listener>> listeners_;
};

} // namespace hxvlc
