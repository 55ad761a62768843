/*
 * Defines the marker texts scripts return and publishes the LuaUtils helpers to HScript as
 * kavrolua.LuaUtils. Most helpers that take string views or spans are wrapped in lambdas, because
 * scripts pass whole strings and lists; the wrappers convert the arguments and leave the work to
 * the static functions. The views they make borrow from the wrapper's own parameters, so they hold
 * only for the length of the call. Argument defaults are repeated in the bindings, since C++
 * defaults do not carry over through a function pointer or lambda; a change in the header has to
 * be made here too.
 */
#include "kavrolua/LuaUtils.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Bind.hpp"
#include "llua/Convert.hpp"

namespace kavrolua {

// The five texts must differ from each other, because an answer is recognised by content alone.
// Objects of one source file are initialised from top to bottom, so defined here they are ready
// for the registration code below, which takes their addresses.
const hx::String LuaUtils::Function_Stop = "##KAVROLUA_FUNCTIONSTOP";
const hx::String LuaUtils::Function_Continue = "##KAVROLUA_FUNCTIONCONTINUE";
const hx::String LuaUtils::Function_StopLua = "##KAVROLUA_FUNCTIONSTOPLUA";
const hx::String LuaUtils::Function_StopHScript = "##KAVROLUA_FUNCTIONSTOPHSCRIPT";
const hx::String LuaUtils::Function_StopAll = "##KAVROLUA_FUNCTIONSTOPALL";

namespace {
// The result borrows the characters of `parts`, so the strings have to outlive it.
std::vector<std::string_view> viewsOf(const std::vector<hx::String>& parts) {
    std::vector<std::string_view> out;
    // Iterates by reference: a view taken from a copy made for the loop could point at a string
    // that is already gone.
    for (const hx::String& p : parts)
        out.push_back(p.view());
    return out;
}
} // namespace

// HScript code that has the class at hand calls every helper by name.
HX_REGISTER {
    // Scripts answer markers every frame: they cross from Lua without a copy.
    for (const hx::String* marker : {&LuaUtils::Function_Stop, &LuaUtils::Function_Continue, &LuaUtils::Function_StopLua,
                                     &LuaUtils::Function_StopHScript, &LuaUtils::Function_StopAll})
        llua::Convert::shareText(*marker);
    hx::bind<LuaUtils>("kavrolua.LuaUtils")
        .staticVar("Function_Stop", &LuaUtils::Function_Stop)
        .staticVar("Function_Continue", &LuaUtils::Function_Continue)
        .staticVar("Function_StopLua", &LuaUtils::Function_StopLua)
        .staticVar("Function_StopHScript", &LuaUtils::Function_StopHScript)
        .staticVar("Function_StopAll", &LuaUtils::Function_StopAll)
        .staticMethod(
            "getObjectDirectly",
            [](const hx::String& name, bool texts, bool map) { return LuaUtils::getObjectDirectly(name.view(), texts, map); },
            hx::arg("objectName"), hx::arg("allowMaps") = true, hx::arg("mapAware") = false)
        .staticMethod("getTargetInstance", &LuaUtils::getTargetInstance)
        .staticMethod(
            "getVarInArray",
            [](const hx::Dynamic& target, const hx::String& step, bool map) {
                // Takes one step, such as "alpha" or "members[2]". A dotted path has to be split
                // first and go through getPropertyLoop.
                return LuaUtils::getVarInArray(target, step.view(), map);
            },
            hx::arg("instance"), hx::arg("variable"), hx::arg("allowMaps") = false)
        .staticMethod(
            "setVarInArray",
            [](const hx::Dynamic& target, const hx::String& step, const hx::Dynamic& value, bool map) {
                // The value is handed on as a Dynamic without any type check here, and the script
                // receives whatever setVarInArray answers.
                return LuaUtils::setVarInArray(target, step.view(), value, map);
            },
            hx::arg("instance"), hx::arg("variable"), hx::arg("value"), hx::arg("allowMaps") = false)
        .staticMethod(
            "getPropertyLoop",
            [](const std::vector<hx::String>& parts, bool texts, bool stop, bool map) {
                // The script argument getProperty arrives as stopBeforeLast. It is true by
                // default, so ["boyfriend", "x"] answers boyfriend and not its x; pass false to
                // get the value itself. The temporary list of views lives until the whole call has
                // returned, which covers the walk.
                return LuaUtils::getPropertyLoop(viewsOf(parts), texts, stop, map);
            },
            hx::arg("split"), hx::arg("checkForTextsToo") = true, hx::arg("getProperty") = true,
            hx::arg("allowMaps") = false)
        .staticMethod(
            "getGroupStuff",
            [](const hx::Dynamic& member, const hx::String& path, bool map) {
                // Here the path comes as one dotted text, such as "scale.x", where getPropertyLoop
                // wants its steps already split. Despite its script name, leArray is the single
                // member the path starts from, not the array that holds it.
                return LuaUtils::getGroupStuff(member, path.view(), map);
            },
            hx::arg("leArray"), hx::arg("variable"), hx::arg("allowMaps") = false)
        .staticMethod(
            "setGroupStuff",
            [](const hx::Dynamic& member, const hx::String& path, const hx::Dynamic& value, bool map) {
                // The same starting point as getGroupStuff: the member itself, with the path
                // leading to the field to write.
                return LuaUtils::setGroupStuff(member, path.view(), value, map);
            },
            hx::arg("leArray"), hx::arg("variable"), hx::arg("value"), hx::arg("allowMaps") = false)
        .staticMethod("isMap", &LuaUtils::isMap, hx::arg("variable"))
        .staticMethod(
            "cameraFromString", [](const hx::String& name) { return LuaUtils::cameraFromString(name.view()); },
            hx::arg("cam"))
        .staticMethod(
            "getTweenTypeByString", [](const hx::String& name) { return LuaUtils::getTweenTypeByString(name.view()); },
            hx::arg("type") = "")
        .staticMethod("typeToString", &LuaUtils::typeToString, hx::arg("type"))
        .staticMethod("getBuildTarget", &LuaUtils::getBuildTarget)
        .staticMethod("getLuaTween", &LuaUtils::getLuaTween, hx::arg("options"))
        .staticMethod(
            "tweenPrepare",
            [](const hx::String& tag, const hx::String& vars) { return LuaUtils::tweenPrepare(tag, vars.view()); },
            hx::arg("tag"), hx::arg("vars"))
        .staticMethod("cancelTween", &LuaUtils::cancelTween, hx::arg("tag"))
        .staticMethod("cancelTimer", &LuaUtils::cancelTimer, hx::arg("tag"))
        .staticMethod("resetSpriteTag", &LuaUtils::resetSpriteTag, hx::arg("tag"))
        .staticMethod("resetTextTag", &LuaUtils::resetTextTag, hx::arg("tag"))
        .staticMethod("getTextObject", &LuaUtils::getTextObject, hx::arg("name"))
        .staticMethod("getLowestCharacterGroup", &LuaUtils::getLowestCharacterGroup)
        .staticMethod(
            "isOfTypes",
            [](const hx::Dynamic& value, const hx::Dynamic& types) {
                // A value that is not an array gives null here, so a single type passed without a
                // list answers false instead of being tested.
                auto* list = types.as<hx::Array>();
                return list && LuaUtils::isOfTypes(value, *list);
            },
            hx::arg("value"), hx::arg("types"))
        .staticMethod(
            "addAnimByIndices",
            [](const hx::String& obj, const hx::String& name, const hx::String& prefix, const hx::Dynamic& indices,
               int framerate, bool loop) {
                // The indices stay a Dynamic because scripts may leave them out, give a text like
                // "0,1,2" or give an array; addAnimByIndices tells the three apart.
                return LuaUtils::addAnimByIndices(obj.view(), name, prefix, indices, framerate, loop);
            },
            hx::arg("obj"), hx::arg("name"), hx::arg("prefix"), hx::arg("indices") = nullptr,
            hx::arg("framerate") = 24, hx::arg("loop") = false)
        .staticMethod(
            "loadFrames",
            [](flixel::FlxSprite& sprite, const hx::String& image, const hx::String& kind) {
                // The kind goes through as written, since loadFrames trims and lower-cases it: "
                // Packer " still selects the packer atlas.
                LuaUtils::loadFrames(sprite, image, kind.view());
            },
            hx::arg("spr"), hx::arg("image"), hx::arg("spriteType"))
        .staticMethod("getModSetting", &LuaUtils::getModSetting, hx::arg("saveTag"), hx::arg("modName") = nullptr);
}

} // namespace kavrolua
