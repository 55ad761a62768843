/*
 * Answers a script's request for one mod setting from a map in the save data, filling gaps from
 * the defaults in the mod's data/settings.json. Under "modSettings" the save holds a map keyed by
 * mod name, and each value there is again a map from tag to setting. A lookup first checks that
 * the settings file exists, then adds missing defaults, then reads the tag. The script function
 * registered at the end passes the script's own mod folder when no mod name is given.
 */
#include "kavrolua/LuaUtils.hpp"

#include "hx/Bind.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "kavrolua/VandroLua.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Anon.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Reflect.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptNames.hpp"
#include "lime/app/Application.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <cstdio>

namespace kavrolua {

namespace {

// Without save data the caller gets a fresh map that nothing else holds, so the lookup works but
// what it stores is lost. Otherwise the map returned is the one inside the save data, and a change
// to it changes the save.
hx::Ref<hx::StringMap> modSettingsStore() {
    hx::Anon* data = flixel::FlxG::save ? flixel::FlxG::save->data.get() : nullptr;
    if (!data) return hx::make<hx::StringMap>();
    if (auto* store = data->get("modSettings").as<hx::StringMap>()) return hx::Ref<hx::StringMap>(store);
    auto store = hx::make<hx::StringMap>();
    data->set("modSettings", hx::Dynamic(store));
    return store;
}

// Prints first, so the message reaches the console even when no application runs to show a window.
void alert(const std::string& message, const std::string& title) {
    std::printf("%s - %s\n", title.c_str(), message.c_str());
    std::fflush(stdout);
    if (lime::Application* app = lime::Application::current()) app->window().alert(message, title);
}

// Adds the file's defaults for every tag not stored yet.
void readDefaults(hx::StringMap& settings, const hx::String& path, const std::string& mod) {
    const hx::String text = sys::File::getContent(path); // a failure to read fails the call
    // A parse error ends in an alert, not in a failed lookup; defaults stored before the error
    // stay in settings.
    try {
        hx::Dynamic list = hx::Json::parse(text.view(), true);
        const hx::Dynamic length = hx::Reflect::getProperty(list, "length");
        const int count = length.isNumber() ? length.asInt() : 0;
        auto* items = list.as<hx::Array>();
        for (int i = 0; items && i < count; ++i) {
            const hx::Dynamic entry = items->get(i);
            if (entry.isNull()) continue;
            const hx::Dynamic save = hx::Reflect::field(entry, "save");
            if (save.isNull()) continue;
            const std::string tag = save.toString().str();
            // A stored value wins over the file's default, and among entries with the same tag the
            // first that stores a value wins.
            if (settings.exists(tag)) continue;
            const hx::String type = hx::Reflect::field(entry, "type").toString();
            if (type != "keybind" && type != "key") {
                const hx::Dynamic value = hx::Reflect::field(entry, "value");
                // An entry without a value stores nothing, so the lookup later reports its tag as
                // not found.
                if (!value.isNull()) settings.set(tag, value);
                continue;
            }
            // Fills a missing bind with "NONE" so that both fields exist: an entry with only
            // keyboard "A" is stored as keyboard "A", gamepad "NONE".
            auto named = [&](const char* field) {
                const hx::Dynamic v = hx::Reflect::field(entry, field);
                return v.isNull() ? hx::String("NONE") : v.toString();
            };
            settings.set(tag, hx::Dynamic(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
                                  {"keyboard", named("keyboard")}, {"gamepad", named("gamepad")}})));
        }
    } catch (const std::exception& e) {
        alert(std::string("An error occurred: ") + e.what(), "Mod name: " + mod);
    }
}

} // namespace

hx::Dynamic LuaUtils::getModSetting(const hx::String& saveTag, const hx::String& modName) {
    hx::Ref<hx::StringMap> store = modSettingsStore();
    const std::string mod = modName.str();
    hx::Ref<hx::StringMap> settings(store->get(mod).as<hx::StringMap>());
    const hx::String path = "mods/" + mod + "/data/settings.json";
    // A mod name that is no plain folder name reaches no file of its own.
    if (!ScriptNames::isPlain(mod) || !sys::FileSystem::isFile(path)) {
        // Stored values do not outlive the settings file: if it returns later, the mod starts
        // again from its defaults.
        store->remove(mod);
        PlayStateLink::addTextToDebug("getModSetting: " + path.str() + " could not be found!", RED);
        return {};
    }
    // The file is read only when the tag is missing, so a default added to it later is picked up
    // at the first lookup of its tag.
    if (!settings || !settings->exists(saveTag.str())) {
        if (!settings) settings = hx::make<hx::StringMap>();
        readDefaults(*settings, path, mod);
        store->set(mod, hx::Dynamic(settings));
    }
    if (settings->exists(saveTag.str())) return settings->get(saveTag.str());
    PlayStateLink::addTextToDebug("getModSetting: \"" + saveTag.str() + "\" could not be found inside " + mod +
                                      "'s settings!",
                                  RED);
    return {};
}

// Scripts in a mod's folder may leave out the mod name.
HX_REGISTER {
    LuaFunctionTable::provide("getModSetting", [](VandroLua& script) {
        VandroLua* self = &script; // local: runs only from its script's state
        return scriptFunction(
            [self](const hx::String& saveTag, const hx::String& modName) -> hx::Dynamic {
                hx::String mod = modName.isNull() ? self->modFolder : modName;
                if (mod.isNull()) {
                    VandroLua::luaTrace(
                        "getModSetting: Argument #2 is null and script is not inside a packed Mod folder!", false,
                        false, RED);
                    return {};
                }
                return LuaUtils::getModSetting(saveTag, mod);
            },
            hx::arg("saveTag"), hx::arg("modName") = nullptr);
    });
}

} // namespace kavrolua
