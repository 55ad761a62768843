/*
 * Checks the Lua graphic functions on real sprites and groups: draw order, midpoints, screen
 * positions and loading an image. Scripts name objects by text, which is resolved through the play
 * state's fields or its variables map, so a test registers its own objects there before it runs a
 * script. Results are read back from Lua globals, or from the sprites themselves.
 */
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"
#include "tests/source/objects/PngFixture.hpp"

namespace lua_test {
namespace {

std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

// The members are gfGroup 0, boyfriendGroup 1 and plain 2. boyfriend exists but is not a direct
// member, so it gives -1 without a message, while an unknown name gives -1 and a debug line. A
// group has no midpoint, so that reads 0.
TEST_F(LuaHostTest, DrawOrderIsTheTargetInstancesMembers) {
    auto plain = hx::make<flixel::FlxGroup>();
    play->variables->set("plain", hx::Dynamic(plain));
    play->add(play->gfGroup);
    play->add(play->boyfriendGroup);
    play->add(plain);
    auto s = script("luaDebugMode = true\na = getObjectOrder('boyfriendGroup')\nb = getObjectOrder('boyfriend')\n"
                    "c = getObjectOrder('nothing')\nd = getObjectOrder('plain')\ne = getMidpointX('plain')\n"
                    "setObjectOrder('plain', 0)\nf = getObjectOrder('plain')\nsetObjectOrder('nothing', 1)");
    EXPECT_EQ(global(*s, "a"), "1");
    EXPECT_EQ(global(*s, "b"), "-1");
    EXPECT_EQ(global(*s, "c"), "-1");
    EXPECT_EQ(global(*s, "d"), "2");
    EXPECT_EQ(global(*s, "e"), "0");
    EXPECT_EQ(global(*s, "f"), "0");
    EXPECT_EQ(play->debugLines, (std::vector<std::string>{"getObjectOrder: Object nothing doesn't exist!",
                                                          "setObjectOrder: Object nothing doesn't exist!"}));
}

TEST_F(LuaHostTest, DuringGameOverTheOrderIsTheSubStates) {
    FixtureGameOver::instance = hx::make<FixtureGameOver>();
    FixtureGameOver::instance->add(hx::make<flixel::FlxSprite>());
    FixtureGameOver::instance->add(FixtureGameOver::instance->boyfriend);
    // This flag moves the lookup from the play state to the game over state, where the plain
    // sprite is 0 and boyfriend is 1 until the script moves him to the front of the list.
    play->isDead = true;
    auto s = script("a = getObjectOrder('boyfriend')\nsetObjectOrder('boyfriend', 0)\nb = getObjectOrder('boyfriend')");
    EXPECT_EQ(global(*s, "a"), "1");
    EXPECT_EQ(global(*s, "b"), "0");
}

TEST_F(LuaHostTest, GeometryOfASpriteByPath) {
    play->boyfriend->makeGraphic(20, 10);
    auto s = script("x = getMidpointX('boyfriend')\ny = getGraphicMidpointY('game.boyfriend')\n"
                    "a = getScreenPositionX('boyfriend', 'hud')\nb = getScreenPositionX('boyfriend', 'other')");
    // The sprite stands at 100, 200 and measures 20 by 10, so its midpoint is 100 + 10 = 110
    // across and 200 + 5 = 205 down. The game. prefix leads to the same object.
    EXPECT_EQ(global(*s, "x"), "110");
    EXPECT_EQ(global(*s, "y"), "205");
    // An unknown camera name is accepted and gives the same position here as hud does.
    EXPECT_EQ(global(*s, "a"), global(*s, "b"));
}

TEST_F(LuaHostTest, LoadGraphicCutsFramesOnlyWhenAsked) {
    assets_test::AssetTree tree;
    objects_test::writePng(tree.root() / "assets/shared/images/strip.png", 300, 150);
    auto one = hx::make<flixel::FlxSprite>();
    auto cut = hx::make<flixel::FlxSprite>();
    play->variables->set("one", hx::Dynamic(one));
    play->variables->set("cut", hx::Dynamic(cut));
    script("loadGraphic('one', 'strip')\nloadGraphic('cut', 'strip', 150, 150)\nloadGraphic('boyfriend', '')");
    ASSERT_TRUE(one->frames);
    ASSERT_TRUE(cut->frames);
    // The image is 300 by 150. Loaded without a size it stays one frame, and cut into 150 by 150
    // tiles it gives 300 / 150 = 2.
    EXPECT_EQ(one->frames->get_numFrames(), 1);
    EXPECT_EQ(cut->frames->get_numFrames(), 2);
    EXPECT_FALSE(play->boyfriend->frames);
}

} // namespace
} // namespace lua_test
