/*
 * Keeps old Lua function names working by warning about each and then doing the work on the
 * sprite, character or music concerned. Most of the functions find their sprite through
 * scriptSprite, which reads the play state's modchartSprites registry. implement gathers them with
 * their argument names and defaults into one group and registers that group into a script. A tag
 * that is not registered ends a call quietly or with a trace, whereas a wrong kind of entry, a
 * sprite without animations or absent music throws.
 */
#include "kavrolua/DeprecatedFunctions.hpp"

#include "backend/CoolUtil.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/VandroLua.hpp"

namespace kavrolua {

namespace {

using S = const hx::String&;
using flixel::FlxSprite;

// Builds for example "playOld is deprecated! Use playNew instead"; end is appended as it is, which
// the two music fades use for a full stop.
void warn(const char* oldName, const char* newName, const char* end = "") {
    VandroLua::luaTrace(std::string(oldName) + " is deprecated! Use " + newName + " instead" + end, false, true);
}

// The entry of modchartSprites under tag: null when there is none. An entry holding no sprite
// fails the call.
FlxSprite* scriptSprite(S tag) {
    hx::StringMap* sprites = PlayStateLink::registry("modchartSprites");
    if (!sprites || !sprites->exists(tag.str())) return nullptr;
    auto* sprite = sprites->get(tag.str()).as<FlxSprite>();
    if (!sprite) hx::throwNullReference();
    return sprite;
}

// Turns a missing animation controller into a null reference error, so callers can use the result
// without a test.
flixel::FlxAnimationController& animationOf(FlxSprite& sprite) {
    if (!sprite.animation) hx::throwNullReference();
    return *sprite.animation;
}

void playIfIdle(FlxSprite& sprite, S name) {
    flixel::FlxAnimationController& animation = animationOf(sprite);
    // Only a sprite with no current animation starts the new one. The first animation added
    // therefore begins at once, and adding more does not interrupt it.
    if (!animation.get_curAnim()) animation.play(name, true);
}

// Plays an animation on any object that can be found by name. The answer tells whether a sprite
// was found, not whether it has an animation of that name.
bool objectPlayAnimation(S obj, S name, bool forced, int startFrame) {
    warn("objectPlayAnimation", "playAnim");
    hx::Dynamic found = PlayStateLink::getLuaObject(obj, false);
    // Objects made by Lua come first, so one of them hides a property of the same name on the
    // target instance.
    if (found.isNull()) found = hx::Reflect::getProperty(LuaUtils::getTargetInstance(), obj.view());
    auto* sprite = found.as<FlxSprite>();
    if (!sprite) return false;
    animationOf(*sprite).play(name, forced, false, startFrame);
    return true;
}

// Plays an animation on one of the three characters, working through dynamic member access and not
// a C++ character type.
void characterPlayAnim(S character, S anim, bool forced) {
    warn("characterPlayAnim", "playAnim");
    const hx::String who = character.isNull() ? hx::String("") : character.toLowerCase();
    hx::Dynamic target;
    if (who == "dad") {
        target = PlayStateLink::get("dad");
    } else if (who == "gf" || who == "girlfriend") {
        target = PlayStateLink::get("gf");
        // Only this character may be absent without an error, so the call ends here before its
        // members are used.
        if (target.isNull()) return;
    } else {
        // Any other name lands here too, a null or misspelt one included: "bf", "BF" and "dadd"
        // all choose the boyfriend.
        target = PlayStateLink::get("boyfriend");
    }
    const hx::Dynamic has[] = {hx::Dynamic(anim)};
    // An animation with no entry in animOffsets is ignored, so an unknown name leaves the
    // character's current animation running.
    if (!hx::callMember(hx::getMember(target, "animOffsets"), "exists", has).asBool()) return;
    // The arguments go by position: the name, the forced flag, then not reversed and from frame 0.
    const hx::Dynamic play[] = {hx::Dynamic(anim), hx::Dynamic(forced), hx::Dynamic(false), hx::Dynamic(0)};
    hx::callMember(target, "playAnim", play);
}

bool setLuaSpriteCamera(S tag, S camera) {
    warn("setLuaSpriteCamera", "setObjectCamera");
    FlxSprite* sprite = scriptSprite(tag);
    if (!sprite) {
        VandroLua::luaTrace("Lua sprite with tag: " + tag.str() + " doesn't exist!");
        return false;
    }
    // A null camera name is passed on as an empty one, and cameraFromString makes the choice.
    hx::Ref<flixel::FlxCamera> cam(LuaUtils::cameraFromString(camera.isNull() ? std::string_view() : camera.view()));
    // The new one-element list replaces the sprite's cameras; nothing is added to those it had.
    sprite->set_cameras(hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(cam)}));
    return true;
}

hx::Dynamic getPropertyLuaSprite(S tag, S path) {
    warn("getPropertyLuaSprite", "getProperty");
    FlxSprite* sprite = scriptSprite(tag);
    // A missing sprite reads as null without a trace, so a script cannot tell it from a property
    // that is null. The setter below does report a missing sprite.
    if (!sprite) return {};
    return LuaUtils::getGroupStuff(hx::Dynamic(static_cast<hx::Object*>(sprite)), path.view());
}

bool setPropertyLuaSprite(S tag, S path, const hx::Dynamic& value) {
    warn("setPropertyLuaSprite", "setProperty");
    FlxSprite* sprite = scriptSprite(tag);
    if (!sprite) {
        VandroLua::luaTrace("setPropertyLuaSprite: Lua sprite with tag: " + tag.str() + " doesn't exist!");
        return false;
    }
    LuaUtils::setGroupStuff(hx::Dynamic(static_cast<hx::Object*>(sprite)), path.view(), value);
    return true;
}

// The current music, for the fades. Throws when there is none, so they need no test of their own.
flixel::FlxSound& music() {
    if (!flixel::FlxG::sound || !flixel::FlxG::sound->music) hx::throwNullReference();
    return *flixel::FlxG::sound->music;
}

} // namespace

void DeprecatedFunctions::implement(VandroLua& script) {
    // Built on the first call and reused for each later script. The functions in it must stay free
    // of captures: state kept from one script would be shared with the rest.
    static const LuaFunctionGroup group = [] {
        LuaFunctionGroup g;
        g.add(
            "addAnimationByIndicesLoop",
            [](S obj, S name, S prefix, const hx::Dynamic& indices, int framerate) {
                warn("addAnimationByIndicesLoop", "addAnimationByIndices");
                // The final true makes the animation loop, which is what sets this name apart. A
                // null object name is passed on as an empty one.
                return LuaUtils::addAnimByIndices(obj.isNull() ? std::string_view() : obj.view(), name, prefix,
                                                  indices, framerate, true);
            },
            hx::arg("obj"), hx::arg("name"), hx::arg("prefix"), hx::arg("indices") = nullptr,
            hx::arg("framerate") = 24);
        g.add("objectPlayAnimation", &objectPlayAnimation, hx::arg("obj"), hx::arg("name"),
              hx::arg("forced") = false, hx::arg("startFrame") = 0);
        g.add("characterPlayAnim", &characterPlayAnim, hx::arg("character"), hx::arg("anim"),
              hx::arg("forced") = false);
        g.add(
            "luaSpriteMakeGraphic",
            [](S tag, int width, int height, S color) {
                warn("luaSpriteMakeGraphic", "makeGraphic");
                // With no such sprite the call does nothing beyond the warning, and the script
                // gets no result either way.
                if (FlxSprite* sprite = scriptSprite(tag))
                    sprite->makeGraphic(width, height, backend::CoolUtil::colorFromString(color));
            },
            hx::arg("tag"), hx::arg("width") = 0, hx::arg("height") = 0, hx::arg("color"));
        g.add(
            "luaSpriteAddAnimationByPrefix",
            [](S tag, S name, S prefix, int framerate, bool loop) {
                warn("luaSpriteAddAnimationByPrefix", "addAnimationByPrefix");
                FlxSprite* sprite = scriptSprite(tag);
                if (!sprite) return;
                // The animation must be added before playIfIdle, which plays it by name.
                animationOf(*sprite).addByPrefix(name, prefix, framerate, loop);
                playIfIdle(*sprite, name);
            },
            hx::arg("tag"), hx::arg("name"), hx::arg("prefix"), hx::arg("framerate") = 24, hx::arg("loop") = true);
        g.add(
            "luaSpriteAddAnimationByIndices",
            [](S tag, S name, S prefix, S indices, int framerate) {
                warn("luaSpriteAddAnimationByIndices", "addAnimationByIndices");
                FlxSprite* sprite = scriptSprite(tag);
                if (!sprite) return;
                // The empty string is the postfix after the frame number, and the false means the
                // animation does not loop; scripts have no argument to change that here.
                animationOf(*sprite).addByIndices(name, prefix,
                                                  LuaUtils::indicesFromString(indices.isNull() ? hx::String("") : indices),
                                                  "", framerate, false);
                playIfIdle(*sprite, name);
            },
            hx::arg("tag"), hx::arg("name"), hx::arg("prefix"), hx::arg("indices"), hx::arg("framerate") = 24);
        g.add(
            "luaSpritePlayAnimation",
            [](S tag, S name, bool forced) {
                warn("luaSpritePlayAnimation", "playAnim");
                // Without forced, flixel leaves an animation of this name that is already playing
                // to run on; with it, the animation restarts.
                if (FlxSprite* sprite = scriptSprite(tag)) animationOf(*sprite).play(name, forced);
            },
            hx::arg("tag"), hx::arg("name"), hx::arg("forced") = false);
        g.add("setLuaSpriteCamera", &setLuaSpriteCamera, hx::arg("tag"), hx::arg("camera") = "");
        g.add(
            "setLuaSpriteScrollFactor",
            [](S tag, double x, double y) {
                warn("setLuaSpriteScrollFactor", "setScrollFactor");
                FlxSprite* sprite = scriptSprite(tag);
                if (!sprite) return false;
                // Both factors default to 0, so a call with the tag alone fixes the sprite to the
                // screen. 1 makes it move fully with the camera.
                sprite->scrollFactor->set(x, y);
                return true;
            },
            hx::arg("tag"), hx::arg("scrollX") = 0.0, hx::arg("scrollY") = 0.0);
        g.add(
            "scaleLuaSprite",
            [](S tag, double x, double y) {
                warn("scaleLuaSprite", "scaleObject");
                FlxSprite* sprite = scriptSprite(tag);
                if (!sprite) return false;
                // The scale must be set first, because updateHitbox computes the size from it: a
                // frame 100 wide at x scale 2 gets a hitbox 200 wide. An axis left out defaults to
                // 0, not 1, so giving only x flattens the sprite to no height.
                sprite->scale->set(x, y);
                sprite->updateHitbox();
                return true;
            },
            hx::arg("tag"), hx::arg("x") = 0.0, hx::arg("y") = 0.0);
        g.add("getPropertyLuaSprite", &getPropertyLuaSprite, hx::arg("tag"), hx::arg("variable"));
        // value has no default, unlike the optional arguments of other entries.
        g.add("setPropertyLuaSprite", &setPropertyLuaSprite, hx::arg("tag"), hx::arg("variable"), hx::arg("value"));
        // The two fades warn after their work.
        g.add(
            "musicFadeIn",
            [](double duration, double from, double to) {
                // With no music this throws before the warning, so the script then gets the error
                // alone.
                music().fadeIn(duration, from, to);
                warn("musicFadeIn", "soundFadeIn", ".");
            },
            hx::arg("duration") = 0.0, hx::arg("fromValue") = 0.0, hx::arg("toValue") = 1.0);
        g.add(
            "musicFadeOut",
            [](double duration, double to) {
                music().fadeOut(duration, to);
                warn("musicFadeOut", "soundFadeOut", ".");
            },
            hx::arg("duration") = 0.0, hx::arg("toValue") = 0.0);
        return g;
    }();
    // Runs for every script passed in, while the group above is built only once.
    group.registerInto(script);
}

// Ties the class to the Deprecated group of the function table, under the name
// kavrolua.DeprecatedFunctions.
HX_REGISTER {
    LuaFunctionTable::installLibrary<DeprecatedFunctions>(LuaFunctionTable::Group::Deprecated,
                                                          "kavrolua.DeprecatedFunctions");
}

} // namespace kavrolua
