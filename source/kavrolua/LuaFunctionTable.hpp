#pragma once
// The order in which a new script registers its functions: the run-time custom functions, the
// core table, then the further groups, each in a fixed numbered slot. A later registration of a
// name replaces an earlier one; a local one writes null into the global map.
//
// Core functions are provided by their groups' files under their names; the table registers
// those provided, in its own order. Further groups install their `implement` in their slot.
#include "hx/Bind.hpp"
#include "hx/Dynamic.hpp"

#include <functional>
#include <span>
#include <string_view>

namespace kavrolua {

class VandroLua;

class LuaFunctionTable {
public:
    struct Entry {
        const char* name;
        bool local;
    };
    // The core table: 132 registrations under 131 names (noteTweenAngle twice), 8 of them local.
    static std::span<const Entry> core();

    // Makes the function of a core name for the script being built.
    using Factory = std::function<hx::Dynamic(VandroLua& script)>;
    static void provide(std::string_view name, Factory factory);
    static bool isProvided(std::string_view name);

    // The further groups, in the order they register after the core table.
    enum class Group { Presence, HScript, FlxAnimate, Reflection, Text, Extra, CustomSubstate, Shader, Deprecated };
    static constexpr int groupCount = 9;
    using Implement = void (*)(VandroLua& script);
    static void install(Group slot, Implement implement);
    // install for a library class: the class is also registered under fullName with its
    // `implement`, as scripts reach every class's statics; its other statics join the binder.
    template <class Library> static hx::Binder<Library> installLibrary(Group slot, std::string_view fullName) {
        install(slot, &Library::implement);
        return hx::bind<Library>(fullName).staticMethod("implement", &Library::implement, hx::arg("funk"));
    }

    // Every registration for a new script, in order.
    static void registerAll(VandroLua& script);
};

} // namespace kavrolua
