#pragma once
// What the play state needs of a Lua script instance. The Lua host's script class implements it
// and installs `create`; tests install recording scripts the same way.
#include "hx/Class.hpp"
#include "hx/Dynamic.hpp"
#include "hx/String.hpp"

#include <functional>
#include <span>

namespace kavrolua {

class LuaScriptInterface : public hx::Object {
    HX_CLASS(LuaScriptInterface, hx::Object)

    // The file path the script was created with.
    hx::String scriptName;
    // True once the script has been closed; the play state drops closed scripts.
    bool closed = false;

    // The script's answer; LuaUtils::Function_Continue when closed, missing, failing or nil.
    // Errors are reported by the host, never thrown but for a ScriptDepth::Overflow inside an
    // outer script call. The script may close itself during the call.
    virtual hx::Dynamic call(const hx::String& func, std::span<const hx::Dynamic> args) = 0;
    // Sets a global; nothing once closed.
    virtual void set(const hx::String& variable, const hx::Dynamic& data) = 0;
    // Closes the Lua state, destroys the HScript instance the script made; later calls continue.
    virtual void stop() = 0;

    // Makes a script from a file: it appends itself to the play state's luaArray first, runs the
    // file and its "onCreate". Load failures are reported by the host. Unset: Lua is unavailable.
    static std::function<hx::Ref<LuaScriptInterface>(const hx::String& path)> create;
    // Forgets the Lua functions HScript scripts registered for every Lua script.
    static std::function<void()> clearCustomFunctions;
};

} // namespace kavrolua
