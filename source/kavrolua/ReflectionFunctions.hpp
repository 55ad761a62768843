#pragma once
// The twelve functions by which scripts reach the game by name: fields through property paths,
// static fields of classes, members of groups and lists, method calls, objects made by class
// name into the shared variables, and instance references that arguments turn into objects.
#include "hx/Array.hpp"

namespace kavrolua {

class VandroLua;

class ReflectionFunctions {
public:
    static const hx::String instanceStr;

    static void implement(VandroLua& script);

    // Replaces each instance reference of the list, in place, by the object it names.
    static hx::Ref<hx::Array> parseInstances(const hx::Ref<hx::Array>& args);
    // Walks `path` from target and calls the function reached; null when either is missing.
    static hx::Dynamic callMethodFromObject(const hx::Dynamic& target, const hx::String& path,
                                            const hx::Ref<hx::Array>& args);
};

} // namespace kavrolua
