/*
 * Lets scripts release objects whose type is known only at run time, by looking up a method by
 * name and calling it without arguments.
 */
#include "flixel/util/FlxDestroyUtil.hpp"

#include "hx/Bind.hpp"

#include <string_view>

namespace flixel {

namespace {

// Runs the value's own method of that name, when it has one; answers null.
hx::Dynamic release(const hx::Dynamic& object, std::string_view method) {
    // A value with no object behind it, or an object without that method, is passed over silently.
    if (hx::Object* o = object.asObject(); o && o->hasField(method)) o->callField(method, {});
    return hx::Dynamic();
}

} // namespace

hx::Ref<hx::Array> FlxDestroyUtil::destroyArray(const hx::Ref<hx::Array>& array) {
    if (!array) return nullptr;
    for (const hx::Dynamic& item : array->items)
        destroyValue(item);
    // Cleared in place, so other holders of this array see it empty too.
    array->items.clear();
    return nullptr;
}

hx::Dynamic FlxDestroyUtil::destroyValue(const hx::Dynamic& object) {
    return release(object, "destroy");
}

HX_REGISTER {
    hx::bind<FlxDestroyUtil>("flixel.util.FlxDestroyUtil")
        .staticMethod("destroy", &FlxDestroyUtil::destroyValue, hx::arg("object"))
        .staticMethod(
            "put", [](const hx::Dynamic& object) { return release(object, "put"); }, hx::arg("object"))
        .staticMethod("destroyArray", &FlxDestroyUtil::destroyArray, hx::arg("array"));
}

} // namespace flixel
