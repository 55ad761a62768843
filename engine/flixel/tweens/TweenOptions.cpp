/*
 * Copies a script's options record, field by field, into a TweenOptions that starts out with the
 * defaults.
 */
#include "flixel/tweens/TweenOptions.hpp"

#include "flixel/tweens/FlxTween.hpp"
#include "hx/Convert.hpp"
#include "hx/Reflect.hpp"

namespace flixel {

TweenOptions TweenOptions::fromDynamic(const hx::Dynamic& options) {
    TweenOptions o;
    if (!options.isObject()) return o;
    hx::Dynamic type = hx::Reflect::field(options, "type");
    // A missing, non-numeric or zero type keeps ONESHOT, since 0 sets none of the flags.
    if (type.isNumber() && type.asInt() != 0) o.type = type.asInt();
    hx::Dynamic ease = hx::Reflect::field(options, "ease");
    o.ease = FlxEase::fromDynamic(ease);
    // FlxEase gets the first try; a function it does not recognise is kept as a script value, so
    // ease and scriptEase are not both set.
    if (!o.ease && ease.isFunction()) o.scriptEase = ease;
    o.startDelay = hx::Convert<double>::from(hx::Reflect::field(options, "startDelay"));
    o.loopDelay = hx::Convert<double>::from(hx::Reflect::field(options, "loopDelay"));
    o.onStart = hx::Convert<Callback>::from(hx::Reflect::field(options, "onStart"));
    o.onUpdate = hx::Convert<Callback>::from(hx::Reflect::field(options, "onUpdate"));
    o.onComplete = hx::Convert<Callback>::from(hx::Reflect::field(options, "onComplete"));
    return o;
}

} // namespace flixel
