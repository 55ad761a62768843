/*
 * Runs states frame by frame in a scene harness and checks when the engine calls them. The
 * recording states, draw marks, plugin, splash and input manager append to one shared log, which
 * many tests compare with an exact sequence. Scripts run from a state's update, or calls made
 * between frames, ask for switches and sub-states, while injected events stand for focus, resize
 * and close. A test interested only in later frames clears the log just before them.
 */
#include "../SceneHarness.hpp"
#include "Recorder.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/system/frontEnds/InputFrontEnd.hpp"
#include "flixel/system/frontEnds/PluginFrontEnd.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/Viewport.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace flixel;
using core_tests::Log;
using testing_engine::SceneHarness;

namespace {

// One static log is shared by all recorders, so the order of entries across different objects is
// kept.
Log& events() {
    static Log log;
    return log;
}

// Logs "<name>.draw" when its group draws it.
struct DrawMark : FlxBasic {
    explicit DrawMark(std::string name) : name(std::move(name)) {}
    void draw() override { events().push_back(name + ".draw"); }
    std::string name;
};

// A state that logs its life and runs a per-frame script given by the test.
class LoggedState : public FlxSubState {
public:
    // The draw mark is what makes a state's drawing visible in the log. It is named from the
    // member because the parameter has already been moved from.
    explicit LoggedState(std::string name = "state") : name(std::move(name)) { add(hx::make<DrawMark>(this->name)); }
    void create() override { events().push_back(name + ".create"); }
    // The frame count rises before the script runs, so a script sees 1 on the first update. The
    // script also runs before the base update, so a request it makes is already pending when the
    // group updates.
    void update(double elapsed) override {
        events().push_back(name + ".update");
        ++frames;
        lastElapsed = elapsed;
        if (onUpdate) onUpdate(frames);
        FlxSubState::update(elapsed);
    }
    void destroy() override {
        events().push_back(name + ".destroy");
        FlxSubState::destroy();
    }
    void closeSubState() override {
        events().push_back(name + ".closeSubState");
        FlxSubState::closeSubState();
    }
    void onFocusLost() override { events().push_back(name + ".onFocusLost"); }
    void onResize(int w, int h) override {
        events().push_back(name + ".onResize " + std::to_string(w) + "x" + std::to_string(h));
    }

    std::string name;
    int frames = 0;
    double lastElapsed = 0;
    std::function<void(int)> onUpdate;
};

// Built by the engine from its class; counts its instances.
class FreshState : public FlxState {
    HX_CLASS(FreshState, FlxState)
    FreshState() { ++built; }
    void create() override { ++created; }
    // Shared by all instances and never reset, so a test must compare it with a value saved
    // earlier. The count in created belongs to one instance and shows that create ran once for it.
    static inline int built = 0;
    int created = 0;
};

// The game's splash, as the engine finds it by name.
class Splash : public FlxState {
public:
    // Remembers whether both arguments came in null, which is what the defaults in the binding
    // below supply when the caller gives none.
    Splash(hx::Dynamic transIn, hx::Dynamic transOut) : argumentsNull(transIn.isNull() && transOut.isNull()) {}
    void create() override { events().push_back("splash.create"); }
    // Bound as a static variable below, which lets the engine fill it in by name before the splash
    // runs.
    static inline hx::Dynamic nextState;
    bool argumentsNull;
};

// Makes both classes constructible by the engine at run time. The splash has to carry exactly this
// name to be found.
HX_REGISTER {
    hx::bind<FreshState>("core_tests.FreshState").extends<FlxState>().constructor<>();
    hx::bind<Splash>("flixel.system.FlxSplash")
        .extends<FlxState>()
        .staticVar("nextState", &Splash::nextState)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr);
}

class StateScene : public ::testing::Test {
protected:
    void SetUp() override { events().clear(); }
    // A scene local to a test body is gone before this runs, so whatever its end logged is dropped
    // here too.
    void TearDown() override { events().clear(); }
};

// A plugin in the engine's per-frame list that logs its update and its clear on a switch.
struct LoggedPlugin : FlxBasic, PluginFrontEnd::Clearable {
    void update(double) override { events().push_back("plugin.update"); }
    void clear() override { events().push_back("plugin.clear"); }
};

TEST_F(StateScene, SwitchStateWaitsForTheFrameBoundaryThenDestroysBeforeCreating) {
    auto a = hx::make<LoggedState>("a");
    auto b = hx::make<LoggedState>("b");
    // The count is that of state a: its first frame runs before the log is cleared, and the second
    // one asks for the switch.
    a->onUpdate = [&](int frame) {
        if (frame == 2) FlxG::switchState(b);
    };
    SceneHarness scene(a);
    auto plugin = hx::make<LoggedPlugin>();
    FlxG::plugins->addPlugin(plugin);
    scene.run(1);
    events().clear();

    scene.run(2);
    FlxG::plugins->removePlugin(plugin);
    // The frame that asks for the switch finishes with a, drawing included. The next frame starts
    // by destroying a and clearing the plugin, then creates b and runs it as usual. The plugin
    // itself outlives the switch and updates ahead of either state.
    EXPECT_EQ(events(), (Log{"plugin.update", "a.update", "a.draw", // the rest of the frame still runs
                             "a.destroy", "plugin.clear", "b.create", "plugin.update", "b.update", "b.draw"}));
    EXPECT_EQ(FlxG::get_state(), b.get());
}

TEST_F(StateScene, ResetStateBuildsAFreshInstanceOfTheCurrentClass) {
    SceneHarness scene(hx::classOf<FreshState>());
    FlxState* first = scene.state();
    ASSERT_NE(dynamic_cast<FreshState*>(first), nullptr);
    EXPECT_EQ(static_cast<FreshState*>(first)->created, 1); // before addChild returned
    // Saved after the first instance was built, so the reset must raise the count by exactly one.
    const int built = FreshState::built;

    FlxG::resetState();
    scene.run(1);
    auto* second = dynamic_cast<FreshState*>(scene.state());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(FreshState::built, built + 1);
    EXPECT_EQ(second->created, 1);
}

TEST_F(StateScene, SplashOpensFirstWithNextStateSetAndAResetSkipsIt) {
    // The variable is static, so it is emptied first; otherwise a value from an earlier scene
    // could satisfy the check below.
    Splash::nextState = hx::Dynamic();
    // With false the splash opens first. Scenes that leave the argument out start directly in
    // their own state.
    SceneHarness scene(hx::classOf<FreshState>(), false);
    auto* splash = dynamic_cast<Splash*>(scene.state());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->argumentsNull);
    // No frame has run yet, so create was called while the scene was being set up.
    EXPECT_EQ(events(), (Log{"splash.create"}));
    EXPECT_EQ(Splash::nextState.asObject(), hx::classOf<FreshState>());

    FlxG::resetGame();
    scene.run(1);
    EXPECT_NE(dynamic_cast<FreshState*>(scene.state()), nullptr);
    // The log still holds a single entry, so the reset built no second splash.
    EXPECT_EQ(events(), (Log{"splash.create"}));
}

TEST_F(StateScene, SubStateOpensRightAfterTheParentUpdateAndHoldsItByTheFlags) {
    struct Case {
        bool persistentUpdate, persistentDraw;
        Log secondFrame;
    };
    // The flags act independently: persistentUpdate alone decides whether the parent updates under
    // the sub-state, and persistentDraw alone whether it draws.
    const Case cases[] = {
        {false, true, {"sub.update", "parent.draw", "sub.draw"}},
        {false, false, {"sub.update", "sub.draw"}},
        {true, true, {"parent.update", "sub.update", "parent.draw", "sub.draw"}},
        {true, false, {"parent.update", "sub.update", "sub.draw"}},
    };
    for (const Case& c : cases) {
        events().clear();
        auto parent = hx::make<LoggedState>("parent");
        auto sub = hx::make<LoggedState>("sub");
        parent->persistentUpdate = c.persistentUpdate;
        parent->persistentDraw = c.persistentDraw;
        // The sub-state is requested during the parent's first update. That update has therefore
        // happened whatever persistentUpdate says, and the flag shows only from the second frame
        // on.
        parent->onUpdate = [&](int frame) {
            if (frame == 1) parent->openSubState(sub);
        };
        SceneHarness scene(parent);
        scene.run(1);
        // Opened right after the parent's update, so the sub-state already runs this frame.
        Log first{"parent.create", "parent.update", "sub.create", "sub.update", "parent.draw", "sub.draw"};
        // Drawing comes after the opening, so persistentDraw already counts in the first frame.
        if (!c.persistentDraw) std::erase(first, "parent.draw");
        EXPECT_EQ(events(), first);
        events().clear();
        scene.run(1);
        EXPECT_EQ(events(), c.secondFrame) << c.persistentUpdate << c.persistentDraw;
    }
}

TEST_F(StateScene, CloseRunsTheParentsCloseSubStateAndAReplacementDoesNot) {
    auto parent = hx::make<LoggedState>("parent");
    auto first = hx::make<LoggedState>("first");
    auto second = hx::make<LoggedState>("second");
    SceneHarness scene(parent);
    scene.run(1);
    parent->openSubState(first);
    scene.run(1);
    events().clear();

    parent->openSubState(second); // replaces: first goes without the parent's closeSubState
    scene.run(1);
    // With its flags left at their defaults, the parent draws under the sub-state but does not
    // update.
    EXPECT_EQ(events(), (Log{"first.destroy", "second.create", "second.update", "parent.draw", "second.draw"}));
    EXPECT_EQ(parent->get_subState().get(), second.get());
    events().clear();

    // The state stores this function itself; capturing by reference keeps it from holding a handle
    // to itself.
    second->onUpdate = [&](int) { second->close(); };
    scene.run(1); // the request comes from the sub-state's update: carried out next frame
    // The parent's closeSubState runs at once, yet second is still drawn in this frame and is
    // destroyed only in the next.
    EXPECT_EQ(events(), (Log{"second.update", "parent.closeSubState", "parent.draw", "second.draw"}));
    events().clear();
    second->onUpdate = nullptr;
    scene.run(1);
    // The parent's update resumes the frame after.
    EXPECT_EQ(events(), (Log{"second.destroy", "parent.draw"}));
    EXPECT_EQ(parent->get_subState().get(), nullptr);
}

TEST_F(StateScene, FocusLossPausesTheGameOnlyWithAutoPause) {
    auto state = hx::make<LoggedState>("s");
    SceneHarness scene(state);
    int lost = 0;
    auto onLost = hx::function([&](hx::Args) {
        ++lost;
        return hx::Dynamic();
    });
    // The signal belongs to the engine, while the listener refers to a local counter, so it must
    // be removed before the test ends.
    FlxG::signals->focusLost->add(onLost);
    scene.run(1);

    scene.inject(lime::EventType::FocusLost);
    scene.run(3);
    // Only the frame before the loss counted; the three after it were paused. The signal still
    // fired just once.
    EXPECT_EQ(state->frames, 1);
    EXPECT_EQ(lost, 1);
    scene.inject(lime::EventType::FocusGained);
    scene.run(1);
    // Updating resumes with one step for the one frame, and the paused frames are not made up.
    EXPECT_EQ(state->frames, 2);

    FlxG::autoPause = false;
    scene.inject(lime::EventType::FocusLost);
    scene.run(2);
    // Without auto-pause both frames run, 2 + 2 = 4, while the signal and the state's own hook are
    // still called.
    EXPECT_EQ(state->frames, 4);
    EXPECT_EQ(lost, 2);
    FlxG::signals->focusLost->remove(onLost);
    EXPECT_EQ(std::count(events().begin(), events().end(), "s.onFocusLost"), 2);
}

TEST_F(StateScene, ResizeReachesTheStatesAndTheSignal) {
    auto state = hx::make<LoggedState>("s");
    SceneHarness scene(state);
    scene.run(1);
    // Starts as 0 by 0, so a signal that never fired fails the comparison.
    std::pair<int, int> size;
    auto onResized = hx::function([&](hx::Args args) {
        size = {args[0].asInt(), args[1].asInt()};
        return hx::Dynamic();
    });
    FlxG::signals->gameResized->add(onResized);
    lime::Event resize;
    resize.type = lime::EventType::WindowResize;
    resize.x = 640;
    resize.y = 360;
    scene.inject(resize);
    scene.run(1);
    FlxG::signals->gameResized->remove(onResized);
    EXPECT_EQ(size, std::make_pair(640, 360));
    // The game keeps its size and is scaled into the new stage, centred.
    const openfl::Viewport fit = openfl::Viewport::fit(640, 360, FlxG::width, FlxG::height);
    // The expected scale and position are computed from the game's size, so the test does not
    // depend on a particular one.
    EXPECT_EQ(scene.game().scaleX, fit.scale);
    EXPECT_EQ(scene.game().x, fit.x);
    EXPECT_EQ(scene.game().y, fit.y);
    // The frame's update and draw are logged after the resize, which puts it third from the end.
    EXPECT_EQ(events()[events().size() - 3], "s.onResize 640x360");
}

// An input manager that logs what the engine hands it.
struct LoggedInput : IFlxInputManager {
    void handleEvent(const lime::Event& event) override {
        events().push_back("input.event " + std::to_string(static_cast<int>(event.type)));
    }
    void update() override { events().push_back("input.update"); }
    void reset() override { events().push_back("input.reset"); }
    void onFocus() override { events().push_back("input.onFocus"); }
    void onFocusLost() override { events().push_back("input.onFocusLost"); }
};

TEST_F(StateScene, InputManagersSeeEventsFirstAndUpdateBeforeTheState) {
    auto state = hx::make<LoggedState>("s");
    SceneHarness scene(state);
    scene.run(1);
    // Registered by address, so it has to be taken out of the list before it goes out of scope.
    LoggedInput input;
    FlxG::inputs->add(&input);
    events().clear();
    scene.inject(lime::EventType::FocusLost);
    // With auto-pause off, the updates still follow the focus loss, and a single frame shows the
    // whole order.
    FlxG::autoPause = false;
    scene.run(1);
    FlxG::inputs->remove(&input);
    const std::string lost = "input.event " + std::to_string(static_cast<int>(lime::EventType::FocusLost));
    EXPECT_EQ(events(), (Log{lost, "input.onFocusLost", "s.onFocusLost", "input.update", "s.update", "s.draw"}));
}

TEST_F(StateScene, RunEndsWhenTheWindowCloses) {
    auto state = hx::make<LoggedState>("s");
    SceneHarness scene(state);
    // The real pump runs here, and other test windows on the same display may take the focus.
    FlxG::autoPause = false;
    // Queued before the loop starts: the frame that meets the close still updates the state once,
    // and then run returns.
    scene.inject(lime::EventType::WindowClose);
    scene.game().run();
    EXPECT_EQ(state->frames, 1);
}

TEST_F(StateScene, ElapsedIsTheFrameTimeClampedByMaxElapsed) {
    auto state = hx::make<LoggedState>("s");
    SceneHarness scene(state);
    scene.run(1, 0.025);
    EXPECT_DOUBLE_EQ(state->lastElapsed, 0.025);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.025);
    // A two-second frame is cut to the maximum, while the 0.025 s above passes through unchanged.
    scene.run(1, 2.0);
    EXPECT_DOUBLE_EQ(state->lastElapsed, FlxG::maxElapsed);
}

TEST_F(StateScene, ScreenPositionsFollowTheDefaultCameraByScrollFactor) {
    SceneHarness scene(hx::make<LoggedState>("s"));
    scene.run(1);
    ASSERT_TRUE(FlxG::camera);
    // Screen position is world position minus scroll times scroll factor: (150, 80) becomes (50,
    // 30) at factor 1 and stays (150, 80) at factor 0.
    FlxG::camera->scroll->set(100, 50);
    auto world = hx::make<FlxObject>(150, 80, 10, 10);
    auto fixed = hx::make<FlxObject>(150, 80, 10, 10);
    fixed->scrollFactor->set(0, 0);

    hx::Ref<FlxPoint> p = world->getScreenPosition();
    EXPECT_EQ(std::make_pair(p->x, p->y), std::make_pair(50.0, 30.0));
    p = fixed->getScreenPosition();
    EXPECT_EQ(std::make_pair(p->x, p->y), std::make_pair(150.0, 80.0));

    auto point = hx::make<FlxPoint>(155, 85);
    // On screen the point lies at (55, 35), inside the box of world, which starts at (50, 30), and
    // far from that of fixed at (150, 80).
    EXPECT_TRUE(world->overlapsPoint(point, true));
    EXPECT_FALSE(fixed->overlapsPoint(point, true));
    EXPECT_TRUE(fixed->overlapsPoint(point)); // world space ignores the camera
    // The two boxes coincide in world space but are drawn 100 and 50 pixels apart.
    EXPECT_FALSE(world->overlaps(fixed, true));
    EXPECT_TRUE(world->overlaps(fixed));
}

TEST_F(StateScene, AFixedTimestepRunsWholeUpdateStepsPerFrame) {
    auto state = hx::make<LoggedState>("s");
    SceneHarness scene(state);
    FlxG::fixedTimestep = true;
    FlxG::set_updateFramerate(120);
    scene.run(1, 0.020); // two steps of 1/120 s, a third of one left over
    EXPECT_EQ(state->frames, 2);
    EXPECT_DOUBLE_EQ(state->lastElapsed, 1.0 / 120);
    // A step takes about 0.00833 s and 0.00333 s were left over. Adding 0.004 gives 0.00733, too
    // little for a step; the next 0.004 makes 0.01133, enough for one.
    scene.run(1, 0.004);
    EXPECT_EQ(state->frames, 2);
    scene.run(1, 0.004);
    EXPECT_EQ(state->frames, 3);
}

TEST_F(StateScene, AnOpaqueSubStateBackgroundCoversTheScreen) {
    auto parent = hx::make<LoggedState>("parent");
    SceneHarness scene(parent);
    scene.run(1);
    parent->openSubState(hx::make<FlxSubState>(FlxColor(0xFFFF0000)));
    scene.run(1);
    EXPECT_EQ(scene.pixel(5, 5), 0xFFFF0000u);
    // Looking near two opposite corners catches a background that covers only part of the screen.
    EXPECT_EQ(scene.pixel(scene.width() - 5, scene.height() - 5), 0xFFFF0000u);
}

} // namespace
