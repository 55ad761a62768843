/*
 * Runs the fixture mod's library script beside its counter for one second of frames, then checks
 * the variables, texts, sprites and files it leaves behind. The mod is copied into a temporary
 * asset tree first, so scripts load from there and what they write stays there. Both scripts share
 * one play state, whose maps carry the results back to the test.
 */
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "kavrolua/ModchartAnimateSprite.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

#include <filesystem>
#include <memory>

namespace lua_test {
namespace {

// The fixture mod's library script beside its counter, through one second of frames.
class LibraryModTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        tree = std::make_unique<assets_test::AssetTree>();
        // The files have to be in the tree before useMods selects the mod and a script is loaded
        // from it.
        for (const char* file : {"data/settings.json", "scripts/counter.lua", "scripts/library.lua", "shaders/glow.frag"})
            tree->copy(std::string("tests/fixtures/mods/lua-mod/") + file, std::string("mods/lua-mod/") + file);
        tree->copy("assets/fonts/vcr.ttf", "assets/fonts/vcr.ttf");
        assets_test::AssetTree::useMods("lua-mod");
    }
    void TearDown() override {
        // The host is torn down while the tree still exists, and only then are the files removed.
        LuaHostTest::TearDown();
        tree.reset();
    }
    std::string var(const char* name) const { return play->variables->get(name).toString().str(); }

    std::unique_ptr<assets_test::AssetTree> tree;
};

TEST_F(LibraryModTest, AModScriptUsesEveryGroup) {
    auto counter = script("mods/lua-mod/scripts/counter.lua");
    auto library = script("mods/lua-mod/scripts/library.lua");
    ASSERT_TRUE(counter->lua && library->lua);
    // 60 steps of 1/60 s make one second, which the title shows as "at 1.00".
    for (int frame = 1; frame <= 60; ++frame) {
        const hx::Dynamic elapsed[] = {1.0 / 60};
        for (const auto& s : {counter, library})
            s->call("onUpdate", elapsed);
    }
    // Values are compared as text, so numbers and booleans are written as strings here.
    const std::pair<const char*, const char*> expected[] = {
        {"runs", "1"},      {"pieces", "3"},    {"trimmed", "kept"}, {"roll", "4"},       {"saved", "true"},
        {"read", "written"}, {"held", "false"}, {"bfX", "100"},      {"shaded", "true"}, {"amount", "0.5"},
        {"noSymbols", "false"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(var(name), value) << name;

    auto* title = play->modchartTexts->get("title").as<flixel::FlxText>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->get_text().str(), "at 1.00");
    EXPECT_EQ(title->color, flixel::FlxColor::RED);
    // An index of 0 or more means that the script really added the object to the play state and
    // did not just create it.
    EXPECT_GE(play->indexOf(title), 0);
    auto* extra = play->variables->get("extra").as<flixel::FlxSprite>();
    ASSERT_TRUE(extra);
    EXPECT_TRUE(dynamic_cast<flixel::FlxRuntimeShader*>(extra->shader.get()));
    EXPECT_GE(play->indexOf(extra), 0);
    EXPECT_TRUE(play->variables->get("atlas").is<kavrolua::ModchartAnimateSprite>());
    EXPECT_TRUE(std::filesystem::exists(tree->root() / "mods/lua-mod/data/note.txt"));
}

} // namespace
} // namespace lua_test
