#pragma once
// Type: classes and enums by name, construction by name, enum values and type tests.
#include "hx/Array.hpp"
#include "hx/Enum.hpp"

namespace hx {

struct Type {
    static Class* resolveClass(std::string_view name); // null when unknown, or an enum
    static Class* resolveEnum(std::string_view name);  // null when unknown, or a class
    // What scripts may name, installed by the script kit: the script-visible resolveClass and
    // resolveEnum give null for any other name. Unset: every name.
    static inline bool (*scriptsMayName)(std::string_view name) = nullptr;
    // A new instance built with `args` (a list, or null for none); null when there is no class,
    // no constructor, or the arguments do not fit (the caller reports it).
    static Dynamic createInstance(Class* cls, const Dynamic& args);
    static Dynamic createInstance(const Class* cls, Args args);
    // Without arguments: the defaults of the constructor apply.
    static Dynamic createEmptyInstance(Class* cls);

    // The class of a class instance (String for strings); null for records, enum values,
    // numbers and null. With createInstance(getClass(x), []) this is a factory of x's class.
    static Class* getClass(const Dynamic& v);
    static Class* getEnum(const Dynamic& v);
    static Class* getSuperClass(Class* cls);
    static String getClassName(Class* cls);
    static String getEnumName(Class* e);
    // Instance members (variables, properties and methods): the class's own in declaration
    // order, then the inherited ones.
    static Ref<Array> getInstanceFields(Class* cls);
    static Ref<Array> getClassFields(Class* cls); // statics
    static Ref<Array> getEnumConstructs(Class* e);

    static int enumIndex(const EnumValue& e) { return e.index(); }
    static String enumConstructor(const EnumValue& e) { return String(e.constructor()); }
    static Ref<Array> enumParameters(const EnumValue& e) { return make<Array>(e.params()); }
    static bool enumEq(const Dynamic& a, const Dynamic& b);
    // An unknown name throws an error that names the enumeration.
    static Dynamic createEnum(Class& e, std::string_view name, const Dynamic& params);
    static Dynamic createEnumIndex(Class& e, int index, const Dynamic& params);
    static Ref<Array> allEnums(Class& e); // the constructors without parameters

    // The ValueType of v: TNull, TInt, TFloat, TBool, TObject, TFunction, TClass(c), TEnum(e), TUnknown.
    static Dynamic typeOf(const Dynamic& v);
};

// Std.isOfType: v is an instance of `type` (a class, a subclass of it, an implemented interface,
// an enum), or of one of the basic types "Bool", "Int", "Float", "String", "Array", "Dynamic".
// An Int counts as a Float (as the runtime answers); a Float never counts as an Int, whatever its
// value. null is of no type.
bool isOfType(const Dynamic& v, const Dynamic& type);

} // namespace hx
