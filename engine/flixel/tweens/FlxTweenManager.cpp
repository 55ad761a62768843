/*
 * Holds a set of tweens, advances the active ones on each update, and finds tweens by target to
 * cancel or complete them. Callbacks and chained tweens can add or remove entries while the list
 * is being walked, so tweens_ has to tolerate changes during forEach.
 */
#include "flixel/tweens/FlxTweenManager.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"

namespace flixel {

void FlxTweenManager::update(double elapsed) {
    tweens_.forEach([elapsed](FlxTween& t) {
        // Paused tweens stay in the list and are only skipped.
        if (t.active_) t.update(elapsed);
    });
}

// Ends everything without callbacks or chained tweens. The flags are set so that code still
// holding a tween sees it as finished.
void FlxTweenManager::clear() {
    tweens_.forEach([](FlxTween& t) {
        t.active_ = false;
        t.finished_ = true;
    });
    tweens_.clear();
}

void FlxTweenManager::destroy() {
    clear();
    FlxBasic::destroy();
}

hx::Ref<FlxTween> FlxTweenManager::add(hx::Ref<FlxTween> tween, bool start) {
    if (!tween) return tween;
    // Runs on every add, so a manager that was used before the plugin list existed joins on a
    // later call.
    if (joinPlugins_ && FlxG::plugins) FlxG::plugins->addPlugin(hx::Ref<FlxBasic>(this));
    // Does not detach the tween from an earlier manager; then() does that itself beforehand.
    tween->manager_ = this;
    tweens_.add(tween);
    if (start) tween->start();
    return tween;
}

void FlxTweenManager::remove(FlxTween* tween) {
    if (!tween) return;
    // finished_ is left alone, since then() also removes tweens that have yet to run.
    tween->active_ = false;
    tweens_.remove(tween);
}

void FlxTweenManager::forEach(const std::function<void(FlxTween*)>& fn) {
    tweens_.forEach([&fn](FlxTween& t) { fn(&t); });
}

void FlxTweenManager::eachTweenOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths,
                                  void (*action)(FlxTween&)) {
    const hx::Object* target = object.asObject();
    // A null or non-object value matches nothing, rather than everything.
    if (!target) return;
    tweens_.forEach([&](FlxTween& t) {
        bool match = fieldPaths.empty() ? t.isTweenOf(target, {}) : false;
        // One matching path is enough, and the action runs once per tween even if several match.
        for (const auto& path : fieldPaths) match = match || t.isTweenOf(target, path);
        if (match) action(t);
    });
}

void FlxTweenManager::cancelTweensOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    eachTweenOf(object, fieldPaths, [](FlxTween& t) { t.cancel(); });
}

namespace {

// Jumps a tween to the end of its current pass and lets that end run as usual.
void completeTween(FlxTween& t) {
    int base = t.get_type() & ~FlxTweenType::BACKWARD;
    // Repeating tweens have no final end to jump to.
    if (base == FlxTweenType::LOOPING || base == FlxTweenType::PINGPONG) return;
    // update() stops after onStart if the tween is inactive, so a paused tween must be switched on
    // first.
    t.set_active(true);
    // Adding both delays covers whichever one applies to the current pass: duration 2 with delays
    // 0.5 and 1 steps 3.5 seconds.
    t.update(t.duration + t.get_startDelay() + t.get_loopDelay());
}

} // namespace

void FlxTweenManager::completeTweensOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    eachTweenOf(object, fieldPaths, completeTween);
}

void FlxTweenManager::completeAll() {
    tweens_.forEach([](FlxTween& t) {
        // Skips finished PERSIST tweens that are still listed, whose callbacks would otherwise run
        // again.
        if (!t.get_finished()) completeTween(t);
    });
}

HX_REGISTER {
    hx::bind<FlxTweenManager>("flixel.tweens.FlxTweenManager")
        .extends<FlxBasic>()
        .method("clear", &FlxTweenManager::clear)
        .method("forEach", &FlxTweenManager::forEach, hx::arg("Function"))
        .method("cancelTweensOf", &FlxTweenManager::cancelTweensOf, hx::arg("Object"),
                hx::arg("FieldPaths") = nullptr)
        .method("completeTweensOf", &FlxTweenManager::completeTweensOf, hx::arg("Object"),
                hx::arg("FieldPaths") = nullptr)
        .method("completeAll", &FlxTweenManager::completeAll)
        .prop("length", &FlxTweenManager::get_length);
}

} // namespace flixel
