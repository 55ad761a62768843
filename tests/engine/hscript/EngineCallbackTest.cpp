// A script function that fails while the engine, not a script, calls it (a timer, a tween, a
// signal) is reported with its file and line and the game goes on; script code that calls it,
// even through the engine, still sees the error.
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "flixel/util/FlxSignal.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "flixel/util/FlxTimerManager.hpp"
#include "hscript/Error.hpp"
#include "hscript/Script.hpp"

#include <gtest/gtest.h>

namespace {

// Keeps what reaches the closures' error handler during one test.
class EngineCallback : public testing::Test {
protected:
    void SetUp() override {
        saved_ = hscript::Closure::errorHandler();
        hscript::Closure::errorHandler() = [this](const hscript::Closure&, const hscript::Error& e) {
            reports.push_back(e.message.str());
        };
    }
    void TearDown() override { hscript::Closure::errorHandler() = saved_; }

    std::vector<std::string> reports;

private:
    hscript::Closure::ErrorHandler saved_;
};

struct Failing {
    const char* name;
    const char* script; // imports on line 1; line 3 fails when the engine runs what line 2 set up
    const char* text;
    std::function<void(hscript::Script&)> engine;
};

void PrintTo(const Failing& f, std::ostream* os) { *os << f.name; }

class EngineCallbackFails : public EngineCallback, public testing::WithParamInterface<Failing> {};

TEST_P(EngineCallbackFails, IsReportedAndTheEngineGoesOn) {
    const Failing& c = GetParam();
    hscript::Script s{hx::String(std::string(c.script) + "\nvar done = 0;")};
    ASSERT_TRUE(s.parsingException.isNull()) << s.parsingException.toString().str();
    c.engine(s);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::string("hscript:3: ") + c.text);
    // The script still runs and the engine's next callbacks still come.
    s.doString("new FlxTimer().start(0.05, function(t) done++);");
    flixel::FlxTimer::globalManager->update(0.1);
    EXPECT_EQ(s.get("done").asInt(), 1);
    EXPECT_EQ(reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, EngineCallbackFails,
    testing::Values(
        Failing{"timer",
                "import flixel.util.FlxTimer;\nnew FlxTimer().start(0.1, function(t) {\n throw 'boom'; });",
                "boom", [](hscript::Script&) { flixel::FlxTimer::globalManager->update(0.2); }},
        Failing{"tween_on_complete",
                "import flixel.util.FlxTimer; import flixel.tweens.FlxTween;\n"
                "FlxTween.num(0, 1, 0.1, {onComplete: function(t) { var o = null;\n return o.x; }});",
                "Null Object Reference", [](hscript::Script&) { flixel::FlxTween::globalManager->update(0.2); }},
        Failing{"signal",
                "import flixel.util.FlxTimer; import flixel.util.FlxSignal;\n"
                "var signal = new FlxSignal(); signal.add(function() {\nthrow 'no'; });",
                "no", [](hscript::Script& s) { s.get("signal").as<flixel::FlxSignal>()->dispatch(); }}),
    [](const testing::TestParamInfo<Failing>& info) { return info.param.name; });

TEST_F(EngineCallback, ScriptCodeCallingThroughTheEngineCatchesTheError) {
    hscript::Script s{hx::String(
        "import flixel.util.FlxSignal;\n"
        "var signal = new FlxSignal(); signal.add(function() throw 'no');\n"
        "function fire() { try { signal.dispatch(); } catch (e) { return 'caught ' + e; } return 'missed'; }\n"
        "function sorted() {\n"
        "  try { [2, 1].sort(function(a, b) throw 'bad order'); } catch (e) { return e; } return 'missed'; }\n"
        "function fail() signal.dispatch();")};
    EXPECT_EQ(s.call("fire")->returnValue.toString().str(), "caught no");
    EXPECT_EQ(s.call("sorted")->returnValue.toString().str(), "bad order");
    // Uncaught, it is the failure of the function the host called.
    auto r = s.call("fail");
    EXPECT_FALSE(r->succeeded);
    ASSERT_FALSE(r->exceptions.empty());
    EXPECT_EQ(std::string(r->exceptions[0].what()), "hscript:2: no");
    EXPECT_TRUE(reports.empty());
}

} // namespace
