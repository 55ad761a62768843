/*
 * Turns a script's field read into a state check: findCode maps the name to a code and check
 * answers for it. Names without a code fall through to the base object's fields.
 */
#include "flixel/input/FlxInputList.hpp"

#include "hx/Bind.hpp"

namespace flixel {

hx::Dynamic FlxInputList::getField(std::string_view name, bool useAccessor) {
    int code;
    if (findCode(name, code)) return hx::Dynamic(check(code));
    return hx::Object::getField(name, useAccessor);
}

bool FlxInputList::hasField(std::string_view name) const {
    int code;
    return findCode(name, code) || hx::Object::hasField(name);
}

HX_REGISTER {
    hx::bind<FlxInputList>("flixel.input.FlxInputList").method("check", &FlxInputList::check, hx::arg("id"));
}

} // namespace flixel
