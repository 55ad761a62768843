/*
 * Lets scripts open named save slots and read, change, flush and erase them. The slots are FlxSave
 * objects in the "modchartSaves" registry, so whoever uses that registry shares them by name.
 * initSaveData has to run first, since the other functions find their slot through slotOf.
 * setDataFromSave changes the slot's data in memory, and flushSaveData is the step that writes it
 * out.
 */
#include "backend/CoolUtil.hpp"
#include "flixel/util/FlxSave.hpp"
#include "kavrolua/ExtraFunctions.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/VandroLua.hpp"

namespace kavrolua {

namespace {

// Can be null, so slotOf and initSaveData test it before use.
hx::StringMap* saves() {
    return PlayStateLink::registry("modchartSaves");
}

// The registered slot of that name; reports `function` and answers null when there is none.
flixel::FlxSave* slotOf(const char* function, const hx::String& name) {
    hx::StringMap* map = saves();
    // A missing registry is handled like an unknown name: both fall through to the trace below.
    if (flixel::FlxSave* save = map ? map->get(name.str()).as<flixel::FlxSave>() : nullptr) return save;
    VandroLua::luaTrace(hx::String(function) + ": Save file not initialized: " + name.str(), false, false, RED);
    return nullptr;
}

// A folder that names a place of its own on disk never reaches the save layer.
bool isAbsolute(std::string_view folder) {
    // True for "/x", "\x" and "C:x". The empty test comes first because folder[0] needs a
    // character, and the size test does the same for folder[1].
    return !folder.empty() &&
           (folder[0] == '/' || folder[0] == '\\' || (folder.size() > 1 && folder[1] == ':'));
}

} // namespace

void ExtraFunctions::addSaveFunctions(LuaFunctionGroup& group) {
    group.add(
        "initSaveData",
        [](const hx::String& name, const hx::String& folder) {
            hx::StringMap* map = saves();
            if (!map) return;
            // A second call for the same name keeps the existing slot with its unflushed values
            // and leaves the new folder argument unused.
            if (map->exists(name.str())) {
                VandroLua::luaTrace("initSaveData: Save file already initialized: " + name.str());
                return;
            }
            // With the default folder the slot is bound under the engine's save path followed by
            // "/kavroenginemods".
            auto save = hx::make<flixel::FlxSave>();
            // A refused binding still registers the slot, unbound.
            if (!isAbsolute(folder.view()))
                save->bind(name, backend::CoolUtil::getSavePath().str() + "/" + folder.str());
            map->set(name.str(), hx::Dynamic(save));
        },
        hx::arg("name"), hx::arg("folder") = "kavroenginemods");
    group.add(
        "flushSaveData",
        [](const hx::String& name) {
            if (flixel::FlxSave* save = slotOf("flushSaveData", name)) save->flush();
        },
        hx::arg("name"));
    group.add(
        "getDataFromSave",
        [](const hx::String& name, const hx::String& field, const hx::Dynamic& defaultValue) {
            flixel::FlxSave* save = slotOf("getDataFromSave", name);
            // The default answers for a missing slot, a slot without data and an absent field
            // alike; only the missing slot is also traced.
            if (!save) return defaultValue;
            if (save->data && save->data->has(field.view())) return save->data->get(field.view());
            return defaultValue;
        },
        hx::arg("name"), hx::arg("field"), hx::arg("defaultValue") = nullptr);
    group.add(
        "setDataFromSave",
        [](const hx::String& name, const hx::String& field, const hx::Dynamic& value) {
            flixel::FlxSave* save = slotOf("setDataFromSave", name);
            if (!save) return;
            // A slot can have no data object yet, so one is made before the value is stored.
            if (!save->data) save->data = hx::make<hx::Anon>();
            save->data->set(field.view(), value);
        },
        hx::arg("name"), hx::arg("field"), hx::arg("value"));
    group.add(
        "eraseSaveData",
        [](const hx::String& name) {
            if (flixel::FlxSave* save = slotOf("eraseSaveData", name)) save->erase();
        },
        hx::arg("name"));
}

} // namespace kavrolua
