#pragma once
// C++ ↔ Dynamic conversion for the binder: what a typed parameter makes of a script value, and
// how a C++ value becomes one. The policy, for a value of the wrong kind:
// - numbers: Int and Float both convert (an integer parameter truncates toward zero, since Lua
//   numbers always arrive as Float); Bool takes only Bool; null reads as 0 or false;
// - text: any value converts by its text form, null stays null ("" for std::string);
// - objects (Ref<T>, T*): null passes, an object of another class throws "Invalid Cast";
// - enums: their EnumValue, or a number (an enum abstract passes its value);
// - anything else of the wrong kind throws "Invalid Cast".
// Specialise Convert<T> for further types.
#include "hx/Array.hpp"
#include "hx/Enum.hpp"
#include "hx/Exception.hpp"

#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace hx {

template <class T, class = void> struct Convert;

// The object `v` holds as T: null passes, a value of another kind or class throws "Invalid Cast".
template <class T> T* objectAs(const Dynamic& v) {
    if (v.isNull()) return nullptr;
    Object* o = v.asObject();
    if (!o) throwInvalidCast();
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>) {
        return o;
    } else {
        auto* t = objectCast<T>(o);
        if (!t) throwInvalidCast();
        return t;
    }
}

// A C++ value as a script value; an object passed by reference becomes a reference to it.
template <class T> Dynamic toDynamic(const T& v) {
    if constexpr (std::is_base_of_v<Object, T>) return Dynamic(const_cast<Object*>(static_cast<const Object*>(&v)));
    else return Convert<T>::to(v);
}
// A temporary (a getter's or setter's result) hands its reference over.
inline Dynamic toDynamic(String&& s) noexcept { return Dynamic(std::move(s)); }
inline Dynamic toDynamic(Dynamic&& v) noexcept { return std::move(v); }

template <> struct Convert<Dynamic> {
    static const Dynamic& from(const Dynamic& v) { return v; }
    static Dynamic to(const Dynamic& v) { return v; }
};

template <> struct Convert<bool> {
    static bool from(const Dynamic& v) {
        if (v.isBool()) return v.asBool();
        if (v.isNull()) return false;
        throwInvalidCast();
    }
    static Dynamic to(bool b) { return Dynamic(b); }
};

template <class I> struct Convert<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static I from(const Dynamic& v) {
        if (v.isInt()) return static_cast<I>(v.asInt());
        if (v.isFloat()) {
            if constexpr (sizeof(I) <= 4) {
                return static_cast<I>(v.asInt()); // truncates toward zero
            } else {
                double f = std::trunc(v.asFloat());
                return std::isfinite(f) && std::fabs(f) < 9.2e18 ? static_cast<I>(f) : I(0);
            }
        }
        if (v.isNull()) return I(0);
        throwInvalidCast();
    }
    // Unsigned 32-bit values are ARGB colours: they cross as the runtime's signed Int
    // (opaque red is -65536), and come back unchanged.
    static Dynamic to(I i) {
        if constexpr (std::is_same_v<I, uint32_t>) return Dynamic(static_cast<int32_t>(i));
        else return Dynamic(i);
    }
};

template <class F> struct Convert<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static F from(const Dynamic& v) {
        if (v.isNumber()) return static_cast<F>(v.asFloat());
        if (v.isNull()) return F(0);
        throwInvalidCast();
    }
    static Dynamic to(F f) { return Dynamic(static_cast<double>(f)); }
};

template <> struct Convert<String> {
    static String from(const Dynamic& v) { return v.isString() || v.isNull() ? v.asString() : v.toString(); }
    static Dynamic to(const String& s) { return Dynamic(s); }
};

template <> struct Convert<std::string> {
    static std::string from(const Dynamic& v) {
        if (v.isNull()) return std::string();
        return v.isString() ? v.asString().str() : v.toString().str();
    }
    static Dynamic to(const std::string& s) { return Dynamic(s); }
};

// A view into the argument's own text, valid while the argument lives (the whole call).
template <> struct Convert<std::string_view> {
    static std::string_view from(const Dynamic& v) {
        if (v.isString()) return v.stringView(); // the argument keeps the text alive
        if (v.isNull()) return std::string_view();
        throwInvalidCast();
    }
    static Dynamic to(std::string_view s) { return Dynamic(s); }
};

template <> struct Convert<const char*> {
    static Dynamic to(const char* s) { return s ? Dynamic(s) : Dynamic(); }
};

template <class T> struct Convert<Ref<T>> {
    static Ref<T> from(const Dynamic& v) { return Ref<T>(objectAs<T>(v)); }
    static Dynamic to(const Ref<T>& r) { return Dynamic(static_cast<Object*>(r.get())); }
};

template <class T> struct Convert<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static T* from(const Dynamic& v) { return objectAs<T>(v); }
    static Dynamic to(T* p) { return Dynamic(static_cast<Object*>(const_cast<std::remove_cv_t<T>*>(p))); }
};

template <class E> struct Convert<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E from(const Dynamic& v) { return static_cast<E>(enumFromDynamic(classOf<E>(), v)); }
    static Dynamic to(E e) { return enumToDynamic(classOf<E>(), static_cast<int64_t>(e)); }
};

template <class T> struct Convert<std::vector<T>> {
    static std::vector<T> from(const Dynamic& v) {
        if (v.isNull()) return {};
        auto* a = v.as<Array>();
        if (!a) throwInvalidCast();
        std::vector<T> out;
        out.reserve(a->items.size());
        for (const Dynamic& x : a->items) out.push_back(Convert<T>::from(x));
        return out;
    }
    // A new list: a std::vector field reads as a copy, so scripts that must share a list with
    // C++ need a Ref<Array> field (an hx::ArrayOf for a list of objects the engine walks).
    static Dynamic to(const std::vector<T>& v) {
        // Sized first, so no converted value is left behind in a temporary.
        auto a = make<Array>();
        a->items.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) a->items[i] = Convert<T>::to(v[i]);
        return Dynamic(a);
    }
};

// A value that may be absent: null both ways.
template <class T> struct Convert<std::optional<T>> {
    static std::optional<T> from(const Dynamic& v) {
        if (v.isNull()) return std::nullopt;
        return Convert<T>::from(v);
    }
    static Dynamic to(const std::optional<T>& v) { return v ? Convert<T>::to(*v) : Dynamic(); }
};

// Double-ended queues (lists consumed from the front) read and write as lists too.
template <class T> struct Convert<std::deque<T>> {
    static std::deque<T> from(const Dynamic& v) {
        auto items = Convert<std::vector<T>>::from(v);
        return std::deque<T>(items.begin(), items.end());
    }
    static Dynamic to(const std::deque<T>& d) { return Convert<std::vector<T>>::to(std::vector<T>(d.begin(), d.end())); }
};

// ---- typed parameters

// What a parameter of type P is given: a converted value, or for Dynamic and object
// references the argument itself.
template <class P, class = void> struct ParamConv {
    using Store = std::remove_cvref_t<P>;
    static Store from(const Dynamic& v) { return Convert<Store>::from(v); }
};

template <class P>
struct ParamConv<P, std::enable_if_t<std::is_same_v<std::remove_cvref_t<P>, Dynamic> &&
                                     (!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>)>> {
    using Store = const Dynamic&;
    static const Dynamic& from(const Dynamic& v) { return v; }
};

// An object by reference: null throws "Null Object Reference".
template <class P>
struct ParamConv<P,
                 std::enable_if_t<std::is_lvalue_reference_v<P> && std::is_base_of_v<Object, std::remove_cvref_t<P>>>> {
    using Object_ = std::remove_cvref_t<P>;
    using Store = Object_&;
    static Object_& from(const Dynamic& v) {
        Object_* p = objectAs<Object_>(v);
        if (!p) throwNullReference();
        return *p;
    }
};

template <class... T> struct TypeList {
    static constexpr size_t size = sizeof...(T);
};

// Converts every argument (argAt(i) answers parameter i's value), then calls fn with them and
// converts its result. Conversions happen before the call, left to right; nothing is allocated
// beyond what the parameter types themselves need. `Soft`: an argument that does not convert
// gives null instead of the error (Type.createInstance reports that itself).
template <class R, bool Soft = false, class... P, class Fn, class ArgAt, size_t... I>
Dynamic invokeConverted(Fn&& fn, const ArgAt& argAt, TypeList<P...>, std::index_sequence<I...>) {
    using Values = std::tuple<typename ParamConv<P>::Store...>;
    auto finish = [&](Values&& values) -> Dynamic {
        if constexpr (std::is_void_v<R>) {
            std::forward<Fn>(fn)(std::get<I>(std::move(values))...);
            return Dynamic();
        } else {
            return toDynamic(std::forward<Fn>(fn)(std::get<I>(std::move(values))...));
        }
    };
    static_cast<void>(argAt);
    if constexpr (Soft) {
        std::optional<Values> values;
        try {
            values.emplace(Values{ParamConv<P>::from(argAt(I))...});
        } catch (const Exception&) {
            return Dynamic();
        }
        return finish(std::move(*values));
    } else {
        return finish(Values{ParamConv<P>::from(argAt(I))...});
    }
}

// ---- std::function ↔ Function

// A script function seen as a std::function; converting it back gives the same function value.
template <class R, class... A> struct ScriptFunction {
    Ref<Function> fn;
    R operator()(A... a) const {
        Dynamic list[] = {toDynamic(a)..., Dynamic()};
        Dynamic r = fn->call(Args(list, sizeof...(A)));
        if constexpr (!std::is_void_v<R>) return ParamConv<R>::from(r);
    }
};

template <class R, class... A> struct Convert<std::function<R(A...)>> {
    using Fn = std::function<R(A...)>;
    static Fn from(const Dynamic& v) {
        if (v.isNull()) return Fn();
        Function* f = v.asFunction();
        if (!f) throwInvalidCast();
        return ScriptFunction<R, A...>{Ref<Function>(f)};
    }
    static Dynamic to(const Fn& fn) {
        if (!fn) return Dynamic();
        if (auto* s = fn.template target<ScriptFunction<R, A...>>()) return Dynamic(s->fn);
        return Dynamic(function([fn](Args args) {
            static const Dynamic none;
            auto argAt = [&](size_t i) -> const Dynamic& { return i < args.size() ? args[i] : none; };
            return invokeConverted<R>(fn, argAt, TypeList<A...>(), std::index_sequence_for<A...>());
        }));
    }
};

// Function fields (replaceable callbacks) are values, so Reflect.fields does not list them.
template <class T> struct IsFunctionType : std::false_type {};
template <class S> struct IsFunctionType<std::function<S>> : std::true_type {};
template <> struct IsFunctionType<Ref<Function>> : std::true_type {};

} // namespace hx
