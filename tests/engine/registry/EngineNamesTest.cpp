/*
 * Reaches engine classes and methods through their registered names instead of their C++ types,
 * and checks that the results match the real objects. Classes are resolved from dotted names,
 * methods are looked up and called by reflection, and the values that come back are tested against
 * the C++ types or read as properties. The tests share two helpers and no state.
 */
#include "tests/engine/media/SoundFixtures.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Std.hpp"
#include "hx/Type.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/media/Sound.hpp"

#include <gtest/gtest.h>

namespace {

hx::Dynamic call(const hx::Dynamic& on, const char* method, std::vector<hx::Dynamic> args) {
    // The method is looked up as a value first and then called with the same object as its
    // receiver. The object may be a class, which is how the static fromFile is called.
    return hx::Reflect::callMethod(on, hx::Reflect::field(on, method),
                                   hx::Dynamic(hx::make<hx::Array>(std::move(args))));
}

hx::Dynamic classNamed(const char* name) {
    hx::Class* cls = hx::Type::resolveClass(name);
    // A fatal ASSERT needs a function returning void, so this only records the failure and still
    // returns a value.
    EXPECT_TRUE(cls) << name;
    return hx::Dynamic(cls);
}

TEST(EngineNames, SoundLoadsAndMeasuresByName) {
    tone::TempDir dir;
    // Half a second of samples gives the length of 500 milliseconds expected below, within 1.
    ASSERT_TRUE(tone::write(dir.file("a.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone::samples(0.5)));
    hx::Dynamic sounds = classNamed("openfl.media.Sound");
    hx::Dynamic sound = call(sounds, "fromFile", {hx::Dynamic(hx::String(dir.file("a.wav")))});
    ASSERT_TRUE(sound.is<openfl::Sound>());
    EXPECT_NEAR(hx::Reflect::getProperty(sound, "length").asFloat(), 500, 1);
    EXPECT_TRUE(call(sounds, "fromFile", {hx::Dynamic(hx::String(dir.file("missing.wav")))}).isNull());
}

TEST(EngineNames, AnimationAdvancesByName) {
    auto graphic = hx::make<flixel::FlxGraphic>("advance-by-name", hx::make<openfl::BitmapData>(32, 8));
    auto frames = hx::make<flixel::FlxFramesCollection>(graphic);
    // The four frames share one rectangle, because only their names and order matter to
    // addByPrefix.
    for (const char* name : {"hey0", "hey1", "hey2", "hey3"})
        frames->addAtlasFrame(0, 0, 8, 8, 8, 8, 0, 0, name);
    auto anim = hx::make<flixel::FlxAnimationController>();
    anim->resetFrames(frames);
    // At 10 frames a second without looping, each frame lasts 0.1 seconds. Advancing by 0.25
    // passes two frame changes, which leaves index 2.
    anim->addByPrefix("hey", "hey", 10, false);
    anim->play("hey");
    call(hx::Dynamic(anim), "advance", {hx::Dynamic(0.25)});
    EXPECT_EQ(anim->get_frameIndex(), 2);
}

TEST(EngineNames, TypedSpriteGroupIsASpriteGroup) {
    hx::Class* typed = hx::Type::resolveClass("flixel.group.FlxTypedSpriteGroup");
    ASSERT_TRUE(typed);
    hx::Dynamic args[] = {hx::Dynamic(5.0), hx::Dynamic(6.0)};
    hx::Dynamic group = hx::Type::createInstance(typed, hx::Args(args, 2));
    ASSERT_TRUE(group.is<flixel::FlxSpriteGroup>());
    EXPECT_TRUE(hx::Std::isOfType(group, hx::Dynamic(typed)));
    EXPECT_TRUE(hx::Std::isOfType(group, classNamed("flixel.group.FlxSpriteGroup")));
    // The type test has to hold in both directions: a group made under the typed name passes as
    // FlxSpriteGroup, and one made in C++ passes as the typed class. A plain sprite must still
    // fail.
    EXPECT_TRUE(hx::Std::isOfType(hx::Dynamic(hx::make<flixel::FlxSpriteGroup>()), hx::Dynamic(typed)));
    EXPECT_FALSE(hx::Std::isOfType(hx::Dynamic(hx::make<flixel::FlxSprite>()), hx::Dynamic(typed)));
    call(group, "add", {hx::Dynamic(hx::make<flixel::FlxSprite>(1, 2))});
    EXPECT_EQ(hx::Reflect::getProperty(group, "length").asInt(), 1);
    // The group keeps the x given to its constructor after a sprite at x = 1 is added.
    EXPECT_EQ(hx::Reflect::getProperty(group, "x").asFloat(), 5.0);
}

} // namespace
