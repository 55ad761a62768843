// Atlases, the graphic cache and animations as scripts reach them: by dotted name.
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "hx/Array.hpp"
#include "hx/Function.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

namespace {

// Looks the method up by name and passes the object again as the receiver, the way a script call
// runs. A misspelt name therefore shows up when the test runs, not when it compiles.
hx::Dynamic call(const hx::Dynamic& object, const char* method, std::initializer_list<hx::Dynamic> args) {
    auto list = hx::make<hx::Array>();
    for (const auto& a : args)
        list->push(a);
    return hx::Reflect::callMethod(object, hx::Reflect::field(object, method), hx::Dynamic(list));
}

// Wraps the class itself, so that static fields and functions can be reached by the same helpers
// as instance members.
hx::Dynamic statics(const char* name) {
    return hx::Dynamic(hx::Type::resolveClass(name));
}

TEST(GraphicsRegistry, ScriptBuildsAnAtlasAndPlaysAnAnimation) {
    flixel::FlxG::bitmap->reset();
    hx::Dynamic bitmapFront = hx::Reflect::field(statics("flixel.FlxG"), "bitmap");
    hx::Dynamic graphic = call(bitmapFront, "create", {16, 16, 0xFFFFFFFF});
    ASSERT_TRUE(graphic.is<flixel::FlxGraphic>());
    EXPECT_EQ(hx::Reflect::getProperty(graphic, "width"), hx::Dynamic(16));
    // Set by name here so that the graphic survives the clearCache call at the end of the test.
    hx::Reflect::setProperty(graphic, "persist", true);

    // The sheet lists spin1 before spin0 on purpose: the animation has to order its frames by the
    // number in their names, not by their place in the XML.
    hx::Dynamic frames = call(statics("flixel.graphics.frames.FlxAtlasFrames"), "fromSparrow",
                              {graphic, "<TextureAtlas><SubTexture name=\"spin1\" x=\"8\" y=\"0\" width=\"8\" "
                                        "height=\"8\"/><SubTexture name=\"spin0\" x=\"0\" y=\"0\" width=\"8\" "
                                        "height=\"8\"/></TextureAtlas>"});
    ASSERT_TRUE(frames.is<flixel::FlxAtlasFrames>());

    // Built with an empty argument list, so there is no sprite to supply frames; resetFrames hands
    // them over directly.
    hx::Dynamic controller = hx::Type::createInstance(hx::Type::resolveClass("flixel.animation.FlxAnimationController"),
                                                      hx::Dynamic(hx::make<hx::Array>()));
    auto* anim = controller.as<flixel::FlxAnimationController>();
    ASSERT_NE(anim, nullptr);
    anim->resetFrames(hx::Ref<flixel::FlxFramesCollection>(frames.as<flixel::FlxFramesCollection>()));
    hx::String ended;
    // The callback gets the animation's name as its first argument. It captures ended by
    // reference, so it must not run after this test returns.
    hx::Reflect::setField(controller, "finishCallback", hx::Dynamic(hx::function([&](hx::Args args) {
                              ended = args[0].asString();
                              return hx::Dynamic();
                          })));
    // Ten frames a second without looping: each frame lasts 0.1 s and the animation can finish.
    call(controller, "addByPrefix", {"spin", "spin", 10, false});
    EXPECT_EQ(call(controller, "exists", {"spin"}), hx::Dynamic(true));
    call(controller, "play", {"spin"});
    hx::Dynamic cur = hx::Reflect::getProperty(controller, "curAnim");
    EXPECT_EQ(hx::Reflect::getProperty(cur, "numFrames"), hx::Dynamic(2));
    // Jumps to the last of the two frames, index 1, which is spin1 once sorted.
    hx::Reflect::setProperty(cur, "curFrame", 1);
    EXPECT_EQ(hx::Reflect::getProperty(controller, "frameName").toString().str(), "spin1");
    // One step of 0.1 s uses up the last frame. With looping off, the animation ends and fires the
    // callback instead of wrapping to spin0.
    call(controller, "update", {0.1});
    EXPECT_EQ(ended, "spin");
    EXPECT_EQ(hx::Reflect::getProperty(cur, "finished"), hx::Dynamic(true));

    // Goes through the script route too, and must respect the persist flag that was set by name.
    call(bitmapFront, "clearCache", {});
    EXPECT_EQ(call(bitmapFront, "checkCache", {hx::Reflect::field(graphic, "key")}), hx::Dynamic(true));
    flixel::FlxG::bitmap->reset();
}

} // namespace
