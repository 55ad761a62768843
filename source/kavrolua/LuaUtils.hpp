#pragma once
// The Lua host's static helpers: the return markers, property paths and the name lookups that
// turn script texts into engine values.
//
// The five markers are plain texts compared by content, so a script returning the same text
// answers exactly as one returning the marker.
//
// A property path is a dotted text ("boyfriend.x", "strumLineNotes.members[2].alpha"); every
// "." separates two steps, each a name with optional "[n]" suffixes. Nothing is cached: each
// call walks its path again against the play state's current registries and fields.
#include "flixel/tweens/FlxEase.hpp"
#include "hx/Array.hpp"
#include "hx/String.hpp"
#include "openfl/display/BlendMode.hpp"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace flixel {
class FlxCamera;
class FlxSprite;
class FlxText;
} // namespace flixel

namespace kavrolua {

// A path's steps as views into its text. Paths of a few steps, nearly all of them, need no
// allocation.
class PathSteps {
public:
    explicit PathSteps(std::string_view path);
    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const std::string_view* data() const noexcept { return more_.empty() ? inPlace_.data() : more_.data(); }
    std::string_view operator[](size_t i) const noexcept { return data()[i]; }
    std::string_view back() const noexcept { return data()[size_ - 1]; }
    operator std::span<const std::string_view>() const noexcept { return {data(), size_}; }

private:
    std::array<std::string_view, 6> inPlace_;
    std::vector<std::string_view> more_;
    size_t size_ = 0;
};

class LuaUtils {
public:
    static const hx::String Function_Stop;
    static const hx::String Function_Continue;
    static const hx::String Function_StopLua;
    static const hx::String Function_StopHScript;
    static const hx::String Function_StopAll;

    // ---- property paths

    // "game", "instance" and "this" name the play state (during game over too); otherwise the
    // script object of that tag, else a field of the target instance.
    static hx::Dynamic getObjectDirectly(std::string_view name, bool includeTexts = true, bool mapAware = false);
    // The game-over sub-state while the player is dead, else the play state.
    static hx::Dynamic getTargetInstance();
    // One step read on target. A script variable named like the step hides the field.
    static hx::Dynamic getVarInArray(const hx::Dynamic& target, std::string_view step, bool mapAware = false);
    // One step write; an indexed step answers the container written into.
    static hx::Dynamic setVarInArray(const hx::Dynamic& target, std::string_view step, const hx::Dynamic& value,
                                     bool mapAware = false);
    // Walks `parts`; with stopBeforeLast the holder of the last part. The first step never reads
    // through a map.
    static hx::Dynamic getPropertyLoop(std::span<const std::string_view> parts, bool includeTexts = true,
                                       bool stopBeforeLast = true, bool mapAware = false);
    // The field read and write of a whole path: with one step on the target instance, with more
    // on the holder getPropertyLoop reaches. The write answers what setVarInArray does.
    static hx::Dynamic getFieldPath(std::string_view path, bool mapAware = false);
    static hx::Dynamic setFieldPath(std::string_view path, const hx::Dynamic& value, bool mapAware = false);
    // A path below one group member: plain reads only, no script variables, no indices.
    static hx::Dynamic getGroupStuff(const hx::Dynamic& member, std::string_view path, bool mapAware = false);
    static hx::Dynamic setGroupStuff(const hx::Dynamic& member, std::string_view path, const hx::Dynamic& value,
                                     bool mapAware = false);
    static bool isMap(const hx::Dynamic& value);

    // The path split at every "." (an empty text is one empty step). Views into `path`.
    static PathSteps splitPath(std::string_view path) { return PathSteps(path); }
    // The object a script function names: the first step directly, the rest as a path.
    static hx::Dynamic findObject(std::string_view path);

    // ---- name lookups; none fails

    // Lower-cased, not trimmed: "camhud"/"hud", "camother"/"other", else the game camera.
    static flixel::FlxCamera* cameraFromString(std::string_view name);
    static openfl::BlendMode blendModeFromString(std::string_view name);
    static flixel::EaseFunction getTweenEaseByString(std::string_view name = {});
    static int getTweenTypeByString(std::string_view name = {});
    static hx::String typeToString(int type);
    static hx::String getBuildTarget() { return "windows"; }
    // {type, ease, startDelay, loopDelay, onStart, onUpdate, onComplete}; null options throw.
    static hx::Dynamic getLuaTween(const hx::Dynamic& options);

    // ---- tags and objects

    // Cancels the tween under tag, then finds the object the path names (null when none).
    static hx::Dynamic tweenPrepare(const hx::String& tag, std::string_view path);
    static void cancelTween(const hx::String& tag);
    static void cancelTimer(const hx::String& tag);
    // A script sprite (text) under tag is killed, taken out of the play state, destroyed and
    // unregistered; another kind of sprite there throws "Null Object Reference".
    static void resetSpriteTag(const hx::String& tag);
    static void resetTextTag(const hx::String& tag);
    static flixel::FlxText* getTextObject(const hx::String& name);
    // Of gfGroup, boyfriendGroup and dadGroup the one drawn first; ties keep the earlier.
    static hx::Dynamic getLowestCharacterGroup();
    static bool isOfTypes(const hx::Dynamic& value, const hx::Array& types);
    // "0, 2,x" -> [0, 2, 0]: trimmed, cut at ",", each piece read as an integer (0 when none).
    static std::vector<int> indicesFromString(const hx::String& text);
    static bool addAnimByIndices(std::string_view obj, const hx::String& name, const hx::String& prefix,
                                 const hx::Dynamic& indices = {}, int framerate = 24, bool loop = false);
    // "pac", "packer", "packeratlas" read a packer atlas, anything else a Sparrow one.
    static void loadFrames(flixel::FlxSprite& sprite, const hx::String& image, std::string_view spriteType);
    // A mod's setting from its "data/settings.json", stored once in the main save slot.
    static hx::Dynamic getModSetting(const hx::String& saveTag, const hx::String& modName);
};

} // namespace kavrolua
