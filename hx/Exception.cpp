/*
 * Wraps a thrown script value together with its text, and raises the runtime's standard errors as
 * string values.
 */
#include "hx/Exception.hpp"

namespace hx {

namespace {
std::string textOf(const Dynamic& v) {
    if (Object* o = v.asObject(); o && o->hasField("message")) {
        Dynamic m = o->getField("message", true);
        if (!m.isNull()) return m.toString().str();
    }
    return v.toString().str();
}
} // namespace

// value_ is declared before text_, so textOf() reads the value after it has been moved in. The
// text is built here because what() is noexcept and returns a pointer into it.
Exception::Exception(Dynamic value) : value_(std::move(value)), text_(textOf(value_)) {}

void throwValue(const Dynamic& value) { throw Exception(value); }
void throwNullReference() { throw Exception(Dynamic("Null Object Reference")); }
void throwInvalidField(std::string_view name) { throw Exception(Dynamic(std::string("Invalid field:") + std::string(name))); }
void throwInvalidCast() { throw Exception(Dynamic("Invalid Cast")); }
void throwModByZero() { throw Exception(Dynamic("Mod by 0 Error.")); }

} // namespace hx
