/*
 * Gives scripts by-name access to objects: properties of the play state, of classes and of group
 * members, new instances, and method calls. Property functions hand their paths to LuaUtils, while
 * method paths and object references are followed by walk. An object argument can be written as
 * text by instanceArg, and parseInstances turns it back into the object before a method is called.
 * Objects made by createInstance live in the play state's variables, where addInstance and
 * property paths find them. implement puts all of these functions into a script.
 */
#include "kavrolua/ReflectionFunctions.hpp"

#include "flixel/group/FlxGroup.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Function.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "hx/Type.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "hscript/ScriptClasses.hpp"
#include "kavrolua/VandroLua.hpp"

#include <cmath>

namespace kavrolua {

const hx::String ReflectionFunctions::instanceStr = "##KAVROLUA_STRINGTOOBJ";

namespace {

void report(const std::string& text) {
    VandroLua::luaTrace(text, false, false, RED);
}

// A null name and an unknown class both give null, which callers test before they read anything
// from the result.
hx::Dynamic classObject(const hx::String& name) {
    hx::Class* cls = name.isNull() ? nullptr : hscript::ScriptClasses::resolveClass(name.view());
    return hx::Dynamic(static_cast<hx::Object*>(cls));
}

// Lets a path carry blanks around its dots: "a . b" is read as "a", then "b".
std::string_view trimmed(std::string_view part) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!part.empty() && blank(part.front()))
        part.remove_prefix(1);
    while (!part.empty() && blank(part.back()))
        part.remove_suffix(1);
    return part;
}

// Every part read in turn from `object`, the last included, as method paths and references walk.
hx::Dynamic walk(hx::Dynamic object, std::string_view path) {
    size_t start = 0;
    // Stops at the first null, so a path through a missing member gives null here instead of going
    // on to read from it.
    while (!object.isNull()) {
        const size_t dot = path.find('.', start);
        // After the last dot, dot - start is a huge unsigned number, which substr cuts down to the
        // rest of the path.
        object = LuaUtils::getVarInArray(object, trimmed(path.substr(start, dot - start)));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return object;
}

// The group a path names: one part is a plain field of the target instance; more are walked
// whole, the last part included.
hx::Dynamic groupAt(const hx::String& path, bool mapAware) {
    if (path.view().find('.') == std::string_view::npos)
        return hx::Reflect::getProperty(LuaUtils::getTargetInstance(), path.view());
    return LuaUtils::getPropertyLoop(LuaUtils::splitPath(path.view()), true, false, mapAware);
}

// An index outside the members gives null. Callers must expect that, and also an empty slot inside
// the range.
hx::Dynamic memberAt(const flixel::FlxGroup& group, int index) {
    if (index < 0 || index >= static_cast<int>(group.members.size())) return {};
    return hx::Dynamic(group.members[static_cast<size_t>(index)]);
}

// container[index]: nothing outside a list or for a value that is no list.
hx::Dynamic elementAt(const hx::Dynamic& container, int index) {
    auto* list = container.as<hx::Array>();
    return list ? list->get(index) : hx::Dynamic();
}

// Lua numbers arrive as Floats; a whole one counts as an integer field.
bool isIndex(const hx::Dynamic& field) {
    if (field.isInt()) return true;
    const double v = field.asFloat();
    // 2.0 counts as index 2, while 2.5 stays a field name. The range test keeps the later asInt
    // within an int, and NaN fails the comparison with its own truncation.
    return field.isFloat() && v == std::trunc(v) && v >= INT32_MIN && v <= INT32_MAX;
}

// Callers can use the result without a null check, since a call without arguments gets an empty
// list.
hx::Ref<hx::Array> listOrEmpty(const hx::Dynamic& args) {
    hx::Ref<hx::Array> list = listArgument(args);
    return list ? list : hx::make<hx::Array>();
}

hx::Dynamic getProperty(const hx::String& path, bool mapAware) {
    return LuaUtils::getFieldPath(path.view(), mapAware);
}

// True means only that nothing was thrown: an indexed write into something that is no list stores
// nothing and gives true as well.
bool setProperty(const hx::String& path, const hx::Dynamic& value, bool mapAware) {
    LuaUtils::setFieldPath(path.view(), value, mapAware);
    return true;
}

// The holder of the last part of a path that starts at a class's statics.
hx::Dynamic classHolder(const hx::Dynamic& cls, const PathSteps& parts, bool mapAware) {
    // For "a.b.c" this reads a and b and leaves c to the caller; a path of one part gives the
    // class itself.
    hx::Dynamic object = cls;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        object = LuaUtils::getVarInArray(object, parts[i], mapAware);
    return object;
}

hx::Dynamic getPropertyFromClass(const hx::String& className, const hx::String& path, bool mapAware) {
    const hx::Dynamic cls = classObject(className);
    if (cls.isNull()) {
        report("getPropertyFromClass: Class " + className.str() + " not found");
        return {};
    }
    const PathSteps parts = LuaUtils::splitPath(path.view());
    // The parts go through getVarInArray, so a script variable named like a static is found before
    // the static.
    return LuaUtils::getVarInArray(classHolder(cls, parts, mapAware), parts.back(), mapAware);
}

hx::Dynamic setPropertyFromClass(const hx::String& className, const hx::String& path, const hx::Dynamic& value,
                                 bool mapAware) {
    const hx::Dynamic cls = classObject(className);
    if (cls.isNull()) {
        // The getter's name: both share one message.
        report("getPropertyFromClass: Class " + className.str() + " not found");
        return {};
    }
    const PathSteps parts = LuaUtils::splitPath(path.view());
    LuaUtils::setVarInArray(classHolder(cls, parts, mapAware), parts.back(), value, mapAware);
    // A script can tell the outcomes apart when it writes something other than null: the value
    // comes back on success, null for an unknown class.
    return value;
}

// What the path holds decides how field is used. In a group or a list of objects it is a path
// below the element, so index 2 with "x" reads x of the third element. In a list of lists a whole
// number is a second index, so index 2 with 0 reads list[2][0].
hx::Dynamic getPropertyFromGroup(const hx::String& path, int index, const hx::Dynamic& field, bool mapAware) {
    const hx::Dynamic container = groupAt(path, mapAware);
    // The message below is for lists only; a missing group member goes on to getGroupStuff as
    // null.
    if (auto* group = container.as<flixel::FlxGroup>())
        return LuaUtils::getGroupStuff(memberAt(*group, index), field.toString().view(), mapAware);
    const hx::Dynamic element = elementAt(container, index);
    if (element.isNull()) {
        report("getPropertyFromGroup: Object #" + std::to_string(index) + " from group: " + path.str() +
               " doesn't exist!");
        return {};
    }
    if (isIndex(field)) return elementAt(element, field.asInt());
    return LuaUtils::getGroupStuff(element, field.toString().view(), mapAware);
}

hx::Dynamic setPropertyFromGroup(const hx::String& path, int index, const hx::Dynamic& field,
                                 const hx::Dynamic& value, bool mapAware) {
    const hx::Dynamic container = groupAt(path, mapAware);
    if (auto* group = container.as<flixel::FlxGroup>()) {
        LuaUtils::setGroupStuff(memberAt(*group, index), field.toString().view(), value, mapAware);
        return value;
    }
    const hx::Dynamic element = elementAt(container, index);
    // A missing element is skipped without a message, while the getter reports it. The value is
    // returned either way, so the result does not show whether it was stored.
    if (element.isNull()) return value;
    if (isIndex(field)) {
        if (auto* list = element.as<hx::Array>()) list->set(field.asInt(), value);
    } else {
        LuaUtils::setGroupStuff(element, field.toString().view(), value, mapAware);
    }
    return value;
}

void removeFromGroup(const hx::String& name, int index, bool keep) {
    // The name is passed on as one field name, with no walk along dots and no look at script
    // variables.
    const hx::Dynamic container = hx::Reflect::getProperty(LuaUtils::getTargetInstance(), name.view());
    if (auto* group = container.as<flixel::FlxGroup>()) {
        // Holds a reference of its own, so the object survives its removal from the group and can
        // still be destroyed afterwards.
        const hx::Dynamic member = memberAt(*group, index);
        if (!keep) hx::callMember(member, "kill", {});
        // The true closes the gap, so later members move down by one index. With members a, b, c,
        // removing index 0 makes b the new index 0; a script that removes several should go from
        // the highest index down.
        group->remove(hx::Ref<flixel::FlxBasic>(member.as<flixel::FlxBasic>()), true);
        if (!keep) hx::callMember(member, "destroy", {});
        return;
    }
    // A container that is no group gets the element, not its index, because a list's remove looks
    // for a value. With equal entries the first one goes.
    const hx::Dynamic args[] = {elementAt(container, index)};
    hx::callMember(container, "remove", args);
}

bool createInstance(const hx::String& variableName, const hx::String& className, const hx::Dynamic& args) {
    // " my.obj " becomes "myobj", which is the name later lookups need. A dot left in it would
    // make a property path split the name in two.
    const std::string name =
        hx::StringTools::replace(hx::StringTools::trim(variableName.isNull() ? hx::String("") : variableName), ".", "")
            .str();
    hx::StringMap* variables = PlayStateLink::variables();
    if (variables && variables->exists(name)) {
        report("createInstance: Variable " + name + " is already being used and cannot be replaced!");
        return false;
    }
    hx::Class* cls = className.isNull() ? nullptr : hscript::ScriptClasses::resolveClass(className.view());
    if (!cls) return false;
    const hx::Dynamic made = hx::Type::createInstance(cls, hx::Dynamic(listOrEmpty(args)));
    // Without a play state there is no variables map to keep the object in, so this counts as a
    // failure even when the constructor succeeded.
    if (made.isNull() || !variables) {
        report("createInstance: Failed to create " + name + ", arguments are possibly wrong.");
        return false;
    }
    variables->set(name, made);
    return true;
}

void addInstance(const hx::String& name, bool inFront) {
    hx::StringMap* variables = PlayStateLink::variables();
    if (!variables || !variables->exists(name.str())) {
        report("addInstance: Can't add what doesn't exist~ (" + name.str() + ")");
        return;
    }
    const hx::Dynamic object = variables->get(name.str());
    // Members draw in list order, so an object added at the end shows in front.
    if (inFront) {
        const hx::Dynamic args[] = {object};
        hx::callMember(LuaUtils::getTargetInstance(), "add", args);
        return;
    }
    // Behind all three characters, or behind the game-over character while dead.
    const bool dead = PlayStateLink::isDead();
    const hx::Dynamic state = dead ? PlayStateLink::gameOver() : PlayStateLink::instance();
    const hx::Dynamic below = dead ? hx::Reflect::getProperty(state, "boyfriend") : LuaUtils::getLowestCharacterGroup();
    auto* group = state.as<flixel::FlxGroup>();
    if (!group) hx::throwNullReference();
    // The object takes the index of below and pushes it up by one: with below at 5, the object
    // lands at 5 and below at 6, so the object is drawn first and shows behind it.
    const hx::Dynamic args[] = {hx::Dynamic(group->indexOf(below.as<flixel::FlxBasic>())), object};
    hx::callMember(state, "insert", args);
}

// A path "a.b" with class "pkg.Cls" gives the marker followed by "::a.b::pkg.Cls". Without a class
// the last part is left out, and parseInstances then starts at the play state.
hx::String instanceArg(const hx::String& path, const hx::String& className) {
    std::string text = ReflectionFunctions::instanceStr.str() + "::" + (path.isNull() ? "" : path.str());
    if (!className.isNull()) text += "::" + className.str();
    return text;
}

} // namespace

// Elements are replaced in place and the same list is returned, so the caller's own list changes
// too. A null list comes back as null.
hx::Ref<hx::Array> ReflectionFunctions::parseInstances(const hx::Ref<hx::Array>& args) {
    if (!args) return args;
    const size_t marker = instanceStr.view().size();
    for (hx::Dynamic& element : args->items) {
        // The text form of null, a Bool or a number never holds "::".
        if (!element.isString() && !element.isObject()) continue;
        const hx::String text = element.isString() ? element.asString() : element.toString();
        const std::string_view view = text.view();
        const size_t first = view.find("::");
        // What counts as a reference is length and "::" alone: the text must be longer than the
        // marker, but its beginning is not compared. Other elements stay as they are.
        if (view.size() <= marker || first == std::string_view::npos) continue;
        std::string_view rest = view.substr(first + 2);
        hx::Dynamic start = PlayStateLink::instance();
        // For "::a.b::pkg.Cls" after the marker, rest is "a.b::pkg.Cls" at first. The second "::"
        // makes the class the starting object and cuts rest to "a.b".
        if (const size_t second = rest.find("::"); second != std::string_view::npos) {
            start = classObject(hx::String(rest.substr(second + 2)));
            rest = rest.substr(0, second);
        }
        // An unknown class or a broken path turns the argument into null. The list keeps its
        // length, so the arguments after it stay in position.
        element = start.isNull() ? hx::Dynamic() : walk(start, rest);
    }
    return args;
}

hx::Dynamic ReflectionFunctions::callMethodFromObject(const hx::Dynamic& target, const hx::String& path,
                                                      const hx::Ref<hx::Array>& args) {
    // Keeps the arguments alive during the call, since hx::Args below is given only a pointer to
    // them and a count.
    const hx::Ref<hx::Array> list = args ? args : hx::make<hx::Array>();
    if (target.isNull()) return {};
    // The last part is read like a property, and the value found is called without a receiver, so
    // it must already be bound to its object. A missing method gives null and no call.
    const hx::Dynamic fn = walk(target, path.isNull() ? std::string_view() : path.view());
    if (fn.isNull()) return {};
    return hx::call(fn, hx::Args(list->items.data(), list->items.size()));
}

void ReflectionFunctions::implement(VandroLua& script) {
    // Built once, at the first call, and shared by every later script. The functions in it must
    // therefore not capture script.
    static const LuaFunctionGroup group = [] {
        LuaFunctionGroup g;
        g.add("getProperty", &getProperty, hx::arg("variable"), hx::arg("allowMaps") = false);
        g.add("setProperty", &setProperty, hx::arg("variable"), hx::arg("value"), hx::arg("allowMaps") = false);
        g.add("getPropertyFromClass", &getPropertyFromClass, hx::arg("classVar"), hx::arg("variable"),
              hx::arg("allowMaps") = false);
        g.add("setPropertyFromClass", &setPropertyFromClass, hx::arg("classVar"), hx::arg("variable"),
              hx::arg("value"), hx::arg("allowMaps") = false);
        g.add("getPropertyFromGroup", &getPropertyFromGroup, hx::arg("group"), hx::arg("index") = 0,
              hx::arg("variable"), hx::arg("allowMaps") = false);
        g.add("setPropertyFromGroup", &setPropertyFromGroup, hx::arg("group"), hx::arg("index") = 0,
              hx::arg("variable"), hx::arg("value"), hx::arg("allowMaps") = false);
        g.add("removeFromGroup", &removeFromGroup, hx::arg("group"), hx::arg("index") = 0, hx::arg("keep") = false);
        g.add(
            "callMethod",
            [](const hx::String& path, const hx::Dynamic& args) {
                // Starts at the play state even while the game-over sub-state is open, unlike the
                // single names getProperty takes. References in the arguments are resolved before
                // the method path is walked.
                return callMethodFromObject(PlayStateLink::instance(), path, parseInstances(listOrEmpty(args)));
            },
            hx::arg("funcToRun"), hx::arg("args") = nullptr);
        g.add(
            "callMethodFromClass",
            [](const hx::String& className, const hx::String& path, const hx::Dynamic& args) {
                return callMethodFromObject(classObject(className), path, parseInstances(listOrEmpty(args)));
            },
            hx::arg("className"), hx::arg("funcToRun"), hx::arg("args") = nullptr);
        g.add("createInstance", &createInstance, hx::arg("variableToSave"), hx::arg("className") = nullptr,
              hx::arg("args") = nullptr);
        g.add("addInstance", &addInstance, hx::arg("objectName"), hx::arg("inFront") = false);
        g.add("instanceArg", &instanceArg, hx::arg("instanceName"), hx::arg("className") = nullptr);
        return g;
    }();
    group.registerInto(script);
}

HX_REGISTER {
    LuaFunctionTable::installLibrary<ReflectionFunctions>(LuaFunctionTable::Group::Reflection,
                                                          "kavrolua.ReflectionFunctions")
        .staticVar("instanceStr", &ReflectionFunctions::instanceStr)
        .staticMethod("parseInstances", &ReflectionFunctions::parseInstances, hx::arg("args"))
        .staticMethod("callMethodFromObject", &ReflectionFunctions::callMethodFromObject, hx::arg("classObj"),
                      hx::arg("funcStr"), hx::arg("args") = nullptr);
}

} // namespace kavrolua
