// The fixture mod's HScript files beside its Lua scripts: one follows the song and answers with
// markers, one fails in onCreate, one never parses.
#include "kavrolua/HScript.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "llua/Lua_helper.hpp"
#include "tests/source/kavrolua/FixtureMod.hpp"


namespace lua_test {
namespace {

using kavrolua::HScriptInterface;
using kavrolua::LuaUtils;

class HScriptFixtureModTest : public FixtureModTest {
protected:
    // The factory hands back an object even when the source does not parse, so a test reads
    // parsingException before it calls into the script.
    static hx::Ref<HScriptInterface> load(const char* path) { return HScriptInterface::create(hx::String(path)); }
};

TEST_F(HScriptFixtureModTest, FilesLoadFollowTheSongAndAnswerWithMarkers) {
    auto unparsable = load("mods/lua-mod/scripts/unparsable.hx");
    ASSERT_FALSE(unparsable->parsingException.isNull());
    EXPECT_NE(unparsable->parsingException.toString().str().find("unparsable.hx:"), std::string::npos);
    unparsable->destroy();

    auto failing = load("mods/lua-mod/scripts/failing.hx");
    ASSERT_TRUE(failing->parsingException.isNull());
    // The file parses, so its error only shows once onCreate runs. The result carries the error in
    // exceptions instead of throwing it at the caller, and its text names the script and its
    // fourth line.
    auto created = failing->call("onCreate", {});
    EXPECT_FALSE(created->succeeded);
    ASSERT_FALSE(created->exceptions.empty());
    EXPECT_NE(std::string(created->exceptions[0].what()).find("failing.hx:4"), std::string::npos)
        << created->exceptions[0].what();
    failing->destroy();

    auto song = load("mods/lua-mod/scripts/song.hx");
    ASSERT_TRUE(song->parsingException.isNull()) << song->parsingException.toString().str();
    EXPECT_EQ(dynamic_cast<kavrolua::HScript&>(*song).modFolder, "lua-mod");
    // counter is started before the song's onCreate runs, so its Lua state already exists when
    // hxTickName is registered.
    auto counter = script("mods/lua-mod/scripts/counter.lua");
    ASSERT_TRUE(counter->lua);
    EXPECT_TRUE(song->call("onCreate", {})->succeeded);
    EXPECT_TRUE(song->call("onCreatePost", {})->succeeded);
    EXPECT_TRUE(var("hxCreatedPost").asBool());
    EXPECT_EQ(var("hxGreeting").toString(), "hello");
    // The closure handed over in onCreate reaches the Lua script.
    const hx::Dynamic three[] = {hx::Dynamic(3)};
    counter->lua->doString("function askTick(n) return hxTickName(n) end");
    EXPECT_EQ(counter->call("askTick", three), hx::Dynamic("tick 3"));

    std::vector<hx::Dynamic> ticks;
    // Ticks 0 to 4 are sent, and only the ends are checked: tick 0 answers with the continue
    // marker, tick 4 with the one that stops HScripts.
    for (int counterValue = 0; counterValue < 5; ++counterValue) {
        const hx::Dynamic args[] = {hx::Dynamic(counterValue), hx::Dynamic(counterValue)};
        ticks.push_back(song->call("onCountdownTick", args)->returnValue);
    }
    EXPECT_EQ(var("hxTicks").toString(), "0,1,2,3,4");
    EXPECT_EQ(ticks.back(), hx::Dynamic(LuaUtils::Function_StopHScript));
    EXPECT_EQ(ticks.front(), hx::Dynamic(LuaUtils::Function_Continue));

    constexpr double FRAME = 1.0 / 60;
    // 120 frames of 1/60 s add up to 2 seconds, and a beat every 30 frames falls on frames 30, 60,
    // 90 and 120, hence 4 beats in both scripts.
    for (int frame = 1; frame <= 120; ++frame) {
        const hx::Dynamic elapsed[] = {FRAME};
        counter->call("onUpdate", elapsed);
        song->call("onUpdate", elapsed);
        if (frame % 30 == 0) {
            counter->call("onBeatHit", {});
            song->call("onBeatHit", {});
        }
    }
    // The sum is built from 120 rounded additions, so it is compared within a tolerance.
    EXPECT_NEAR(var("hxElapsed").asFloat(), 2.0, 1e-9);
    EXPECT_NEAR(var("elapsed").asFloat(), 2.0, 1e-9);
    EXPECT_EQ(var("hxBeats").asInt(), 4);
    EXPECT_EQ(var("beats").asInt(), 4);
    const hx::Dynamic event[] = {hx::Dynamic("Hey!"), hx::Dynamic("BF"), hx::Dynamic("0.6")};
    EXPECT_EQ(song->call("onEvent", event)->returnValue, hx::Dynamic(LuaUtils::Function_Stop));
    // counter gets its beat before song in the loop, which fixes the order of these two lines.
    EXPECT_EQ(play->debugLines, (std::vector<std::string>{"second beat", "hx second beat"}));
    song->destroy();
    counter->stop();
    // The shared callback map outlives both scripts, so the closure is taken out here or later
    // tests would still find it.
    llua::Lua_helper::callbacks()->remove("hxTickName");
}

} // namespace
} // namespace lua_test
