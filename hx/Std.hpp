#pragma once
// The script Std class: text form, number parsing and truncation.
#include "hx/Dynamic.hpp"

namespace hx {

class Std {
public:
    static String string(const Dynamic& v);
    // `type` is a class, an enum or a basic type such as Int (see hx::isOfType).
    static bool isOfType(const Dynamic& v, const Dynamic& type);
    // Leading white space, a sign, then "0x"/"0X" and hex digits or decimal digits, up to
    // the first other character. Null when no digit is read; larger values wrap to 32 bits.
    static Dynamic parseInt(const String& s);
    // The longest decimal-float prefix after leading white space; NaN when there is none.
    static double parseFloat(const String& s);
    // Scripts call it `int`: truncation toward zero.
    static int32_t int_(double v);
    static int32_t random(int32_t n); // in [0, n); 0 when n <= 0
};

} // namespace hx
