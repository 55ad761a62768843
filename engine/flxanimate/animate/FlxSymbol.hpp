#pragma once
// A symbol of the loaded atlas as scripts see it: its name and its timeline's length.
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

namespace flxanimate {

class FlxSymbol : public hx::Object {
    HX_CLASS(FlxSymbol, hx::Object)
    FlxSymbol() = default;
    FlxSymbol(hx::String name, int index, int length) : name(std::move(name)), index(index), length(length) {}

    hx::String name;
    int index = -1; // in the atlas's symbol list
    int length = 0; // frames of its timeline
};

} // namespace flxanimate
