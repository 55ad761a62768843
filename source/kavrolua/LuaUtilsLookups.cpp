/*
 * Turns the names scripts write into engine values, and ends the objects filed under script tags.
 * The camera, ease and tween type lookups ignore case and fall back on a default when nothing
 * matches. The tag functions look up the play state's registry, do nothing when the registry or
 * tag is missing, and otherwise stop and destroy the object before removing its entry. Starting a
 * tween passes through here twice: tweenPrepare clears the tag and finds the target, and
 * getLuaTween converts the options.
 */
#include "kavrolua/LuaUtils.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"
#include "hx/Type.hpp"
#include "kavrolua/ModchartSprite.hpp"
#include "kavrolua/PlayStateLink.hpp"

#include <algorithm>
#include <cctype>

namespace kavrolua {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 have where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string lowerTrimmed(std::string_view s) {
    return hx::StringTools::trim(hx::String(lower(s))).str();
}

// The curve as scripts read it (FlxEase.quadOut), so tweens made from the record call it directly.
hx::Dynamic easeValue(flixel::EaseFunction ease) {
    // Goes from the native function pointer back to a name, then reads that field of the script
    // class. The result is null when the class is not registered or no listed curve has this
    // pointer.
    hx::Class* cls = hx::Type::resolveClass("flixel.tweens.FlxEase");
    for (const flixel::FlxEase::Named& e : flixel::FlxEase::all())
        if (e.ease == ease && cls) return hx::Reflect::field(hx::Dynamic(static_cast<hx::Object*>(cls)), e.name);
    return {};
}

int indexInState(const hx::Dynamic& object) {
    auto* state = PlayStateLink::instance().as<flixel::FlxState>();
    auto* basic = object.as<flixel::FlxBasic>();
    // Without a play state, or for an object that is no FlxBasic, there is no position to look up.
    if (!state || !basic) return -1;
    return state->members.indexOf(basic);
}

} // namespace

flixel::FlxCamera* LuaUtils::cameraFromString(std::string_view name) {
    const std::string key = lower(name);
    if (key == "camhud" || key == "hud") return PlayStateLink::get("camHUD").as<flixel::FlxCamera>();
    if (key == "camother" || key == "other") return PlayStateLink::get("camOther").as<flixel::FlxCamera>();
    return PlayStateLink::get("camGame").as<flixel::FlxCamera>();
}

openfl::BlendMode LuaUtils::blendModeFromString(std::string_view name) {
    // The name is normalised first, so " ADD " is looked up as "add".
    return openfl::blendModeFromString(lowerTrimmed(name));
}

flixel::EaseFunction LuaUtils::getTweenEaseByString(std::string_view name) {
    const std::string key = lowerTrimmed(name);
    // Both sides are lowered because the listed names are in camel case: "QUADOUT" and "quadout"
    // both find quadOut.
    for (const flixel::FlxEase::Named& e : flixel::FlxEase::all())
        if (lower(e.name) == key) return e.ease;
    return &flixel::FlxEase::linear;
}

int LuaUtils::getTweenTypeByString(std::string_view name) {
    using flixel::FlxTweenType;
    const std::string key = lowerTrimmed(name);
    if (key == "backward") return FlxTweenType::BACKWARD;
    if (key == "loop" || key == "looping") return FlxTweenType::LOOPING;
    if (key == "persist") return FlxTweenType::PERSIST;
    if (key == "pingpong") return FlxTweenType::PINGPONG;
    // Empty and unknown names end here too. In startTween this is also the one type whose tag is
    // dropped on completion.
    return FlxTweenType::ONESHOT;
}

hx::String LuaUtils::typeToString(int type) {
    switch (type) {
    case 1:
        return "boolean";
    case 3:
        return "number";
    case 4:
        return "string";
    case 5:
        return "table";
    case 6:
        return "function";
    default:
        // The numbers are those of Lua's own lua_type: -1 (no value) and 0 read as nil, while
        // light userdata (2) and everything from 7 up read as unknown.
        return type <= 0 ? "nil" : "unknown";
    }
}

hx::Dynamic LuaUtils::getLuaTween(const hx::Dynamic& options) {
    if (options.isNull()) hx::throwNullReference();
    auto field = [&](const char* name) { return hx::Reflect::field(options, name); };
    // A new record is filled, so the script's own options table stays as it was.
    auto tween = hx::make<hx::Anon>();
    tween->set("type", getTweenTypeByString(field("type").asString().view()));
    tween->set("ease", easeValue(getTweenEaseByString(field("ease").asString().view())));
    // Copied unchanged: delays as given, callbacks still as names. A field the script left out is
    // copied as null, which startTween takes as no callback.
    for (const char* name : {"startDelay", "loopDelay", "onStart", "onUpdate", "onComplete"})
        tween->set(name, field(name));
    return hx::Dynamic(tween);
}

hx::Dynamic LuaUtils::tweenPrepare(const hx::String& tag, std::string_view path) {
    // Comes before the search and is not undone when that finds nothing, so a start with a wrong
    // path still ends the tween that ran under the tag.
    cancelTween(tag);
    return findObject(path);
}

void LuaUtils::cancelTween(const hx::String& tag) {
    hx::StringMap* tweens = PlayStateLink::registry("modchartTweens");
    if (!tweens || !tweens->exists(tag.str())) return;
    if (auto* tween = tweens->get(tag.str()).as<flixel::FlxTween>()) {
        // FlxTween's cancel does not run onComplete, so scripts get no onTweenCompleted for a
        // tween stopped this way.
        tween->cancel();
        tween->destroy();
    }
    // Last, because the pointer above is not counted and the map's reference keeps the tween alive
    // through both calls. An entry that is no tween is removed as well.
    tweens->remove(tag.str());
}

void LuaUtils::cancelTimer(const hx::String& tag) {
    hx::StringMap* timers = PlayStateLink::registry("modchartTimers");
    if (!timers || !timers->exists(tag.str())) return;
    if (auto* timer = timers->get(tag.str()).as<flixel::FlxTimer>()) {
        // Stops the remaining rounds as well, so no further onTimerCompleted follows.
        timer->cancel();
        timer->destroy();
    }
    timers->remove(tag.str());
}

namespace {
template <class T> void resetTag(const char* registryName, const hx::String& tag) {
    hx::StringMap* registry = PlayStateLink::registry(registryName);
    if (!registry || !registry->exists(tag.str())) return;
    // A counted reference, because the state and then the registry let go of the object while it
    // is still in use here.
    hx::Ref<T> object(registry->get(tag.str()).as<T>());
    // Checked before anything is touched, so after the throw the entry and its object are
    // unchanged.
    if (!object) hx::throwNullReference();
    object->kill();
    // The true closes the gap in the member list instead of leaving an empty slot. Removal comes
    // before destroy, so the state no longer holds a destroyed object.
    if (auto* state = PlayStateLink::instance().as<flixel::FlxGroup>()) state->remove(object, true);
    object->destroy();
    registry->remove(tag.str());
}
} // namespace

void LuaUtils::resetSpriteTag(const hx::String& tag) {
    resetTag<ModchartSprite>("modchartSprites", tag);
}

void LuaUtils::resetTextTag(const hx::String& tag) {
    resetTag<flixel::FlxText>("modchartTexts", tag);
}

flixel::FlxText* LuaUtils::getTextObject(const hx::String& name) {
    // The registry wins over a play state field of the same name. A tag that is present but holds
    // no text answers null; the field is not tried then.
    if (hx::StringMap* texts = PlayStateLink::registry("modchartTexts"))
        if (const hx::Dynamic* text = texts->table.find(name.view())) return text->as<flixel::FlxText>();
    return PlayStateLink::get(name.view()).as<flixel::FlxText>();
}

hx::Dynamic LuaUtils::getLowestCharacterGroup() {
    hx::Dynamic group = PlayStateLink::get("gfGroup");
    int position = indexInState(group);
    for (const char* name : {"boyfriendGroup", "dadGroup"}) {
        hx::Dynamic candidate = PlayStateLink::get(name);
        int at = indexInState(candidate);
        // A lower index is drawn earlier. With gfGroup at 4, boyfriendGroup at 6 and dadGroup at
        // 2, boyfriendGroup is passed over and dadGroup is the answer.
        if (at < position) {
            group = candidate;
            position = at;
        }
    }
    return group;
}

bool LuaUtils::isOfTypes(const hx::Dynamic& value, const hx::Array& types) {
    return std::any_of(types.items.begin(), types.items.end(),
                       [&](const hx::Dynamic& type) { return hx::Std::isOfType(value, type); });
}

std::vector<int> LuaUtils::indicesFromString(const hx::String& text) {
    std::vector<int> out;
    for (const hx::String& piece : hx::StringTools::trim(text).split(",")) {
        const hx::Dynamic n = hx::Std::parseInt(piece);
        // An unreadable piece keeps its place as 0, so the list is as long as the text has pieces:
        // "3,x,5" gives [3, 0, 5].
        out.push_back(n.isNull() ? 0 : n.asInt());
    }
    return out;
}

bool LuaUtils::addAnimByIndices(std::string_view obj, const hx::String& name, const hx::String& prefix,
                                const hx::Dynamic& indices, int framerate, bool loop) {
    hx::Dynamic object = getObjectDirectly(obj, false);
    if (object.isNull()) return false;
    // Read by reflection, so any object with an animation property will do, not just a FlxSprite.
    hx::Dynamic animation = hx::Reflect::getProperty(object, "animation");
    if (animation.isNull()) return false;

    hx::Dynamic frames = indices;
    // Missing indices mean frame 0 alone and a text is parsed into a list; anything else is passed
    // on as it came.
    if (indices.isNull()) {
        frames = hx::Dynamic(hx::Array::of(std::vector<int>{0}));
    } else if (indices.isString()) {
        frames = hx::Dynamic(hx::Array::of(indicesFromString(indices.asString())));
    }
    // Arguments are matched by position, so this order has to stay that of addByIndices.
    const hx::Dynamic add[] = {hx::Dynamic(name), hx::Dynamic(prefix), frames, hx::Dynamic(""),
                               hx::Dynamic(framerate), hx::Dynamic(loop)};
    hx::callMember(animation, "addByIndices", add);
    // Starts the new animation only when none is current, so the first one added shows at once and
    // later ones do not interrupt it. An object with its own playAnim is asked through that, so
    // whatever it adds to plain playing still happens.
    if (hx::Reflect::getProperty(animation, "curAnim").isNull()) {
        const hx::Dynamic play[] = {hx::Dynamic(name), hx::Dynamic(true)};
        if (!hx::Reflect::getProperty(object, "playAnim").isNull()) hx::callMember(object, "playAnim", play);
        else hx::callMember(animation, "play", play);
    }
    // True says the object had an animation controller and the call was made, not that any frame
    // matched the prefix.
    return true;
}

void LuaUtils::loadFrames(flixel::FlxSprite& sprite, const hx::String& image, std::string_view spriteType) {
    const std::string kind = lowerTrimmed(spriteType);
    if (kind == "pac" || kind == "packer" || kind == "packeratlas")
        sprite.set_frames(backend::Paths::getPackerAtlas(image));
    else
        sprite.set_frames(backend::Paths::getSparrowAtlas(image));
}

// The look-ups scripts call by name: a blend mode travels as its name, as a sprite's `blend` reads,
// and an ease as the FlxEase function of that name.
HX_REGISTER {
    hx::bind<LuaUtils>()
        .staticMethod(
            "blendModeFromString",
            [](const hx::String& name) {
                // Goes from name to mode and back to name, so the script receives the standard
                // spelling whatever case or spacing it used.
                return hx::String(openfl::blendModeToString(LuaUtils::blendModeFromString(name.view())));
            },
            hx::arg("blend"))
        .staticMethod(
            "getTweenEaseByString",
            [](const hx::String& name) { return easeValue(LuaUtils::getTweenEaseByString(name.view())); },
            hx::arg("ease") = "");
}

} // namespace kavrolua
