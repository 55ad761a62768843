#pragma once
// A group whose members are all of one type, with typed access for C++ code. Scripts see it as
// flixel.group.FlxTypedGroup, like every group.
#include "flixel/group/FlxGroup.hpp"

#include <typeinfo>

namespace flixel {

template <class T> class FlxTypedGroup : public FlxGroup {
public:
    // `memberTest`: for a group of a subclass of T.
    explicit FlxTypedGroup(int maxSize = 0, hx::Array::ElementTest memberTest = &hx::holdsInstance<T>)
        : FlxGroup(maxSize, memberTest) {}

    // The member list takes only T, from scripts too, so this needs no cast.
    T* memberAt(size_t index) const { return static_cast<T*>(members[index]); }

    hx::Ref<T> add(hx::Ref<T> object) {
        FlxGroup::add(object);
        return object;
    }
    hx::Ref<T> insert(int position, hx::Ref<T> object) {
        FlxGroup::insert(position, object);
        return object;
    }
    hx::Ref<T> remove(hx::Ref<T> object, bool splice = false) {
        return hx::Ref<T>(static_cast<T*>(FlxGroup::remove(object, splice).get()));
    }

    template <class F> void forEach(F&& f) {
        FlxGroup::forEach([&](FlxBasic* m) { f(static_cast<T*>(m)); });
    }
    template <class F> void forEachAlive(F&& f) {
        FlxGroup::forEachAlive([&](FlxBasic* m) { f(static_cast<T*>(m)); });
    }
    template <class F> void forEachExists(F&& f) {
        FlxGroup::forEachExists([&](FlxBasic* m) { f(static_cast<T*>(m)); });
    }
    template <class Cmp> void sort(Cmp&& cmp, int order = -1) {
        FlxGroup::sort([&](int o, FlxBasic* a, FlxBasic* b) { return cmp(o, static_cast<T*>(a), static_cast<T*>(b)); },
                       order);
    }

    // A dead member of exactly type U, revived; otherwise a new U added to the group.
    template <class U = T> hx::Ref<U> recycle() {
        for (FlxBasic* m : members) {
            if (!m || m->exists) continue;
            const FlxBasic& member = *m;
            if (typeid(member) == typeid(U)) {
                m->revive();
                return hx::Ref<U>(static_cast<U*>(m));
            }
        }
        hx::Ref<U> made = hx::make<U>();
        add(made);
        return made;
    }
};

} // namespace flixel
