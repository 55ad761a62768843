/*
 * Opens, fills and closes custom sub-states from Lua and watches the events, return values and
 * play state flags that follow. Opening is a request: a pausing sub-state changes the flags at
 * once, but it is created in the next frame(), so tests run a frame before they insert objects.
 * The current sub-state and its name are statics of CustomSubstate, shared by all scripts.
 */
#include "tests/source/kavrolua/ScriptFixture.hpp"

#include "kavrolua/CustomSubstate.hpp"

namespace lua_test {
namespace {

using kavrolua::CustomSubstate;

// Each handler appends its event and the name it was given to the global log. Tests empty that
// string in Lua to look at one stretch of events only.
constexpr const char* EVENTS = R"(
log = ''
function onCustomSubstateCreate(n) log = log .. 'create ' .. n .. ';' end
function onCustomSubstateCreatePost(n) log = log .. 'post ' .. n .. ';' end
function onCustomSubstateUpdate(n, e) log = log .. 'update ' .. n .. ';' end
function onCustomSubstateUpdatePost(n, e) log = log .. 'upost ' .. n .. ';' end
function onCustomSubstateDestroy(n) log = log .. 'destroy ' .. n .. ';' end
)";

class CustomSubstateTest : public LuaHostTest {
protected:
    // The play state is destroyed first and the statics are cleared after it, so a sub-state left
    // open by a test passes neither its object nor its name to the next one.
    void TearDown() override {
        play->destroy();
        CustomSubstate::instance = nullptr;
        CustomSubstate::name = "unnamed";
        LuaHostTest::TearDown();
    }
    void frame() { play->tryUpdate(1.0 / 60); }
    // Returns the global r as text. The result means something only if the code sets r, because an
    // older value stays in place.
    std::string run(kavrolua::VandroLua& s, const std::string& code) {
        s.lua->doString(code);
        return s.lua->getGlobal("r").toString().str();
    }
    std::string log(kavrolua::VandroLua& s) { return s.lua->getGlobal("log").toString().str(); }
};

TEST_F(CustomSubstateTest, EventsComeInOrderWithTheSubStatesName) {
    auto hscript = hx::make<VariableScript>();
    play->hscriptArray.push_back(hscript);
    auto s = script(EVENTS);
    // The sub-state has been asked for but not created, so inserting answers false and the log is
    // still empty.
    EXPECT_EQ(run(*s, "openCustomSubstate('menu')\nr = tostring(insertToCustomSubstate('x'))"), "false");
    EXPECT_EQ(log(*s), "");
    frame();
    // Creation and the first update fall in the same frame.
    EXPECT_EQ(log(*s), "create menu;post menu;update menu;upost menu;");
    EXPECT_EQ(hscript->vars->get("customSubstate").asObject(), CustomSubstate::instance.get());
    EXPECT_EQ(hscript->vars->get("customSubstateName").toString(), "menu");
    frame();
    // The second close in the same chunk already finds nothing to close. After the next frame the
    // log holds the destroy event and no further update.
    EXPECT_EQ(run(*s, "log = ''\nr = tostring(closeCustomSubstate()) .. tostring(closeCustomSubstate())"),
              "truefalse");
    frame();
    EXPECT_EQ(log(*s), "destroy menu;");
    EXPECT_EQ(CustomSubstate::name, "unnamed");
    EXPECT_TRUE(hscript->vars->get("customSubstate").isNull());
    EXPECT_EQ(hscript->vars->get("customSubstateName").toString(), "unnamed");
}

TEST_F(CustomSubstateTest, AReplacedSubStateKeepsItsOwnNameInItsEvents) {
    auto s = script(EVENTS);
    run(*s, "openCustomSubstate('one')");
    frame();
    run(*s, "log = ''\nopenCustomSubstate('two')");
    frame();
    // By the time 'one' is destroyed, 'two' has been asked for. The destroy event must carry the
    // name of the sub-state it belongs to, not the newest one.
    EXPECT_EQ(log(*s), "destroy one;create two;post two;update two;upost two;");
}

TEST_F(CustomSubstateTest, APausingSubStateStopsThePlayStateUntilItCloses) {
    // Starts from true and a lerp other than 0, so that the changes made by the pause can be seen.
    play->persistentUpdate = true;
    play->camGame->followLerp = 0.5;
    auto s = script("openCustomSubstate('p', true)");
    EXPECT_FALSE(play->persistentUpdate);
    EXPECT_TRUE(play->persistentDraw);
    EXPECT_TRUE(play->paused);
    EXPECT_EQ(play->camGame->followLerp, 0);
    frame();
    run(*s, "closeCustomSubstate()");
    EXPECT_TRUE(play->persistentUpdate);

    // One that does not pause leaves the play state alone.
    play->paused = false;
    run(*s, "openCustomSubstate('q')");
    EXPECT_FALSE(play->paused);
    EXPECT_TRUE(play->persistentUpdate);
}

TEST_F(CustomSubstateTest, ObjectsGoInByTagAtTheirPlace) {
    auto s = script("makeLuaSprite('a')\nmakeLuaSprite('b')\nopenCustomSubstate('m')");
    frame();
    auto var = hx::make<flixel::FlxSprite>();
    play->variables->set("v", hx::Dynamic(var));
    // A number under a known tag, used below for a target that is found but is no object.
    play->variables->set("n", 5);
    // 'a' is appended to the empty sub-state, then 'v' goes in at position 0 and moves it to 1.
    // Tags are found among the script sprites and in variables; an unknown one answers false.
    EXPECT_EQ(run(*s, "r = tostring(insertToCustomSubstate('a')) .. tostring(insertToCustomSubstate('v', 0)) .. "
                      "tostring(insertToCustomSubstate('none'))"),
              "truetruefalse");
    const auto& members = CustomSubstate::instance->members;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0], var.get());
    EXPECT_EQ(members[1], play->modchartSprites->get("a").asObject());

    play->debugLines.clear();
    // The call goes through s->call() with debug mode on, so the failed cast shows up in the debug
    // lines.
    s->lua->doString("luaDebugMode = true\nfunction f() insertToCustomSubstate('n') end");
    s->call("f", {});
    ASSERT_EQ(play->debugLines.size(), 1u);
    EXPECT_NE(play->debugLines[0].find("Invalid Cast"), std::string::npos) << play->debugLines[0];
}

} // namespace
} // namespace lua_test
