/*
 * Runs the life of a tween: creation through the static factories, one clock step per update, the
 * end of each pass and the start of chained tweens. A factory builds a subclass, sets its duration
 * and hands it to its manager, whose add() calls start(). From then on update() advances the
 * clock, calls begin() once, eases the position and passes it to apply(), and finish() decides
 * whether to repeat, stop or start what was chained. Callbacks may cancel, pause or restart the
 * tween midway, so the flags are set before they run and checked again after.
 */
#include "flixel/tweens/FlxTween.hpp"

#include "flixel/tweens/FlxTweenManager.hpp"
#include "flixel/tweens/misc/AngleTween.hpp"
#include "flixel/tweens/misc/ColorTween.hpp"
#include "flixel/tweens/misc/NumTween.hpp"
#include "flixel/tweens/misc/VarTween.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <cmath>

namespace flixel {

// The fallback when a constructor gets no manager. The static cancelTweensOf and completeTweensOf
// search only this one, so tweens held by another manager are not affected.
hx::Ref<FlxTweenManager> FlxTween::globalManager = hx::make<FlxTweenManager>(true);

// Only remembers the manager; the tween is not run until add() registers it. Delays are taken by
// magnitude, so -0.5 waits 0.5 seconds.
FlxTween::FlxTween(const TweenOptions& options, FlxTweenManager* manager)
    : onStart(options.onStart), onUpdate(options.onUpdate), onComplete(options.onComplete),
      manager_(manager ? manager : globalManager.get()), ease_(options.ease), scriptEase_(options.scriptEase) {
    set_type(options.type);
    startDelay_ = std::abs(options.startDelay);
    loopDelay_ = std::abs(options.loopDelay);
}

FlxTween::~FlxTween() = default;

hx::Ref<FlxTween> FlxTween::tween(const hx::Dynamic& object, const hx::Dynamic& values, double duration,
                                  const TweenOptions& options) {
    auto t = hx::make<VarTween>(options);
    // Done before add(), so if it throws, the manager never holds a tween without a valid target.
    t->setup(object, values);
    // Must be set before add(), because start() uses it to decide whether the tween becomes
    // active.
    t->duration = duration;
    return t->manager_->add(t, true);
}

hx::Ref<FlxTween> FlxTween::tween(const hx::Dynamic& object, const hx::Dynamic& values, double duration,
                                  const hx::Dynamic& options) {
    return tween(object, values, duration, TweenOptions::fromDynamic(options));
}

hx::Ref<FlxTween> FlxTween::num(double from, double to, double duration, const TweenOptions& options,
                                std::function<void(double)> tweenFunction) {
    auto t = hx::make<NumTween>(options, from, to, std::move(tweenFunction));
    t->duration = duration;
    return t->manager_->add(t, true);
}

hx::Ref<FlxTween> FlxTween::color(const hx::Dynamic& sprite, double duration, FlxColor fromColor, FlxColor toColor,
                                  const TweenOptions& options) {
    auto t = hx::make<ColorTween>(options, sprite, fromColor, toColor);
    t->duration = duration;
    return t->manager_->add(t, true);
}

hx::Ref<FlxTween> FlxTween::angle(const hx::Dynamic& sprite, double fromAngle, double toAngle, double duration,
                                  const TweenOptions& options) {
    auto t = hx::make<AngleTween>(options, sprite, fromAngle, toAngle);
    t->duration = duration;
    return t->manager_->add(t, true);
}

void FlxTween::cancelTweensOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    globalManager->cancelTweensOf(object, fieldPaths);
}

void FlxTween::completeTweensOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    globalManager->completeTweensOf(object, fieldPaths);
}

// Changes only the flag. The clock stays where it is, so false and then true pauses and resumes,
// but a tween that has left its manager is not put back.
bool FlxTween::set_active(bool value) { return active_ = value; }

int FlxTween::set_type(int value) {
    // 0 counts as unset and becomes ONESHOT. The direction is taken afresh from the type, so
    // setting the type during a ping-pong also undoes its current reversal.
    type_ = value == 0 ? FlxTweenType::ONESHOT : value;
    backward_ = (type_ & FlxTweenType::BACKWARD) != 0;
    return type_;
}

double FlxTween::set_startDelay(double value) { return startDelay_ = std::abs(value); }
double FlxTween::set_loopDelay(double value) { return loopDelay_ = std::abs(value); }

double FlxTween::get_percent() const {
    // Avoids dividing by zero: a tween without length is either not done or done.
    if (duration <= 0) return finished_ ? 1 : 0;
    double delay = executions_ > 0 ? loopDelay_ : startDelay_;
    // The clock includes the delay, so that is subtracted first: a start delay of 1, a duration of
    // 2 and a clock of 2 give 0.5. During the delay the result would be negative and is clamped to
    // 0.
    return std::clamp((secondsSinceStart_ - delay) / duration, 0.0, 1.0);
}

double FlxTween::set_percent(double value) {
    double delay = executions_ > 0 ? loopDelay_ : startDelay_;
    // The value is not clamped, and nothing moves until the next update. With duration 2, value
    // 0.25 and a delay of 0.5, the clock becomes 1.
    secondsSinceStart_ = duration * value + delay;
    return value;
}

hx::Dynamic FlxTween::get_ease() const {
    if (!ease_) return scriptEase_;
    // Turns the native pointer back into the static method scripts know. A function outside the
    // table has no such name and reads as null.
    for (const auto& c : FlxEase::all())
        if (c.ease == ease_) return hx::classOf<FlxEase>()->getField(c.name, true);
    return hx::Dynamic();
}

hx::Dynamic FlxTween::set_ease(const hx::Dynamic& value) {
    ease_ = FlxEase::fromDynamic(value);
    // Keeps at most one of the two eases. A value that is not a function clears both, which makes
    // the tween linear.
    scriptEase_ = !ease_ && value.isFunction() ? value : hx::Dynamic();
    return value;
}

double FlxTween::easeAt(double t) const {
    if (ease_) return ease_(t);
    if (scriptEase_.isFunction()) {
        hx::Dynamic arg(t);
        return hx::call(scriptEase_, hx::Args(&arg, 1)).asFloat();
    }
    return t;
}

// Resets progress but keeps callbacks, chained tweens and manager membership. Clearing begun_
// makes the next pass call begin() again, and executions_ at 0 makes the start delay apply rather
// than the loop delay.
FlxTween* FlxTween::start() {
    secondsSinceStart_ = 0;
    executions_ = 0;
    running_ = false;
    finished_ = false;
    begun_ = false;
    backward_ = (type_ & FlxTweenType::BACKWARD) != 0;
    scale_ = backward_ ? 1 : 0;
    active_ = duration != 0;
    return this;
}

void FlxTween::cancel() {
    active_ = false;
    // Set here because remove() only deactivates.
    finished_ = true;
    if (manager_) manager_->remove(this);
}

void FlxTween::destroy() {
    cancel();
    onStart = onUpdate = onComplete = nullptr;
    chained_.clear();
}

FlxTween* FlxTween::then(hx::Ref<FlxTween> next) {
    if (!next) return this;
    // A factory has already registered and started `next`, so it is taken off to keep it from
    // running early. add() restarts it from zero when its turn comes.
    if (next->manager_) next->manager_->remove(next.get());
    next->active_ = false;
    chained_.push_back(std::move(next));
    return this;
}

void FlxTween::update(double elapsed) {
    secondsSinceStart_ += elapsed;
    double delay = executions_ > 0 ? loopDelay_ : startDelay_;
    if (secondsSinceStart_ < delay) return;
    // Once per start(), not per pass, so later loops reuse the values read the first time.
    if (!begun_) {
        begun_ = true;
        begin();
    }
    bool done = secondsSinceStart_ >= delay + duration;
    // The last step skips the ease and uses exactly 1, so the tween lands on its target whatever
    // the curve returns there. It also keeps a duration of 0 from reaching the division.
    scale_ = done ? 1 : easeAt((secondsSinceStart_ - delay) / duration);
    if (backward_) scale_ = 1 - scale_;
    // finish() clears the flag, so onStart fires for every pass. scale_ is already up to date when
    // the callback reads it.
    if (!running_) {
        running_ = true;
        if (onStart) onStart(this);
        if (!active_) return; // cancelled or paused by the callback
    }
    apply(scale_);
    if (!done) {
        if (onUpdate) onUpdate(this);
        return;
    }
    // The pass is over: carry the overshoot into the next one.
    secondsSinceStart_ = std::max(0.0, secondsSinceStart_ - delay - duration);
    // At most one pass ends per update: with duration 1 and no delays, a step of 2.5 leaves 1.5 on
    // the clock, and the second pass ends on the next update.
    finish();
}

void FlxTween::finish() {
    ++executions_;
    // Worked out before onComplete, so a callback that changes the type does not alter how this
    // pass ends.
    int base = type_ & ~FlxTweenType::BACKWARD;
    bool repeats = base == FlxTweenType::LOOPING || base == FlxTweenType::PINGPONG;
    running_ = false;
    if (!repeats) {
        finished_ = true;
        active_ = false;
    } else if (base == FlxTweenType::PINGPONG) {
        // Only the current direction flips; type_ keeps the original one for start() to restore.
        backward_ = !backward_;
    }
    if (onComplete) onComplete(this);
    // start() clears finished_, which is how a restart from onComplete is noticed; the tween then
    // stays registered and its chain waits.
    if (repeats || !finished_) return; // a looping pass, or restarted by the callback
    // A PERSIST tween stays registered but inactive, so a later start() is enough to run it again.
    if (base == FlxTweenType::ONESHOT && manager_) manager_->remove(this);
    runChained();
}

void FlxTween::runChained() {
    if (chained_.empty()) return;
    // The list is moved out before the loop, so the chain starts once even if this tween is
    // restarted and finishes again.
    auto next = std::move(chained_);
    chained_.clear();
    for (auto& t : next) (manager_ ? manager_ : globalManager.get())->add(t, true);
}

// A tween without a target matches nothing; subclasses that move an object override this so the
// manager can find them.
bool FlxTween::isTweenOf(const hx::Object*, std::string_view) const { return false; }

HX_REGISTER {
    using T = FlxTween;
    hx::bind<FlxTween>("flixel.tweens.FlxTween")
        .staticVar("globalManager", &T::globalManager)
        .staticVar("PERSIST", &FlxTweenType::PERSIST)
        .staticVar("LOOPING", &FlxTweenType::LOOPING)
        .staticVar("PINGPONG", &FlxTweenType::PINGPONG)
        .staticVar("ONESHOT", &FlxTweenType::ONESHOT)
        .staticVar("BACKWARD", &FlxTweenType::BACKWARD)
        .staticMethod("tween",
                      static_cast<hx::Ref<T> (*)(const hx::Dynamic&, const hx::Dynamic&, double, const hx::Dynamic&)>(
                          &T::tween),
                      hx::arg("Object"), hx::arg("Values"), hx::arg("Duration") = 1.0, hx::arg("Options") = nullptr)
        .staticMethod("num", [](double from, double to, double duration, const hx::Dynamic& options,
                                std::function<void(double)> fn) {
            return T::num(from, to, duration, TweenOptions::fromDynamic(options), std::move(fn));
        }, hx::arg("FromValue"), hx::arg("ToValue"), hx::arg("Duration") = 1.0, hx::arg("Options") = nullptr,
                      hx::arg("TweenFunction") = nullptr)
        .staticMethod("color", [](const hx::Dynamic& sprite, double duration, FlxColor from, FlxColor to,
                                  const hx::Dynamic& options) {
            return T::color(sprite, duration, from, to, TweenOptions::fromDynamic(options));
        }, hx::arg("Sprite") = nullptr, hx::arg("Duration") = 1.0, hx::arg("FromColor"), hx::arg("ToColor"),
                      hx::arg("Options") = nullptr)
        .staticMethod("angle", [](const hx::Dynamic& sprite, double from, double to, double duration,
                                  const hx::Dynamic& options) {
            return T::angle(sprite, from, to, duration, TweenOptions::fromDynamic(options));
        }, hx::arg("Sprite") = nullptr, hx::arg("FromAngle"), hx::arg("ToAngle"), hx::arg("Duration") = 1.0,
                      hx::arg("Options") = nullptr)
        .staticMethod("cancelTweensOf", &T::cancelTweensOf, hx::arg("Object"), hx::arg("FieldPaths") = nullptr)
        .staticMethod("completeTweensOf", &T::completeTweensOf, hx::arg("Object"), hx::arg("FieldPaths") = nullptr)
        .var("duration", &T::duration)
        .var("onStart", &T::onStart)
        .var("onUpdate", &T::onUpdate)
        .var("onComplete", &T::onComplete)
        .prop("active", &T::get_active, &T::set_active)
        .prop("finished", &T::get_finished)
        .prop("type", &T::get_type, &T::set_type)
        .prop("backward", &T::get_backward)
        .prop("startDelay", &T::get_startDelay, &T::set_startDelay)
        .prop("loopDelay", &T::get_loopDelay, &T::set_loopDelay)
        .prop("scale", &T::get_scale)
        .prop("percent", &T::get_percent, &T::set_percent)
        .prop("executions", &T::get_executions)
        .prop("ease", &T::get_ease, &T::set_ease)
        .prop("manager", &T::get_manager)
        .method("start", &T::start)
        .method("cancel", &T::cancel)
        .method("destroy", &T::destroy)
        .method("then", &T::then, hx::arg("tween"))
        .method("isTweenOf", [](const T& t, const hx::Dynamic& object, const hx::Dynamic& field) {
            // A field that is not a string becomes an empty path, which asks about the object as a
            // whole.
            return t.isTweenOf(object.asObject(), field.isString() ? field.asString().view() : std::string_view());
        }, hx::arg("Object"), hx::arg("Field") = nullptr);
}

} // namespace flixel
