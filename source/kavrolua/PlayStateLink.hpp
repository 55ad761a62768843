#pragma once
// The Lua host's one way into the play state: its record is reached by registered name, so the
// host does not depend on how the play state lays out its fields. Every read is fresh: no value
// is kept between calls. The script lists are the exception: a list read by name is a copy, so
// the hosts work on the play state's own lists.
#include "hx/Array.hpp"
#include "hx/Map.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kavrolua {

class PlayStateLink {
public:
    // PlayState.instance, null when no play state runs.
    static hx::Dynamic instance();
    // A field of the play state read through its accessor; null without a play state.
    static hx::Dynamic get(std::string_view name);
    static void set(std::string_view name, const hx::Dynamic& value);
    // A member function of the play state; "Null Object Reference" without a play state.
    static hx::Dynamic call(std::string_view name, hx::Args args);

    // The script registries (`variables`, `modchartSprites`, …), null when absent.
    static hx::StringMap* registry(std::string_view name);
    static hx::StringMap* variables();
    // Its `isDead` flag; false without a play state.
    static bool isDead();
    // getLuaObject: the script sprite, text (with includeTexts) or variable under tag, or null.
    static hx::Dynamic getLuaObject(const hx::String& tag, bool includeTexts);
    // The play state's luaArray and hscriptArray as they are now, empty without a play state.
    // Copies of the lists: scripts that start or stop while the caller goes through them change
    // neither the copy nor the caller's loop.
    static std::vector<hx::Ref<LuaScriptInterface>> luaArray();
    static std::vector<hx::Ref<HScriptInterface>> hscriptArray();
    // Appends a script to the play state's luaArray; nothing without a play state.
    static void listLuaScript(LuaScriptInterface& script);
    // Takes a script out of the play state's hscriptArray.
    static void unlistHScript(const HScriptInterface& script);
    // The names the play state keeps from its HScript scripts' view of its fields.
    static std::vector<std::string> instancesExclude();

    // callOnLuas with an argument list; nothing without a play state (tween and timer ends run
    // outside any script call).
    static void callOnLuas(const hx::String& name, std::vector<hx::Dynamic> args);
    // callOnScripts the same way: the Lua pass, then the HScript one.
    static void callOnScripts(const hx::String& name, std::vector<hx::Dynamic> args);
    // Sets a variable in every HScript script of hscriptArray.
    static void setOnHScripts(const hx::String& name, const hx::Dynamic& value);

    // GameOverSubstate.instance: the game-over sub-state now open, else null.
    static hx::Dynamic gameOver();
    // The registered name gameOver reads (tests name a sub-state of their own).
    static inline std::string gameOverClass = "substates.GameOverSubstate";

    // DialogueBoxKavro.parseDialogue: the dialogue record of the file at path.
    static hx::Dynamic parseDialogue(const hx::String& path);
    static inline std::string dialogueBoxClass = "cutscenes.DialogueBoxKavro";

    // The on-screen debug list; printed to the console when no play state shows it.
    static void addTextToDebug(const hx::String& text, int32_t color);
};

} // namespace kavrolua
