#pragma once
// One running Lua script. Construction opens a fresh state, appends the instance to the play
// state's luaArray, sets the song, settings and build globals, registers the function table,
// runs the file (or, when no file has that name, the text itself) and calls "onCreate".
#include "hx/Map.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"
#include "llua/State.hpp"

namespace kavrolua {

// The colour of the error lines scripts' functions trace and print to the debug list.
inline constexpr int32_t RED = static_cast<int32_t>(0xFFFF0000);

class VandroLua : public LuaScriptInterface {
    HX_CLASS(VandroLua, LuaScriptInterface)

    explicit VandroLua(const hx::String& scriptName);

    // Null before the state is opened, after a failed load and after stop.
    hx::Ref<llua::State> lua;
    hx::Dynamic camTarget;
    // The mod folder the script lies in (current or global mod), else null.
    hx::String modFolder;
    hx::Ref<HScriptInterface> hscript;
    // Functions only this script sees; their names hold null in the global map.
    hx::Ref<hx::StringMap> callbacks = hx::make<hx::StringMap>();
    hx::String lastCalledFunction;
    // Shader name -> [fragment source or null, vertex source or null].
    hx::Ref<hx::StringMap> runtimeShaders = hx::make<hx::StringMap>();
    // The name as passed (untrimmed); "unknown" when the script ran from source text.
    hx::String creationName;

    hx::Dynamic call(const hx::String& func, std::span<const hx::Dynamic> args) override;
    void set(const hx::String& variable, const hx::Dynamic& data) override;
    // Marks the script closed at once; a state whose code is running closes when its outermost
    // call returns.
    void stop() override;

    void addLocalCallback(const hx::String& name, const hx::Dynamic& fn);
    // Registers a function in the global map and as a global of this script's state.
    void addCallback(const hx::String& name, const hx::Dynamic& fn);
    // Pops the error value on top of the state and makes a message of it.
    hx::String getErrorMessage(int status);
    // Loads "<name>.frag" and "<name>.vert" from the mods' shader folders.
    bool initLuaShader(const hx::String& name, int glslVersion = 120);

    // The doTweenX … doTweenZoom operation: a one-shot tween of `tweenValue` on the object vars
    // names, registered under tag; its end unregisters tag, then calls "onTweenCompleted".
    static void oldTweenFunction(const hx::String& tag, const hx::String& vars, const hx::Dynamic& tweenValue,
                                 double duration, const hx::String& ease, const hx::String& funcName);

    // The path of an existing script file: as given, in the mods, then in "assets/shared/".
    static hx::String findScript(const hx::String& scriptFile, const hx::String& ext = ".lua");

    // Functions added at run time for all scripts; every new instance registers them first.
    static hx::Ref<hx::StringMap> customFunctions;
    // The instance whose call ran last; never reset.
    static hx::Ref<VandroLua> lastCalledScript;

    // A global of the last called script as a flag: boolean true or the text "true".
    static bool getBool(const hx::String& variable);
    // Shows a script message when the switches of the script making the current call (else
    // the last called one) allow it; deprecations also need luaDeprecatedWarnings.
    static void luaTrace(const hx::String& text, bool ignoreCheck = false, bool deprecated = false,
                         int32_t color = static_cast<int32_t>(0xFFFFFFFF));

    // The instance whose Lua code called into the game right now, null outside such a call.
    static VandroLua* callingScript();

private:
    void setGlobals();
    bool load();
};

// Writes a line to the console, as every trace of the host does.
void trace(const std::string& text);

} // namespace kavrolua
