/*
 * Prints enum values and converts between C++ enumerators and script values. enumToDynamic() and
 * enumFromDynamic() are counterparts: both translate between native value and constructor index
 * through the Class, and both fall back to plain numbers.
 */
#include "hx/Enum.hpp"

#include "hx/Exception.hpp"
#include "hx/PrintGuard.hpp"

#include <cmath>

namespace hx {

EnumValue::EnumValue(const Class* e, int index, std::vector<Dynamic> params)
    : enum_(e), index_(index), params_(std::move(params)) {}

String EnumValue::toString() const {
    std::string out(enum_->shortName());
    out += ".";
    out += constructor();
    if (params_.empty()) return String(std::move(out));
    return printNested(*this, [&] {
        out += "(";
        for (size_t i = 0; i < params_.size(); ++i) {
            if (i) out += ",";
            // No space after the comma: parameters 1.0 and null print as "(1,null)".
            out += params_[i].toString().str();
        }
        out += ")";
        return String(std::move(out));
    });
}

Dynamic enumToDynamic(const Class* e, int64_t native) {
    if (e->isEnum()) {
        // A null singleton falls through to the number, which becomes a Float when it does not fit
        // 32 bits.
        if (EnumValue* v = e->singleton(e->indexOfNative(native))) return Dynamic(v);
    }
    return Dynamic(native);
}

int64_t enumFromDynamic(const Class* e, const Dynamic& v) {
    if (v.isNull()) return 0;
    if (auto* ev = v.as<EnumValue>(); ev && ev->getEnum() == e) return e->nativeOf(ev->index());
    if (v.isInt()) return v.asInt();
    // Not asInt(), which yields 32 bits: 5000000000 arrives as a Float and must come back whole.
    // 2.9 gives 2; NaN and infinity throw.
    if (v.isFloat() && std::isfinite(v.asFloat())) return static_cast<int64_t>(std::trunc(v.asFloat()));
    throwInvalidCast();
}

} // namespace hx
