/*
 * Starts and cancels tweens and timers for Lua scripts under tags they choose. A start cancels
 * what runs under its tag, resolves the target, starts the tween and files it in the play state's
 * map; the end callback later drops that entry and calls the scripts. Callbacks outlive the call
 * that made them, so they capture tag and vars by value and look the map up again when they run.
 * The functions are free-standing and share no state but those maps.
 */
#include "kavrolua/LuaTweenFunctions.hpp"

#include "backend/CoolUtil.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxGroup.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Anon.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "kavrolua/VandroLua.hpp"

#include <algorithm>
#include <cmath>

namespace kavrolua {

namespace {

// Held for the length of an end callback: the handlers it runs may cancel the tween or timer,
// which drops this very callback and what it captured.
struct Ended {
    Ended(hx::Object* object, const hx::String& tag) : alive(object), tag(tag) {}
    // Keeps the tween or timer readable after the map has let go of it: the callbacks below still
    // read its type or loop counts and compare its address.
    hx::Ref<hx::Object> alive;
    // A copy, not a reference, since the captured string goes away together with the callback.
    const hx::String tag;
};

// May be null, so both registerTween and forget test the map before using it.
hx::StringMap* tweens() {
    return PlayStateLink::registry("modchartTweens");
}

// Callers pass a tween that has already been created. Without a map it is simply not filed, and no
// tag leads to it.
void registerTween(const hx::String& tag, const hx::Ref<flixel::FlxTween>& tween) {
    if (hx::StringMap* map = tweens()) map->set(tag.str(), hx::Dynamic(tween));
}

// Forgets tag only while it still names `object`.
void forget(hx::StringMap* map, const hx::String& tag, const hx::Object* object) {
    if (map && map->get(tag.str()).asObject() == object) map->remove(tag.str());
}

// Sets nothing but the ease; type and delays keep the defaults of TweenOptions. A name that
// matches no curve gives linear.
flixel::TweenOptions oneShot(const hx::String& ease) {
    flixel::TweenOptions options;
    options.ease = LuaUtils::getTweenEaseByString(ease.view());
    return options;
}

// Builds the record of target values that FlxTween::tween expects: doTweenX with value 200 passes
// {x: 200}.
hx::Ref<hx::Anon> oneProperty(const char* name, double value) {
    auto values = hx::make<hx::Anon>();
    values->set(name, value);
    return values;
}

// A script callback named in the options: called in every Lua script with (tag, vars).
flixel::TweenOptions::Callback scriptCallback(const hx::Dynamic& name, const hx::String& tag,
                                              const hx::String& vars) {
    // A callback left out of the options becomes an empty function, which is why startTween tests
    // onComplete before calling it.
    if (name.isNull()) return nullptr;
    const hx::String func = name.toString();
    return [func, tag, vars](flixel::FlxTween*) { PlayStateLink::callOnLuas(func, {tag, vars}); };
}

void startTween(const hx::String& tag, const hx::String& vars, const hx::Dynamic& values, double duration,
                const hx::Dynamic& options) {
    const hx::Dynamic object = LuaUtils::tweenPrepare(tag, vars.view());
    if (object.isNull()) {
        VandroLua::luaTrace("startTween: Couldnt find object: " + vars.str(), false, false, RED);
        return;
    }
    if (values.isNull()) {
        VandroLua::luaTrace("startTween: No values on 2nd argument!", false, false, RED);
        return;
    }
    // The record has names already turned into values: type "pingpong" is the FlxTweenType number
    // and ease "quadOut" the FlxEase function.
    const hx::Dynamic record = LuaUtils::getLuaTween(options);
    auto field = [&](const char* name) { return hx::Reflect::field(record, name); };
    flixel::TweenOptions tweenOptions;
    tweenOptions.type = field("type").asInt();
    tweenOptions.ease = flixel::FlxEase::fromDynamic(field("ease"));
    tweenOptions.startDelay = field("startDelay").asFloat();
    tweenOptions.loopDelay = field("loopDelay").asFloat();
    tweenOptions.onStart = scriptCallback(field("onStart"), tag, vars);
    tweenOptions.onUpdate = scriptCallback(field("onUpdate"), tag, vars);
    // Kept apart from the options so that the wrapper below can run the script's callback first
    // and the map clean-up after it.
    const auto onComplete = scriptCallback(field("onComplete"), tag, vars);
    tweenOptions.onComplete = [onComplete, tag](flixel::FlxTween* tween) {
        const Ended ended(tween, tag);
        // Copied to the stack for the same reason as Ended: the handler may cancel this tag, and
        // the function being run must not be destroyed under it.
        const auto call = onComplete;
        if (call) call(tween);
        // A looping or ping-pong tween completes once per round, and a persistent one can be
        // started again, so those stay filed where cancelTween can reach them. A one-shot has
        // nothing left to cancel.
        if (tween->get_type() == flixel::FlxTweenType::ONESHOT) forget(tweens(), ended.tag, tween);
    };
    registerTween(tag, flixel::FlxTween::tween(object, values, duration, tweenOptions));
}

void doTweenColor(const hx::String& tag, const hx::String& vars, const hx::String& color, double duration,
                  const hx::String& ease) {
    const hx::Dynamic object = LuaUtils::tweenPrepare(tag, vars.view());
    if (object.isNull()) {
        VandroLua::luaTrace("doTweenColor: Couldnt find object: " + vars.str(), false, false, RED);
        return;
    }
    const double alpha = hx::Reflect::getProperty(object, "alpha").asFloat();
    // Rounds to the nearest byte and clamps: alpha 0.5 gives 128, and alpha 1.2 gives 306, cut to
    // 255.
    const int alphaByte = std::clamp(static_cast<int>(std::floor(alpha * 255 + 0.5)), 0, 255);
    const uint32_t current = static_cast<uint32_t>(hx::Reflect::getProperty(object, "color").asInt());
    // Replaces the top byte of the colour with the sprite's alpha, because the tween works on one
    // ARGB value: colour 0xFF3300 with alpha byte 128 starts from 0x80FF3300.
    const flixel::FlxColor from((current & 0x00FFFFFFu) | (static_cast<uint32_t>(alphaByte) << 24));
    const flixel::FlxColor to = backend::CoolUtil::colorFromString(color);
    flixel::TweenOptions options = oneShot(ease);
    options.onComplete = [tag, vars](flixel::FlxTween* tween) {
        const Ended ended(tween, tag);
        const hx::String what = vars;
        // The tag is freed before the scripts run, so a handler that starts a new tween under it
        // does not cancel this one in the middle of its own callback.
        forget(tweens(), ended.tag, tween);
        PlayStateLink::callOnLuas("onTweenCompleted", {ended.tag, what});
    };
    // Only a sprite is handed on. Any other object becomes null, so the tween has no sprite to
    // colour.
    const hx::Dynamic sprite = object.is<flixel::FlxSprite>() ? object : hx::Dynamic();
    registerTween(tag, flixel::FlxTween::color(sprite, duration, from, to, options));
}

void noteTween(const char* property, const hx::String& tag, int note, double value, double duration,
               const hx::String& ease) {
    // There is no path to resolve here, so the tag is cleared directly instead of through
    // tweenPrepare.
    LuaUtils::cancelTween(tag);
    if (note < 0) note = 0;
    auto* receptors = PlayStateLink::get("strumLineNotes").as<flixel::FlxGroup>();
    // Must stay ahead of the next line, where the member count is the divisor.
    if (!receptors || receptors->members.empty()) hx::throwModByZero();
    // Note numbers wrap around: with 8 receptors, note 9 picks member 1. Negative numbers were
    // raised to 0 above, so the index is never below the first member.
    const hx::Ref<flixel::FlxBasic>& receptor = receptors->members[note % receptors->members.size()];
    // An empty slot ends the call quietly, with the old tween already cancelled and no new one
    // started.
    if (!receptor) return;
    flixel::TweenOptions options = oneShot(ease);
    options.onComplete = [tag](flixel::FlxTween* tween) {
        const Ended ended(tween, tag);
        // Unlike in doTweenColor, the scripts run while the tag still names this tween, so a
        // handler's cancelTween reaches it; forget then finds the entry gone or replaced and
        // leaves it alone.
        PlayStateLink::callOnLuas("onTweenCompleted", {ended.tag});
        forget(tweens(), ended.tag, tween);
    };
    registerTween(tag, flixel::FlxTween::tween(hx::Dynamic(receptor), hx::Dynamic(oneProperty(property, value)),
                                               duration, options));
}

void runTimer(const hx::String& tag, double time, int loops) {
    LuaUtils::cancelTimer(tag);
    hx::StringMap* timers = PlayStateLink::registry("modchartTimers");
    auto timer = hx::make<flixel::FlxTimer>();
    timer->start(
        time,
        [tag](flixel::FlxTimer* t) {
            const Ended ended(t, tag);
            // A timer of 3 loops comes here three times and must stay cancellable until the last,
            // when finished is set. With 0 loops FlxTimer repeats without end, so the tag stays
            // until something cancels it.
            if (t->finished) forget(PlayStateLink::registry("modchartTimers"), ended.tag, t);
            PlayStateLink::callOnLuas("onTimerCompleted", {ended.tag, t->loops, t->get_loopsLeft()});
        },
        loops);
    if (timers) timers->set(tag.str(), hx::Dynamic(timer));
}

} // namespace

// Common body of the doTween functions that move a single property. funcName serves only the
// trace, so the message names the function the script called.
void VandroLua::oldTweenFunction(const hx::String& tag, const hx::String& vars, const hx::Dynamic& tweenValue,
                                 double duration, const hx::String& ease, const hx::String& funcName) {
    const hx::Dynamic object = LuaUtils::tweenPrepare(tag, vars.view());
    if (object.isNull()) {
        luaTrace(funcName.str() + ": Couldnt find object: " + vars.str(), false, false, RED);
        return;
    }
    flixel::TweenOptions options = oneShot(ease);
    options.onComplete = [tag, vars](flixel::FlxTween* tween) {
        const Ended ended(tween, tag);
        const hx::String what = vars;
        forget(tweens(), ended.tag, tween);
        PlayStateLink::callOnLuas("onTweenCompleted", {ended.tag, what});
    };
    registerTween(tag, flixel::FlxTween::tween(object, tweenValue, duration, options));
}

void LuaTweenFunctions::provide() {
    provideFunction("startTween", &startTween, hx::arg("tag"), hx::arg("vars"), hx::arg("values") = nullptr,
                    hx::arg("duration") = 0, hx::arg("options") = nullptr);
    // The five functions differ only in the property they tween: doTweenAngle with value 90 passes
    // {angle: 90}. Each lambda copies both pointers, which stay valid because they point at string
    // literals.
    for (auto [name, property] : {std::pair{"doTweenX", "x"}, std::pair{"doTweenY", "y"},
                                  std::pair{"doTweenAngle", "angle"}, std::pair{"doTweenAlpha", "alpha"},
                                  std::pair{"doTweenZoom", "zoom"}})
        provideFunction(
            name,
            [name = name, property = property](const hx::String& tag, const hx::String& vars, double value,
                                               double duration, const hx::String& ease) {
                VandroLua::oldTweenFunction(tag, vars, hx::Dynamic(oneProperty(property, value)), duration, ease,
                                            name);
            },
            hx::arg("tag"), hx::arg("vars"), hx::arg("value"), hx::arg("duration") = 0, hx::arg("ease") = nullptr);
    provideFunction("doTweenColor", &doTweenColor, hx::arg("tag"), hx::arg("vars"), hx::arg("targetColor"),
                    hx::arg("duration") = 0, hx::arg("ease") = nullptr);
    for (auto [name, property] : {std::pair{"noteTweenX", "x"}, std::pair{"noteTweenY", "y"},
                                  std::pair{"noteTweenAngle", "angle"}, std::pair{"noteTweenDirection", "direction"},
                                  std::pair{"noteTweenAlpha", "alpha"}})
        provideFunction(
            name,
            [property = property](const hx::String& tag, int note, double value, double duration,
                                  const hx::String& ease) {
                noteTween(property, tag, note, value, duration, ease);
            },
            hx::arg("tag"), hx::arg("note") = 0, hx::arg("value"), hx::arg("duration") = 0,
            hx::arg("ease") = nullptr);
    provideFunction("cancelTween", &LuaUtils::cancelTween, hx::arg("tag"));
    // With the tag alone, the timer fires once after one second.
    provideFunction("runTimer", &runTimer, hx::arg("tag"), hx::arg("time") = 1, hx::arg("loops") = 1);
    provideFunction("cancelTimer", &LuaUtils::cancelTimer, hx::arg("tag"));
}

HX_REGISTER {
    LuaTweenFunctions::provide();
}

} // namespace kavrolua
