#pragma once
// A sprite group whose members are all of one sprite type, with typed access for C++ code.
// Scripts see it as flixel.group.FlxSpriteGroup.
#include "flixel/group/FlxSpriteGroup.hpp"

#include <typeinfo>

namespace flixel {

template <class T> class FlxTypedSpriteGroup : public FlxSpriteGroup {
public:
    explicit FlxTypedSpriteGroup(double x = 0, double y = 0, int maxSize = 0)
        : FlxSpriteGroup(x, y, maxSize, &hx::holdsInstance<T>) {}

    // The member list takes only T, from scripts too, so this needs no cast.
    T* memberAt(size_t index) const { return static_cast<T*>(group->members[index]); }

    hx::Ref<T> add(hx::Ref<T> sprite) {
        FlxSpriteGroup::add(sprite);
        return sprite;
    }
    hx::Ref<T> insert(int position, hx::Ref<T> sprite) {
        FlxSpriteGroup::insert(position, sprite);
        return sprite;
    }
    hx::Ref<T> remove(hx::Ref<T> sprite, bool splice = false) {
        return hx::Ref<T>(static_cast<T*>(FlxSpriteGroup::remove(sprite, splice).get()));
    }
    template <class F> void forEach(F&& f) {
        FlxSpriteGroup::forEach([&](FlxSprite* s) { f(static_cast<T*>(s)); });
    }
    template <class F> void forEachAlive(F&& f) {
        FlxSpriteGroup::forEachAlive([&](FlxSprite* s) { f(static_cast<T*>(s)); });
    }
    // A dead member of exactly type U revived; otherwise a new U added (placed like add).
    template <class U = T> hx::Ref<U> recycle() {
        for (FlxBasic* m : group->members) {
            if (!m || m->exists) continue;
            const FlxBasic& member = *m;
            if (typeid(member) == typeid(U)) {
                m->revive();
                return hx::Ref<U>(static_cast<U*>(m));
            }
        }
        hx::Ref<U> made = hx::make<U>();
        FlxSpriteGroup::add(made);
        return made;
    }
};

} // namespace flixel
