#pragma once
// One state (pressed, just pressed or just released) of a set of inputs, read by input name as
// a field: `FlxG.keys.justPressed.ENTER`. Only exact names answer; any other field reads null.
#include "hx/Array.hpp"
#include "hx/Class.hpp"
#include "hx/Dynamic.hpp"

namespace flixel {

class FlxInputList : public hx::Object {
    HX_CLASS(FlxInputList, hx::Object)
    explicit FlxInputList(int status) : status(status) {}

    // The FlxInputState this list reports.
    const int status;

    // Whether the input with this code is in the list's state.
    virtual bool check(int code) const = 0;

    hx::Dynamic getField(std::string_view name, bool useAccessor) override;
    bool hasField(std::string_view name) const override;

protected:
    // The code of an exact input name.
    virtual bool findCode(std::string_view name, int& code) const = 0;
};

// Whether any code of a script list passes `check`; a null list is false, non-numbers are skipped.
template <class Check> bool anyCodeIn(const hx::Ref<hx::Array>& codes, Check check) {
    if (!codes) return false;
    for (const hx::Dynamic& code : codes->items)
        if (code.isNumber() && check(code.asInt())) return true;
    return false;
}

} // namespace flixel
