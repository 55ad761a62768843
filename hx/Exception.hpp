#pragma once
// What scripts throw and catch: any value. The texts scripts compare are fixed here.
#include "hx/Dynamic.hpp"

#include <exception>
#include <string>

namespace hx {

class Exception : public std::exception {
public:
    explicit Exception(Dynamic value);
    const Dynamic& value() const noexcept { return value_; }
    // The value's `message` field when it has a non-null one, else its text form.
    const char* what() const noexcept override { return text_.c_str(); }

private:
    Dynamic value_;
    std::string text_;
};

[[noreturn]] void throwValue(const Dynamic& value);
[[noreturn]] void throwNullReference();                 // "Null Object Reference"
[[noreturn]] void throwInvalidField(std::string_view name); // "Invalid field:" + name
[[noreturn]] void throwInvalidCast();                   // "Invalid Cast"
[[noreturn]] void throwModByZero();                     // "Mod by 0 Error."

// The Haxe checked cast: null passes through, an object of another class throws "Invalid Cast".
template <class T> T* cast(Object* o) {
    if (!o) return nullptr;
    if (auto* t = objectCast<T>(o)) return t;
    throwInvalidCast();
}

} // namespace hx
