#pragma once
// A tween: a value moving over `duration` seconds along an ease, after `startDelay` (and
// `loopDelay` before every later pass). Subclasses say what moves; managers run them once per
// frame. Callbacks run inside the manager's update: onStart when a pass starts moving,
// onUpdate on every frame of a pass but its last, onComplete at the end of each pass.
// A tween of duration 0 does not start: it stays inactive until someone sets `active`, and
// then ends on the next update.
#include "flixel/tweens/FlxEase.hpp"
#include "flixel/tweens/FlxTweenType.hpp"
#include "flixel/tweens/TweenOptions.hpp"
#include "flixel/util/FlxColor.hpp"
#include "hx/Class.hpp"

#include <string>
#include <vector>

namespace flixel {

class FlxTweenManager;

class FlxTween : public hx::Object {
    HX_CLASS(FlxTween, hx::Object)
    using Callback = TweenOptions::Callback;
    ~FlxTween() override;

    static hx::Ref<FlxTweenManager> globalManager;

    // Tweens each numeric property `values` names (a record of name → target; a dotted name
    // reaches a nested property) through its setter. A missing property, a values argument that
    // is not a record, or a path through a non-object throws here. Start values are read when
    // the tween first starts moving, after its start delay.
    static hx::Ref<FlxTween> tween(const hx::Dynamic& object, const hx::Dynamic& values, double duration,
                                   const TweenOptions& options);
    static hx::Ref<FlxTween> tween(const hx::Dynamic& object, const hx::Dynamic& values, double duration = 1,
                                   const hx::Dynamic& options = nullptr);
    // Calls tweenFunction with each value from..to.
    static hx::Ref<FlxTween> num(double from, double to, double duration, const TweenOptions& options,
                                 std::function<void(double)> tweenFunction);
    // Sets the sprite's `color` to the blend and its `alpha` to the blended alpha byte / 255; a
    // null sprite still runs and completes.
    static hx::Ref<FlxTween> color(const hx::Dynamic& sprite, double duration, FlxColor fromColor,
                                   FlxColor toColor, const TweenOptions& options = {});
    // Sets the sprite's `angle`; a null sprite still runs and completes.
    static hx::Ref<FlxTween> angle(const hx::Dynamic& sprite, double fromAngle, double toAngle, double duration,
                                   const TweenOptions& options = {});
    // Cancels the global manager's tweens of `object` (of those paths only, when given).
    static void cancelTweensOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    // Runs them to their end at once, with their callbacks.
    static void completeTweensOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths = {});

    double duration = 0;
    Callback onStart, onUpdate, onComplete;

    bool get_active() const { return active_; }
    bool set_active(bool value);
    bool get_finished() const { return finished_; }
    int get_type() const { return type_; }
    int set_type(int value);
    bool get_backward() const { return backward_; }
    double get_startDelay() const { return startDelay_; }
    double set_startDelay(double value);
    double get_loopDelay() const { return loopDelay_; }
    double set_loopDelay(double value);
    // The eased position of the current pass, 0..1 (1 − that when going backward).
    double get_scale() const { return scale_; }
    // Time through the current pass, 0..1; setting it moves the tween there.
    double get_percent() const;
    double set_percent(double value);
    int get_executions() const { return executions_; }
    hx::Dynamic get_ease() const;
    hx::Dynamic set_ease(const hx::Dynamic& value);
    EaseFunction easeFunction() const { return ease_; }
    FlxTweenManager* get_manager() const { return manager_; }

    // (Re)starts from the beginning of the first pass.
    FlxTween* start();
    // Off the manager; no callback follows.
    void cancel();
    virtual void destroy();
    // Takes `next` off its manager and starts it when this tween finishes; its own startDelay
    // counts from then. Returns this tween: several then() calls all start together.
    FlxTween* then(hx::Ref<FlxTween> next);

    // One frame: the manager calls it while the tween is active.
    void update(double elapsed);

    // True when this tween moves `object` (the `fieldPath` of it, when not empty).
    virtual bool isTweenOf(const hx::Object* object, std::string_view fieldPath) const;

protected:
    explicit FlxTween(const TweenOptions& options, FlxTweenManager* manager = nullptr);
    // Reads what the tween needs when it first starts moving.
    virtual void begin() {}
    // Writes the values for eased position `scale` (0..1, already reversed when backward).
    virtual void apply(double scale) = 0;

private:
    friend class FlxTweenManager;
    void finish();
    void runChained();
    double easeAt(double t) const;

    FlxTweenManager* manager_ = nullptr;
    bool active_ = false;
    bool finished_ = false;
    bool running_ = false; // the current pass has started moving
    bool begun_ = false;
    bool backward_ = false;
    int type_ = FlxTweenType::ONESHOT;
    int executions_ = 0;
    double startDelay_ = 0;
    double loopDelay_ = 0;
    double secondsSinceStart_ = 0;
    double scale_ = 0;
    EaseFunction ease_ = nullptr;
    hx::Dynamic scriptEase_;
    std::vector<hx::Ref<FlxTween>> chained_;
};

} // namespace flixel
