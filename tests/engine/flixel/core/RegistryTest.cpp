/*
 * Checks that engine classes can be found, built and changed by name, as scripts do it. The tests
 * get an hx::Class from resolveClass and then work through Type, Reflect or Std, comparing the
 * outcome with the C++ objects and statics behind it. Statics written on the way are set back by
 * hand because they outlive the test.
 */
#include "flixel/FlxG.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/addons/ui/FlxUIState.hpp"
#include "hx/Reflect.hpp"
#include "hx/Std.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using namespace flixel;

namespace {

TEST(CoreRegistry, ClassesResolveByNameWithTheirParents) {
    const char* chain[] = {"flixel.addons.ui.FlxUIState", "flixel.addons.transition.FlxTransitionableState",
                           "flixel.FlxState", "flixel.group.FlxTypedGroup", "flixel.FlxBasic"};
    // The names run from child to parent, so five names give four pairs; the last one serves just
    // as an expected parent, hence i + 1 in the bound.
    for (size_t i = 0; i + 1 < std::size(chain); ++i) {
        hx::Class* cls = hx::Type::resolveClass(chain[i]);
        // A fatal check, because cls is used on the next line.
        ASSERT_NE(cls, nullptr) << chain[i];
        EXPECT_EQ(hx::Type::getClassName(hx::Type::getSuperClass(cls)).str(), chain[i + 1]);
    }
    for (const char* name : {"flixel.FlxG", "flixel.FlxGame", "flixel.FlxObject", "flixel.FlxSubState",
                             "flixel.group.FlxGroup", "flixel.util.FlxSignal", "flixel.util.FlxTypedSignal",
                             "flixel.system.frontEnds.SignalFrontEnd", "flixel.system.frontEnds.LogFrontEnd"})
        EXPECT_NE(hx::Type::resolveClass(name), nullptr) << name;
}

TEST(CoreRegistry, ScriptsBuildStatesAndReachTheirMembers) {
    hx::Dynamic made = hx::Type::createInstance(hx::Type::resolveClass("flixel.addons.ui.FlxUIState"), hx::Args());
    // A plain pointer to the object that made holds, so made has to outlive its use.
    auto* state = made.as<FlxUIState>();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->transIn.isNull() && state->transOut.isNull());
    EXPECT_EQ(hx::Reflect::getProperty(made, "persistentUpdate"), hx::Dynamic(false));
    EXPECT_EQ(hx::Reflect::getProperty(made, "persistentDraw"), hx::Dynamic(true));
    hx::Reflect::setProperty(made, "persistentUpdate", hx::Dynamic(true));
    // The write by name is read back through the C++ member, which shows that both reach the same
    // value.
    EXPECT_TRUE(state->persistentUpdate);
    EXPECT_TRUE(hx::Std::isOfType(made, hx::Dynamic(hx::Type::resolveClass("flixel.group.FlxTypedGroup"))));

    hx::Dynamic transitionable(hx::Type::resolveClass("flixel.addons.transition.FlxTransitionableState"));
    hx::Reflect::setField(transitionable, "skipNextTransIn", hx::Dynamic(true));
    EXPECT_TRUE(FlxTransitionableState::skipNextTransIn);
    FlxTransitionableState::skipNextTransIn = false;

    hx::Dynamic sub = hx::Type::createInstance(hx::Type::resolveClass("flixel.FlxSubState"), hx::Args());
    EXPECT_EQ(sub.as<FlxSubState>()->get_bgColor(), FlxColor::TRANSPARENT);
}

TEST(CoreRegistry, FlxGStaticsAndFrontEndsByName) {
    hx::Dynamic g(hx::Type::resolveClass("flixel.FlxG"));
    for (const char* name : {"signals", "log", "inputs", "plugins"})
        EXPECT_TRUE(hx::Reflect::field(g, name).isObject()) << name;
    // With a class in place of an instance, setField writes the C++ static.
    hx::Reflect::setField(g, "animationTimeScale", hx::Dynamic(1.5));
    EXPECT_EQ(FlxG::animationTimeScale, 1.5);
    FlxG::animationTimeScale = 1;
    hx::Dynamic gameResized = hx::Reflect::field(hx::Reflect::field(g, "signals"), "gameResized");
    EXPECT_TRUE(hx::Std::isOfType(gameResized, hx::Dynamic(hx::Type::resolveClass("flixel.util.FlxTypedSignal"))));
}

} // namespace
