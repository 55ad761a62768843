// Scripts reach the atlas sprite and its player by name.
#include "AtlasScene.hpp"

#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

namespace animate_tests {
namespace {

// Drives the atlas sprite purely through reflection: the class is resolved by its registered name,
// built from a list of dynamic arguments, then loaded, animated and queried with property and
// method names as strings. The sprite's anim property yields the player, and the steps build on
// each other, since symbols can be added and played only once the atlas is loaded. A name that is
// not registered shows up here as a failed expectation.
class AnimateRegistry : public AtlasScene {};

// Reflect::callMethod takes its arguments as one list value, so the braces' contents are first
// packed into an hx::Array, in order.
hx::Dynamic call(const hx::Dynamic& target, const char* name, std::initializer_list<hx::Dynamic> args) {
    auto list = hx::make<hx::Array>();
    for (const hx::Dynamic& a : args)
        list->push(a);
    return hx::Reflect::callMethod(target, hx::Reflect::field(target, name), hx::Dynamic(list));
}

TEST_F(AnimateRegistry, SpriteAndPlayerByName) {
    hx::Class* cls = hx::Type::resolveClass("flxanimate.FlxAnimate");
    ASSERT_TRUE(cls);
    std::vector<hx::Dynamic> args{hx::Dynamic(3.0), hx::Dynamic(4.0)};
    hx::Dynamic sprite = hx::Type::createInstance(cls, hx::Args(args.data(), args.size()));
    // Checked before any property access: the reflected class must also count as a subclass of the
    // base sprite by its registered name.
    ASSERT_TRUE(hx::isOfType(sprite, hx::Dynamic(hx::Type::resolveClass("flixel.FlxSprite"))));
    EXPECT_EQ(hx::Reflect::getProperty(sprite, "x").asFloat(), 3);
    hx::Reflect::setProperty(sprite, "showPivot", hx::Dynamic(false));
    call(sprite, "loadAtlasEx",
         {hx::Dynamic(hx::String(std::string(FIXTURES) + "spritemap.png")), hx::Dynamic(fixture("spritemap.json")),
          hx::Dynamic(fixture("Animation.json"))});

    hx::Dynamic anim = hx::Reflect::getProperty(sprite, "anim");
    EXPECT_TRUE(hx::Reflect::getProperty(anim, "curSymbol").isNull());
    call(anim, "addBySymbol", {hx::Dynamic(hx::String("idle")), hx::Dynamic(hx::String("Pair"))});
    // The indices pick frames 2 and 0 of Pair, in that order, so the animation is two frames long
    // whatever Pair's own length.
    auto indices = hx::make<hx::Array>();
    indices->push(hx::Dynamic(2));
    indices->push(hx::Dynamic(0));
    call(anim, "addBySymbolIndices",
         {hx::Dynamic(hx::String("two")), hx::Dynamic(hx::String("Pair")), hx::Dynamic(indices), hx::Dynamic(12),
          hx::Dynamic(false)});
    call(anim, "play", {hx::Dynamic(hx::String("two"))});
    EXPECT_EQ(hx::Reflect::getProperty(anim, "length").asInt(), 2);
    EXPECT_EQ(std::string(hx::Reflect::getProperty(anim, "lastPlayedAnim").asString().view()), "two");
    EXPECT_EQ(
        std::string(hx::Reflect::getProperty(hx::Reflect::getProperty(anim, "curSymbol"), "name").asString().view()),
        "Pair");
    // With length 2 the last frame is 1, and the animation was added with false for looping, so
    // landing there finishes it.
    hx::Reflect::setProperty(anim, "curFrame", hx::Dynamic(1));
    EXPECT_TRUE(hx::Reflect::getProperty(anim, "finished").asBool());
    call(anim, "pause", {});
    EXPECT_FALSE(hx::Reflect::getProperty(anim, "isPlaying").asBool());
    hx::Dynamic map = hx::Reflect::getProperty(anim, "animsMap");
    EXPECT_TRUE(call(map, "exists", {hx::Dynamic(hx::String("idle"))}).asBool());
    EXPECT_EQ(call(anim, "getFrameLabel", {hx::Dynamic(hx::String("later"))}).asInt(), 2);
}

} // namespace
} // namespace animate_tests
