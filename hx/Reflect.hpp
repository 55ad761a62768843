#pragma once
// Reflection as scripts use it: any value's fields by name. Reading on null reads null and
// writing to null does nothing; member access and calls (getMember, setMember, callMember,
// what `obj.name` means in a script) throw "Null Object Reference" on null instead.
// Strings are not Objects: their members come from the String class here.
#include "hx/Array.hpp"

namespace hx {

struct Reflect {
    // Plain read, no accessor: a missing name or a null value reads null.
    static Dynamic field(const Dynamic& o, std::string_view name);
    // Plain write: a name a class instance lacks throws "Invalid field:" + name; records take it.
    static void setField(const Dynamic& o, std::string_view name, const Dynamic& value);
    // Read and write through get_/set_ where the field has them.
    static Dynamic getProperty(const Dynamic& o, std::string_view name);
    static void setProperty(const Dynamic& o, std::string_view name, const Dynamic& value);
    // Any member (methods included) for class instances; a present key for records.
    static bool hasField(const Dynamic& o, std::string_view name);
    // Variables in declaration order (the class's own, then inherited); a record's keys in
    // insertion order; a class's static variables.
    static Ref<Array> fields(const Dynamic& o);
    // Calls fn with the elements of `args` (a list, or null for none).
    static Dynamic callMethod(const Dynamic& o, const Dynamic& fn, const Dynamic& args);
    static bool isFunction(const Dynamic& v) { return v.isFunction(); }
    // Class instances, strings, records, classes and enums; not enum values or functions.
    static bool isObject(const Dynamic& v);
    static bool isEnumValue(const Dynamic& v);
    static bool deleteField(const Dynamic& o, std::string_view name); // records only
    // A record with the same fields (a record's keys, an instance's listed variables).
    static Dynamic copy(const Dynamic& o);
    // Negative, 0 or positive; numbers by value, strings by their code points, other kinds in a
    // fixed order, so any list sorts.
    static int compare(const Dynamic& a, const Dynamic& b);
    static bool compareMethods(const Dynamic& a, const Dynamic& b) { return a.isFunction() && a == b; }
};

// Member access on a script path: a null receiver throws "Null Object Reference".
Dynamic getMember(const Dynamic& o, std::string_view name);                     // accessor read
void setMember(const Dynamic& o, std::string_view name, const Dynamic& value); // accessor write
Dynamic callMember(const Dynamic& o, std::string_view name, Args args);

} // namespace hx
