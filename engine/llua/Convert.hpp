#pragma once
// Values across the Lua boundary. From Lua: numbers always arrive as Float; a non-empty
// table whose keys are all whole numbers >= 0 is a list (key k at k - 1, gaps null),
// any other table a record (string keys, number keys in text form, other keys dropped);
// a function is a callable reference; userdata and threads are null.
// To Lua: lists become sequences, records and maps tables keyed by their keys; values
// with no Lua form (game objects, native functions) become nil.
#include "hx/Dynamic.hpp"

#include <vector>

struct lua_State;

namespace llua {

class Convert {
public:
    static hx::Dynamic fromLua(lua_State* L, int index);
    // Always pushes exactly one value.
    static void toLua(lua_State* L, const hx::Dynamic& value);
    // The values at stack positions 1 to top: what a called function receives.
    static std::vector<hx::Dynamic> arguments(lua_State* L);
    // A Lua string equal to a shared text arrives as that very text, no copy made: the few
    // answers scripts give every frame cost no allocation.
    static void shareText(const hx::String& text);
};

} // namespace llua
