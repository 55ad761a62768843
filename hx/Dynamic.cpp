/*
 * Gives a script value its conversions to integer, truth and text, and its equality, each chosen
 * by the kind tag. Numbers are compared across Int and Float; other kinds must match before their
 * contents are looked at.
 */
#include "hx/Dynamic.hpp"

#include "hx/Function.hpp"

#include <cmath>
#include <charconv>

namespace hx {

int32_t Dynamic::floatAsInt() const noexcept {
    if (kind_ == Kind::Float) {
        if (!std::isfinite(f_)) return 0;
        // fmod first brings the value within the range of int64_t, as a cast from 1e300 would be
        // undefined. 4294967295.0 then wraps to -1, and 4294967298.0 to 2.
        double t = std::trunc(f_);
        // Out-of-range values wrap the way a 32-bit conversion does, never undefined behaviour.
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(std::fmod(t, 4294967296.0))));
    }
    return 0;
}

Function* Dynamic::asFunction() const noexcept { return kind_ == Kind::Function ? static_cast<Function*>(o_) : nullptr; }

bool Dynamic::truthy() const noexcept {
    switch (kind_) {
    case Kind::Bool: return b_;
    case Kind::Int: return i_ != 0;
    // The fraction is dropped first, so 0.5 is false; NaN is false and either infinity true.
    case Kind::Float: return std::isfinite(f_) ? std::trunc(f_) != 0.0 : !std::isnan(f_);
    default: return false;
    }
}

std::string formatNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero too, which would otherwise print as "-0".
    if (v == 0) return "0";
    // Same text as "%.15g", several times faster.
    char buf[40];
    // to_chars writes no terminator, so the string is built up to end.
    auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    return std::string(buf, end);
}

String Dynamic::toString() const {
    switch (kind_) {
    case Kind::Null: return String("null");
    case Kind::Bool: return String(b_ ? "true" : "false");
    case Kind::Int: return String(std::to_string(i_));
    case Kind::Float: return String(formatNumber(f_));
    case Kind::String: return asString();
    case Kind::Object:
    case Kind::Function: return o_->toString();
    }
    return String("null");
}

bool operator==(const Dynamic& a, const Dynamic& b) {
    if (a.isNumber() && b.isNumber()) {
        if (a.isInt() && b.isInt()) return a.i_ == b.i_;
        return a.asFloat() == b.asFloat();
    }
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
    case Kind::Null: return true;
    case Kind::Bool: return a.b_ == b.b_;
    // Shared storage settles it at once; otherwise the text is compared.
    case Kind::String: return a.s_ == b.s_ || a.s_->s == b.s_->s;
    case Kind::Function: return static_cast<Function*>(a.o_)->equals(*static_cast<Function*>(b.o_));
    case Kind::Object: return a.o_ == b.o_;
    default: return false;
    }
}

} // namespace hx
