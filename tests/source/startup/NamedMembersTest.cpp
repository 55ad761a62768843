// Members scripts reach by name: every name of a table resolves, and on the start-up and loading
// classes they are read and written the way the script hosts do it.
#include "debug/FPSCounter.hpp"
#include "hx/Exception.hpp"
#include "hx/Function.hpp"
#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "states/MultiCallback.hpp"

#include <gtest/gtest.h>

namespace {

// Runs f and hands back the message of the hx::Exception it throws, so that a refused script
// access can be compared as text. Other exception types are not caught here and reach the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const hx::Exception& e) {
        return e.what();
    }
    return "";
}

TEST(NamedMembers, EveryListedNameResolves) {
    struct Case {
        const char* cls;
        const char* member;
        bool isStatic;
    } cases[] = {
        {"debug.FPSCounter", "times", false},      {"states.MultiCallback", "callback", false},
        {"states.MultiCallback", "unfired", false}, {"states.MultiCallback", "fired", false},
        {"backend.Paths", "SOUND_EXT", true},      {"backend.Paths", "VIDEO_EXT", true},
        {"backend.DiscordClient", "presence", true},
        {"kavrolua.LuaUtils", "blendModeFromString", true},
        {"kavrolua.LuaUtils", "getTweenEaseByString", true},
        {"states.StoryMenuState", "loadedWeeks", false},
        {"options.ControlsSubState", "options", false},
        {"options.ControlsSubState", "addCenteredText", false},
        {"options.ControlsSubState", "addKeyText", false},
        {"options.ControlsSubState", "playstationCheck", false},
        {"objects.AlphaCharacter", "set_image", false},
        {"kavrolua.ExtraFunctions", "implement", true},
        {"kavrolua.FlxAnimateFunctions", "implement", true},
        {"kavrolua.DeprecatedFunctions", "implement", true},
        {"kavrolua.ShaderFunctions", "implement", true},
        {"kavrolua.ShaderFunctions", "getShader", true},
        {"kavrolua.TextFunctions", "implement", true},
        {"kavrolua.ReflectionFunctions", "implement", true},
    };
    for (const Case& c : cases) {
        // A class name that does not resolve ends the test here, before the lookups below go
        // through the pointer.
        const hx::Class* cls = hx::Type::resolveClass(c.cls);
        ASSERT_TRUE(cls) << c.cls;
        // Static and instance members are looked up separately, so the flag has to match the way a
        // member is declared.
        EXPECT_TRUE(c.isStatic ? cls->findStatic(c.member) : cls->findMember(c.member)) << c.cls << "." << c.member;
    }
    // Wrapping the class itself in a Dynamic makes its statics reachable by name, the way an
    // object's fields are.
    hx::Dynamic paths(hx::Type::resolveClass("backend.Paths"));
    EXPECT_EQ(hx::Reflect::getProperty(paths, "SOUND_EXT").toString().str(), "ogg");
    EXPECT_EQ(errorOf([&] { hx::Reflect::setProperty(paths, "VIDEO_EXT", hx::Dynamic("avi")); }),
              "Read-only field:VIDEO_EXT");
    hx::Dynamic presence = hx::Reflect::getProperty(hx::Dynamic(hx::Type::resolveClass("backend.DiscordClient")),
                                                    "presence");
    EXPECT_TRUE(hx::Reflect::hasField(presence, "details"));
}

TEST(NamedMembers, FrameTimesAreTheCountersOwnList) {
    auto counter = hx::make<debug::FPSCounter>();
    hx::Dynamic self(counter);
    counter->enterFrame(1);
    // This points at the counter's own array, so what is pushed or unshifted here is what the next
    // enterFrame works on.
    auto* times = hx::Reflect::getProperty(self, "times").as<hx::Array>();
    ASSERT_TRUE(times);
    ASSERT_EQ(times->get_length(), 1);
    // The list keeps to numbers even when it is changed by name: the string is refused and the one
    // stamp stays alone.
    EXPECT_EQ(errorOf([&] { times->push(hx::Dynamic("late")); }), "Invalid Cast");

    times->unshift(hx::Dynamic(-5000)); // stamps from scripts count like the counter's own
    // Going in at the front keeps the list oldest first: -9000, -5000, then the stamp of the first
    // frame. The next frame adds a fourth and drops the two negative ones, which leaves 2.
    times->unshift(hx::Dynamic(-9000));
    counter->enterFrame(1);
    EXPECT_EQ(times->get_length(), 2) << "the old stamps went, the new one came";

    // An empty Dynamic is null. The frame after it must cope with that and end up with a list
    // holding just its own stamp.
    hx::Reflect::setProperty(self, "times", hx::Dynamic());
    counter->enterFrame(1);
    EXPECT_EQ(counter->times->get_length(), 1) << "a null list counts as an empty one";
    // The first element would pass and the second does not. The assignment fails as a whole, and
    // the list of one stamp from before stays in place.
    auto mixed = hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(1.0), hx::Dynamic("x")});
    EXPECT_EQ(errorOf([&] { hx::Reflect::setProperty(self, "times", hx::Dynamic(mixed)); }), "Invalid Cast");
    EXPECT_EQ(counter->times->get_length(), 1);
}

TEST(NamedMembers, LoadCounterStateIsSharedWithScripts) {
    int completions = 0;
    auto counter = hx::make<states::MultiCallback>([&] { ++completions; });
    hx::Dynamic self(counter);
    // add returns the function that reports this load as done. The load is filed under its running
    // number and name, so the two become 0:a and 1:b.
    auto first = counter->add("a");
    counter->add("b");

    auto* unfired = hx::Reflect::getProperty(self, "unfired").as<hx::StringMap>();
    ASSERT_TRUE(unfired);
    EXPECT_EQ(unfired->keys(), (std::vector<std::string>{"0:a", "1:b"}));
    // A script may fire a pending load through the map.
    hx::call(unfired->get("1:b"), hx::Args());
    // The second load was fired first, through the map, so the fired list reads 1:b before 0:a: it
    // follows the order of firing, not of adding. The final callback runs once, when nothing is
    // pending any more.
    first();
    EXPECT_EQ(unfired->count(), 0);
    EXPECT_EQ(hx::Reflect::getProperty(self, "fired").toString().str(), "[1:b,0:a]");
    EXPECT_EQ(completions, 1);

    int scripted = 0;
    hx::Reflect::setProperty(self, "callback", hx::Dynamic(hx::function([&](hx::Args) {
                                 ++scripted;
                                 return hx::Dynamic();
                             })));
    // Adding after completion opens the counter again. Firing the only pending load completes it a
    // second time, now through the replaced callback, so completions stays at 1.
    counter->add("c")();
    EXPECT_EQ(scripted, 1) << "the final callback is the script's now";
    EXPECT_EQ(completions, 1);
}

} // namespace
