// The display list as scripts reach it: by dotted class name, with setters run.
#include "hx/Array.hpp"
#include "hx/Function.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

namespace {

// Looks the method up by name and invokes it with the arguments packed into a script array, the
// same path a script call takes.
hx::Dynamic call(const hx::Dynamic& object, const char* method, std::initializer_list<hx::Dynamic> args) {
    hx::Ref<hx::Array> list = hx::make<hx::Array>();
    for (const auto& a : args)
        list->push(a);
    return hx::Reflect::callMethod(object, hx::Reflect::field(object, method), hx::Dynamic(list));
}

// Resolves the dotted name to a class and constructs it with the packed arguments; the tests use
// it in place of hx::make so the registration itself is exercised.
hx::Dynamic create(const char* name, std::initializer_list<hx::Dynamic> args = {}) {
    hx::Ref<hx::Array> list = hx::make<hx::Array>();
    for (const auto& a : args)
        list->push(a);
    return hx::Type::createInstance(hx::Type::resolveClass(name), hx::Dynamic(list));
}

TEST(OpenflRegistry, SpritesAreBuiltAndWiredByName) {
    hx::Ref<openfl::Stage> stage = hx::make<openfl::Stage>(1280, 720);
    openfl::Lib::setStage(stage);
    hx::Dynamic current = hx::Reflect::field(hx::Dynamic(hx::Type::resolveClass("openfl.Lib")), "current");
    ASSERT_TRUE(current.is<openfl::Sprite>());

    hx::Dynamic main = create("openfl.display.Sprite");
    int added = 0;
    // The counter is captured by reference, and it stays alive for the whole test, so the listener
    // may run at any point before the end.
    call(main, "addEventListener", {"addedToStage", hx::Dynamic(hx::function([&](hx::Args) {
                                        ++added;
                                        return hx::Dynamic();
                                    }))});
    call(current, "addChild", {main});
    EXPECT_EQ(added, 1);
    // The stage is read through getProperty, which runs the getter; align further down is read
    // with field as a plain value.
    hx::Dynamic stageValue = hx::Reflect::getProperty(main, "stage");
    EXPECT_EQ(hx::Reflect::getProperty(stageValue, "stageWidth"), hx::Dynamic(1280));
    EXPECT_EQ(hx::Reflect::field(stageValue, "align").toString().str(), "tl");

    hx::Reflect::setProperty(main, "alpha", 1.25);
    // The result is 1.0 and not 1.25, which proves that the write by name went through the
    // clamping setter.
    EXPECT_EQ(hx::Reflect::getProperty(main, "alpha"), hx::Dynamic(1.0));
    hx::Reflect::setProperty(main, "blendMode", "add");
    // The string written by name has to arrive as the enum value.
    EXPECT_EQ(main.as<openfl::Sprite>()->blendMode, openfl::BlendMode::ADD);
    // Clears the global stage so that it does not carry over into other tests.
    openfl::Lib::setStage(nullptr);
}

TEST(OpenflRegistry, CachedBitmapIsDroppedByWritingNull) {
    hx::Dynamic sprite = create("openfl.display.Sprite");
    auto* node = sprite.as<openfl::Sprite>();
    EXPECT_TRUE(hx::Reflect::getProperty(sprite, "__cacheBitmap").isNull());
    // A null Dynamic is what a script writes to drop the cache. Both properties must accept it,
    // even on a node that has no cache, and leave the node without one.
    hx::Reflect::setProperty(sprite, "__cacheBitmap", hx::Dynamic());
    hx::Reflect::setProperty(sprite, "__cacheBitmapData", hx::Dynamic());
    EXPECT_FALSE(node->hasCache());
}

TEST(OpenflRegistry, BitmapColoursAreSignedInts) {
    // As a signed 32-bit int, -65536 has the bits 0xFFFF0000, which is opaque red. Reading by name
    // must return the same negative number, while the C++ getter returns the unsigned form.
    hx::Dynamic bitmap = create("openfl.display.BitmapData", {4, 4, true, -65536});
    ASSERT_TRUE(bitmap.is<openfl::BitmapData>());
    EXPECT_EQ(call(bitmap, "getPixel32", {1, 1}), hx::Dynamic(-65536));
    EXPECT_EQ(bitmap.as<openfl::BitmapData>()->getPixel32(1, 1), 0xFFFF0000u);
    // With its top bit clear, 0x7F00FF00 stays positive as a signed int, so it compares equal
    // without a change of sign.
    call(bitmap, "fillRect", {create("openfl.geom.Rectangle", {0, 0, 2, 2}), 0x7F00FF00});
    EXPECT_EQ(call(bitmap, "getPixel32", {0, 0}), hx::Dynamic(0x7F00FF00));
    EXPECT_EQ(hx::Reflect::getProperty(bitmap, "width"), hx::Dynamic(4));
}

} // namespace
