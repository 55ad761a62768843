/*
 * Compares numbers, or objects by their y, with the direction passed in as the sign to answer when
 * the first is smaller.
 */
#include "flixel/util/FlxSort.hpp"

#include "hx/Bind.hpp"

#include "flixel/FlxObject.hpp"

namespace flixel {

// With ASCENDING, 2 against 5 gives -1; DESCENDING gives 1. NaN ties with everything.
int FlxSort::byValues(int order, double a, double b) {
    if (a < b) return order;
    if (a > b) return -order;
    return 0;
}

// Neither pointer may be null.
int FlxSort::byY(int order, const FlxObject* a, const FlxObject* b) {
    return byValues(order, a->y, b->y);
}

HX_REGISTER {
    hx::bind<FlxSort>("flixel.util.FlxSort")
        .staticVar("ASCENDING", &FlxSort::ASCENDING)
        .staticVar("DESCENDING", &FlxSort::DESCENDING)
        .staticMethod("byValues", &FlxSort::byValues, hx::arg("order"), hx::arg("value1"), hx::arg("value2"))
        .staticMethod(
            "byY", [](int order, const FlxObject& a, const FlxObject& b) { return FlxSort::byY(order, &a, &b); },
            hx::arg("order"), hx::arg("obj1"), hx::arg("obj2"));
}

} // namespace flixel
