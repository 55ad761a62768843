#include "states/MultiCallback.hpp"

#include "hx/Bind.hpp"
#include "hx/Sys.hpp"

namespace states {

MultiCallback::MultiCallback(std::function<void()> callback, hx::String logId)
    : callback(std::move(callback)), logId(std::move(logId)) {}

std::function<void()> MultiCallback::add(const hx::String& id) {
    const hx::String fullId = hx::String(std::to_string(length)) + ":" + id;
    ++length;
    ++numRemaining;
    // Weak, so a sub-callback left with a loader does not keep the counter alive.
    std::function<void()> sub = [self = hx::Weak<MultiCallback>(this), fullId] {
        if (hx::Ref<MultiCallback> counter = self.lock()) counter->fire(fullId);
    };
    unfired[fullId.str()] = sub;
    return sub;
}

void MultiCallback::fire(const hx::String& id) {
    auto it = unfired.find(id.str());
    if (it == unfired.end()) {
        log(hx::String("already fired ") + id);
        return;
    }
    unfired.erase(it);
    fired.push_back(id);
    --numRemaining;
    log(hx::String("fired ") + id + ", " + hx::String(std::to_string(numRemaining)) + " remaining");
    if (numRemaining == 0) {
        log("all callbacks fired");
        if (callback) callback();
    }
}

std::vector<hx::String> MultiCallback::getUnfired() const {
    std::vector<hx::String> ids;
    for (const auto& entry : unfired)
        ids.emplace_back(entry.first);
    return ids;
}

void MultiCallback::log(const hx::String& msg) const {
    if (!logId.isNull()) hx::Sys::println(logId + ": " + msg);
}

HX_REGISTER {
    hx::bind<MultiCallback>("states.MultiCallback")
        .constructor<std::function<void()>, hx::String>(hx::arg("callback"), hx::arg("logId") = nullptr)
        .var("logId", &MultiCallback::logId)
        .var("length", &MultiCallback::length)
        .var("numRemaining", &MultiCallback::numRemaining)
        .method("add", &MultiCallback::add, hx::arg("id") = "untitled")
        .method("getFired", &MultiCallback::getFired)
        .method("getUnfired", &MultiCallback::getUnfired)
        .method("log", &MultiCallback::log, hx::arg("msg"));
}

} // namespace states
