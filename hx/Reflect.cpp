/*
 * Finds members by name on a value whose type is known at run time, and reads, writes or calls
 * them. Two helpers make the choice by type: readField and writeField hand an Object its own
 * lookup, take a String's members from the String class, and deal with what is left. The Reflect
 * functions differ in whether they let accessors run. getMember and setMember check for null first
 * and then go through the same helpers, and callMember falls back on getMember.
 */
#include "hx/Reflect.hpp"

#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"

#include <algorithm>

namespace hx {

namespace {

const Member* stringMember(std::string_view name) { return classOf<String>()->findMember(name); }

Dynamic readField(const Dynamic& o, std::string_view name, bool useAccessor) {
    if (Object* obj = o.asObject()) return obj->getField(name, useAccessor);
    if (o.isString()) {
        const Member* m = stringMember(name);
        if (!m) return Dynamic();
        // Class::read takes the receiver by address, so the text needs a named local that lives
        // through the call.
        String s = o.asString();
        return Class::read(*m, o, &s, useAccessor);
    }
    return Dynamic();
}

// The order of the tests matters: null returns quietly, so a caller that wants an exception on
// null has to check before it comes here, as setMember does. For a string, a name the String class
// has is reported as read-only, another one as invalid.
void writeField(const Dynamic& o, std::string_view name, const Dynamic& value, bool useAccessor) {
    if (Object* obj = o.asObject()) return obj->setField(name, value, useAccessor);
    if (o.isNull()) return;
    if (o.isString() && stringMember(name)) throwReadOnly(name);
    throwInvalidField(name);
}

} // namespace

Dynamic Reflect::field(const Dynamic& o, std::string_view name) { return readField(o, name, false); }
void Reflect::setField(const Dynamic& o, std::string_view name, const Dynamic& value) {
    writeField(o, name, value, false);
}
Dynamic Reflect::getProperty(const Dynamic& o, std::string_view name) { return readField(o, name, true); }
void Reflect::setProperty(const Dynamic& o, std::string_view name, const Dynamic& value) {
    writeField(o, name, value, true);
}

bool Reflect::hasField(const Dynamic& o, std::string_view name) {
    if (Object* obj = o.asObject()) return obj->hasField(name);
    return o.isString() && stringMember(name);
}

Ref<Array> Reflect::fields(const Dynamic& o) {
    // What is not an Object, a string or null for instance, gives an empty list, not null.
    auto out = make<Array>();
    if (Object* obj = o.asObject()) {
        std::vector<std::string> names;
        obj->fieldNames(names);
        out->items.reserve(names.size());
        for (std::string& n : names) out->items.emplace_back(String(std::move(n)));
    }
    return out;
}

Dynamic Reflect::callMethod(const Dynamic&, const Dynamic& fn, const Dynamic& args) {
    // An `args` that is no Array, null included, calls fn without arguments.
    auto* list = args.as<Array>();
    if (!list) return call(fn, Args());
    // A copy: the called function may change the list while it reads its arguments.
    constexpr size_t inPlace = 8;
    size_t n = list->items.size();
    if (n <= inPlace) {
        Dynamic copy[inPlace];
        std::copy(list->items.begin(), list->items.end(), copy);
        // Args is built on the local copy, so the call has to finish inside this block. Up to
        // eight arguments need no vector.
        return call(fn, Args(copy, n));
    }
    std::vector<Dynamic> copy = list->items;
    return call(fn, Args(copy));
}

bool Reflect::isEnumValue(const Dynamic& v) { return v.is<EnumValue>(); }

bool Reflect::isObject(const Dynamic& v) {
    if (v.isString()) return true;
    return v.kind() == Kind::Object && !v.is<EnumValue>();
}

bool Reflect::deleteField(const Dynamic& o, std::string_view name) {
    auto* record = o.as<Anon>();
    return record && record->remove(name);
}

Dynamic Reflect::copy(const Dynamic& o) {
    Object* obj = o.asObject();
    // Null, strings, numbers, booleans and functions come back as they are. For the rest the copy
    // is one level deep: no nested value goes through copy itself.
    if (!obj || o.isFunction()) return o;
    auto out = make<Anon>();
    if (auto* record = dynamic_cast<Anon*>(obj)) {
        out->fields = record->fields;
        return Dynamic(out);
    }
    std::vector<std::string> names;
    obj->fieldNames(names);
    // Reads without accessors, so that copying an instance runs no script getter.
    for (const std::string& n : names) out->set(n, obj->getField(n, false));
    return Dynamic(out);
}

int Reflect::compare(const Dynamic& a, const Dynamic& b) {
    auto sign = [](auto x, auto y) { return x == y ? 0 : x > y ? 1 : -1; };
    if (a.isInt() && b.isInt()) return sign(a.asInt(), b.asInt());
    // Reached when at least one side is no Int: 2 and 2.5 are both compared as floats and give -1,
    // 2 and 2.0 give 0.
    if (a.isNumber() && b.isNumber()) return sign(a.asFloat(), b.asFloat());
    if (a.isString() && b.isString()) {
        int c = a.asString().view().compare(b.asString().view()); // UTF-8 bytes order as code points do
        return sign(c, 0);
    }
    if (a == b) return 0;
    if (a.kind() != b.kind()) return sign(static_cast<int>(a.kind()), static_cast<int>(b.kind()));
    // Equal values have returned above, so when a is true b must be false.
    if (a.isBool()) return a.asBool() ? 1 : -1;
    // Addresses give an order that holds while both objects live, but it can differ from one run
    // to the next.
    return sign(reinterpret_cast<uintptr_t>(a.asObject()), reinterpret_cast<uintptr_t>(b.asObject()));
}

Dynamic getMember(const Dynamic& o, std::string_view name) {
    if (o.isNull()) throwNullReference();
    return readField(o, name, true);
}

void setMember(const Dynamic& o, std::string_view name, const Dynamic& value) {
    if (o.isNull()) throwNullReference();
    writeField(o, name, value, true);
}

Dynamic callMember(const Dynamic& o, std::string_view name, Args args) {
    if (Object* obj = o.asObject()) return obj->callField(name, args);
    if (o.isString()) {
        if (const Member* m = stringMember(name); m && m->isMethod()) {
            String s = o.asString();
            return m->call(&s, args);
        }
    }
    // Strings get here when the name is no method, and other non-objects directly. On null
    // getMember throws before the call.
    return call(getMember(o, name), args);
}

HX_REGISTER {
    bind<Reflect>("Reflect")
        .staticMethod("field", &Reflect::field, arg("o"), arg("field"))
        .staticMethod("setField", &Reflect::setField, arg("o"), arg("field"), arg("value"))
        .staticMethod("getProperty", &Reflect::getProperty, arg("o"), arg("field"))
        .staticMethod("setProperty", &Reflect::setProperty, arg("o"), arg("field"), arg("value"))
        .staticMethod("hasField", &Reflect::hasField, arg("o"), arg("field"))
        .staticMethod("fields", &Reflect::fields, arg("o"))
        .staticMethod("callMethod", &Reflect::callMethod, arg("o"), arg("func"), arg("args"))
        .staticMethod("isFunction", &Reflect::isFunction, arg("f"))
        .staticMethod("isObject", &Reflect::isObject, arg("v"))
        .staticMethod("isEnumValue", &Reflect::isEnumValue, arg("v"))
        .staticMethod("deleteField", &Reflect::deleteField, arg("o"), arg("field"))
        .staticMethod("copy", &Reflect::copy, arg("o"))
        .staticMethod("compare", &Reflect::compare, arg("a"), arg("b"))
        .staticMethod("compareMethods", &Reflect::compareMethods, arg("f1"), arg("f2"));
}

} // namespace hx
