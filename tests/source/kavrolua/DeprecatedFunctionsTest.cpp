/*
 * Runs the old script functions that were replaced by newer names and checks two things: the
 * warning each one prints and the work it still does. Tests place sprites, characters or music
 * where the functions look them up, run a chunk of Lua, then compare the play state's debug lines,
 * the objects themselves and the globals the chunk left behind. Warnings depend on two Lua
 * globals, luaDebugMode and luaDeprecatedWarnings. FlxG::sound->music and the client preferences
 * are shared beyond a test, so the tests that change them set them again afterwards.
 */
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"
#include "tests/source/objects/PngFixture.hpp"

namespace lua_test {

// A character with an offset table, as the old characterPlayAnim asks of one.
class OffsetCharacter : public FixtureCharacter {
    HX_CLASS(OffsetCharacter, FixtureCharacter)
    hx::Ref<hx::StringMap> animOffsets = hx::make<hx::StringMap>();
    // The names playAnim was called with, in order, with " forced" added when that flag was set.
    std::vector<std::string> played;
    // Records the call without playing anything; the last two arguments are ignored.
    void playAnim(const hx::String& name, bool forced, bool, int) {
        played.push_back(name.str() + (forced ? " forced" : ""));
    }
};

// Makes the offset table and playAnim reachable by name, as a lookup at run time needs. The
// defaults stand in for arguments a caller leaves out.
HX_REGISTER {
    hx::bind<OffsetCharacter>("tests.OffsetCharacter")
        .extends<FixtureCharacter>()
        .var("animOffsets", &OffsetCharacter::animOffsets)
        .method("playAnim", &OffsetCharacter::playAnim, hx::arg("name"), hx::arg("forced") = false,
                hx::arg("reversed") = false, hx::arg("frame") = 0);
}

namespace {

std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

// Registers the sprite directly, without going through makeLuaSprite. The map holds the sprite, so
// the reference returned stays good while the tag keeps this entry.
flixel::FlxSprite& addScriptSprite(FixturePlayState& play, const char* tag) {
    auto sprite = hx::make<flixel::FlxSprite>();
    play.modchartSprites->set(tag, hx::Dynamic(sprite));
    return *sprite;
}

TEST_F(LuaHostTest, DeprecationWarningsFollowBothSwitches) {
    // A deprecation warning needs both switches, while the message about a missing sprite needs
    // only debug mode. With both on, setLuaSpriteCamera prints its warning first and then the
    // missing tag; luaSpritePlayAnimation prints nothing about the tag.
    struct Case {
        bool debug, deprecated;
        std::vector<std::string> lines;
    } cases[] = {
        {false, true, {}},
        {false, false, {}},
        {true, true,
         {"setLuaSpriteCamera is deprecated! Use setObjectCamera instead", "Lua sprite with tag: none doesn't exist!",
          "luaSpritePlayAnimation is deprecated! Use playAnim instead"}},
        {true, false, {"Lua sprite with tag: none doesn't exist!"}},
    };
    for (const Case& c : cases) {
        // The lines pile up on the play state, which all rows share, so they are emptied before
        // each one.
        play->debugLines.clear();
        play->debugColors.clear();
        // The switches are set at the top of the chunk because they have to be in place when the
        // two functions run.
        script(std::string("luaDebugMode = ") + (c.debug ? "true" : "false") +
               "\nluaDeprecatedWarnings = " + (c.deprecated ? "true" : "false") +
               "\nsetLuaSpriteCamera('none')\nluaSpritePlayAnimation('none', 'idle')");
        EXPECT_EQ(play->debugLines, c.lines) << c.debug << c.deprecated;
        // As a colour, -1 is 0xFFFFFFFF, opaque white.
        for (int32_t color : play->debugColors)
            EXPECT_EQ(color, -1);
    }
}

TEST_F(LuaHostTest, EveryOldNameNamesItsReplacement) {
    // The music is global. It is kept here, removed so that the fades have nothing to work on, and
    // put back at the end.
    const hx::Ref<flixel::FlxSound> previous = flixel::FlxG::sound->music;
    flixel::FlxG::sound->music = nullptr;
    // No sprite has the tag 'none', so these calls do no work and leave their warnings. Calls that
    // may raise an error are wrapped in pcall, as an error outside it would end the chunk and lose
    // the warnings after it.
    const std::vector<std::string> lines = linesOf(
        "addAnimationByIndicesLoop('none', 'a', 'p', '0')\nobjectPlayAnimation('none', 'a')\n"
        "pcall(characterPlayAnim, 'bf', 'a')\nluaSpriteMakeGraphic('none', 1, 1, 'red')\n"
        "luaSpriteAddAnimationByPrefix('none', 'a', 'p')\nluaSpriteAddAnimationByIndices('none', 'a', 'p', '0')\n"
        "luaSpritePlayAnimation('none', 'a')\nsetLuaSpriteScrollFactor('none', 1, 1)\n"
        "scaleLuaSprite('none', 1, 1)\ngetPropertyLuaSprite('none', 'x')\n"
        "ok, err = pcall(musicFadeIn, 1)\nok2, err2 = pcall(musicFadeOut, 1)\n");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "addAnimationByIndicesLoop is deprecated! Use addAnimationByIndices instead",
                         "objectPlayAnimation is deprecated! Use playAnim instead",
                         "characterPlayAnim is deprecated! Use playAnim instead",
                         "luaSpriteMakeGraphic is deprecated! Use makeGraphic instead",
                         "luaSpriteAddAnimationByPrefix is deprecated! Use addAnimationByPrefix instead",
                         "luaSpriteAddAnimationByIndices is deprecated! Use addAnimationByIndices instead",
                         "luaSpritePlayAnimation is deprecated! Use playAnim instead",
                         "setLuaSpriteScrollFactor is deprecated! Use setScrollFactor instead",
                         "scaleLuaSprite is deprecated! Use scaleObject instead",
                         "getPropertyLuaSprite is deprecated! Use getProperty instead",
                     }));
    // Without music the fades fail before their warning.
    auto s = dynamic_cast<kavrolua::VandroLua*>(play->luaArray.back().get());
    // These globals belong to the script that linesOf() ran, which is the last one in luaArray.
    EXPECT_EQ(global(*s, "ok"), "false");
    // The text must begin with the prefix. pcall calls the native function directly, so there is
    // no Lua line whose position could come before it.
    EXPECT_EQ(global(*s, "err").rfind("CALLBACK ERROR! ", 0), 0u);
    EXPECT_EQ(global(*s, "ok2"), "false");

    // With music they fade, then warn; theirs are the texts that end with a full stop.
    flixel::FlxG::sound->music = hx::make<flixel::FlxSound>();
    // Drops the ten warnings from above, so that the next comparison sees those of the two fades
    // alone.
    play->debugLines.clear();
    s->lua->doString("musicFadeIn(2)\nmusicFadeOut(1)");
    EXPECT_EQ(play->debugLines, (std::vector<std::string>{"musicFadeIn is deprecated! Use soundFadeIn instead.",
                                                          "musicFadeOut is deprecated! Use soundFadeOut instead."}));
    // Stops the test's own sound, which has fades running on it, before the earlier music takes
    // its place.
    flixel::FlxG::sound->music->stop();
    flixel::FlxG::sound->music = previous;
}

TEST_F(LuaHostTest, OldSpriteFunctionsWorkOnScriptSpritesByTagOnly) {
    flixel::FlxSprite& sprite = addScriptSprite(*play, "spr");
    // This sprite sits in variables and not among the script sprites. The old functions must not
    // find it, nor a field of the play state such as boyfriend.
    play->variables->set("shared", hx::Dynamic(hx::make<flixel::FlxSprite>()));
    // The inner brackets in tostring((...)) cut the call down to exactly one value. If it returned
    // nothing, tostring would raise an error, whereas with the brackets it gives "nil".
    auto s = script("luaSpriteMakeGraphic('spr', 4, 3, '0xFFFF0000')\n"
                    "cam = setLuaSpriteCamera('spr', 'hud')\n"
                    "scroll = setLuaSpriteScrollFactor('spr', 0.5, 0.25)\n"
                    "scaled = scaleLuaSprite('spr', 2, 3)\n"
                    "sx = getPropertyLuaSprite('spr', 'scale.x')\n"
                    "set = setPropertyLuaSprite('spr', 'alpha', 0.5)\n"
                    "shared = tostring((getPropertyLuaSprite('shared', 'x')))\n"
                    "field = tostring((getPropertyLuaSprite('boyfriend', 'x')))\n"
                    "missing = setPropertyLuaSprite('shared', 'x', 1)\n"
                    "unknownScale = scaleLuaSprite('shared', 1, 1)\n");
    EXPECT_EQ(sprite.get_pixels()->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(sprite.get_cameras()->get(0).asObject(), play->camHUD.get());
    EXPECT_EQ(sprite.scrollFactor->x, 0.5);
    EXPECT_EQ(sprite.scrollFactor->y, 0.25);
    // The 4 by 3 graphic scaled by 2 and 3 gives 8 by 9, so scaling updates the size as well as
    // the scale.
    EXPECT_EQ(sprite.width, 8);
    EXPECT_EQ(sprite.height, 9);
    EXPECT_EQ(sprite.alpha, 0.5);
    // Reading from an unknown tag gives nil, while setting or scaling answers false and raises no
    // error.
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"cam", "true"}, {"scroll", "true"}, {"scaled", "true"}, {"sx", "2"}, {"set", "true"},
             {"shared", "nil"}, {"field", "nil"}, {"missing", "false"}, {"unknownScale", "false"}})
        EXPECT_EQ(global(*s, name), value) << name;

    // A camera name that is not known falls back to the game camera, and text that is not a colour
    // gives white.
    s->lua->doString("setLuaSpriteCamera('spr', 'anything')\nluaSpriteMakeGraphic('spr', 1, 1, 'not a colour')");
    EXPECT_EQ(sprite.get_cameras()->get(0).asObject(), play->camGame.get());
    EXPECT_EQ(sprite.get_pixels()->getPixel32(0, 0), 0xFFFFFFFFu);

    // A tag whose entry holds nothing fails the call after the warning.
    play->modchartSprites->set("hollow", hx::Dynamic());
    s->lua->doString("ok = pcall(scaleLuaSprite, 'hollow', 1, 1)");
    // Unlike an unknown tag, which answers false, an entry that exists and holds null raises an
    // error.
    EXPECT_EQ(global(*s, "ok"), "false");
}

TEST_F(LuaHostTest, OldAnimationPlayersFindTheirTargets) {
    auto gf = hx::make<OffsetCharacter>();
    // Only 'cheer' has an offset. characterPlayAnim asks this table first, so 'wave' below is not
    // played and leaves no trace in played.
    gf->animOffsets->set("cheer", hx::Dynamic(hx::Array::of(std::vector<int>{0, 0})));
    play->gf = gf;
    addScriptSprite(*play, "spr");
    // 'GF' and 'girlfriend' both mean the same character, whatever the case. The three
    // objectPlayAnimation calls cover a script sprite, a field of the play state and an object
    // that is not a sprite.
    auto s = script("characterPlayAnim('GF', 'cheer', true)\n"
                    "characterPlayAnim('girlfriend', 'wave')\n"
                    "a = objectPlayAnimation('spr', 'idle')\n"
                    "b = objectPlayAnimation('boyfriend', 'idle')\n"
                    "c = objectPlayAnimation('camGame', 'idle')\n");
    EXPECT_EQ(gf->played, std::vector<std::string>{"cheer forced"});
    // The answer says that a sprite was found, not that the animation exists: 'spr' has no 'idle'
    // and still gives true.
    EXPECT_EQ(global(*s, "a"), "true");
    EXPECT_EQ(global(*s, "b"), "true");
    EXPECT_EQ(global(*s, "c"), "false");

    play->gf = nullptr;
    play->dad = nullptr;
    // Without a girlfriend the first call must do nothing. If it raised an error, the chunk would
    // end before ok is set and the check for "false" would fail. The same call for a missing dad
    // does raise one.
    s->lua->doString("characterPlayAnim('gf', 'cheer')\nok = pcall(characterPlayAnim, 'dad', 'idle')");
    EXPECT_EQ(global(*s, "ok"), "false");
}

TEST_F(LuaHostTest, OldAnimationAddersReadIndicesAndPlayOnlyWhenIdle) {
    assets_test::AssetTree tree;
    // Off only while the strip is loaded; it is switched on again as soon as the sprite has its
    // frames.
    backend::ClientPrefs::data->cacheOnGPU = false;
    // The image is 30 by 10 and the atlas splits it into three 10 by 10 frames, two under the
    // prefix 'a' and one under 'b'.
    objects_test::writePng(tree.root() / "assets/shared/images/strip.png", 30, 10);
    tree.write("assets/shared/images/strip.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="strip.png">
  <SubTexture name="a0000" x="0" y="0" width="10" height="10"/>
  <SubTexture name="a0001" x="10" y="0" width="10" height="10"/>
  <SubTexture name="b0000" x="20" y="0" width="10" height="10"/>
</TextureAtlas>
)");
    flixel::FlxSprite& sprite = addScriptSprite(*play, "spr");
    sprite.set_frames(backend::Paths::getSparrowAtlas("strip"));
    backend::ClientPrefs::data->cacheOnGPU = true;
    // The order matters. 'pick' is added while nothing is playing and so becomes the current
    // animation; the two added after it must not take its place.
    script("luaSpriteAddAnimationByIndices('spr', 'pick', 'a', '0,1,x')\n"
           "luaSpriteAddAnimationByPrefix('spr', 'b', 'b')\n"
           "addAnimationByIndicesLoop('spr', 'loop', 'a', '1')\n");
    flixel::FlxAnimationController& animation = *sprite.animation;
    ASSERT_TRUE(animation.getByName("pick"));
    // The third index, 'x', is not a number and is read as 0, so '0,1,x' becomes 0, 1, 0.
    EXPECT_EQ(animation.getByName("pick")->frames, (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(animation.getByName("pick")->looped);
    // Still the first one added, although 'b' and 'loop' came later.
    EXPECT_EQ(animation.get_curAnim()->name.str(), "pick");
    ASSERT_TRUE(animation.getByName("b"));
    // No loop flag was passed, so looping is the default for the prefix form, unlike the plain
    // indices form above.
    EXPECT_TRUE(animation.getByName("b")->looped);
    ASSERT_TRUE(animation.getByName("loop"));
    EXPECT_TRUE(animation.getByName("loop")->looped);
}

} // namespace
} // namespace lua_test
