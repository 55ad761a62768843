/*
 * Runs short Lua scripts that attach shaders to sprites and set or read uniforms, then checks the
 * globals left behind, the debug lines and the shader objects on the sprites. No frame is drawn
 * here, so the checks cover what the functions answer and store. The fixture writes the shader
 * files and an image into an asset tree and forces the shaders preference on before the script of
 * a test runs.
 */
#include "backend/ClientPrefs.hpp"
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/objects/PngFixture.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

// Turns the value into text so that one table of strings can hold the expected results of all
// types. The boolean true and the string "true" look alike here.
std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

// Declares one uniform for each kind of setter: float, int, bool, float array and sampler. main
// reads only iTime and the bitmap.
const char* const FRAG = "#pragma header\nuniform float iTime;\nuniform int steps;\nuniform bool on;\n"
                         "uniform float weights[3];\nuniform sampler2D extra;\n"
                         "void main() { gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv) * iTime; }\n";
const char* const VERT = "#pragma header\nvoid main() { openfl_TextureCoordv = openfl_TextureCoord; "
                         "gl_Position = openfl_Matrix * openfl_Position; }\n";

// The base SetUp must come first, because the sprites are stored in the play state it makes.
class ShaderFunctionsTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // The preference is shared by the whole process, so the old value is saved here and put
        // back in TearDown.
        shaders = backend::ClientPrefs::data->shaders;
        backend::ClientPrefs::data->shaders = true;
        tree.write("mods/shaders/wave.frag", FRAG);
        tree.write("mods/shaders/wave.vert", VERT);
        // Has no matching .vert file, which makes it the fragment-only case.
        tree.write("mods/shaders/flat.frag", FRAG);
        objects_test::writePng(tree.root() / "mods/images/pic.png", 4, 4, 0xFF00FF00);
        for (const char* tag : {"a", "b"}) play->modchartSprites->set(tag, hx::Dynamic(hx::make<flixel::FlxSprite>()));
    }
    void TearDown() override {
        backend::ClientPrefs::data->shaders = shaders;
        LuaHostTest::TearDown();
    }
    flixel::FlxSprite& sprite(const char* tag) { return *play->modchartSprites->get(tag).as<flixel::FlxSprite>(); }
    // Null means either no shader or a shader of another type.
    flixel::FlxRuntimeShader* shaderOf(const char* tag) {
        return dynamic_cast<flixel::FlxRuntimeShader*>(sprite(tag).shader.get());
    }

    assets_test::AssetTree tree;
    bool shaders = true;
};

TEST_F(ShaderFunctionsTest, EachSpriteGetsAShaderOfItsOwn) {
    auto s = script("luaDebugMode = true\n"
                    "a = setSpriteShader('a', 'wave')\n"
                    "b = setSpriteShader('b', 'wave')\n"
                    "again = initLuaShader('wave')\n"
                    "setShaderFloat('a', 'iTime', 2.5)\n"
                    "setShaderInt('a', 'steps', 3.9)\n"
                    "setShaderBool('a', 'on', true)\n"
                    "setShaderFloatArray('a', 'weights', {1, 2, 3})\n"
                    "ta, tb = getShaderFloat('a', 'iTime'), getShaderFloat('b', 'iTime')\n"
                    "n, on = getShaderInt('a', 'steps'), getShaderBool('a', 'on')\n"
                    "w = table.concat(getShaderFloatArray('a', 'weights'), ',')\n"
                    "missing = setShaderFloat('a', 'nope', 1)\n"
                    "flat = setSpriteShader('a', 'flat')\n");
    // ta is 2.5 and tb is 0, so writing to one sprite's wave shader leaves the other's alone. The
    // int setter cuts 3.9 down to 3. Setting the unknown uniform 'nope' still answers true, since
    // a runtime shader is attached.
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"a", "true"}, {"b", "true"}, {"again", "true"}, {"ta", "2.5"}, {"tb", "0"}, {"n", "3"},
             {"on", "true"}, {"w", "1,2,3"}, {"missing", "true"}, {"flat", "true"}})
        EXPECT_EQ(global(*s, name), value) << name;
    EXPECT_NE(shaderOf("a"), nullptr);
    EXPECT_NE(shaderOf("a"), shaderOf("b"));
    // Asking again for a loaded name is no failure: the script's 'again' is true and this line
    // reports it.
    EXPECT_EQ(play->debugLines.front(), "Shader wave was already initialized!");
    // The fragment-only shader is cached without a vertex source.
    auto* entry = s->runtimeShaders->get("flat").as<hx::Array>();
    // An assert, because the next line would dereference a null entry. Index 1 of the entry holds
    // the vertex source.
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->get(1).isNull());
}

// Seven calls make six lines: two for 'ghost', two for 'nobody', and one each for getShaderInt and
// setShaderSampler2D. The camera and both removals stay silent, so their results show only in the
// globals. Removing a shader from a sprite that has none answers true.
TEST_F(ShaderFunctionsTest, MissesAreReportedInTheirOrder) {
    // The name exists but holds a number, so removeSpriteShader answers false for it.
    play->variables->set("notASprite", 5);
    // The inner parentheses cut the call to exactly one value, so tostring gets nil even if the
    // function returns nothing; with no argument at all it would raise an error.
    const std::vector<std::string> lines = linesOf("a = setSpriteShader('a', 'ghost')\n"
                                                   "b = setSpriteShader('camGame', 'wave')\n"
                                                   "c = tostring((getShaderFloat('nobody', 'iTime')))\n"
                                                   "d = tostring((getShaderInt('a', 'steps')))\n"
                                                   "e = setShaderSampler2D('a', 'extra', 'pic')\n"
                                                   "f = removeSpriteShader('a')\n"
                                                   "g = removeSpriteShader('notASprite')\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"Missing shader ghost .frag AND .vert files!",
                                               "setSpriteShader: Shader ghost is missing!",
                                               "Error on getting shader: Object nobody not found",
                                               "getShaderFloat: Shader is not FlxRuntimeShader!",
                                               "getShaderInt: Shader is not FlxRuntimeShader!",
                                               "setShaderSampler2D: Shader is not FlxRuntimeShader!"}));
    // linesOf returns no script, but a new one is added at the end of luaArray, so back() is the
    // one that just ran.
    auto s = dynamic_cast<kavrolua::VandroLua*>(play->luaArray.back().get());
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"a", "false"}, {"b", "false"}, {"c", "nil"}, {"d", "nil"}, {"e", "false"}, {"f", "true"}, {"g", "false"}})
        EXPECT_EQ(global(*s, name), value) << name;
}

TEST_F(ShaderFunctionsTest, ASamplerTakesTheBitmapOfAnImage) {
    // Must be set before script(), which loads the image while it runs. The globals can still be
    // read after the preference is changed back.
    backend::ClientPrefs::data->cacheOnGPU = false;
    auto s = script("setSpriteShader('a', 'wave')\n"
                    "found = setShaderSampler2D('a', 'extra', 'pic')\n"
                    "missing = setShaderSampler2D('a', 'extra', 'nothing')\n");
    backend::ClientPrefs::data->cacheOnGPU = true;
    EXPECT_EQ(global(*s, "found"), "true");
    EXPECT_EQ(global(*s, "missing"), "false");
}

// Overrides the true written by SetUp before the script runs. TearDown still restores the value
// saved before either change.
TEST_F(ShaderFunctionsTest, WithShadersOffNothingAttaches) {
    backend::ClientPrefs::data->shaders = false;
    const std::vector<std::string> lines = linesOf("a = initLuaShader('wave')\n"
                                                   "b = setSpriteShader('a', 'wave')\n"
                                                   "c = setShaderFloat('a', 'iTime', 1)\n");
    // The first two calls answer false without a line. The setter then finds no shader on the
    // sprite and reports it just as it does with shaders on.
    EXPECT_EQ(lines, std::vector<std::string>{"setShaderFloat: Shader is not FlxRuntimeShader!"});
    auto s = dynamic_cast<kavrolua::VandroLua*>(play->luaArray.back().get());
    EXPECT_EQ(global(*s, "a"), "false");
    EXPECT_EQ(global(*s, "b"), "false");
    EXPECT_EQ(global(*s, "c"), "false");
    EXPECT_EQ(sprite("a").shader.get(), nullptr);
}

} // namespace
} // namespace lua_test
