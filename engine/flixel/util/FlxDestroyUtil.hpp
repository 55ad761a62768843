#pragma once
// Release helpers that answer null, so a field is cleared in the same statement:
// `sprite = FlxDestroyUtil::destroy(sprite);`
#include "hx/Array.hpp"
#include "hx/Dynamic.hpp"
#include "hx/Object.hpp"

namespace flixel {

class FlxDestroyUtil {
public:
    template <class T> static hx::Ref<T> destroy(const hx::Ref<T>& object) {
        if (object) object->destroy();
        return nullptr;
    }
    // Hands a pooled point or rectangle back.
    template <class T> static hx::Ref<T> put(const hx::Ref<T>& object) {
        if (object) object->put();
        return nullptr;
    }
    // Destroys every element, then empties the list.
    static hx::Ref<hx::Array> destroyArray(const hx::Ref<hx::Array>& array);
    // A script value: its own `destroy` runs when it has one.
    static hx::Dynamic destroyValue(const hx::Dynamic& object);
};

} // namespace flixel
