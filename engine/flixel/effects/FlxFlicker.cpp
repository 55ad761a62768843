/*
 * Keeps active flickers in one plugin's list. flicker() sets up an entry and lists it, the
 * plugin's update() passes frame time to the listed entries, and advance() turns that time into
 * toggles until the count fixed at the start is reached. Natural endings and outside stops both go
 * through stop(), which unlists the entry; being listed is what counts as flickering.
 */
#include "flixel/effects/FlxFlicker.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/PluginFrontEnd.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <vector>

namespace flixel {

namespace {

// Steps every running flicker once a frame.
class FlickerPlugin : public FlxBasic, public PluginFrontEnd::Clearable {
public:
    std::vector<hx::Ref<FlxFlicker>> running;

    void update(double elapsed) override {
        // Callbacks may start or stop flickers (or switch state): step a snapshot.
        step_.assign(running.begin(), running.end());
        // A flicker stopped earlier in this pass is still in the snapshot; its cleared running_
        // makes advance() return at once.
        for (const hx::Ref<FlxFlicker>& f : step_)
            if (f->object) f->advance(elapsed);
        step_.clear();
    }
    // Skips stop(), so objects keep their present visibility and no callback runs.
    void clear() override { running.clear(); }

private:
    std::vector<hx::Ref<FlxFlicker>> step_;
};

hx::Ref<FlickerPlugin>& plugin() {
    static hx::Ref<FlickerPlugin> instance;
    if (!instance) instance = hx::make<FlickerPlugin>();
    return instance;
}

FlxFlicker* flickerOf(const FlxObject* object) {
    for (const hx::Ref<FlxFlicker>& f : plugin()->running)
        if (f->object.get() == object) return f.get();
    return nullptr;
}

void forget(FlxFlicker* flicker) {
    auto& running = plugin()->running;
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [&](const hx::Ref<FlxFlicker>& f) { return f.get() == flicker; }),
                  running.end());
}

} // namespace

FlxFlicker::FlxFlicker() = default;
FlxFlicker::~FlxFlicker() = default;

hx::Ref<FlxFlicker> FlxFlicker::flicker(hx::Ref<FlxObject> object, double duration, double interval,
                                        bool endVisibility, bool forceRestart, Callback completionCallback,
                                        Callback progressCallback) {
    if (!object) return nullptr;
    if (FlxFlicker* current = flickerOf(object.get())) {
        if (!forceRestart) return hx::Ref<FlxFlicker>(current);
        // Unlists the old flicker before the new one goes in, so that flickerOf() finds one per
        // object.
        current->stop();
    }
    auto f = hx::make<FlxFlicker>();
    f->object = object;
    // The toggle count is derived from this once, below: 0.5 s at an interval of 0.2 s gives 2.5,
    // cut to 2. Writing duration later does not change the count.
    f->duration = duration;
    f->interval = interval > 0 ? interval : 0.04;
    f->endVisibility = endVisibility;
    f->completionCallback = std::move(completionCallback);
    f->progressCallback = std::move(progressCallback);
    // A duration shorter than one interval still toggles once.
    f->loops_ = duration > 0 ? std::max(1, static_cast<int>(duration / f->interval)) : 0;
    f->running_ = true;
    plugin()->running.push_back(f);
    if (FlxG::plugins) FlxG::plugins->addPlugin(plugin());
    return f;
}

bool FlxFlicker::isFlickering(hx::Ref<FlxObject> object) { return object && flickerOf(object.get()); }

void FlxFlicker::stopFlickering(hx::Ref<FlxObject> object) {
    if (FlxFlicker* f = object ? flickerOf(object.get()) : nullptr) f->stop();
}

void FlxFlicker::stop() {
    if (!running_) return;
    running_ = false;
    if (object) object->set_visible(endVisibility);
    // The list may hold the last reference, so this one keeps the flicker alive until the function
    // returns.
    hx::Ref<FlxFlicker> keep(this);
    forget(this);
}

void FlxFlicker::advance(double elapsed) {
    if (!running_) return;
    elapsed_ += elapsed;
    // A long frame toggles several times and carries the rest over: 0.1 s at an interval of 0.04 s
    // toggles twice and leaves 0.02 s.
    while (running_ && elapsed_ >= interval) {
        elapsed_ -= interval;
        object->set_visible(!object->visible);
        ++toggles_;
        if (progressCallback) progressCallback(hx::Ref<FlxFlicker>(this));
        if (loops_ > 0 && toggles_ >= loops_) {
            hx::Ref<FlxFlicker> keep(this);
            // Stopping first lets the completion callback start a new flicker on the same object
            // without meeting this one.
            stop();
            if (completionCallback) completionCallback(keep);
        }
    }
}

// The defaults repeat those of the header's declaration, so change both together.
HX_REGISTER {
    hx::bind<FlxFlicker>("flixel.effects.FlxFlicker")
        .staticMethod("flicker", &FlxFlicker::flicker, hx::arg("object"), hx::arg("duration") = 1.0,
                      hx::arg("interval") = 0.04, hx::arg("endVisibility") = true, hx::arg("forceRestart") = true,
                      hx::arg("completionCallback") = nullptr, hx::arg("progressCallback") = nullptr)
        .staticMethod("isFlickering", &FlxFlicker::isFlickering, hx::arg("object"))
        .staticMethod("stopFlickering", &FlxFlicker::stopFlickering, hx::arg("object"))
        .var("object", &FlxFlicker::object)
        .var("duration", &FlxFlicker::duration)
        .var("interval", &FlxFlicker::interval)
        .var("endVisibility", &FlxFlicker::endVisibility)
        .prop("timesToggled", &FlxFlicker::get_timesToggled)
        .method("stop", &FlxFlicker::stop);
}

} // namespace flixel
