// The member and camera lists scripts reach by name are the engine's own lists.
#include "SpriteScene.hpp"

#include "../core/Recorder.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/group/FlxTypedSpriteGroup.hpp"
#include "flixel/system/frontEnds/PluginFrontEnd.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

using namespace flixel;
using namespace sprite_tests;

namespace {

// Calls a method by name, as a script would. The value must hold an object, because it is
// dereferenced unchecked.
hx::Dynamic callOn(const hx::Dynamic& on, const char* method, std::vector<hx::Dynamic> args) {
    return on.asObject()->callField(method, args);
}

// Returns the message of the hx::Exception that f throws, or an empty string if it throws nothing.
// Other exception types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const hx::Exception& e) {
        return e.what();
    }
    return "";
}

// A sprite type of the game's own, for typed groups.
struct Tagged : FlxSprite {};

// Copies the raw slots, null ones included, so that order and gaps can be compared in one go.
std::vector<FlxBasic*> slots(const FlxGroup& g) {
    std::vector<FlxBasic*> out;
    for (FlxBasic* m : g.members)
        out.push_back(m);
    return out;
}

using LiveLists = SpriteScene;

// Builds each group class by its script name and compares two views of it: the array a script gets
// from "members" and the slots the engine walks. A change made through either must show in the
// other.
TEST_F(LiveLists, EveryKindOfGroupSharesItsMembersWithScripts) {
    for (const char* name : {"flixel.group.FlxGroup", "flixel.group.FlxTypedGroup", "flixel.group.FlxSpriteGroup",
                             "flixel.group.FlxTypedSpriteGroup"}) {
        SCOPED_TRACE(name);
        hx::Dynamic group = hx::Type::createInstance(hx::Type::resolveClass(name), {});
        ASSERT_TRUE(group.is<FlxBasic>());
        // Sprite groups are sprites themselves, so the group behind the object is asked for
        // instead of casting to it.
        FlxGroup& engine = *group.as<FlxBasic>()->resolveGroup();
        hx::Dynamic members = hx::Reflect::getProperty(group, "members");
        auto* list = members.as<hx::Array>();
        ASSERT_TRUE(list);
        EXPECT_EQ(hx::Reflect::getProperty(group, "members").asObject(), list) << "one list, not a copy per read";

        auto a = hx::make<FlxSprite>(), b = hx::make<FlxSprite>(), c = hx::make<FlxSprite>();
        callOn(group, "add", {hx::Dynamic(a)});
        EXPECT_EQ(list->get(0).asObject(), a.get()) << "the engine's add shows in the script's list";

        // The push gives a, b; the insert at 0 gives c, a, b.
        callOn(members, "push", {hx::Dynamic(b)});
        callOn(members, "insert", {hx::Dynamic(0), hx::Dynamic(c)});
        EXPECT_EQ(hx::Reflect::getProperty(group, "length").asInt(), 3);
        EXPECT_EQ(slots(engine), (std::vector<FlxBasic*>{c.get(), a.get(), b.get()}));

        // A swap for drawing order, the way a script's index writes do it.
        const hx::Dynamic first = list->get(0);
        // The old first entry was saved above because this write replaces it. The swap gives b, a,
        // c, and removing a leaves b, c.
        list->set(0, list->get(2));
        list->set(2, first);
        callOn(members, "remove", {hx::Dynamic(a)});
        EXPECT_EQ(slots(engine), (std::vector<FlxBasic*>{b.get(), c.get()}));

        // Text, a number and an object of another class are all refused, both through methods
        // called by name and through a direct slot write.
        for (const hx::Dynamic& wrong : {hx::Dynamic("sprite"), hx::Dynamic(2.0), hx::Dynamic(hx::make<hx::Array>())}) {
            EXPECT_EQ(errorOf([&] { callOn(members, "push", {wrong}); }), "Invalid Cast");
            EXPECT_EQ(errorOf([&] { list->set(1, wrong); }), "Invalid Cast");
        }
        EXPECT_EQ(slots(engine), (std::vector<FlxBasic*>{b.get(), c.get()})) << "refused writes change nothing";
        // Writing to index 3 of a list of two makes it four long, and the skipped index 2 is
        // filled with null too.
        list->set(3, hx::Dynamic());
        EXPECT_EQ(slots(engine), (std::vector<FlxBasic*>{b.get(), c.get(), nullptr, nullptr})) << "empty slots";
    }
}

// The unshift puts b first, so b updates before a; the reversal then lets a draw first. The log
// shows that the engine walks the list in its current order.
TEST_F(LiveLists, ScriptWritesReachUpdateAndDraw) {
    core_tests::Log log;
    auto group = hx::make<FlxGroup>();
    auto a = hx::make<core_tests::Recorder>(log, "a"), b = hx::make<core_tests::Recorder>(log, "b");
    group->add(a);
    hx::Dynamic members = hx::Reflect::getProperty(hx::Dynamic(group), "members");
    callOn(members, "unshift", {hx::Dynamic(b)});
    group->update(0);
    callOn(members, "reverse", {});
    group->draw();
    EXPECT_EQ(log, (core_tests::Log{"b.update", "a.update", "a.draw", "b.draw"}));
}

// The element type is checked on add, insert, push and slot writes alike. The group's own x of 10
// matters: a sprite that joined would be moved from 5 to 15, so the type must be checked before
// the position changes.
TEST_F(LiveLists, TypedGroupsTakeOnlyTheirTypeFromEveryPath) {
    auto tagged = hx::make<FlxTypedSpriteGroup<Tagged>>(10, 0);
    auto objects = hx::make<FlxTypedGroup<FlxObject>>();
    auto plain = hx::make<FlxSprite>(5, 0);
    auto basic = hx::make<FlxBasic>();

    EXPECT_EQ(errorOf([&] { callOn(hx::Dynamic(tagged), "add", {hx::Dynamic(plain)}); }), "Invalid Cast");
    EXPECT_DOUBLE_EQ(plain->x, 5) << "a refused sprite is not moved into the group";
    hx::Dynamic members = hx::Reflect::getProperty(hx::Dynamic(tagged), "members");
    EXPECT_EQ(errorOf([&] { callOn(members, "push", {hx::Dynamic(plain)}); }), "Invalid Cast");
    EXPECT_EQ(errorOf([&] { callOn(hx::Dynamic(objects), "insert", {hx::Dynamic(0), hx::Dynamic(basic)}); }),
              "Invalid Cast");
    EXPECT_EQ(errorOf([&] {
                  hx::Reflect::getProperty(hx::Dynamic(objects), "members").as<hx::Array>()->set(0, hx::Dynamic(basic));
              }),
              "Invalid Cast");
    // None of the four refused calls may leave an entry or a gap behind.
    EXPECT_EQ(tagged->get_length() + objects->get_length(), 0);

    // The right types still pass. A derived type counts as well: the plain FlxSprite fits a group
    // of FlxObject.
    auto own = hx::make<Tagged>();
    callOn(members, "push", {hx::Dynamic(own)});
    callOn(hx::Dynamic(objects), "add", {hx::Dynamic(plain)});
    EXPECT_EQ(tagged->memberAt(0), own.get());
    EXPECT_EQ(objects->memberAt(0), plain.get());
}

// The array scripts see is the engine's camera list itself. Its contents may change as long as
// they are cameras, but the list cannot be swapped for another.
TEST_F(LiveLists, CameraListsAreSharedAndTakeOnlyCameras) {
    hx::Dynamic front(FlxG::cameras);
    hx::Dynamic list = hx::Reflect::getProperty(front, "list");
    ASSERT_EQ(list.asObject(), FlxG::cameras->list.get());
    EXPECT_EQ(errorOf([&] { callOn(list, "push", {hx::Dynamic(hx::make<FlxSprite>())}); }), "Invalid Cast");
    EXPECT_EQ(FlxG::cameras->list->get_length(), 1);
    EXPECT_EQ(errorOf([&] { hx::Reflect::setProperty(front, "list", hx::Dynamic(hx::make<hx::Array>())); }),
              "Read-only field:list");

    auto sprite = hx::make<FlxSprite>();
    sprite->makeGraphic(10, 10);
    auto hud = hx::make<FlxCamera>(0, 0, W, H);
    // The first entry is a valid camera and the second is not, so the whole list must be checked
    // before the sprite takes it.
    auto mine = hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(hud), hx::Dynamic("hud")});
    EXPECT_EQ(errorOf([&] { hx::Reflect::setProperty(hx::Dynamic(sprite), "cameras", hx::Dynamic(mine)); }),
              "Invalid Cast");
    EXPECT_FALSE(sprite->ownCameras()) << "a refused list is not taken";

    // Without the text entry the same array is accepted. The sprite keeps this very object, not a
    // copy, which is why the later push makes it draw on the main camera as well.
    mine->pop();
    hx::Reflect::setProperty(hx::Dynamic(sprite), "cameras", hx::Dynamic(mine));
    EXPECT_EQ(hx::Reflect::getProperty(hx::Dynamic(sprite), "cameras").asObject(), mine.get());
    drawFrame({sprite.get()});
    EXPECT_EQ(hud->queuedQuads(), 1u);
    EXPECT_EQ(FlxG::camera->queuedQuads(), 0u);
    mine->push(hx::Dynamic(FlxG::camera)); // the script's own list, changed after it was given
    drawFrame({sprite.get()});
    EXPECT_EQ(FlxG::camera->queuedQuads(), 1u);
    // Once it has been given to a sprite, the script's array checks its entries itself; before
    // that it could hold text.
    EXPECT_EQ(errorOf([&] { mine->push(hx::Dynamic(1)); }), "Invalid Cast");
}

TEST_F(LiveLists, PluginListIsSharedAndMayHoldEmptySlots) {
    core_tests::Log log;
    auto plugin = hx::make<core_tests::Recorder>(log, "plugin");
    hx::Dynamic plugins = hx::Reflect::field(hx::Dynamic(hx::Type::resolveClass("flixel.FlxG")), "plugins");
    hx::Dynamic list = hx::Reflect::getProperty(plugins, "list");
    ASSERT_TRUE(list.is<hx::Array>());
    // Other plugins may already be registered, so their number is noted in order to restore the
    // list at the end.
    const int before = list.as<hx::Array>()->get_length();

    callOn(list, "push", {hx::Dynamic(plugin)});
    callOn(list, "push", {hx::Dynamic()});
    EXPECT_EQ(errorOf([&] { callOn(list, "push", {hx::Dynamic("plugin")}); }), "Invalid Cast");
    FlxG::plugins->update(0);
    EXPECT_EQ(log, (core_tests::Log{"plugin.update"})) << "a plugin pushed by a script runs; the empty slot is passed";

    // Plugins are shared by all tests in the process. Removing the recorder and cutting the list
    // back to its old length also drops the empty slot, and log, which the recorder writes to,
    // goes away with this test.
    FlxG::plugins->removePlugin(plugin);
    list.as<hx::Array>()->resize(before);
    EXPECT_EQ(list.as<hx::Array>()->indexOf(hx::Dynamic(plugin)), -1);
}

} // namespace
