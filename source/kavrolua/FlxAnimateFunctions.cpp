/*
 * Lets scripts make sprites from Animate atlases, load atlases into them and add animations by
 * symbol. makeFlxAnimateSprite keeps the sprite under its tag in the play state's variables, and
 * the other three functions fetch it from there through stored, so it has to run first. Both
 * functions that add an animation end in playIfFirst. The function group is built once and
 * registered into each script.
 */
#include "kavrolua/FlxAnimateFunctions.hpp"

#include "backend/Paths.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/ModchartAnimateSprite.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/VandroLua.hpp"

namespace kavrolua {

namespace {

using S = const hx::String&;

// Answers null when the play state has no variables map, so callers test one value for both cases.
hx::Dynamic stored(S tag) {
    hx::StringMap* variables = PlayStateLink::variables();
    return variables ? variables->get(tag.str()) : hx::Dynamic();
}

// A value that is no atlas sprite fails the call, as the script asked for one.
flxanimate::FlxAnimate& atlasSprite(const hx::Dynamic& value) {
    auto* sprite = hx::cast<flxanimate::FlxAnimate>(value.asObject());
    // A sprite without its anim object fails too, because the callers use sprite.anim with no
    // further test.
    if (!sprite || !sprite->anim) hx::throwNullReference();
    return *sprite;
}

// Accepts the forms a script may pass: nothing, a text that LuaUtils parses, or a list whose items
// are read as integers. A value that gives no list yields an empty result.
std::vector<int> indicesOf(const hx::Dynamic& indices) {
    std::vector<int> out;
    // An omitted argument means index 0, not an empty list.
    if (indices.isNull()) return {0};
    if (indices.isString()) return LuaUtils::indicesFromString(indices.asString());
    if (hx::Ref<hx::Array> list = listArgument(indices))
        for (const hx::Dynamic& v : list->items)
            out.push_back(v.asInt());
    return out;
}

// The first animation of a sprite that has played nothing yet starts at once.
void playIfFirst(const hx::Dynamic& value, flxanimate::FlxAnimate& sprite, S name) {
    // Once something has played, adding another animation must not interrupt it.
    if (!sprite.anim->lastPlayedAnim.isNull()) return;
    const hx::Dynamic args[] = {hx::Dynamic(name), hx::Dynamic(true)};
    // A playAnim member on the sprite itself takes precedence; otherwise play is called on its
    // animation member. The lookup goes by name on the untyped value, so it also finds members the
    // static type does not show.
    if (!hx::Reflect::getProperty(value, "playAnim").isNull()) hx::callMember(value, "playAnim", args);
    else hx::callMember(hx::Reflect::getProperty(value, "animation"), "play", args);
}

void makeFlxAnimateSprite(S rawTag, double x, double y, const hx::Dynamic& loadFolder) {
    // Dots are removed before the tag is used as a key, so "my.sprite" is stored as "mysprite". A
    // null tag becomes the empty one.
    const hx::String tag = hx::StringTools::replace(rawTag.isNull() ? hx::String("") : rawTag, ".", "");
    hx::StringMap* variables = PlayStateLink::variables();
    // A tag that is already taken is freed first. The old object leaves the play state before
    // destroy runs, so the state does not go on holding a destroyed object.
    if (variables && variables->exists(tag.str())) {
        const hx::Dynamic old = variables->get(tag.str());
        hx::callMember(old, "kill", {});
        const hx::Dynamic remove[] = {old, hx::Dynamic(true)};
        PlayStateLink::call("remove", remove);
        hx::callMember(old, "destroy", {});
    }
    auto sprite = hx::make<ModchartAnimateSprite>(x, y);
    // Without a folder the sprite starts with no atlas, and loadAnimateAtlas can load one later.
    if (!loadFolder.isNull()) backend::Paths::loadAnimateAtlas(sprite, loadFolder);
    if (variables) variables->set(tag.str(), hx::Dynamic(sprite));
    sprite->active = true;
}

void loadAnimateAtlas(S tag, const hx::Dynamic& folderOrImage, const hx::Dynamic& spriteJson,
                      const hx::Dynamic& animationJson) {
    auto* sprite = stored(tag).as<flxanimate::FlxAnimate>();
    // An unknown tag or a value of another type is ignored here, whereas the two functions that
    // add animations throw for a wrong type.
    if (!sprite) return;
    backend::Paths::loadAnimateAtlas(hx::Ref<flxanimate::FlxAnimate>(sprite), folderOrImage, spriteJson.asString(),
                                     animationJson.asString());
}

bool addAnimationBySymbol(S tag, S name, S symbol, int framerate, bool loop, double offsetX, double offsetY) {
    const hx::Dynamic value = stored(tag);
    // An unknown tag answers false; a value that is there but is no atlas sprite throws in the
    // next step.
    if (value.isNull()) return false;
    flxanimate::FlxAnimate& sprite = atlasSprite(value);
    sprite.anim->addBySymbol(name, symbol, framerate, loop, offsetX, offsetY);
    // Has to follow the add, since the animation is played by the name just registered.
    playIfFirst(value, sprite, name);
    return true;
}

bool addAnimationBySymbolIndices(S tag, S name, S symbol, const hx::Dynamic& indices, int framerate, bool loop,
                                 double offsetX, double offsetY) {
    const hx::Dynamic value = stored(tag);
    if (value.isNull()) return false;
    flxanimate::FlxAnimate& sprite = atlasSprite(value);
    // When the script leaves the indices out, indicesOf supplies {0}, so the animation consists of
    // that single index.
    sprite.anim->addBySymbolIndices(name, symbol, indicesOf(indices), framerate, loop, offsetX, offsetY);
    playIfFirst(value, sprite, name);
    return true;
}

} // namespace

void FlxAnimateFunctions::implement(VandroLua& script) {
    static const LuaFunctionGroup group = [] {
        LuaFunctionGroup g;
        g.add("makeFlxAnimateSprite", &makeFlxAnimateSprite, hx::arg("tag"), hx::arg("x") = 0.0, hx::arg("y") = 0.0,
              hx::arg("loadFolder") = nullptr);
        g.add("loadAnimateAtlas", &loadAnimateAtlas, hx::arg("tag"), hx::arg("folderOrImg"),
              hx::arg("spriteJson") = nullptr, hx::arg("animationJson") = nullptr);
        g.add("addAnimationBySymbol", &addAnimationBySymbol, hx::arg("tag"), hx::arg("name"), hx::arg("symbol"),
              hx::arg("framerate") = 24, hx::arg("loop") = false, hx::arg("offsetX") = 0.0,
              hx::arg("offsetY") = 0.0);
        g.add("addAnimationBySymbolIndices", &addAnimationBySymbolIndices, hx::arg("tag"), hx::arg("name"),
              hx::arg("symbol"), hx::arg("indices") = nullptr, hx::arg("framerate") = 24, hx::arg("loop") = false,
              hx::arg("offsetX") = 0.0, hx::arg("offsetY") = 0.0);
        return g;
    }();
    group.registerInto(script);
}

HX_REGISTER {
    LuaFunctionTable::installLibrary<FlxAnimateFunctions>(LuaFunctionTable::Group::FlxAnimate,
                                                          "kavrolua.FlxAnimateFunctions");
}

} // namespace kavrolua
