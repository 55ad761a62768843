/*
 * Computes the results of script operators on dynamic values. binary picks the path by operator:
 * arithmetic stays in Int when both operands allow it and otherwise goes through number as Float,
 * bit operations go through integer, and ordering goes through compareValues. An operand that is
 * neither a number nor null raises a script exception in number, which the arithmetic and bit
 * paths share.
 */
#include "hscript/Operators.hpp"

#include "hx/Exception.hpp"
#include "hx/Math.hpp"
#include "hx/Type.hpp"

namespace hscript {

namespace {

// Keeps the low 32 bits, so 2147483647 + 1 gives -2147483648. Callers compute in 64 bits first,
// where the sum, difference or product of two Ints cannot overflow.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Arithmetic reads null as 0, as the dynamic targets do; anything else that is not a number
// is an error rather than a silent 0.
double number(const hx::Dynamic& v, const char* op) {
    if (v.isNumber() || v.isNull()) return v.asFloat();
    hx::throwValue(hx::Dynamic(std::string("Invalid operation: ") + v.toString().str() + " " + op));
}

// A Float loses its fraction and keeps its low 32 bits: 2.9 gives 2, 4294967297.0 gives 1.
int32_t integer(const hx::Dynamic& v, const char* op) {
    if (v.isInt()) return v.asInt();
    return static_cast<int32_t>(static_cast<int64_t>(number(v, op)));
}

// Null counts as Int beside an Int, but not beside another null, so null + null takes the Float
// path.
bool bothInt(const hx::Dynamic& a, const hx::Dynamic& b) {
    return (a.isInt() || a.isNull()) && (b.isInt() || b.isNull()) && (a.isInt() || b.isInt());
}

// Returns -1, 0 or 1. ok turns false when the pair has no order, as with NaN, null or a string
// against a number, and binary then answers false to <, <=, > and >= alike.
int compareValues(const hx::Dynamic& a, const hx::Dynamic& b, bool& ok) {
    ok = true;
    if (a.isInt() && b.isInt()) return a.asInt() < b.asInt() ? -1 : a.asInt() > b.asInt() ? 1 : 0;
    if (a.isNumber() && b.isNumber()) {
        double x = a.asFloat(), y = b.asFloat();
        if (x != x || y != y) ok = false;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.isString() && b.isString()) {
        int c = a.asString().view().compare(b.asString().view());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    ok = false;
    return 0;
}

} // namespace

bool Operators::equals(const hx::Dynamic& a, const hx::Dynamic& b) { return hx::Type::enumEq(a, b); }

hx::Dynamic Operators::negate(const hx::Dynamic& v) {
    if (v.isInt()) return hx::Dynamic(wrap(-static_cast<int64_t>(v.asInt())));
    return hx::Dynamic(-number(v, "-"));
}

hx::Dynamic Operators::step(const hx::Dynamic& v, int by) {
    if (v.isInt() || v.isNull()) return hx::Dynamic(wrap(static_cast<int64_t>(v.asInt()) + by));
    return hx::Dynamic(number(v, by > 0 ? "++" : "--") + by);
}

hx::Dynamic Operators::binary(Op op, const hx::Dynamic& a, const hx::Dynamic& b) {
    switch (op) {
    case Op::Add:
        if (a.isInt() && b.isInt()) return hx::Dynamic(wrap(static_cast<int64_t>(a.asInt()) + b.asInt()));
        if (a.isString() || b.isString()) return hx::Dynamic(a.toString() + b.toString());
        if (bothInt(a, b)) return hx::Dynamic(wrap(static_cast<int64_t>(a.asInt()) + b.asInt()));
        return hx::Dynamic(number(a, "+") + number(b, "+"));
    case Op::Sub:
        if (bothInt(a, b)) return hx::Dynamic(wrap(static_cast<int64_t>(a.asInt()) - b.asInt()));
        return hx::Dynamic(number(a, "-") - number(b, "-"));
    case Op::Mul:
        if (bothInt(a, b)) return hx::Dynamic(wrap(static_cast<int64_t>(a.asInt()) * b.asInt()));
        return hx::Dynamic(number(a, "*") * number(b, "*"));
    // There is no Int path: 7 / 2 gives 3.5, and 1 / 0 gives infinity rather than an exception.
    case Op::Div: return hx::Dynamic(number(a, "/") / number(b, "/"));
    case Op::Mod:
        if (bothInt(a, b)) return hx::Dynamic(hx::intMod(a.asInt(), b.asInt()));
        return hx::Dynamic(hx::floatMod(number(a, "%"), number(b, "%")));
    // Only the low five bits of the count are used, so 1 << 33 gives 2.
    case Op::Shl: return hx::Dynamic(wrap(static_cast<int64_t>(static_cast<uint32_t>(integer(a, "<<")) << (integer(b, "<<") & 31))));
    case Op::Shr: return hx::Dynamic(integer(a, ">>") >> (integer(b, ">>") & 31));
    // Shifts in zeros where >> copies the sign: -1 >>> 28 gives 15, -1 >> 28 gives -1.
    case Op::UShr:
        return hx::Dynamic(static_cast<int32_t>(static_cast<uint32_t>(integer(a, ">>>")) >> (integer(b, ">>>") & 31)));
    case Op::BitAnd: return hx::Dynamic(integer(a, "&") & integer(b, "&"));
    case Op::BitOr: return hx::Dynamic(integer(a, "|") | integer(b, "|"));
    case Op::BitXor: return hx::Dynamic(integer(a, "^") ^ integer(b, "^"));
    case Op::Eq: return hx::Dynamic(equals(a, b));
    case Op::NotEq: return hx::Dynamic(!equals(a, b));
    case Op::Lt:
    case Op::LtEq:
    case Op::Gt:
    case Op::GtEq: {
        bool ok;
        int c = compareValues(a, b, ok);
        if (!ok) return hx::Dynamic(false);
        bool r = op == Op::Lt ? c < 0 : op == Op::LtEq ? c <= 0 : op == Op::Gt ? c > 0 : c >= 0;
        return hx::Dynamic(r);
    }
    // And, Or and Coalesce have no case above, so a caller has to handle them before it gets here.
    default: hx::throwValue(hx::Dynamic("Invalid operator"));
    }
}

} // namespace hscript
