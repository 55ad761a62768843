// FlxTween on the global manager: values at given times, setters, types, delays, chaining and
// cancelling, and refusals at creation.
#include "flixel/math/FlxPoint.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using namespace flixel;

namespace {

// A tween target with a plain field, a setter-backed one and a nested point.
class Target : public hx::Object {
    // Ties the class to the reflection system; the fields a tween may reach by name are bound
    // separately below.
    HX_CLASS(Target, hx::Object)
    double x = 0;
    double speed = 1;
    int setterCalls = 0;
    hx::Ref<FlxPoint> scale = FlxPoint::get(1, 1);
    // Counts its calls and stores twice the value, so a write that goes around the setter shows
    // both in the counter and in speed.
    double set_speed(double v) {
        ++setterCalls;
        return speed = v * 2; // the setter's own rule must show in the result
    }
};

// Tweens look fields up by these names. Writing speed by name runs set_speed, whereas x and scale
// are bound as plain variables.
HX_REGISTER {
    hx::bind<Target>("test.TweenTarget")
        .var("x", &Target::x)
        .prop("speed", &Target::speed, nullptr, &Target::set_speed)
        .var("scale", &Target::scale);
}

// Builds an anonymous object such as { x: 100 }, the form in which scripts give target values and
// options.
hx::Dynamic record(std::initializer_list<std::pair<std::string, hx::Dynamic>> fields) {
    return hx::Dynamic(hx::make<hx::Anon>(fields));
}

class FlxTweenTest : public ::testing::Test {
protected:
    // The manager is global, so a tween left behind would be stepped by the next test and might
    // call back into local variables that are gone.
    void SetUp() override { FlxTween::globalManager->clear(); }
    void TearDown() override { FlxTween::globalManager->clear(); }
    // Advances the tweens by hand, frame by frame, so that results depend on the given seconds
    // alone.
    static void step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) FlxTween::globalManager->update(seconds);
    }
    hx::Ref<Target> target = hx::make<Target>();
};

} // namespace

TEST_F(FlxTweenTest, LinearAndEasedValuesAtHalfTime) {
    FlxTween::tween(hx::Dynamic(target), record({{"x", 100}}), 2);
    TweenOptions eased;
    eased.ease = FlxEase::quadIn;
    FlxTween::tween(hx::Dynamic(target->scale), record({{"x", 3}}), 2, eased);
    // Halfway through, the linear tween stands at 50. The eased one has covered 0.5² = 0.25 of its
    // way from 1 to 3, which is 1.5.
    step(1);
    EXPECT_DOUBLE_EQ(target->x, 50);
    EXPECT_DOUBLE_EQ(target->scale->x, 1 + 2 * 0.25);
    // The total of 2.5 seconds is past the end at 2. The values must stop exactly on their targets
    // and not run beyond them.
    step(1.5);
    EXPECT_DOUBLE_EQ(target->x, 100);
    EXPECT_DOUBLE_EQ(target->scale->x, 3);
    EXPECT_EQ(FlxTween::globalManager->get_length(), 0u); // one-shots are dropped
}

TEST_F(FlxTweenTest, SetterAndNestedPathsByName) {
    // Assigned directly, so the setter is not run and its counter is still 0.
    target->speed = 1;
    FlxTween::tween(hx::Dynamic(target), record({{"speed", 3}, {"scale.y", 5}}), 1);
    step(0.5);
    // One frame makes one call, so reading the start value does not run the setter. Halfway from 1
    // to 3 is 2, which the setter stores as 4.
    EXPECT_EQ(target->setterCalls, 1);
    EXPECT_DOUBLE_EQ(target->speed, 4); // set_speed(2) doubles
    EXPECT_DOUBLE_EQ(target->scale->y, 3);
}

TEST_F(FlxTweenTest, ScriptOptionsAndCallbackOrder) {
    std::vector<std::string> log;
    // Makes a script function that adds its own label to the log, so that the order of the
    // callbacks can be compared as a whole.
    auto note = [&log](const char* what) {
        return hx::Dynamic(hx::function([&log, what](hx::Args) {
            log.push_back(what);
            return hx::Dynamic();
        }));
    };
    hx::Dynamic quadOut = hx::Reflect::field(hx::Dynamic(hx::Type::resolveClass("flixel.tweens.FlxEase")), "quadOut");
    auto t = FlxTween::tween(hx::Dynamic(target), record({{"x", 10}}), 1,
                             record({{"ease", quadOut},
                                     {"startDelay", 0.5},
                                     {"onStart", note("start")},
                                     {"onUpdate", note("update")},
                                     {"onComplete", note("complete")}}));
    EXPECT_EQ(t->easeFunction(), &FlxEase::quadOut);
    step(0.25);
    EXPECT_TRUE(log.empty());
    target->x = 4; // start values are read when the delay ends
    // Now 0.75 seconds have passed, 0.5 of them delay, so the tween is a quarter of the way from 4
    // to 10.
    step(0.5);
    EXPECT_DOUBLE_EQ(target->x, 4 + 6 * FlxEase::quadOut(0.25));
    step(1);
    EXPECT_DOUBLE_EQ(target->x, 10);
    // Two frames move the tween but only one update is logged: the frame that ends it reports its
    // completion without an update of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "complete"}));
    EXPECT_TRUE(t->get_finished());
}

TEST_F(FlxTweenTest, RepeatingAndBackwardTypes) {
    // Runs one tween type from 0 to 10 in half-second frames and compares the value after each.
    // The target is put back to 0 first because a tween starts from the current value, and the
    // tween is cancelled at the end, as the repeating types would go on and disturb the next run.
    auto at = [&](int type, std::initializer_list<double> expected) {
        target->x = 0;
        TweenOptions o;
        o.type = type;
        auto t = FlxTween::tween(hx::Dynamic(target), record({{"x", 10}}), 1, o);
        std::vector<double> seen;
        for (size_t i = 0; i < expected.size(); ++i) {
            step(0.5);
            seen.push_back(target->x);
        }
        EXPECT_EQ(seen, std::vector<double>(expected)) << "type " << type;
        t->cancel();
    };
    // Looping jumps back to the start for the next pass, while ping-pong turns round and passes 0
    // before going up again. Backward runs from 10 down to 0 and rests there; persist rests at 10.
    at(FlxTweenType::LOOPING, {5, 10, 5, 10});
    at(FlxTweenType::PINGPONG, {5, 10, 5, 0, 5});
    at(FlxTweenType::BACKWARD, {5, 0, 0});
    at(FlxTweenType::PERSIST, {5, 10, 10});

    TweenOptions persist;
    persist.type = FlxTweenType::PERSIST;
    auto kept = FlxTween::tween(hx::Dynamic(target), record({{"x", 20}}), 1, persist);
    step(2);
    EXPECT_TRUE(kept->get_finished());
    // Unlike a one-shot, a finished persistent tween stays in the manager. The tweens from the
    // runs above were cancelled, so this is the only one.
    EXPECT_EQ(FlxTween::globalManager->get_length(), 1u);
}

TEST_F(FlxTweenTest, LoopDelayWaitsBetweenPasses) {
    TweenOptions o;
    o.type = FlxTweenType::LOOPING;
    o.loopDelay = 1;
    int starts = 0;
    o.onStart = [&starts](FlxTween*) { ++starts; };
    FlxTween::tween(hx::Dynamic(target), record({{"x", 10}}), 1, o);
    step(1); // first pass ends
    step(0.5);
    EXPECT_DOUBLE_EQ(target->x, 10); // waiting out the loop delay
    // 1.5 seconds after the first pass ended: one second of loop delay and half of the second
    // pass. The start callback has then run once per pass.
    step(1);
    EXPECT_DOUBLE_EQ(target->x, 5);
    EXPECT_EQ(starts, 2);
}

TEST_F(FlxTweenTest, ThenStartsTheNextWithItsOwnDelay) {
    auto first = FlxTween::tween(hx::Dynamic(target), record({{"x", 10}}), 1);
    TweenOptions delayed;
    delayed.startDelay = 1;
    auto second = FlxTween::tween(hx::Dynamic(target->scale), record({{"x", 3}}), 1, delayed);
    // Holds the second tween back, although creating it has already put it with the manager;
    // without this its delay would run alongside the first tween.
    first->then(second);
    step(0.5);
    step(0.5); // the first ends: the second's delay starts counting now
    EXPECT_DOUBLE_EQ(target->scale->x, 1);
    // One second of this goes into the delay and half a second into the tween, which takes the
    // scale halfway from 1 to 3.
    step(1.5);
    EXPECT_DOUBLE_EQ(target->scale->x, 2);
}

TEST_F(FlxTweenTest, CancelStopsEverything) {
    int calls = 0;
    TweenOptions o;
    // Both callbacks feed one counter, so any sign of life after the cancel shows up in it.
    o.onUpdate = o.onComplete = [&calls](FlxTween*) { ++calls; };
    auto a = FlxTween::tween(hx::Dynamic(target), record({{"x", 10}}), 1, o);
    auto b = FlxTween::tween(hx::Dynamic(target->scale), record({{"x", 3}, {"y", 3}}), 1, o);
    step(0.5);
    // The step before has already run the update callbacks; only calls after the cancel are to
    // count.
    calls = 0;
    a->cancel();
    // The tween drives both x and y. Naming just one of them cancels the whole tween, as the empty
    // manager shows below.
    FlxTween::cancelTweensOf(hx::Dynamic(target->scale), {"y"});
    step(1);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(target->x, 5);
    EXPECT_EQ(FlxTween::globalManager->get_length(), 0u);

    auto c = FlxTween::tween(hx::Dynamic(target), record({{"scale.x", 0}}), 1);
    // The path given does not match the tweened scale.x, so the tween stays. Without any field
    // names, the next call cancels whatever runs on the target, nested paths included.
    FlxTween::cancelTweensOf(hx::Dynamic(target), {"scale.y"});
    EXPECT_EQ(FlxTween::globalManager->get_length(), 1u);
    FlxTween::cancelTweensOf(hx::Dynamic(target));
    EXPECT_EQ(FlxTween::globalManager->get_length(), 0u);
}

TEST_F(FlxTweenTest, CallbacksMayCancelAndStartTweens) {
    hx::Ref<FlxTween> other = FlxTween::tween(hx::Dynamic(target->scale), record({{"x", 5}}), 1);
    TweenOptions o;
    // Runs while the manager is in the middle of its update, and both removes a tween from it and
    // adds one.
    o.onComplete = [&](FlxTween*) {
        other->cancel();
        FlxTween::tween(hx::Dynamic(target), record({{"x", 0}}), 1);
    };
    FlxTween::tween(hx::Dynamic(target), record({{"x", 10}}), 0.5, o);
    step(0.5);
    // The finished tween and the cancelled one are gone, which leaves the one started in the
    // callback.
    EXPECT_EQ(FlxTween::globalManager->get_length(), 1u);
    step(0.5);
    // The new tween runs from 10 to 0 in one second and has covered half. It did not advance in
    // the frame in which it was created, or the value would be lower.
    EXPECT_DOUBLE_EQ(target->x, 5);
}

TEST_F(FlxTweenTest, ZeroDurationWaitsForReactivation) {
    int completes = 0;
    TweenOptions o;
    o.onComplete = [&completes](FlxTween*) { ++completes; };
    auto t = FlxTween::tween(hx::Dynamic(target), record({{"x", 7}}), 0, o);
    // A tween of duration 0 is not run on its own: three frames neither change the value nor
    // complete it. Once it is made active, the next frame takes it straight to the end, however
    // short that frame is.
    step(1, 3);
    EXPECT_DOUBLE_EQ(target->x, 0);
    EXPECT_EQ(completes, 0);
    t->set_active(true);
    step(0.016);
    EXPECT_DOUBLE_EQ(target->x, 7);
    EXPECT_EQ(completes, 1);
}

TEST_F(FlxTweenTest, InactiveManagerFreezesItsTweens) {
    FlxTween::tween(hx::Dynamic(target), record({{"x", 10}}), 1);
    // Each tween is paused by itself, while the manager goes on being updated.
    FlxTween::globalManager->forEach([](FlxTween* t) { t->set_active(false); });
    step(0.5);
    EXPECT_DOUBLE_EQ(target->x, 0);
    FlxTween::globalManager->forEach([](FlxTween* t) { t->set_active(true); });
    step(0.5);
    // The half second spent paused is not made up for: only the step after reactivation counts,
    // giving 5 and not 10.
    EXPECT_DOUBLE_EQ(target->x, 5);
}

TEST_F(FlxTweenTest, NumColorAndAngle) {
    std::vector<double> values;
    // Has no target object; the callback gets the number itself, 15 halfway and the exact end
    // value of 20.
    FlxTween::num(10, 20, 1, {}, [&values](double v) { values.push_back(v); });
    // Given a null value instead of a sprite, the colour and angle tweens still run their time and
    // finish.
    auto colour = FlxTween::color(hx::Dynamic(), 1, FlxColor(0x00000000u), FlxColor(0xFFFFFFFFu));
    auto spin = FlxTween::angle(hx::Dynamic(), 0, 90, 1);
    step(0.5, 2);
    EXPECT_EQ(values, (std::vector<double>{15, 20}));
    EXPECT_TRUE(colour->get_finished()); // no sprite, still completes
    EXPECT_TRUE(spin->get_finished());
}

TEST_F(FlxTweenTest, RefusalsAtCreation) {
    // Turns the outcome into text: the exception's message if the creation was refused, and "no
    // error" if it went through.
    auto message = [&](const hx::Dynamic& object, const hx::Dynamic& values) -> std::string {
        try {
            FlxTween::tween(object, values, 1);
        } catch (const hx::Exception& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message(hx::Dynamic(target), record({{"nope", 1}})), "Invalid field:nope");
    // The number x has no field y. Here and below only the start of the message is compared: rfind
    // with position 0 can match nowhere else.
    EXPECT_EQ(message(hx::Dynamic(target), record({{"x.y", 1}})).rfind("FlxTween: ", 0), 0u);
    EXPECT_EQ(message(hx::Dynamic(target), hx::Dynamic(5)).rfind("FlxTween: ", 0), 0u);
    EXPECT_EQ(message(hx::Dynamic(), record({{"x", 1}})), "Null Object Reference");
    // A refused tween must leave nothing behind in the manager, where it would be stepped with a
    // target it cannot write to.
    EXPECT_EQ(FlxTween::globalManager->get_length(), 0u);
}

TEST_F(FlxTweenTest, ReachableByName) {
    hx::Dynamic cls(hx::Type::resolveClass("flixel.tweens.FlxTween"));
    ASSERT_FALSE(cls.isNull());
    // The arguments as a script passes them: object, target values, duration, and the options as
    // an anonymous object.
    auto args = hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(target), record({{"x", 8}}), 1.0,
                                                             record({{"type", FlxTweenType::PERSIST}})});
    hx::Dynamic t = hx::Reflect::callMethod(cls, hx::Reflect::field(cls, "tween"), hx::Dynamic(args));
    ASSERT_TRUE(t.is<FlxTween>());
    step(0.25);
    // A quarter of the way from 0 to 8, and percent gives the same quarter as 0.25.
    EXPECT_DOUBLE_EQ(target->x, 2);
    EXPECT_EQ(hx::Reflect::getProperty(t, "percent"), hx::Dynamic(0.25));
    EXPECT_EQ(hx::Reflect::getProperty(t, "type"), hx::Dynamic(FlxTweenType::PERSIST));
    EXPECT_EQ(hx::Reflect::getProperty(t, "finished"), hx::Dynamic(false));
    EXPECT_FALSE(hx::Reflect::field(cls, "globalManager").isNull());
    // The tween types are plain numbers to a script, so this value has to stay the same for
    // scripts that pass the number itself.
    EXPECT_EQ(hx::Reflect::field(hx::Dynamic(hx::Type::resolveClass("flixel.tweens.FlxTweenType")), "PINGPONG"),
              hx::Dynamic(4));
}
