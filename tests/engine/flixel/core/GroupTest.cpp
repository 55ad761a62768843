/*
 * Pins down how a group walks, edits and searches its member list. Many members are Recorders that
 * append lines to a shared Log, so a test compares the log for call order and slots for list
 * positions. An ordinary remove leaves a null slot, while remove with true closes the gap, and
 * several expectations follow from that difference. The script tests go by name through callField,
 * getField and the class registry.
 */
#include "Recorder.hpp"

#include "flixel/FlxObject.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "hx/Exception.hpp"
#include "hx/Function.hpp"
#include "hx/Std.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using core_tests::Log;
using core_tests::Recorder;

namespace {

hx::Ref<Recorder> recorder(Log& log, const char* name) {
    return hx::make<Recorder>(log, name);
}

std::vector<FlxBasic*> slots(const FlxGroup& g) {
    std::vector<FlxBasic*> out;
    for (FlxBasic* m : g.members)
        out.push_back(m);
    return out;
}

TEST(FlxGroup, UpdatesAndDrawsMembersInOrderByTheirFlags) {
    Log log;
    FlxGroup group;
    auto a = recorder(log, "a"), dead = recorder(log, "dead"), idle = recorder(log, "idle"),
         hidden = recorder(log, "hidden"), b = recorder(log, "b");
    for (auto* m : {&a, &dead, &idle, &hidden, &b})
        group.add(*m);
    group.members.insert(2, nullptr); // an empty slot is skipped
    dead->kill();
    idle->active = false;
    hidden->visible = false;

    group.update(0.1);
    group.draw();
    // dead is absent because kill clears exists as well as alive; idle loses its update line and
    // hidden its draw line, so the two flags are independent.
    EXPECT_EQ(log, (Log{"a.update", "hidden.update", "b.update", "a.draw", "idle.draw", "b.draw"}));
}

TEST(FlxGroup, MembersMayRemoveThemselvesOrAddOthersWhileUpdating) {
    FlxGroup group;
    Log log;
    struct Leaver : FlxBasic {
        FlxGroup* group;
        Log* log;
        void update(double) override {
            log->push_back("leaver");
            group->remove(this, true); // drops the group's reference while running
        }
    };
    auto leaver = hx::make<Leaver>();
    leaver->group = &group;
    leaver->log = &log;
    group.add(leaver);
    group.add(recorder(log, "next"));
    hx::Weak<Leaver> watch(leaver);
    // After this the group's slot is what keeps the leaver alive, so the empty watch below shows
    // that removal let it go and that the walk left no reference behind.
    leaver = nullptr;

    group.update(0);
    EXPECT_FALSE(watch);
    // The list closed up under the walk; the member after the leaver runs next frame.
    EXPECT_EQ(log, (Log{"leaver"}));
    group.update(0);
    EXPECT_EQ(log, (Log{"leaver", "next.update"}));
}

TEST(FlxGroup, MembersWithoutCamerasDrawOnTheGroupsCameras) {
    struct Probe : FlxBasic {
        hx::Ref<hx::Array> seen;
        void draw() override { seen = get_cameras(); }
    };
    FlxGroup group;
    auto plain = hx::make<Probe>(), own = hx::make<Probe>();
    auto groupList = hx::make<hx::Array>(), ownList = hx::make<hx::Array>();
    own->set_cameras(ownList);
    group.add(plain);
    group.add(own);
    // Read while no group is drawing, so this is the default list that must be back in place at
    // the end.
    const hx::Ref<hx::Array> defaults = plain->get_cameras();

    group.draw();
    EXPECT_EQ(plain->seen.get(), defaults.get());
    group.set_cameras(groupList);
    group.draw();
    EXPECT_EQ(plain->seen.get(), groupList.get());
    EXPECT_EQ(own->seen.get(), ownList.get());
    // The shared default must read as before once draw returns, or objects drawn later would land
    // on this group's cameras.
    EXPECT_EQ(FlxBasic::defaultCameras.get(), defaults.get());
}

TEST(FlxGroup, AddHoldsAMemberOnceAndRefillsEmptySlots) {
    Log log;
    FlxGroup group;
    auto a = recorder(log, "a"), b = recorder(log, "b"), c = recorder(log, "c");
    group.add(a);
    group.add(b);
    group.add(a);
    EXPECT_EQ(group.get_length(), 2);

    EXPECT_EQ(group.remove(a).get(), a.get());
    // The plain remove kept the slot, so b stays at index 1 and c then takes index 0 instead of
    // going to the end.
    EXPECT_EQ(slots(group), (std::vector<FlxBasic*>{nullptr, b.get()}));
    group.add(c);
    EXPECT_EQ(slots(group), (std::vector<FlxBasic*>{c.get(), b.get()}));

    group.remove(c, true);
    EXPECT_EQ(slots(group), (std::vector<FlxBasic*>{b.get()}));
    EXPECT_EQ(group.remove(c), nullptr);
    EXPECT_EQ(group.add(nullptr), nullptr);

    FlxGroup capped(1);
    capped.add(a);
    capped.add(b);
    EXPECT_EQ(slots(capped), (std::vector<FlxBasic*>{a.get()}));
}

TEST(FlxGroup, InsertFillsAnEmptySlotOrShiftsTheRest) {
    Log log;
    auto a = recorder(log, "a"), b = recorder(log, "b"), c = recorder(log, "c"), d = recorder(log, "d"),
         e = recorder(log, "e");
    FlxGroup group;
    group.add(a);
    group.add(b);
    group.add(c);

    group.remove(b);
    group.insert(1, d); // keeps b's drawing place
    EXPECT_EQ(slots(group), (std::vector<FlxBasic*>{a.get(), d.get(), c.get()}));
    group.insert(0, e);
    EXPECT_EQ(slots(group), (std::vector<FlxBasic*>{e.get(), a.get(), d.get(), c.get()}));
    group.insert(1, c); // already a member
    EXPECT_EQ(group.get_length(), 4);
    // A negative index counts back from the end: with four members, -1 means index 3, so b lands
    // in front of c.
    group.insert(-1, b); // before the last
    EXPECT_EQ(slots(group), (std::vector<FlxBasic*>{e.get(), a.get(), d.get(), b.get(), c.get()}));
    group.remove(e, true);
    group.insert(99, e);
    EXPECT_EQ(group.members.back(), e.get());
}

TEST(FlxGroup, ReplaceClearAndCounts) {
    Log log;
    auto a = recorder(log, "a"), b = recorder(log, "b"), c = recorder(log, "c");
    FlxGroup group;
    // An empty group answers -1, so a caller must not use the result as a plain size.
    EXPECT_EQ(group.countLiving(), -1);
    group.add(a);
    group.add(b);
    b->kill();
    EXPECT_EQ(group.countLiving(), 1);
    EXPECT_EQ(group.countDead(), 1);
    EXPECT_EQ(group.getFirstDead().get(), b.get());
    EXPECT_EQ(group.getFirstAlive().get(), a.get());

    EXPECT_EQ(group.replace(b, c).get(), c.get());
    EXPECT_EQ(slots(group), (std::vector<FlxBasic*>{a.get(), c.get()}));
    // b left the list with the replace above, so asking to replace it again gives null.
    EXPECT_EQ(group.replace(b, a), nullptr);

    group.clear();
    EXPECT_EQ(group.get_length(), 0);
    EXPECT_TRUE(log.empty()); // clear does not destroy
}

TEST(FlxGroup, RecycleRevivesADeadMemberOfTheExactClassElseBuildsOne) {
    FlxTypedGroup<FlxBasic> group;
    auto object = hx::make<FlxObject>();
    auto basic = hx::make<FlxBasic>();
    group.add(object);
    group.add(basic);
    object->kill();
    basic->kill();

    EXPECT_EQ(group.recycle<FlxBasic>().get(), basic.get()); // not the dead FlxObject
    EXPECT_TRUE(basic->exists && basic->alive);
    // No dead member of exactly FlxBasic is left, so a new one is made and the length goes from 2
    // to 3, though object is still dead.
    hx::Ref<FlxBasic> made = group.recycle<FlxBasic>();
    EXPECT_NE(made.get(), basic.get());
    EXPECT_EQ(group.get_length(), 3);

    // Scripts recycle by class, building through the registry.
    hx::Ref<FlxBasic> viaClass = group.FlxGroup::recycle(hx::Type::resolveClass("flixel.FlxObject"));
    EXPECT_EQ(viaClass.get(), object.get());
    // The call above revived object, so this one finds no dead FlxObject and builds the fourth
    // member.
    viaClass = group.FlxGroup::recycle(hx::Type::resolveClass("flixel.FlxObject"));
    EXPECT_NE(dynamic_cast<FlxObject*>(viaClass.get()), nullptr);
    EXPECT_EQ(group.get_length(), 4);
}

TEST(FlxGroup, TypedGroupRefusesOtherTypesFromScripts) {
    auto objects = hx::make<FlxTypedGroup<FlxObject>>();
    const hx::Dynamic args[] = {hx::Dynamic(hx::make<FlxBasic>())};
    // The type check has to come before the list is touched, which the length of 0 confirms.
    EXPECT_THROW(objects->callField("add", args), hx::Exception);
    EXPECT_EQ(objects->get_length(), 0);
    EXPECT_TRUE(hx::Std::isOfType(hx::Dynamic(objects), hx::Dynamic(hx::Type::resolveClass("flixel.group.FlxGroup"))));
}

TEST(FlxGroup, SortIsStableWithEmptySlotsLast) {
    FlxTypedGroup<FlxObject> group;
    std::vector<hx::Ref<FlxObject>> made;
    for (double y : {3.0, 1.0, 2.0, 1.0})
        made.push_back(group.add(hx::make<FlxObject>(0, y)));
    group.remove(made[2]);
    // Returns order when a has the smaller y, so -1 sorts upward and 1 downward; it reads through
    // both pointers, so null slots must stay out of the comparison.
    auto byY = [](int order, FlxObject* a, FlxObject* b) { return a->y < b->y ? order : a->y > b->y ? -order : 0; };
    group.sort(byY, -1);
    // Before the sort the slots hold y 3, 1, null, 1. Upward gives 1, 1, 3 with made[1] still
    // ahead of made[3].
    EXPECT_EQ(slots(group), (std::vector<FlxBasic*>{made[1].get(), made[3].get(), made[0].get(), nullptr}));
    group.sort(byY, 1);
    EXPECT_EQ(slots(group), (std::vector<FlxBasic*>{made[0].get(), made[1].get(), made[3].get(), nullptr}));
}

TEST(FlxGroup, KillReviveAndDestroyReachTheMembers) {
    Log log;
    FlxGroup group;
    auto a = recorder(log, "a"), b = recorder(log, "b");
    group.add(a);
    group.add(b);
    group.kill();
    EXPECT_FALSE(a->exists || b->exists || group.exists);
    group.revive();
    EXPECT_TRUE(a->alive && b->alive && group.alive);

    group.destroy();
    // Neither kill nor revive writes to the log, so it holds just the destroy lines, in list
    // order.
    EXPECT_EQ(log, (Log{"a.destroy", "b.destroy"}));
    EXPECT_EQ(group.get_length(), 0);
}

TEST(FlxGroup, ScriptsIterateLivingMembers) {
    Log log;
    auto shared = hx::make<FlxGroup>();
    FlxGroup& group = *shared;
    auto a = recorder(log, "a"), b = recorder(log, "b");
    group.add(a);
    group.add(b);
    b->kill();
    int calls = 0;
    const hx::Dynamic args[] = {hx::Dynamic(hx::function([&](hx::Args in) {
        // a is the single living member; b was killed yet keeps its place, as the index of 1 below
        // shows.
        EXPECT_EQ(in[0].asObject(), a.get());
        ++calls;
        return hx::Dynamic();
    }))};
    group.callField("forEachAlive", args);
    EXPECT_EQ(calls, 1);

    hx::Ref<hx::Array> members = hx::objectAs<hx::Array>(group.getField("members", true));
    EXPECT_EQ(members->indexOf(hx::Dynamic(b)), 1);
}

} // namespace
