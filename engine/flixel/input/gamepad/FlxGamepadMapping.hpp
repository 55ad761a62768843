#pragma once
// Raw inputs of an SDL game controller and the logical ids they stand for. A raw id is SDL's
// button number; inputs the engine derives from axes (triggers, stick directions) have raw ids
// of their own from DERIVED_RAW on.
#include "hx/Class.hpp"

namespace flixel {

class FlxGamepadMapping : public hx::Object {
    HX_CLASS(FlxGamepadMapping, hx::Object)
    static constexpr int DERIVED_RAW = 64;

    // A negative raw id passes unchanged; one without a meaning is NONE.
    int getID(int rawID) const;
    // NONE for an id no raw input produces.
    int getRawID(int id) const;
};

} // namespace flixel
