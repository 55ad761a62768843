// Scripts reach sprites, cameras and the add-ons by their dotted names.
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Creates an object by its class name, as a script would. An unknown name gives a null value
// instead of an exception, which callers have to check before use. The arguments are copied into a
// vector because Args is given only a pointer and a length, so the storage has to last until
// createInstance returns.
hx::Dynamic construct(const char* name, std::initializer_list<hx::Dynamic> args = {}) {
    hx::Class* cls = hx::Type::resolveClass(name);
    if (!cls) return hx::Dynamic();
    std::vector<hx::Dynamic> list(args);
    return hx::Type::createInstance(cls, hx::Args(list.data(), list.size()));
}

TEST(SpriteRegistry, ClassesConstructByNameAndAreSprites) {
    hx::Class* sprite = hx::Type::resolveClass("flixel.FlxSprite");
    ASSERT_TRUE(sprite);
    // Each class here has to be constructible with no arguments and to count as a FlxSprite
    // through its registered base classes.
    for (const char* name : {"flixel.FlxSprite", "flixel.group.FlxSpriteGroup", "flixel.addons.display.FlxBackdrop",
                             "flixel.addons.effects.FlxSkewedSprite", "flixel.addons.display.shapes.FlxShapeCircle"}) {
        SCOPED_TRACE(name);
        hx::Dynamic made = construct(name);
        ASSERT_TRUE(made.asObject());
        EXPECT_TRUE(hx::isOfType(made, hx::Dynamic(sprite)));
    }
    // These are only looked up and not constructed.
    for (const char* name : {"flixel.FlxCamera", "flixel.effects.FlxFlicker", "flixel.addons.display.FlxGridOverlay",
                             "flixel.system.frontEnds.CameraFrontEnd"})
        EXPECT_TRUE(hx::Type::resolveClass(name)) << name;
    // Enums have a lookup of their own, apart from the one for classes.
    ASSERT_TRUE(hx::Type::resolveEnum("flixel.FlxCameraFollowStyle"));
}

TEST(SpriteRegistry, MethodsAndPropertiesByName) {
    hx::Dynamic s = construct("flixel.FlxSprite", {hx::Dynamic(5.0), hx::Dynamic(6.0)});
    auto args = hx::make<hx::Array>();
    args->push(hx::Dynamic(30));
    args->push(hx::Dynamic(10));
    // Methods are reached as field values and called with the object passed separately; the
    // arguments travel in an array, even when there are none.
    hx::Reflect::callMethod(s, hx::Reflect::field(s, "makeGraphic"), hx::Dynamic(args));
    EXPECT_EQ(hx::Reflect::getProperty(s, "frameWidth").asInt(), 30);
    EXPECT_EQ(hx::Reflect::getProperty(s, "x").asFloat(), 5);
    // Fetches the scale point and writes to it, so the change must land in the sprite's own point
    // and not in a copy. The call of updateHitbox then gives 30 × 2 = 60.
    hx::Reflect::setProperty(hx::Reflect::getProperty(s, "scale"), "x", hx::Dynamic(2.0));
    hx::Reflect::callMethod(s, hx::Reflect::field(s, "updateHitbox"), hx::Dynamic(hx::make<hx::Array>()));
    EXPECT_EQ(hx::Reflect::getProperty(s, "width").asFloat(), 60);

    hx::Dynamic camera = construct("flixel.FlxCamera");
    ASSERT_TRUE(camera.asObject());
    EXPECT_EQ(hx::Reflect::getProperty(camera, "zoom").asFloat(), 1);
    auto shake = hx::make<hx::Array>();
    shake->push(hx::Dynamic(0.01));
    shake->push(hx::Dynamic(0.5));
    // No result is compared for the shake; the call by name with two numbers just has to go
    // through.
    hx::Reflect::callMethod(camera, hx::Reflect::field(camera, "shake"), hx::Dynamic(shake));
    // An enum value is read as a field of the enum, and can then be passed on like any other
    // argument.
    hx::Dynamic lockOn = hx::Reflect::field(hx::Dynamic(hx::Type::resolveEnum("flixel.FlxCameraFollowStyle")), "LOCKON");
    auto follow = hx::make<hx::Array>();
    follow->push(s);
    follow->push(lockOn);
    follow->push(hx::Dynamic(0.5));
    hx::Reflect::callMethod(camera, hx::Reflect::field(camera, "follow"), hx::Dynamic(follow));
    // Compares object identity: the camera must follow this sprite itself.
    EXPECT_EQ(hx::Reflect::getProperty(camera, "target").asObject(), s.asObject());
    EXPECT_EQ(hx::Reflect::getProperty(camera, "followLerp").asFloat(), 0.5);

    hx::Dynamic flxG(hx::Type::resolveClass("flixel.FlxG"));
    hx::Dynamic cameras = hx::Reflect::field(flxG, "cameras");
    // Static fields are read from the class value, and the script must see the same front end
    // object as the C++ code.
    EXPECT_EQ(cameras.asObject(), flixel::FlxG::cameras.get());
    EXPECT_TRUE(hx::Reflect::field(cameras, "list").asObject());
}

} // namespace
