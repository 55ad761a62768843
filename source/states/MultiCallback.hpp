#pragma once
// Counts pending loads: each add() hands out a one-shot callback, and the main callback runs
// once every handed-out one has fired.
#include "hx/Array.hpp"
#include "hx/Map.hpp"
#include "hx/String.hpp"

#include <functional>
#include <vector>

namespace states {

class MultiCallback : public hx::Object {
    HX_CLASS(MultiCallback, hx::Object)
    explicit MultiCallback(std::function<void()> callback, hx::String logId = {});

    std::function<void()> callback;
    // Name in the trace lines; null keeps the counter silent.
    hx::String logId;
    int length = 0;
    int numRemaining = 0;
    // Shared with scripts: id → the sub-callback still pending, and the fired ids in order.
    hx::Ref<hx::StringMap> unfired = hx::make<hx::StringMap>();
    hx::Ref<hx::Array> fired = hx::make<hx::Array>();

    // The sub-callback for "<n>:<id>", n counting from 0 in the order of adding.
    std::function<void()> add(const hx::String& id = "untitled");
    std::vector<hx::String> getFired() const;
    std::vector<hx::String> getUnfired() const;
    void log(const hx::String& msg) const;

private:
    void fire(const hx::String& id);
};

} // namespace states
