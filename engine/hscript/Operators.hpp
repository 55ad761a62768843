#pragma once
// The operators on script values, as Haxe has them: Int is 32-bit and wraps, "/" always gives
// a Float, Int with Float gives Float, "+" with a String on either side joins text forms.
#include "hscript/Expr.hpp"

namespace hscript {

class Operators {
public:
    static hx::Dynamic binary(Op op, const hx::Dynamic& a, const hx::Dynamic& b);
    // Strings by content, objects by identity, enum values by constructor and parameters.
    static bool equals(const hx::Dynamic& a, const hx::Dynamic& b);
    static hx::Dynamic negate(const hx::Dynamic& v);
    static hx::Dynamic step(const hx::Dynamic& v, int by); // ++ and --
    // A condition's truth: a Bool, a number other than 0, or any non-null value.
    static bool truth(const hx::Dynamic& v) {
        switch (v.kind()) {
        case hx::Kind::Bool: return v.asBool();
        case hx::Kind::Null: return false;
        case hx::Kind::Int:
        case hx::Kind::Float: return v.asFloat() != 0;
        default: return true;
        }
    }
};

} // namespace hscript
