#pragma once
// A list of FlxBasic members updated and drawn in member order (registered as
// flixel.group.FlxTypedGroup; FlxGroup is its name for FlxBasic members). Slots may be empty:
// remove without splice leaves a null slot, which add and insert fill again.
#include "flixel/FlxBasic.hpp"
#include "hx/ArrayOf.hpp"

#include <functional>
#include <vector>

namespace flixel {

class FlxGroup : public FlxBasic {
    HX_CLASS(FlxGroup, FlxBasic)
    // `memberTest`: a typed group's, so only its type may join.
    explicit FlxGroup(int maxSize = 0, hx::Array::ElementTest memberTest = &hx::holdsInstance<FlxBasic>);
    ~FlxGroup() override;

    // Shared with scripts: their writes to `members` are the group's own.
    hx::ArrayOf<FlxBasic> members;
    // Above 0, add and insert ignore objects once the list has this many slots.
    int maxSize = 0;

    int get_length() const { return static_cast<int>(members.size()); }
    const hx::Ref<hx::Array>& get_members() const { return members.array(); }
    int indexOf(const FlxBasic* object) const; // -1 when absent

    // A member is held once: adding one again changes nothing. Fills the first empty slot,
    // otherwise appends. Returns the object.
    hx::Ref<FlxBasic> add(hx::Ref<FlxBasic> object);
    // What add does for an object that cannot be a member (just made) when the list is known to
    // have no empty slot: it goes on the end, unless the list is full, without searching it.
    hx::Ref<FlxBasic> addFresh(hx::Ref<FlxBasic> object);
    // Fills `position` when that slot is empty, otherwise shifts the later members up. A negative
    // position counts from the end.
    hx::Ref<FlxBasic> insert(int position, hx::Ref<FlxBasic> object);
    // Without splice the slot becomes empty; with it the list closes up. Null when absent.
    hx::Ref<FlxBasic> remove(hx::Ref<FlxBasic> object, bool splice = false);
    // Puts `newObject` in the slot of `oldObject`; null when that is not a member.
    hx::Ref<FlxBasic> replace(hx::Ref<FlxBasic> oldObject, hx::Ref<FlxBasic> newObject);
    // Empties the list without destroying the members.
    void clear();

    // The first member that does not exist, of exactly `cls` when given (force: the same test;
    // kept for the script signature). Null when none.
    hx::Ref<FlxBasic> getFirstAvailable(const hx::Class* cls = nullptr, bool force = false);
    int getFirstNull() const;
    hx::Ref<FlxBasic> getFirstExisting() const;
    hx::Ref<FlxBasic> getFirstAlive() const;
    hx::Ref<FlxBasic> getFirstDead() const;
    int countLiving() const; // -1 when there are no members, as the framework answers
    int countDead() const;
    // A dead member of exactly `cls`, revived; otherwise a new one built with no arguments (by
    // `factory` when given, else through the registry) and added.
    hx::Ref<FlxBasic> recycle(const hx::Class* cls = nullptr, const hx::Dynamic& factory = hx::Dynamic(),
                              bool force = false, bool revive = true);

    // C++ iteration: `f(FlxBasic*)` for each non-null member (each existing and alive one, …).
    template <class F> void forEach(F&& f) {
        for (FlxBasic* m : members)
            if (m) f(m);
    }
    template <class F> void forEachAlive(F&& f) {
        forEach([&](FlxBasic* m) {
            if (m->exists && m->alive) f(m);
        });
    }
    template <class F> void forEachDead(F&& f) {
        forEach([&](FlxBasic* m) {
            if (!m->alive) f(m);
        });
    }
    template <class F> void forEachExists(F&& f) {
        forEach([&](FlxBasic* m) {
            if (m->exists) f(m);
        });
    }
    template <class U, class F> void forEachOfType(F&& f) {
        forEach([&](FlxBasic* m) {
            if (auto* u = dynamic_cast<U*>(m)) f(u);
        });
    }
    // Stable sort with `cmp(order, a, b)` answering negative, 0 or positive (FlxSort's
    // comparators); empty slots go last.
    template <class Cmp> void sort(Cmp&& cmp, int order = -1) {
        sortWith([&](FlxBasic* a, FlxBasic* b) { return cmp(order, a, b) < 0; });
    }

    FlxGroup* resolveGroup() override { return this; }

    // Living, active members in member order.
    void update(double elapsed) override;
    // Existing, visible members in member order, on the group's cameras when it has its own.
    void draw() override;
    void kill() override;
    void revive() override;
    // Destroys every member and empties the list.
    void destroy() override;

private:
    void sortWith(const std::function<bool(FlxBasic*, FlxBasic*)>& less);
    bool full() const { return maxSize > 0 && get_length() >= maxSize; }
};

} // namespace flixel
