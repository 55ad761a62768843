#pragma once
// The binder: describes a C++ class to the registry, in the class's own .cpp, from a static
// initialiser (our libraries are linked whole, so every one runs):
//
//   HX_REGISTER {
//       hx::bind<FlxSprite>("flixel.FlxSprite")
//           .extends<FlxObject>()
//           .var("antialiasing", &FlxSprite::antialiasing)
//           .prop("alpha", &FlxSprite::get_alpha, &FlxSprite::set_alpha)
//           .method("loadGraphic", &FlxSprite::loadGraphic, hx::arg("graphic"), hx::arg("animated") = false)
//           .constructor<double, double>(hx::arg("x") = 0, hx::arg("y") = 0);
//       hx::bindEnum<Countdown>("backend.Countdown", {"THREE", "TWO", "ONE", "GO", "START"});
//   }
//
// Members may come from a base class (&FlxObject::x). Methods may also be callables whose first
// parameter is the receiver (T&, const T&, T* or Ref<T>): that is how the game adds methods to
// engine classes, through hx::bind<FlxSprite>() (no name: the existing entry). Conversions are
// those of hx/Convert.hpp. A class whose C++ type is an Object with a default constructor gets
// that as its constructor unless one is bound.
#include "hx/Class.hpp"
#include "hx/Convert.hpp"

namespace hx {

// A parameter's name and, after `= value`, its default: hx::arg("animated") = false.
struct arg {
    explicit arg(const char* name) : name(name) {}
    template <class V> arg& operator=(const V& v) {
        value = toDynamic(v);
        hasDefault = true;
        return *this;
    }
    arg& operator=(const char* s) {
        value = Dynamic(s);
        hasDefault = true;
        return *this;
    }
    arg& operator=(std::nullptr_t) {
        value = Dynamic();
        hasDefault = true;
        return *this;
    }
    const char* name;
    Dynamic value;
    bool hasDefault = false;
};

namespace detail {

// Whether T answers by-name access as Object does: an override anywhere above T changes the
// type of the member pointer.
template <class T> constexpr bool usesObjectAccess() {
    return std::is_same_v<decltype(&T::getField), decltype(&Object::getField)> &&
           std::is_same_v<decltype(&T::setField), decltype(&Object::setField)> &&
           std::is_same_v<decltype(&T::callField), decltype(&Object::callField)>;
}

// ---- signatures

template <class F, class = void> struct Sig;
template <class R, class... A> struct Sig<R (*)(A...)> {
    using Ret = R;
    using Params = TypeList<A...>;
    using Owner = void;
};
template <class R, class... A> struct Sig<R (*)(A...) noexcept> : Sig<R (*)(A...)> {};
template <class R, class C, class... A> struct Sig<R (C::*)(A...)> {
    using Ret = R;
    using Params = TypeList<A...>;
    using Owner = C;
};
template <class R, class C, class... A> struct Sig<R (C::*)(A...) const> : Sig<R (C::*)(A...)> {};
template <class R, class C, class... A> struct Sig<R (C::*)(A...) noexcept> : Sig<R (C::*)(A...)> {};
template <class R, class C, class... A> struct Sig<R (C::*)(A...) const noexcept> : Sig<R (C::*)(A...)> {};
// Lambdas and other callables: their call operator, as a free function.
template <class F> struct Sig<F, std::void_t<decltype(&F::operator())>> {
    using Ret = typename Sig<decltype(&F::operator())>::Ret;
    using Params = typename Sig<decltype(&F::operator())>::Params;
    using Owner = void;
};

template <bool Drop, class L> struct DropFirst {
    using type = L;
};
template <class H, class... T> struct DropFirst<true, TypeList<H, T...>> {
    using type = TypeList<T...>;
    using first = H;
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

// ---- the receiver

template <class T> T* selfAs(void* p) {
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(static_cast<Object*>(p));
    else return static_cast<T*>(p);
}

// The receiver as a free function's first parameter wants it.
template <class S, class T> decltype(auto) selfArg(T* obj) {
    using D = std::remove_cvref_t<S>;
    if constexpr (std::is_pointer_v<D>) return obj;
    else if constexpr (IsRef<D>::value) return D(obj);
    else return (*obj);
}

inline const Dynamic& noArgument(size_t) {
    static const Dynamic none;
    return none;
}

// Calls fn on the receiver (or as a static), converting arguments and result.
template <class T, class F, bool Static> struct Invoke {
    using S = Sig<F>;
    static constexpr bool memberFn = !std::is_void_v<typename S::Owner>;
    static constexpr bool takesSelf = !Static && !memberFn;
    using Params = typename DropFirst<takesSelf, typename S::Params>::type;
    using R = typename S::Ret;
    static constexpr size_t arity = Params::size;
    static_assert(!memberFn || std::is_base_of_v<typename S::Owner, T> || std::is_same_v<typename S::Owner, T>,
                  "a method of another class");
    static_assert(!(Static && memberFn), "a static member must be a free function");

    template <bool Soft = false, class ArgAt> static Dynamic run(const F& fn, void* self, const ArgAt& argAt) {
        auto seq = std::make_index_sequence<arity>();
        if constexpr (Static) {
            return invokeConverted<R, Soft>(fn, argAt, Params(), seq);
        } else {
            if (!self) throwNullReference();
            T* obj = selfAs<T>(self);
            if constexpr (memberFn) {
                auto method = [&](auto&&... a) -> R { return (obj->*fn)(std::forward<decltype(a)>(a)...); };
                return invokeConverted<R, Soft>(method, argAt, Params(), seq);
            } else {
                using SelfParam = typename DropFirst<true, typename S::Params>::first;
                return invokeConverted<R, Soft>(
                    [&](auto&&... a) -> R { return fn(selfArg<SelfParam>(obj), std::forward<decltype(a)>(a)...); },
                    argAt, Params(), seq);
            }
        }
    }
};

template <size_t Arity, class... A> std::vector<Param> paramsOf(A&&... specs) {
    static_assert(sizeof...(A) <= Arity, "more hx::arg entries than parameters");
    static_assert((std::is_same_v<std::remove_cvref_t<A>, arg> && ...), "parameters are described with hx::arg");
    return std::vector<Param>{Param{specs.name, specs.value, specs.hasDefault}...};
}

// ---- members

template <class T, class F, bool Static> class MethodMember final : public Member {
public:
    MethodMember(std::string_view name, F fn, std::vector<Param> params)
        : Member(name, MemberKind::Method, Static), fn_(std::move(fn)) {
        setParams(std::move(params));
    }
    Dynamic call(void* self, Args args) const override {
        return Invoke<T, F, Static>::template run<false>(fn_, self,
                                                         [&](size_t i) -> const Dynamic& { return argAt(args, i); });
    }
    Dynamic tryCall(void* self, Args args) const override {
        return Invoke<T, F, Static>::template run<true>(fn_, self,
                                                        [&](size_t i) -> const Dynamic& { return argAt(args, i); });
    }

private:
    F fn_;
};

template <class T, class C, class V> class VarMember final : public Member {
    static_assert(!std::is_base_of_v<Object, V>, "hold objects through Ref<T>");

public:
    VarMember(std::string_view name, V C::* field) : Member(name, MemberKind::Var, false), field_(field) {
        setListed(!IsFunctionType<std::remove_cv_t<V>>::value);
    }
    Dynamic get(void* self, bool) const override {
        if (!self) throwNullReference();
        return toDynamic(selfAs<T>(self)->*field_);
    }
    void set(void* self, const Dynamic& v, bool) const override {
        if constexpr (std::is_const_v<V>) {
            throwReadOnly(name());
        } else {
            if (!self) throwNullReference();
            selfAs<T>(self)->*field_ = ParamConv<V>::from(v);
        }
    }

private:
    V C::* field_;
};

template <class V> class StaticVarMember final : public Member {
public:
    StaticVarMember(std::string_view name, V* var) : Member(name, MemberKind::Var, true), var_(var) {
        setListed(!IsFunctionType<std::remove_cv_t<V>>::value);
    }
    Dynamic get(void*, bool) const override { return toDynamic(*var_); }
    void set(void*, const Dynamic& v, bool) const override {
        if constexpr (std::is_const_v<V>) throwReadOnly(name());
        else *var_ = ParamConv<V>::from(v);
    }

private:
    V* var_;
};

// A property: a getter and/or setter, and optionally a storage member (a pointer to member for
// instances, to a variable for statics; nullptr for none). With `useAccessor` the accessors run;
// a plain access reaches the storage, or the accessor when there is no storage.
template <class T, class Storage, class G, class S, bool Static> class PropMember final : public Member {
    static constexpr bool hasGetter = !std::is_null_pointer_v<G>;
    static constexpr bool hasSetter = !std::is_null_pointer_v<S>;
    static constexpr bool hasStorage = !std::is_null_pointer_v<Storage>;

public:
    PropMember(std::string_view name, Storage storage, G getter, S setter)
        : Member(name, MemberKind::Property, Static), storage_(storage), get_(getter), set_(setter) {
        setListed(hasStorage);
    }
    Dynamic get(void* self, bool useAccessor) const override {
        if constexpr (hasGetter) {
            if (useAccessor || !hasStorage) return Invoke<T, G, Static>::run(get_, self, noArgument);
        }
        if constexpr (hasStorage) {
            if constexpr (Static) {
                return toDynamic(*storage_);
            } else {
                if (!self) throwNullReference();
                return toDynamic(selfAs<T>(self)->*storage_);
            }
        } else {
            return Dynamic();
        }
    }
    void set(void* self, const Dynamic& v, bool useAccessor) const override {
        if constexpr (hasSetter) {
            if (useAccessor || !hasStorage) {
                Invoke<T, S, Static>::run(set_, self, [&](size_t) -> const Dynamic& { return v; });
                return;
            }
        }
        if constexpr (hasStorage) {
            if constexpr (Static) {
                *storage_ = ParamConv<std::remove_reference_t<decltype(*storage_)>>::from(v);
            } else {
                if (!self) throwNullReference();
                auto& field = selfAs<T>(self)->*storage_;
                field = ParamConv<std::remove_reference_t<decltype(field)>>::from(v);
            }
        } else {
            throwReadOnly(name());
        }
    }

private:
    Storage storage_;
    G get_;
    S set_;
};

} // namespace detail

template <class T> class Binder {
public:
    explicit Binder(Class* c) : c_(c) {}
    Class* cls() const noexcept { return c_; }

    template <class P> Binder& extends() {
        static_assert(!std::is_base_of_v<Object, T> || std::is_base_of_v<P, T>, "the parent must be a C++ base");
        c_->setSuper(classOf<P>());
        return *this;
    }

    // An interface the class implements, for Std.isOfType.
    template <class I> Binder& implements() {
        c_->addInterface(classOf<I>());
        return *this;
    }

    // A plain field, read and written as it is.
    template <class V, class C> Binder& var(std::string_view name, V C::* field) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "a field of another class");
        c_->addMember(std::make_unique<detail::VarMember<T, C, V>>(name, field));
        return *this;
    }

    // A read-only property: only a getter; a write by name throws.
    template <class G> Binder& prop(std::string_view name, G getter) { return prop(name, getter, nullptr); }
    // A property without storage: the accessors serve plain access too.
    template <class G, class S> Binder& prop(std::string_view name, G getter, S setter) {
        using Prop = detail::PropMember<T, std::nullptr_t, G, S, false>;
        c_->addMember(std::make_unique<Prop>(name, nullptr, getter, setter));
        return *this;
    }
    // A property with storage (Haxe's (default, set) and @:isVar): plain access reaches the field.
    // Pass nullptr for an accessor the property does not have.
    template <class V, class C, class G, class S>
    Binder& prop(std::string_view name, V C::* storage, G getter, S setter) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "a field of another class");
        c_->addMember(std::make_unique<detail::PropMember<T, V C::*, G, S, false>>(name, storage, getter, setter));
        return *this;
    }

    template <class F, class... A> Binder& method(std::string_view name, F fn, A&&... specs) {
        using Inv = detail::Invoke<T, F, false>;
        c_->addMember(std::make_unique<detail::MethodMember<T, F, false>>(
            name, std::move(fn), detail::paramsOf<Inv::arity>(std::forward<A>(specs)...)));
        return *this;
    }

    template <class V> Binder& staticVar(std::string_view name, V* var) {
        c_->addMember(std::make_unique<detail::StaticVarMember<V>>(name, var));
        return *this;
    }
    template <class G> Binder& staticProp(std::string_view name, G getter) { return staticProp(name, getter, nullptr); }
    template <class G, class S> Binder& staticProp(std::string_view name, G getter, S setter) {
        using Prop = detail::PropMember<T, std::nullptr_t, G, S, true>;
        c_->addMember(std::make_unique<Prop>(name, nullptr, getter, setter));
        return *this;
    }
    template <class V, class G, class S> Binder& staticProp(std::string_view name, V* storage, G getter, S setter) {
        c_->addMember(std::make_unique<detail::PropMember<T, V*, G, S, true>>(name, storage, getter, setter));
        return *this;
    }
    template <class F, class... A> Binder& staticMethod(std::string_view name, F fn, A&&... specs) {
        using Inv = detail::Invoke<T, F, true>;
        c_->addMember(std::make_unique<detail::MethodMember<T, F, true>>(
            name, std::move(fn), detail::paramsOf<Inv::arity>(std::forward<A>(specs)...)));
        return *this;
    }

    // `new T(P...)`: Type.createInstance and the interpreters' `new`.
    template <class... P, class... A> Binder& constructor(A&&... specs) {
        return factory(
            [](P... a) {
                if constexpr (std::is_base_of_v<Object, T>) return make<T>(std::forward<P>(a)...);
                else return T(std::forward<P>(a)...);
            },
            std::forward<A>(specs)...);
    }
    // A callable that builds the object (when construction needs more than a C++ constructor).
    template <class F, class... A> Binder& factory(F fn, A&&... specs) {
        using Inv = detail::Invoke<T, F, true>;
        c_->setConstructor(std::make_unique<detail::MethodMember<T, F, true>>(
            "new", std::move(fn), detail::paramsOf<Inv::arity>(std::forward<A>(specs)...)));
        return *this;
    }

    // For classes whose values are not class instances (String and the basic types).
    Binder& instanceTest(bool (*test)(const Dynamic&)) {
        c_->setInstanceTest(test);
        return *this;
    }

private:
    Class* c_;
};

// Registers T under its full dotted name and returns its binder.
template <class T> Binder<T> bind(std::string_view fullName) {
    Class* c = classOf<T>();
    c->define(fullName);
    if constexpr (std::is_base_of_v<Object, T>) c->setPlainAccess(detail::usesObjectAccess<T>());
    if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        if (!c->hasConstructor()) Binder<T>(c).template constructor<>();
    }
    return Binder<T>(c);
}
// The binder of T's existing entry, to add members (methods the game adds to engine classes).
template <class T> Binder<T> bind() { return Binder<T>(classOf<T>()); }

// A C++ enumeration whose enumerators are 0, 1, 2… in the order of `names`.
template <class E> Class* bindEnum(std::string_view fullName, std::initializer_list<const char*> names) {
    static_assert(std::is_enum_v<E>);
    Class* c = classOf<E>();
    c->define(fullName, true);
    if (c->constructorCount() == 0) {
        int64_t i = 0;
        for (const char* n : names) c->addEnumConstructor(n, 0, i++);
    }
    return c;
}
// A C++ enumeration with explicit enumerator values; constructor indices follow the list.
template <class E>
Class* bindEnum(std::string_view fullName, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    Class* c = classOf<E>();
    c->define(fullName, true);
    if (c->constructorCount() == 0)
        for (const auto& [n, v] : values) c->addEnumConstructor(n, 0, static_cast<int64_t>(v));
    return c;
}

} // namespace hx

#define HX_CONCAT_(a, b) a##b
#define HX_CONCAT(a, b) HX_CONCAT_(a, b)
// A block that runs once at start-up, before main: where a .cpp binds its classes.
#define HX_REGISTER                                                                                                    \
    static void HX_CONCAT(hxRegister_, __LINE__)();                                                                    \
    [[maybe_unused]] static const bool HX_CONCAT(hxRegistered_, __LINE__) =                                            \
        (HX_CONCAT(hxRegister_, __LINE__)(), true);                                                                    \
    static void HX_CONCAT(hxRegister_, __LINE__)()
