/*
 * Implements class and enum lookup, construction, structural enum comparison and type tests, then
 * registers them for scripts. Classes and enums share one representation, Class, so methods here
 * test isEnum to keep the two apart. Argument lists travel as Args, a view over existing items.
 * The registration block at the end also defines the ValueType enum, and typeOf depends on its
 * order matching the C++ one.
 */
#include "hx/Type.hpp"

#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"

namespace hx {

namespace {

// The result views the list's own items without copying them, so the list must stay alive and
// unchanged while it is used. Null, or a value that is not an Array, gives no arguments.
Args listArgs(const Dynamic& list) {
    auto* a = list.as<Array>();
    return a ? Args(a->items) : Args();
}

Ref<Array> namesOf(const std::vector<std::string>& names) {
    auto out = make<Array>();
    out->items.reserve(names.size());
    for (const std::string& n : names) out->items.emplace_back(n);
    return out;
}

// The basic types have no C++ class of their own; each gets a tag type and a test.
struct BoolType {};
struct IntType {};
struct FloatType {};
struct DynamicType {};

// The numeric values double as constructor indexes in typeOf, so this order must match the list of
// names registered below.
enum class ValueType { TNull, TInt, TFloat, TBool, TObject, TFunction, TClass, TEnum, TUnknown };

Class* valueTypeEnum() { return classOf<ValueType>(); }

} // namespace

Class* Type::resolveClass(std::string_view name) {
    Class* c = Class::resolve(name);
    // One registry answers for both kinds; an enum found under this name counts as not found.
    return c && !c->isEnum() ? c : nullptr;
}

Class* Type::resolveEnum(std::string_view name) {
    Class* c = Class::resolve(name);
    return c && c->isEnum() ? c : nullptr;
}

Dynamic Type::createInstance(Class* cls, const Dynamic& args) { return createInstance(cls, listArgs(args)); }

Dynamic Type::createInstance(const Class* cls, Args args) {
    if (!cls || cls->isEnum()) return Dynamic();
    // The list may be the script's own: the constructor sees a copy.
    std::vector<Dynamic> copy(args.begin(), args.end());
    return cls->construct(Args(copy));
}

// The constructor still runs, with an empty argument list.
Dynamic Type::createEmptyInstance(Class* cls) { return createInstance(cls, Args()); }

Class* Type::getClass(const Dynamic& v) { return const_cast<Class*>(classOfValue(v)); }

Class* Type::getEnum(const Dynamic& v) {
    auto* e = v.as<EnumValue>();
    return e ? const_cast<Class*>(e->getEnum()) : nullptr;
}

Class* Type::getSuperClass(Class* cls) { return cls ? const_cast<Class*>(cls->superClass()) : nullptr; }

String Type::getClassName(Class* cls) { return cls && !cls->isEnum() ? String(cls->name()) : String(); }
String Type::getEnumName(Class* e) { return e && e->isEnum() ? String(e->name()) : String(); }

Ref<Array> Type::getInstanceFields(Class* cls) {
    std::vector<std::string> names;
    // A null class gives an empty list, not null.
    if (cls) cls->instanceFieldNames(names, false);
    return namesOf(names);
}

Ref<Array> Type::getClassFields(Class* cls) {
    std::vector<std::string> names;
    if (cls) cls->staticFieldNames(names, false);
    return namesOf(names);
}

Ref<Array> Type::getEnumConstructs(Class* e) {
    std::vector<std::string> names;
    if (e)
        for (int i = 0; i < e->constructorCount(); ++i) names.push_back(e->constructorName(i));
    return namesOf(names);
}

// A list of pairs still to compare rather than recursion: parameters may nest without bound.
bool Type::enumEq(const Dynamic& a, const Dynamic& b) {
    // Every script == comes here: values that are not two enum values settle without the list.
    if (a == b) return true;
    if (!a.as<EnumValue>() || !b.as<EnumValue>()) return false;
    // Holds pointers to the parameters rather than copies, so the two values must not change
    // during the comparison.
    std::vector<std::pair<const Dynamic*, const Dynamic*>> pending{{&a, &b}};
    while (!pending.empty()) {
        // Copied out, since pop_back destroys the entry.
        auto [l, r] = pending.back();
        pending.pop_back();
        // Settles equal plain values and shared enum values without opening them.
        if (*l == *r) continue;
        auto *x = l->as<EnumValue>(), *y = r->as<EnumValue>();
        // The pair is already known to be unequal, so anything other than two values of the same
        // enum and constructor decides the answer.
        if (!x || !y || x->getEnum() != y->getEnum() || x->index() != y->index()) return false;
        const auto &p = x->params(), &q = y->params();
        if (p.size() != q.size()) return false;
        // Pushed last to first so that they are compared first to last. For parameters (1, x)
        // against (2, y), the pair 1 and 2 is popped first and ends the comparison before x and y
        // are opened. Comparing two separate values C(3) pushes the pair 3 and 3, which matches,
        // and the empty list then means equal.
        for (size_t i = p.size(); i-- > 0;) pending.emplace_back(&p[i], &q[i]);
    }
    return true;
}

Dynamic Type::createEnum(Class& e, std::string_view name, const Dynamic& params) {
    if (!e.isEnum()) throw Exception(Dynamic(e.name() + " is not an enum"));
    return e.createEnum(name, listArgs(params));
}

Dynamic Type::createEnumIndex(Class& e, int index, const Dynamic& params) {
    // Checked first because a plain class is also a Class and would otherwise reach
    // createEnumIndex.
    if (!e.isEnum()) throw Exception(Dynamic(e.name() + " is not an enum"));
    return e.createEnumIndex(index, listArgs(params));
}

Ref<Array> Type::allEnums(Class& e) {
    auto out = make<Array>();
    // Walks the constructors by index; those for which singleton gives null are left out.
    for (int i = 0; i < e.constructorCount(); ++i)
        if (EnumValue* v = e.singleton(i)) out->items.emplace_back(v);
    return out;
}

Dynamic Type::typeOf(const Dynamic& v) {
    Class* vt = valueTypeEnum();
    // Constructors without parameters have a ready value, so nothing is built here.
    auto simple = [&](ValueType t) { return Dynamic(vt->singleton(static_cast<int>(t))); };
    auto with = [&](ValueType t, Class* c) {
        Dynamic p(static_cast<Object*>(c));
        // Args views the local `p`, which lives until the call has returned.
        return vt->createEnumIndex(static_cast<int>(t), Args(&p, 1));
    };
    switch (v.kind()) {
    case Kind::Null: return simple(ValueType::TNull);
    case Kind::Int: return simple(ValueType::TInt);
    case Kind::Float: return simple(ValueType::TFloat);
    case Kind::Bool: return simple(ValueType::TBool);
    case Kind::Function: return simple(ValueType::TFunction);
    case Kind::String: return with(ValueType::TClass, getClass(v));
    case Kind::Object:
        // Enum values are tried first, then class instances. An object with neither, such as a
        // record, ends as TObject.
        if (Class* e = getEnum(v)) return with(ValueType::TEnum, e);
        if (Class* c = getClass(v)) return with(ValueType::TClass, c);
        return simple(ValueType::TObject);
    }
    // Reached for a kind that has no case above.
    return simple(ValueType::TUnknown);
}

bool isOfType(const Dynamic& v, const Dynamic& type) {
    // A `type` that is null or not a Class makes the answer false rather than an error. The test
    // itself is the class's own, which for the basic types is the instanceTest registered below.
    auto* c = type.as<Class>();
    return c && !v.isNull() && c->isInstance(v);
}

// The tag types give "Bool", "Int", "Float" and "Dynamic" a Class that can be looked up by name.
// Their tests look at the value: 3 passes Int, Float and Dynamic, while 3.5 passes Float and
// Dynamic but not Int.
HX_REGISTER {
    bind<BoolType>("Bool").instanceTest([](const Dynamic& v) { return v.isBool(); });
    bind<IntType>("Int").instanceTest([](const Dynamic& v) { return v.isInt(); });
    bind<FloatType>("Float").instanceTest([](const Dynamic& v) { return v.isNumber(); });
    bind<DynamicType>("Dynamic").instanceTest([](const Dynamic& v) { return !v.isNull(); });

    bind<String>("String")
        .instanceTest([](const Dynamic& v) { return v.isString(); })
        .constructor<String>(arg("string"))
        .prop("length", &String::length)
        .method("charAt", &String::charAt, arg("index"))
        .method("charCodeAt", &String::charCodeAt, arg("index"))
        .method("indexOf", &String::indexOf, arg("str"), arg("startIndex") = 0)
        .method("lastIndexOf", &String::lastIndexOf, arg("str"), arg("startIndex") = -1)
        .method("split", &String::split, arg("delimiter"))
        .method("substr", &String::substr, arg("pos"), arg("len") = INT32_MIN)
        .method("substring", &String::substring, arg("startIndex"), arg("endIndex") = INT32_MIN)
        .method("toLowerCase", &String::toLowerCase)
        .method("toUpperCase", &String::toUpperCase)
        .method("toString", [](const String& s) { return s; })
        .staticMethod("fromCharCode", &String::fromCharCode, arg("code"));

    Class* vt = valueTypeEnum();
    vt->define("ValueType", true);
    int64_t index = 0;
    for (const char* name :
         {"TNull", "TInt", "TFloat", "TBool", "TObject", "TFunction", "TClass", "TEnum", "TUnknown"}) {
        // Only indexes 6 and 7 take a parameter, matching the two constructors that typeOf builds
        // with a class. The others take none, which lets typeOf fetch them through singleton.
        bool carriesType = index == int64_t(ValueType::TClass) || index == int64_t(ValueType::TEnum);
        vt->addEnumConstructor(name, carriesType ? 1 : 0, index++);
    }

    bind<Type>("Type")
        .staticMethod("resolveClass", [](std::string_view name) {
            // The filter sits in the script binding only, so C++ callers of Type::resolveClass are
            // not limited by it. It is read at each call and may be installed after registration.
            // A refused name gives null, just like an unknown one.
            return Type::scriptsMayName && !Type::scriptsMayName(name) ? nullptr : Type::resolveClass(name);
        }, arg("name"))
        .staticMethod("resolveEnum", [](std::string_view name) {
            return Type::scriptsMayName && !Type::scriptsMayName(name) ? nullptr : Type::resolveEnum(name);
        }, arg("name"))
        .staticMethod("createInstance", static_cast<Dynamic (*)(Class*, const Dynamic&)>(&Type::createInstance),
                      arg("cl"), arg("args"))
        .staticMethod("createEmptyInstance", &Type::createEmptyInstance, arg("cl"))
        .staticMethod("getClass", &Type::getClass, arg("o"))
        .staticMethod("getEnum", &Type::getEnum, arg("o"))
        .staticMethod("getSuperClass", &Type::getSuperClass, arg("c"))
        .staticMethod("getClassName", &Type::getClassName, arg("c"))
        .staticMethod("getEnumName", &Type::getEnumName, arg("e"))
        .staticMethod("getInstanceFields", &Type::getInstanceFields, arg("c"))
        .staticMethod("getClassFields", &Type::getClassFields, arg("c"))
        .staticMethod("getEnumConstructs", &Type::getEnumConstructs, arg("e"))
        .staticMethod("enumIndex", &Type::enumIndex, arg("e"))
        .staticMethod("enumConstructor", &Type::enumConstructor, arg("e"))
        .staticMethod("enumParameters", &Type::enumParameters, arg("e"))
        .staticMethod("enumEq", &Type::enumEq, arg("a"), arg("b"))
        .staticMethod("createEnum", &Type::createEnum, arg("e"), arg("constr"), arg("params"))
        .staticMethod("createEnumIndex", &Type::createEnumIndex, arg("e"), arg("index"), arg("params"))
        .staticMethod("allEnums", &Type::allEnums, arg("e"))
        .staticMethod("typeof", &Type::typeOf, arg("v"));
}

} // namespace hx
