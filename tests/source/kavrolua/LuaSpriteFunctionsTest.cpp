/*
 * Tests making, showing, placing and removing script sprites. makeLuaSprite lists a sprite under
 * its tag without showing it, and addLuaSprite then puts it into the play state, or into the game
 * over screen when the player is dead. The tests check the tag map and the position in members
 * separately, because a sprite can be in one and not in the other.
 */
#include "backend/ClientPrefs.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "kavrolua/ModchartSprite.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

using kavrolua::ModchartSprite;

std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

// The pointer doesn't keep the sprite alive. A test that goes on using a sprite after its tag is
// replaced or removed holds an hx::Ref instead.
ModchartSprite* scriptSprite(FixturePlayState& play, const char* tag) {
    return play.modchartSprites->get(tag).as<ModchartSprite>();
}


TEST_F(LuaHostTest, OffsetsApplyAtTheNextPlayOfTheirAnimation) {
    script("makeLuaSprite('s')\nmakeGraphic('s', 4, 4)\naddAnimation('s', 'idle', {0})\naddAnimation('s', 'hey', {0})\n"
           "addOffset('s', 'idle', 10, 5)\naddOffset('s', 'hey')");
    ModchartSprite* s = scriptSprite(*play, "s");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->offset->x, 0); // addAnimation played idle before its offset existed
    s->playAnim("idle");
    EXPECT_EQ(s->offset->x, 10);
    EXPECT_EQ(s->offset->y, 5);
    // Changing the stored offset doesn't move the sprite; it would take effect when idle is played
    // again.
    s->addOffset("idle", 1, 2);
    EXPECT_EQ(s->offset->x, 10);
    // A name without an animation leaves the current offset alone.
    s->playAnim("none");
    EXPECT_EQ(s->offset->x, 10);
    // An offset added without numbers is 0, 0, so playing hey clears the 10, 5 left by idle.
    s->playAnim("hey");
    EXPECT_EQ(s->offset->x, 0);
}

TEST_F(LuaHostTest, ScriptSpritesSmoothByTheSetting) {
    for (bool on : {true, false}) {
        // The setting is read when a sprite is made, so each round makes a new one after changing
        // it.
        backend::ClientPrefs::data->antialiasing = on;
        EXPECT_EQ(hx::make<ModchartSprite>()->antialiasing, on);
    }
    // The preferences are shared by all tests, so the value is put back.
    backend::ClientPrefs::data->antialiasing = true;
}

TEST_F(LuaHostTest, TagsLoseTheirDotsOnlyWhenMade) {
    // Listed as 'mytag'. The later calls look up the text as written, so 'my.tag' isn't found and
    // addLuaSprite answers false.
    auto s = script("makeLuaSprite('my.tag')\na = luaSpriteExists('mytag')\nb = luaSpriteExists('my.tag')\n"
                    "c = addLuaSprite('my.tag')");
    EXPECT_EQ(global(*s, "a"), "true");
    EXPECT_EQ(global(*s, "b"), "false");
    EXPECT_EQ(global(*s, "c"), "false");
}

TEST_F(LuaHostTest, ANewSpriteUnderAUsedTagReplacesTheShownOne) {
    script("makeLuaSprite('s')\naddLuaSprite('s', true)");
    // Held so that the replaced sprite can still be examined once its tag belongs to another.
    hx::Ref<ModchartSprite> old(scriptSprite(*play, "s"));
    ASSERT_EQ(play->members.indexOf(old.get()), 0);
    script("makeLuaSprite('s', '', 3, 4)");
    EXPECT_EQ(play->members.indexOf(old.get()), -1);
    EXPECT_FALSE(old->exists);
    // The new sprite doesn't inherit the old one's place; it stays hidden until addLuaSprite is
    // called for it.
    EXPECT_EQ(play->members.indexOf(scriptSprite(*play, "s")), -1);
    EXPECT_EQ(scriptSprite(*play, "s")->x, 3);
    // The map can hold a plain sprite that isn't a ModchartSprite. Replacing such an entry raises
    // an error that the script can catch.
    play->modchartSprites->set("other", hx::Dynamic(hx::make<flixel::FlxSprite>()));
    auto bad = script("ok, err = pcall(function() makeLuaSprite('other') end)");
    EXPECT_NE(global(*bad, "err").find("Null Object Reference"), std::string::npos);
}

TEST_F(LuaHostTest, SolidGraphicsAndPixels) {
    auto s = script("makeLuaSprite('s')\nmakeGraphic('s', 100, 50, 'FF0000')\nred = getPixelColor('s', 3, 3)\n"
                    "none = getPixelColor('nothing', 0, 0)\nok, err = pcall(function() getPixelColor('boyfriend', 0, 0) end)");
    EXPECT_EQ(scriptSprite(*play, "s")->width, 100);
    EXPECT_EQ(scriptSprite(*play, "s")->height, 50);
    EXPECT_EQ(global(*s, "red"), "-65536");
    // A tag that isn't found reads as opaque black: 0xFF000000 is -16777216 as a signed int.
    EXPECT_EQ(global(*s, "none"), "-16777216");
    EXPECT_EQ(global(*s, "ok"), "false");
}

TEST_F(LuaHostTest, SpritesGoJustBehindTheLowestCharacterGroup) {
    // Four sprites fill places 0 to 3, so the lowest character group starts at 4. Inserting 's'
    // there moves gfGroup to 5. A wrong place, such as the front or the end, would show.
    for (int i = 0; i < 4; ++i)
        play->add(hx::make<flixel::FlxSprite>());
    play->add(play->gfGroup);
    play->add(play->boyfriendGroup);
    play->add(play->dadGroup);
    // 's' is added twice and must still stand at 4, with gfGroup moved by just one place.
    auto s = script("makeLuaSprite('s')\naddLuaSprite('s')\naddLuaSprite('s')\nmakeLuaSprite('t')\n"
                    "addLuaSprite('t', true)\nsetVar('held', nil)\ntext = addLuaSprite('nothing')");
    EXPECT_EQ(play->members.indexOf(scriptSprite(*play, "s")), 4);
    EXPECT_EQ(play->members.indexOf(play->gfGroup.get()), 5);
    EXPECT_EQ(play->members.indexOf(scriptSprite(*play, "t")), static_cast<int>(play->members.size()) - 1);
    EXPECT_EQ(global(*s, "text"), "false");
    // Objects from outside the sprite map: a text listed in modchartTexts is refused, while a
    // sprite stored as a variable is accepted.
    play->modchartTexts->set("label", hx::Dynamic(hx::make<flixel::FlxText>()));
    play->variables->set("held", hx::Dynamic(hx::make<flixel::FlxSprite>()));
    s->lua->doString("a = addLuaSprite('label')\nb = addLuaSprite('held', true)");
    EXPECT_EQ(global(*s, "a"), "false");
    EXPECT_EQ(global(*s, "b"), "true");
}

TEST_F(LuaHostTest, DuringGameOverSpritesJoinTheSubState) {
    // The filler takes place 0 and boyfriend place 1. 'back' goes in just before boyfriend and
    // pushes him to 2, and 'top' goes to the end at 3.
    auto over = hx::make<FixtureGameOver>();
    FixtureGameOver::instance = over;
    over->add(hx::make<flixel::FlxSprite>());
    over->add(over->boyfriend);
    // This flag sends sprites to the game over screen instead of the play state.
    play->isDead = true;
    script("makeLuaSprite('back')\naddLuaSprite('back')\nmakeLuaSprite('top')\naddLuaSprite('top', true)");
    EXPECT_EQ(over->members.indexOf(scriptSprite(*play, "back")), 1);
    EXPECT_EQ(over->members.indexOf(over->boyfriend.get()), 2);
    EXPECT_EQ(over->members.indexOf(scriptSprite(*play, "top")), 3);
    // The removal drops the map's entry, so the test needs its own reference to look for the
    // sprite afterwards.
    hx::Ref<ModchartSprite> top(scriptSprite(*play, "top"));
    script("removeLuaSprite('top')");
    EXPECT_EQ(over->members.indexOf(top.get()), -1);
    EXPECT_FALSE(play->modchartSprites->exists("top"));
}

TEST_F(LuaHostTest, ASpriteTakenOutButKeptComesBack) {
    // With false the sprite leaves the screen but keeps its tag, so it can be added again and must
    // then exist. Removing a tag that was never made passes quietly.
    auto s = script("makeLuaSprite('s')\naddLuaSprite('s')\nremoveLuaSprite('s', false)\na = luaSpriteExists('s')\n"
                    "addLuaSprite('s', true)\nremoveLuaSprite('never')");
    EXPECT_EQ(global(*s, "a"), "true");
    EXPECT_EQ(play->members.indexOf(scriptSprite(*play, "s")), static_cast<int>(play->members.size()) - 1);
    EXPECT_TRUE(scriptSprite(*play, "s")->exists);
}

TEST_F(LuaHostTest, ScreenCentreUsesTheGameSize) {
    // The axis is trimmed and its case ignored, so ' Y ' centres y and leaves x at 7.
    script("makeLuaSprite('s', '', 7, 9)\nmakeGraphic('s', 200, 100)\nscreenCenter('s', ' Y ')");
    ModchartSprite* s = scriptSprite(*play, "s");
    EXPECT_EQ(s->x, 7);
    EXPECT_EQ(s->y, (flixel::FlxG::height - 100) * 0.5);
    // Text that names no known axis still centres x. It says nothing about y, which was centred
    // before.
    script("screenCenter('s', 'xz')");
    EXPECT_EQ(s->x, (flixel::FlxG::width - 200) * 0.5);
}

TEST_F(LuaHostTest, MissingObjectsReportOrFail) {
    play->modchartTexts->set("label", hx::Dynamic(hx::make<flixel::FlxText>()));
    // Missing objects are handled in three ways: six calls print a message, addOffset and
    // objectsOverlap just answer false, and playAnim raises an error. setScrollFactor doesn't
    // reach a text listed in modchartTexts, so the label's factor stays 1 and nothing is printed.
    auto s = script("luaDebugMode = true\nsetGraphicSize('x', 1)\nscaleObject('x', 1, 1)\nupdateHitbox('x')\n"
                    "a = setObjectCamera('x', 'hud')\nb = setBlendMode('x', 'add')\nscreenCenter('x')\n"
                    "setScrollFactor('label', 0, 0)\nok, err = pcall(function() playAnim('x', 'idle') end)\n"
                    "c = playAnim('boyfriend', 'nothing')\nd = addOffset('x', 'a', 1, 1)\ne = objectsOverlap('x', 'dad')");
    EXPECT_EQ(play->debugLines, (std::vector<std::string>{
                                    "setGraphicSize: Couldnt find object: x", "scaleObject: Couldnt find object: x",
                                    "updateHitbox: Couldnt find object: x", "setObjectCamera: Object x doesn't exist!",
                                    "setBlendMode: Object x doesn't exist!", "screenCenter: Object x doesn't exist!"}));
    EXPECT_EQ(global(*s, "a"), "false");
    EXPECT_EQ(global(*s, "ok"), "false");
    EXPECT_EQ(global(*s, "c"), "true");
    EXPECT_EQ(global(*s, "d"), "false");
    EXPECT_EQ(global(*s, "e"), "false");
    EXPECT_EQ(play->modchartTexts->get("label").as<flixel::FlxText>()->scrollFactor->x, 1);
}

TEST_F(LuaHostTest, CameraAndBlendOfAScriptSprite) {
    script("makeLuaSprite('s')\nsetObjectCamera('s', 'HUD')\nsetBlendMode('s', ' Multiply ')");
    ModchartSprite* s = scriptSprite(*play, "s");
    // The HUD camera replaces the sprite's list instead of joining it.
    ASSERT_EQ(s->get_cameras()->get_length(), 1);
    EXPECT_EQ(s->get_cameras()->get(0), hx::Dynamic(play->camHUD));
    EXPECT_EQ(s->blend, openfl::BlendMode::MULTIPLY);
}

TEST_F(LuaHostTest, BarSidesWithoutTextKeepTheirColour) {
    script("setHealthBarColors('', '00FF00')\nsetTimeBarColors('nonsense')");
    EXPECT_EQ(play->healthBar->colours, std::vector<std::string>{"null -16711936"});
    // Text that names no colour gives white, -1, while an argument left out is passed on as null.
    EXPECT_EQ(play->timeBar->colours, std::vector<std::string>{"-1 null"});
}

} // namespace
} // namespace lua_test
