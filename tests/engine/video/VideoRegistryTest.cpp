// The video classes as scripts reach them: by name, with options as a script array and
// listeners as script functions; and the game's per-frame signal driving every player.
#include "hxvlc/openfl/Video.hpp"

#include "Playback.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

namespace {

using namespace video_tests;

// Finds the method by name at run time and packs the arguments into one script array, so the
// values pass through the script binding instead of a typed C++ call.
hx::Dynamic call(const hx::Dynamic& object, const char* method, std::initializer_list<hx::Dynamic> args) {
    hx::Ref<hx::Array> list = hx::make<hx::Array>();
    for (const auto& a : args)
        list->push(a);
    return hx::Reflect::callMethod(object, hx::Reflect::field(object, method), hx::Dynamic(list));
}

hx::Dynamic create(const char* name) {
    return hx::Type::createInstance(hx::Type::resolveClass(name), hx::Dynamic(hx::make<hx::Array>()));
}

TEST(VideoRegistry, ScriptsLoadPlayAndListenByName) {
    hx::Dynamic video = create("hxvlc.flixel.FlxVideo");
    ASSERT_TRUE(video.is<hxvlc::Video>());
    int formats = 0;
    int ends = 0;
    auto onFormat = hx::function([&](hx::Args) {
        ++formats;
        return hx::Dynamic();
    });
    // The second argument makes this a one-shot listener. It still has to be reported by has until
    // the event is first raised.
    call(hx::Reflect::field(video, "onFormatSetup"), "add", {hx::Dynamic(onFormat), true});
    call(hx::Reflect::field(video, "onEndReached"), "add", {hx::Dynamic(hx::function([&](hx::Args) {
             ++ends;
             return hx::Dynamic();
         }))});
    EXPECT_TRUE(call(hx::Reflect::field(video, "onFormatSetup"), "has", {hx::Dynamic(onFormat)}).asBool());

    hx::Dynamic options(hx::Array::of(std::vector<hx::String>{":no-audio"}));
    EXPECT_EQ(call(video, "load", {clip, options}), hx::Dynamic(true));
    // A refused load between two good ones must not keep the player from taking the clip again;
    // play below relies on the third load.
    EXPECT_EQ(call(video, "load", {"assets/videos/none-such.mp4"}), hx::Dynamic(false));
    EXPECT_EQ(call(video, "load", {clip, options}), hx::Dynamic(true));
    EXPECT_EQ(call(video, "play", {}), hx::Dynamic(true));

    // Nobody updates this video but the game's frame signal.
    auto frame = [] { flixel::FlxG::signals->preUpdate->dispatch(); };
    // Waits for the length as well as the format event, because the seek below is worked out from
    // the length.
    ASSERT_TRUE(
        runUntil(frame, [&] { return formats > 0 && hx::Reflect::getProperty(video, "length").asFloat() > 0; }));
    EXPECT_EQ(hx::Reflect::getProperty(video, "formatWidth"), hx::Dynamic(1280));
    // Times are in milliseconds: for a length of 4000 this seeks to 3800, so the end comes well
    // within the bounded wait.
    hx::Reflect::setProperty(video, "time", hx::Reflect::getProperty(video, "length").asFloat() - 200);
    ASSERT_TRUE(runUntil(frame, [&] { return ends > 0; }));
    EXPECT_EQ(formats, 1);
    call(video, "dispose", {});
    // A static field is read by passing the class itself as the object; it stays true after the
    // player is disposed.
    EXPECT_EQ(hx::Reflect::field(hx::Dynamic(hx::Type::resolveClass("hxvlc.util.Handle")), "loaded"),
              hx::Dynamic(true));

    hx::Dynamic sprite = create("hxvlc.flixel.FlxVideoSprite");
    // This reference keeps the player object alive past the sprite's destroy, so pause and resume
    // below still have a target. They pass by returning without a crash or an exception.
    hx::Dynamic player = hx::Reflect::field(sprite, "bitmap");
    EXPECT_TRUE(player.is<hxvlc::Video>());
    call(sprite, "destroy", {});
    call(player, "pause", {});
    call(player, "resume", {});
}

} // namespace
