/*
 * Keeps an ordered list of members and passes update, draw, kill, revive and destroy on to them,
 * skipping empty slots and members whose flags rule them out. Both C++ and scripts work on the
 * same list, so walks that call a member's update or draw, or a script function, go by index and
 * read the size afresh at each step. Adding looks for a duplicate, then an empty slot, then room
 * at the end; recycling looks for a member that does not exist before it builds one and adds it.
 * The registration at the end exposes all this to scripts under two names.
 */
#include "flixel/group/FlxGroup.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Std.hpp"
#include "hx/Type.hpp"

#include <algorithm>

namespace flixel {

namespace {

// Members sit all over the heap and a frame walks thousands of them: asking for the ones a few
// places ahead hides most of the wait for each.
void prefetchAhead(const hx::ArrayOf<FlxBasic>& members, size_t i) {
    // With 10 members only i = 0 and i = 1 look ahead, to slots 8 and 9; from i = 2 on there is
    // nothing that far along.
    constexpr size_t AHEAD = 8;
    // Read in steps of 64 bytes, so five prefetches per member, at offsets 0, 64, 128, 192 and
    // 256.
    constexpr size_t LEADING_BYTES = 320; // where a member's update and draw begin reading
    if (i + AHEAD >= members.size()) return;
    if (const auto* p = reinterpret_cast<const char*>(members[i + AHEAD]))
        for (size_t k = 0; k < LEADING_BYTES; k += 64) __builtin_prefetch(p + k);
}

} // namespace

// The test goes to the array itself, so the checks made through `members` use the type this group
// was built for. A maxSize of 0 or below means no limit, see full().
FlxGroup::FlxGroup(int maxSize, hx::Array::ElementTest memberTest) : members(memberTest), maxSize(maxSize) {}
FlxGroup::~FlxGroup() = default;

int FlxGroup::indexOf(const FlxBasic* object) const {
    return members.indexOf(object);
}

hx::Ref<FlxBasic> FlxGroup::add(hx::Ref<FlxBasic> object) {
    if (!object) return nullptr;
    members.check(object.get());
    if (indexOf(object.get()) >= 0) return object;
    // An empty slot is used before the limit is looked at, because filling it does not lengthen
    // the list: with maxSize 3 and slots A, null, C, a new object still gets in.
    const int slot = getFirstNull();
    if (slot >= 0)
        members.setAt(slot, object.get());
    else if (!full())
        members.push(object.get());
    return object;
}

// Neither duplicates nor empty slots are looked for, which keeps the cost of adding many new
// objects from growing with the list. The caller has to guarantee both conditions.
hx::Ref<FlxBasic> FlxGroup::addFresh(hx::Ref<FlxBasic> object) {
    if (!object) return nullptr;
    members.check(object.get());
    if (!full()) members.push(object.get());
    return object;
}

hx::Ref<FlxBasic> FlxGroup::insert(int position, hx::Ref<FlxBasic> object) {
    if (!object) return nullptr;
    members.check(object.get());
    if (indexOf(object.get()) >= 0) return object;
    const int size = get_length();
    // With 5 slots, -2 becomes 3 and -9 is held at 0.
    if (position < 0) position = std::max(0, size + position);
    // As in add, filling an empty slot comes before the limit test since the length stays the
    // same. A position at or past the end has no slot to fill and goes on to the insertion below,
    // where it is cut to the size and so appends.
    if (position < size && !members[position]) {
        members.setAt(position, object.get());
        return object;
    }
    if (full()) return object;
    members.insert(std::min(position, size), object.get());
    return object;
}

hx::Ref<FlxBasic> FlxGroup::remove(hx::Ref<FlxBasic> object, bool splice) {
    const int index = indexOf(object.get());
    // The null test is needed besides the index: looking up null finds an empty slot, which would
    // otherwise pass for a member.
    if (!object || index < 0) return nullptr;
    // Splicing shifts the later members down by one, while an emptied slot leaves their indices
    // alone, which matters to code that is walking the list by index.
    if (splice)
        members.erase(index);
    else
        members.setAt(index, nullptr);
    return object;
}

hx::Ref<FlxBasic> FlxGroup::replace(hx::Ref<FlxBasic> oldObject, hx::Ref<FlxBasic> newObject) {
    const int index = indexOf(oldObject.get());
    if (!oldObject || index < 0) return nullptr;
    // The new object takes over the index, so it is updated and drawn at the same point in the
    // order. As in remove, a null oldObject must be refused first, or it would match an empty
    // slot.
    members.setAt(index, newObject.get());
    return newObject;
}

void FlxGroup::clear() {
    members.clear();
}

hx::Ref<FlxBasic> FlxGroup::getFirstAvailable(const hx::Class* cls, bool) {
    // The class must be equal, so an instance of a subclass of `cls` is passed over. The test
    // reads `exists` and not `alive`: a member that is dead but still exists is not available.
    for (FlxBasic* m : members)
        if (m && !m->exists && (!cls || m->getClass() == cls)) return m;
    return nullptr;
}

int FlxGroup::getFirstNull() const {
    // Empty slots hold null, so an ordinary search for null finds the first one, or gives -1 when
    // the list has no gaps.
    return indexOf(nullptr);
}

hx::Ref<FlxBasic> FlxGroup::getFirstExisting() const {
    for (FlxBasic* m : members)
        if (m && m->exists) return m;
    return nullptr;
}

hx::Ref<FlxBasic> FlxGroup::getFirstAlive() const {
    for (FlxBasic* m : members)
        if (m && m->exists && m->alive) return m;
    return nullptr;
}

// Looks at `alive` alone, so it can return a member that still exists, which getFirstAvailable
// would skip.
hx::Ref<FlxBasic> FlxGroup::getFirstDead() const {
    for (FlxBasic* m : members)
        if (m && !m->alive) return m;
    return nullptr;
}

int FlxGroup::countLiving() const {
    // Stays -1 until a non-null member is seen: slots null, null give -1, while a single dead
    // member gives 0.
    int count = -1;
    for (FlxBasic* m : members) {
        if (!m) continue;
        if (count < 0) count = 0;
        if (m->exists && m->alive) ++count;
    }
    return count;
}

int FlxGroup::countDead() const {
    int count = -1;
    for (FlxBasic* m : members) {
        if (!m) continue;
        if (count < 0) count = 0;
        if (!m->alive) ++count;
    }
    return count;
}

hx::Ref<FlxBasic> FlxGroup::recycle(const hx::Class* cls, const hx::Dynamic& factory, bool force, bool revive) {
    // Reuse comes first, so the factory and class are only used to build when no member is free.
    // With `revive` false the member is handed back still not existing, for the caller to bring to
    // life.
    if (hx::Ref<FlxBasic> dead = getFirstAvailable(cls, force)) {
        if (revive) dead->revive();
        return dead;
    }
    // The factory wins over the class when both are given. With neither, or when the result is not
    // an FlxBasic, `object` is null and nothing is added.
    hx::Dynamic made;
    if (!factory.isNull())
        made = hx::call(factory, hx::Args());
    else if (cls)
        made = hx::Type::createInstance(cls, hx::Args());
    hx::Ref<FlxBasic> object = hx::objectAs<FlxBasic>(made);
    if (object) add(object);
    return object;
}

void FlxGroup::sortWith(const std::function<bool(FlxBasic*, FlxBasic*)>& less) {
    members.sort([&](FlxBasic* a, FlxBasic* b) {
        // Settles pairs with an empty slot before `less` is called, so comparators get no nulls. A
        // member comes before an empty slot, and two empty slots count as equal, which keeps the
        // ordering consistent.
        if (!a || !b) return a && !b;
        return less(a, b);
    });
}

void FlxGroup::update(double elapsed) {
    // Members may add or remove members while they update: walk by index over the live list,
    // holding each one while it runs.
    for (size_t i = 0; i < members.size(); ++i) {
        prefetchAhead(members, i);
        FlxBasic* m = members[i];
        if (!m || !m->exists || !m->active) continue;
        hx::Ref<FlxBasic> hold(m);
        m->update(elapsed);
    }
}

void FlxGroup::draw() {
    hx::Ref<hx::Array> saved;
    // Remembered before drawing, so the restore below matches the swap even if the group's cameras
    // change meanwhile. Groups without cameras leave the current default in place for their
    // members.
    const bool own = ownCameras() != nullptr;
    if (own) saved = std::exchange(defaultCameras, ownCameras());
    for (size_t i = 0; i < members.size(); ++i) {
        prefetchAhead(members, i);
        FlxBasic* m = members[i];
        if (m && m->exists && m->visible) m->draw();
    }
    if (own) defaultCameras = saved;
}

void FlxGroup::kill() {
    // Members that no longer exist are skipped, so their kill does not run a second time. The
    // group's own state changes last.
    for (FlxBasic* m : members)
        if (m && m->exists) m->kill();
    FlxBasic::kill();
}

void FlxGroup::revive() {
    for (FlxBasic* m : members)
        if (m && !m->exists) m->revive();
    FlxBasic::revive();
}

void FlxGroup::destroy() {
    FlxBasic::destroy();
    // Taken out first: a member's destroy may reach back into the group.
    std::vector<hx::Dynamic> old;
    // The swap leaves the shared list empty at once, while `old` keeps the entries until the loop
    // is over.
    old.swap(members->items);
    for (const hx::Dynamic& m : old)
        if (FlxBasic* basic = hx::ArrayOf<FlxBasic>::itemAt(m)) basic->destroy();
}

namespace {

// FlxGroup names the typed group of FlxBasic members: constructing it makes a group, and every
// group is one.
struct FlxGroupName {};

void forEachScript(FlxGroup& g, const hx::Dynamic& fn, bool (*keep)(const FlxBasic&)) {
    for (size_t i = 0; i < g.members.size(); ++i) {
        // Holds the member while the script function runs, since that function may take it out of
        // the list. The filter is asked just before each call, so it sees changes made by earlier
        // calls.
        hx::Ref<FlxBasic> m(g.members[i]);
        if (!m || !keep(*m)) continue;
        const hx::Dynamic arg(m);
        hx::call(fn, hx::Args(&arg, 1));
    }
}

} // namespace

HX_REGISTER {
    hx::bind<FlxGroup>("flixel.group.FlxTypedGroup")
        .extends<FlxBasic>()
        .prop("members", &FlxGroup::get_members)
        .prop("length", &FlxGroup::get_length)
        .var("maxSize", &FlxGroup::maxSize)
        .method("add", &FlxGroup::add, hx::arg("basic"))
        .method("insert", &FlxGroup::insert, hx::arg("position"), hx::arg("basic"))
        .method("remove", &FlxGroup::remove, hx::arg("basic"), hx::arg("splice") = false)
        .method("replace", &FlxGroup::replace, hx::arg("oldObject"), hx::arg("newObject"))
        .method("clear", &FlxGroup::clear)
        .method(
            "recycle",
            [](FlxGroup& g, hx::Class* cls, const hx::Dynamic& factory, bool force, bool revive) {
                return g.recycle(cls, factory, force, revive);
            },
            hx::arg("objectClass") = nullptr, hx::arg("objectFactory") = nullptr, hx::arg("force") = false,
            hx::arg("revive") = true)
        .method(
            "getFirstAvailable",
            [](FlxGroup& g, hx::Class* cls, bool force) { return g.getFirstAvailable(cls, force); },
            hx::arg("objectClass") = nullptr, hx::arg("force") = false)
        .method("getFirstNull", &FlxGroup::getFirstNull)
        .method("getFirstExisting", &FlxGroup::getFirstExisting)
        .method("getFirstAlive", &FlxGroup::getFirstAlive)
        .method("getFirstDead", &FlxGroup::getFirstDead)
        .method("countLiving", &FlxGroup::countLiving)
        .method("countDead", &FlxGroup::countDead)
        .method(
            "forEach",
            [](FlxGroup& g, const hx::Dynamic& fn) { forEachScript(g, fn, [](const FlxBasic&) { return true; }); },
            hx::arg("function"))
        .method(
            "forEachAlive",
            [](FlxGroup& g, const hx::Dynamic& fn) {
                forEachScript(g, fn, [](const FlxBasic& m) { return m.exists && m.alive; });
            },
            hx::arg("function"))
        .method(
            "forEachDead",
            [](FlxGroup& g, const hx::Dynamic& fn) {
                forEachScript(g, fn, [](const FlxBasic& m) { return !m.alive; });
            },
            hx::arg("function"))
        .method(
            "forEachExists",
            [](FlxGroup& g, const hx::Dynamic& fn) {
                forEachScript(g, fn, [](const FlxBasic& m) { return m.exists; });
            },
            hx::arg("function"))
        .method(
            "forEachOfType",
            [](FlxGroup& g, const hx::Dynamic& cls, const hx::Dynamic& fn) {
                for (size_t i = 0; i < g.members.size(); ++i) {
                    hx::Ref<FlxBasic> m(g.members[i]);
                    if (!m || !hx::Std::isOfType(hx::Dynamic(m), cls)) continue;
                    const hx::Dynamic arg(m);
                    hx::call(fn, hx::Args(&arg, 1));
                }
            },
            hx::arg("objectClass"), hx::arg("function"))
        .method(
            "sort",
            [](FlxGroup& g, const hx::Dynamic& fn, int order) {
                // Passes the order through to the script comparator, where only a negative answer
                // puts a before b. One that returns `order` when a is smaller therefore sorts
                // ascending with the default of -1.
                g.sort(
                    [&](int o, FlxBasic* a, FlxBasic* b) {
                        const hx::Dynamic args[] = {hx::Dynamic(o), hx::Dynamic(a), hx::Dynamic(b)};
                        return hx::call(fn, args).asInt();
                    },
                    order);
            },
            hx::arg("function"), hx::arg("order") = -1)
        .constructor<int>(hx::arg("maxSize") = 0);
    hx::bind<FlxGroupName>("flixel.group.FlxGroup")
        .factory([](int maxSize) { return hx::make<FlxGroup>(maxSize); }, hx::arg("maxSize") = 0)
        .instanceTest([](const hx::Dynamic& v) { return v.is<FlxGroup>(); });
}

} // namespace flixel
