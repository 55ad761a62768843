/*
 * Drives the Lua functions for animated atlas sprites and checks the objects they leave in the
 * play state's variables. Scripts create sprites under a tag and add animations by symbol name,
 * with or without frame indices; the tests then fetch the sprite by that tag and inspect it
 * directly. The atlas files are copied in before each test, because the scripts load them by the
 * short name 'fx'.
 */
#include "flxanimate/animate/FlxAnim.hpp"
#include "flxanimate/animate/SymbolAnimation.hpp"
#include "kavrolua/ModchartAnimateSprite.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

using kavrolua::ModchartAnimateSprite;

std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

class FlxAnimateFunctionsTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        for (const char* file : {"Animation.json", "spritemap.json", "spritemap.png"})
            tree.copy(std::string("tests/fixtures/flxanimate/") + file, std::string("assets/shared/images/fx/") + file);
    }
    ModchartAnimateSprite* sprite(const char* tag) { return play->variables->get(tag).as<ModchartAnimateSprite>(); }
    // Gives {-1} when the animation does not exist, so a missing one cannot be mistaken for one
    // with an empty list.
    std::vector<int> indices(const char* tag, const char* name) {
        auto* anim = sprite(tag)->anim->animsMap->get(name).as<flxanimate::SymbolAnimation>();
        return anim ? anim->indices : std::vector<int>{-1};
    }

    assets_test::AssetTree tree;
};

TEST_F(FlxAnimateFunctionsTest, SpritesLiveInTheSharedVariablesAndPlayTheirFirstAnimation) {
    // The dot is dropped from the tag, so 'a.b' is reached as 'ab'. In the index text ' 0, 2,x '
    // the piece 'x' counts as 0, giving 0, 2, 0; leaving the indices out gives a single 0.
    auto s = script("makeFlxAnimateSprite('a.b', 10, 20, 'fx')\n"
                    "makeFlxAnimateSprite('empty')\n"
                    "first = addAnimationBySymbol('ab', 'box', 'Box', 24, true)\n"
                    "second = addAnimationBySymbol('ab', 'pair', 'Pair')\n"
                    "byText = addAnimationBySymbolIndices('ab', 'steps', 'Steps', ' 0, 2,x ')\n"
                    "byNil = addAnimationBySymbolIndices('ab', 'one', 'Steps')\n"
                    "byTable = addAnimationBySymbolIndices('ab', 'list', 'Steps', {4, 1})\n"
                    "none = addAnimationBySymbol('nobody', 'x', 'Box')\n"
                    "makeLuaSprite('plain')\n"
                    "plain = addAnimationBySymbol('plain', 'x', 'Box')\n"
                    "loadAnimateAtlas('empty', 'fx')\n"
                    "loadAnimateAtlas('nobody', 'fx')\n");
    ModchartAnimateSprite* ab = sprite("ab");
    ASSERT_TRUE(ab);
    EXPECT_FALSE(play->variables->exists("a.b"));
    EXPECT_EQ(ab->x, 10);
    EXPECT_EQ(ab->y, 20);
    EXPECT_TRUE(ab->active);
    // Making a sprite does not add it to the play state.
    EXPECT_EQ(play->indexOf(ab), -1);
    // Five animations were added, but just the first started playing.
    EXPECT_EQ(ab->anim->lastPlayedAnim.str(), "box");
    for (const char* name : {"first", "second", "byText", "byNil", "byTable"})
        EXPECT_EQ(global(*s, name), "true") << name;
    EXPECT_EQ(global(*s, "none"), "false");
    EXPECT_EQ(global(*s, "plain"), "false");
    EXPECT_EQ(indices("ab", "steps"), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(indices("ab", "one"), (std::vector<int>{0}));
    EXPECT_EQ(indices("ab", "list"), (std::vector<int>{4, 1}));
    ASSERT_TRUE(sprite("empty"));
    EXPECT_GT(sprite("empty")->width, 0);
}

TEST_F(FlxAnimateFunctionsTest, AnOldValueUnderTheTagIsDiscardedOrTheCallFails) {
    auto s = script("makeFlxAnimateSprite('t')");
    // This reference keeps the old sprite in existence after its tag is reused, so it can still be
    // examined below.
    hx::Ref<ModchartAnimateSprite> first(sprite("t"));
    play->add(first);
    s->lua->doString("makeFlxAnimateSprite('t')");
    EXPECT_NE(sprite("t"), first.get());
    EXPECT_EQ(play->indexOf(first.get()), -1);
    EXPECT_FALSE(first->alive);

    // A number cannot be discarded like a sprite: both calls raise a Lua error, which pcall
    // catches, and the 5 stays under its tag.
    play->variables->set("n", 5);
    s->lua->doString("ok, err = pcall(makeFlxAnimateSprite, 'n')\n"
                     "ok2, err2 = pcall(addAnimationBySymbol, 'n', 'x', 'Box')\n");
    EXPECT_EQ(global(*s, "ok"), "false");
    EXPECT_EQ(global(*s, "err").rfind("CALLBACK ERROR! ", 0), 0u);
    EXPECT_EQ(play->variables->get("n").asInt(), 5);
    EXPECT_EQ(global(*s, "ok2"), "false");
}

} // namespace
} // namespace lua_test
