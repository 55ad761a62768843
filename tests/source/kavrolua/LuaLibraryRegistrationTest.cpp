/*
 * Compares the functions that scripts are given with fixed lists and counts. The first test
 * filters the shared callback table down to the names in LIBRARY and compares the two as
 * sequences, so a missing name and a changed order both fail. It then tells global functions from
 * local ones by whether the shared table holds a value for the name, and compares the local ones
 * of two scripts. The second test counts one script's own table and the union of both tables.
 */
#include "llua/Lua_helper.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

#include <set>

namespace lua_test {
namespace {

// The further groups, each in its slot and in its own order; two shader functions are local.
const std::vector<std::string> LIBRARY = {
    // texture-atlas sprites
    "makeFlxAnimateSprite", "loadAnimateAtlas", "addAnimationBySymbol", "addAnimationBySymbolIndices",
    // reflection
    "getProperty", "setProperty", "getPropertyFromClass", "setPropertyFromClass", "getPropertyFromGroup",
    "setPropertyFromGroup", "removeFromGroup", "callMethod", "callMethodFromClass", "createInstance", "addInstance",
    "instanceArg",
    // text
    "makeLuaText", "setTextString", "setTextSize", "setTextWidth", "setTextHeight", "setTextAutoSize",
    "setTextBorder", "setTextColor", "setTextFont", "setTextItalic", "setTextAlignment", "getTextString",
    "getTextSize", "getTextFont", "getTextWidth", "addLuaText", "removeLuaText",
    // input, saves, files, strings and random
    "keyboardJustPressed", "keyboardPressed", "keyboardReleased", "anyGamepadJustPressed", "anyGamepadPressed",
    "anyGamepadReleased", "gamepadAnalogX", "gamepadAnalogY", "gamepadJustPressed", "gamepadPressed",
    "gamepadReleased", "keyJustPressed", "keyPressed", "keyReleased", "initSaveData", "flushSaveData",
    "getDataFromSave", "setDataFromSave", "eraseSaveData", "checkFileExists", "saveFile", "deleteFile",
    "getTextFromFile", "directoryFileList", "stringStartsWith", "stringEndsWith", "stringSplit", "stringTrim",
    "getRandomInt", "getRandomFloat", "getRandomBool",
    // shaders
    "initLuaShader", "setSpriteShader", "removeSpriteShader", "getShaderBool", "getShaderBoolArray", "getShaderInt",
    "getShaderIntArray", "getShaderFloat", "getShaderFloatArray", "setShaderBool", "setShaderBoolArray",
    "setShaderInt", "setShaderIntArray", "setShaderFloat", "setShaderFloatArray", "setShaderSampler2D",
    // deprecated names
    "addAnimationByIndicesLoop", "objectPlayAnimation", "characterPlayAnim", "luaSpriteMakeGraphic",
    "luaSpriteAddAnimationByPrefix", "luaSpriteAddAnimationByIndices", "luaSpritePlayAnimation",
    "setLuaSpriteCamera", "setLuaSpriteScrollFactor", "scaleLuaSprite", "getPropertyLuaSprite",
    "setPropertyLuaSprite", "musicFadeIn", "musicFadeOut"};

TEST_F(LuaHostTest, TheFunctionLibrariesRegisterInTheirSlotsAndOrder) {
    // The filter below drops names that LIBRARY lacks, so a name lost from the list alone would go
    // unnoticed without this count.
    ASSERT_EQ(LIBRARY.size(), 94u);
    // Two scripts are needed, because one alone can't show whether a local function is its own or
    // shared.
    auto a = script("");
    auto b = script("");
    const std::set<std::string> library(LIBRARY.begin(), LIBRARY.end());
    std::vector<std::string> registered;
    // Walking the table's keys, not LIBRARY, keeps the table's own order for the comparison.
    for (const std::string& name : llua::Lua_helper::callbacks()->keys())
        if (library.count(name)) registered.push_back(name);
    // The two local names must turn up here too: the shared table has a key for them even though
    // its value is null.
    EXPECT_EQ(registered, LIBRARY);

    const std::set<std::string> local = {"initLuaShader", "setSpriteShader"};
    for (const std::string& name : LIBRARY) {
        const hx::Dynamic global = llua::Lua_helper::callbacks()->get(name);
        // For "initLuaShader" the count is 1, so null is expected; for "makeLuaText" it is 0, so a
        // value is expected.
        EXPECT_EQ(global.isNull(), local.count(name) == 1) << name;
        // Inside Lua both kinds must look alike, whichever table they come from.
        EXPECT_FALSE(a->lua->getGlobal(name).isNull()) << name;
    }
    // Local functions belong to their script; the global ones are one object for all.
    for (const std::string& name : local) {
        EXPECT_TRUE(a->callbacks->get(name).isFunction()) << name;
        EXPECT_FALSE(a->callbacks->get(name) == b->callbacks->get(name)) << name;
    }
}

} // namespace
} // namespace lua_test

namespace lua_test {
namespace {

// Every group together, HScript's included: what one script is given, and how much of it is its own.
TEST_F(LuaHostTest, AScriptIsGivenTheWholeTableWithItsLocalFunctions) {
    auto a = script("");
    const size_t local = a->callbacks->keys().size();
    // A set, because a local name can be a key of both tables, as "initLuaShader" is, and must
    // count once.
    std::set<std::string> names;
    for (const std::string& name : llua::Lua_helper::callbacks()->keys()) names.insert(name);
    for (const std::string& name : a->callbacks->keys()) names.insert(name);
    EXPECT_EQ(local, 13u);
    // A new shared function raises this total alone, while a new local one raises the count above
    // as well.
    EXPECT_EQ(names.size(), 233u);
}

} // namespace
} // namespace lua_test
