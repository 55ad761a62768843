/*
 * Keeps a sorted list of shared listener records and calls them in order. Both add() overloads
 * build a record and pass it to insert(), and the script side is looked up through find(). Removal
 * clears a record's live flag as well as dropping it from the list, because a running dispatch()
 * walks its own copy and learns of removals from that flag alone.
 */
#include "hxvlc/util/VideoEvent.hpp"

#include "hx/Bind.hpp"

#include <algorithm>

namespace hxvlc {

void VideoEvent::add(hx::Ref<hx::Function> listener, bool once, int priority) {
    if (!listener || find(listener.get()) != listeners_.end()) return;
    auto l = std::make_shared<Listener>();
    l->script = std::move(listener);
    l->once = once;
    l->priority = priority;
    insert(std::move(l));
}

void VideoEvent::add(std::function<void()> listener, bool once, int priority) {
    if (!listener) return;
    auto l = std::make_shared<Listener>();
    l->native = std::move(listener);
    l->once = once;
    l->priority = priority;
    insert(std::move(l));
}

void VideoEvent::insert(std::shared_ptr<Listener> listener) {
    // Stops at the first strictly lower priority, so equals keep their order: with 5, 0, 0 in the
    // list, a new 3 lands after the 5 and a new 0 at the end.
    auto at = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const auto& l) { return l->priority < listener->priority; });
    listeners_.insert(at, std::move(listener));
}

std::vector<std::shared_ptr<VideoEvent::Listener>>::const_iterator VideoEvent::find(const hx::Function* f) const {
    // Native listeners have no script function and are skipped, so has() and remove() never match
    // them.
    return std::find_if(listeners_.begin(), listeners_.end(),
                        [f](const auto& l) { return l->script && (l->script.get() == f || l->script->equals(*f)); });
}

void VideoEvent::remove(hx::Ref<hx::Function> listener) {
    if (!listener) return;
    auto it = find(listener.get());
    if (it == listeners_.end()) return;
    (*it)->live = false;
    listeners_.erase(it);
}

bool VideoEvent::has(hx::Ref<hx::Function> listener) const {
    return listener && find(listener.get()) != listeners_.end();
}

void VideoEvent::removeAll() {
    for (auto& l : listeners_)
        l->live = false;
    listeners_.clear();
}

void VideoEvent::dispatch() {
    hx::Ref<VideoEvent> keep(this); // a listener may drop the last other reference
    const auto snapshot = listeners_;
    for (const auto& l : snapshot) {
        if (!l->live) continue;
        // A single-run listener is retired before its call, so a nested dispatch from inside it
        // cannot run it again, and it may add itself anew.
        if (l->once) {
            l->live = false;
            std::erase(listeners_, l);
        }
        if (l->script)
            l->script->call({});
        else
            l->native();
    }
}

HX_REGISTER {
    hx::bind<VideoEvent>("hxvlc.util.VideoEvent")
        .method("add", static_cast<void (VideoEvent::*)(hx::Ref<hx::Function>, bool, int)>(&VideoEvent::add),
                hx::arg("listener"), hx::arg("once") = false, hx::arg("priority") = 0)
        .method("remove", &VideoEvent::remove, hx::arg("listener"))
        .method("has", &VideoEvent::has, hx::arg("listener"))
        .method("removeAll", &VideoEvent::removeAll)
        .method("dispatch", &VideoEvent::dispatch)
        .prop("numListeners", &VideoEvent::get_numListeners);
}

} // namespace hxvlc
