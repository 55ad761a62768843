/*
 * Tracks a set of pending loads by name and runs one main callback when the count of outstanding
 * ones reaches zero. add registers a sub-callback under a numbered id, and calling it leads to
 * fire, which moves the id from unfired to fired. Add the whole set before any of it can finish: a
 * lone sub-callback that fires early brings the count to 0 and runs the main callback at once.
 */
#include "states/MultiCallback.hpp"

#include "hx/Bind.hpp"
#include "hx/Convert.hpp"
#include "hx/Sys.hpp"

namespace states {

MultiCallback::MultiCallback(std::function<void()> callback, hx::String logId)
    : callback(std::move(callback)), logId(std::move(logId)) {}

std::function<void()> MultiCallback::add(const hx::String& id) {
    // The number keeps equal ids apart: adding "song" twice gives "0:song" and "1:song".
    const hx::String fullId = hx::String(std::to_string(length)) + ":" + id;
    ++length;
    ++numRemaining;
    // Weak, so a sub-callback left with a loader does not keep the counter alive.
    std::function<void()> sub = [self = hx::Weak<MultiCallback>(this), fullId] {
        if (hx::Ref<MultiCallback> counter = self.lock()) counter->fire(fullId);
    };
    // The map owns a copy of the callback, so a strong reference inside it would form a cycle.
    unfired->set(fullId.str(), hx::toDynamic(sub));
    return sub;
}

void MultiCallback::fire(const hx::String& id) {
    // Removing the id doubles as the one-shot test: a second call finds nothing and leaves the
    // count alone.
    if (!unfired->remove(id.str())) {
        log(hx::String("already fired ") + id);
        return;
    }
    fired->push(id);
    --numRemaining;
    log(hx::String("fired ") + id + ", " + hx::String(std::to_string(numRemaining)) + " remaining");
    if (numRemaining == 0) {
        log("all callbacks fired");
        if (callback) callback();
    }
}

std::vector<hx::String> MultiCallback::getFired() const {
    std::vector<hx::String> ids;
    for (const hx::Dynamic& id : fired->items)
        ids.push_back(id.toString());
    return ids;
}

std::vector<hx::String> MultiCallback::getUnfired() const {
    std::vector<hx::String> ids;
    for (const std::string& id : unfired->keys())
        ids.emplace_back(id);
    return ids;
}

void MultiCallback::log(const hx::String& msg) const {
    // Only null silences the trace; an empty logId still prints, as ": " and the message.
    if (!logId.isNull()) hx::Sys::println(logId + ": " + msg);
}

HX_REGISTER {
    hx::bind<MultiCallback>("states.MultiCallback")
        .constructor<std::function<void()>, hx::String>(hx::arg("callback"), hx::arg("logId") = nullptr)
        .var("callback", &MultiCallback::callback)
        .var("logId", &MultiCallback::logId)
        .var("length", &MultiCallback::length)
        .var("numRemaining", &MultiCallback::numRemaining)
        // Their contents are the scripts' to change, not the lists themselves.
        .prop("unfired", [](const MultiCallback& m) { return m.unfired; })
        .prop("fired", [](const MultiCallback& m) { return m.fired; })
        .method("add", &MultiCallback::add, hx::arg("id") = "untitled")
        .method("getFired", &MultiCallback::getFired)
        .method("getUnfired", &MultiCallback::getUnfired)
        .method("log", &MultiCallback::log, hx::arg("msg"));
}

} // namespace states
