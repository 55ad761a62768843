#pragma once
// One HScript script as the game hosts it: a `.hx` file the play state started, or the script a
// Lua script runs its Haxe code in. It fills the script's names (the preset), runs it, keeps
// where it came from (for messages and mod settings) and calls its functions, reporting errors.
//
// The owning Lua script is reached through its registered members (`scriptName`, `modFolder`,
// `hscript`, `lastCalledFunction`, `addLocalCallback`), see LuaLink.
#include "hscript/Script.hpp"
#include "kavrolua/HScriptInterface.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace kavrolua {

class HScript : public HScriptInterface {
    HX_CLASS(HScript, HScriptInterface)

    // parent: the owning Lua script, or null for a file instance. fileOrText: a file path or the
    // script text. extraNames: a record whose fields become names at the preset.
    explicit HScript(const hx::Dynamic& parent = {}, const hx::String& fileOrText = hx::String(""),
                     const hx::Dynamic& extraNames = {});
    ~HScript() override;

    // The folder under mods/ the script belongs to, null when none is known.
    hx::String modFolder;
    // The owning Lua script, null for file instances and after destroy.
    hx::Dynamic parentLua;
    // A record of extra names the next preset brings once.
    hx::Dynamic varsToBring;

    // Fills the script's names; the constructor calls it once.
    void preset();
    // Calls a function after checking it exists; reports a failure itself and then gives null.
    hx::Ref<hscript::ScriptCallResult> executeCode(const hx::String& funcToRun, const hx::Dynamic& funcArgs);
    // Calls a function with no check and no report.
    hx::Ref<hscript::ScriptCallResult> executeFunction(const hx::String& funcToRun, const hx::Dynamic& funcArgs);
    // Runs more code in the same script; the names set so far stay.
    void doString(const hx::String& code);
    // The value of the last statement of the last code run, null after an error.
    const hx::Dynamic& returnValue() const { return kit_->returnValue; }

    bool exists(const hx::String& name) const override;
    hx::Ref<hscript::ScriptCallResult> call(const hx::String& func, std::span<const hx::Dynamic> args) override;
    void set(const hx::String& name, const hx::Dynamic& value) override;
    // Also takes the script out of the play state's hscriptArray.
    void destroy() override;

    // Gives a Lua script its instance when it has none.
    static void initHaxeModule(const hx::Dynamic& parent);
    // Gives a Lua script its instance built from the code, or loads the code into the one it has.
    static void initHaxeModuleCode(const hx::Dynamic& parent, const hx::String& code,
                                   const hx::Dynamic& extraNames = {});
    // Registers the Lua side of the bridge (runHaxeCode, runHaxeFunction, addHaxeLibrary) on a
    // new Lua script, as its local functions.
    static void implement(const hx::Dynamic& luaScript);
    // Those three functions for one Lua script, which holds them as its local functions.
    static std::vector<std::pair<hx::String, hx::Dynamic>> bridgeFunctions(hx::Object* luaScript);
    // Makes this the play state's HScriptInterface::create (and isLive).
    static void install();

private:
    void presetClasses();
    void presetFunctions();
    void presetValues();

    std::unique_ptr<hscript::Script> kit_;
};

// Up to and with the first line break; all of it when there is none.
hx::String firstLine(const hx::String& message);

} // namespace kavrolua
