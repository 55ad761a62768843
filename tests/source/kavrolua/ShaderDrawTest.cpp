// Script shaders compiled and drawn on the headless context: one shader name on two sprites,
// each with its own uniforms; a shader with only a fragment file takes the default vertex stage.
#include "backend/ClientPrefs.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "llua/Lua_helper.hpp"
#include "tests/engine/flixel/sprite/SpriteScene.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

// Derives from the drawing scene and not from LuaHostTest, so it sets up and clears the
// dispatcher, play state and callback table itself.
class ScriptShaderDraw : public sprite_tests::SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
        play = hx::make<FixturePlayState>();
        states::PlayState::instance = play.get();
        // amount blends from blue at 0 to red at 1, and the bitmap's alpha scales the result.
        tree.write("mods/shaders/tint.frag",
                   "#pragma header\nuniform float amount;\nvoid main() {\n"
                   "    gl_FragColor = vec4(amount, 0.0, 1.0 - amount, 1.0) * "
                   "flixel_texture2D(bitmap, openfl_TextureCoordv).a;\n}\n");
        // The squares cover x 20 to 39 and 100 to 119, so the probes at 30 and 110 fall inside
        // them and the one at 70 falls in the gap.
        for (auto [tag, x] : {std::pair{"left", 20.0}, std::pair{"right", 100.0}}) {
            auto sprite = hx::make<flixel::FlxSprite>(x, 40);
            sprite->makeGraphic(20, 20, flixel::FlxColor::WHITE);
            play->modchartSprites->set(tag, hx::Dynamic(sprite));
        }
    }
    void TearDown() override {
        // script is still null when the test stops at its first ASSERT.
        if (script) script->stop();
        llua::Lua_helper::callbacks()->clear();
        states::PlayState::instance = nullptr;
        SpriteScene::TearDown();
    }
    flixel::FlxSprite* sprite(const char* tag) { return play->modchartSprites->get(tag).as<flixel::FlxSprite>(); }

    assets_test::AssetTree tree;
    hx::Ref<FixturePlayState> play;
    hx::Ref<kavrolua::VandroLua> script;
};

TEST_F(ScriptShaderDraw, EachSpriteDrawsWithItsOwnUniforms) {
    ASSERT_TRUE(backend::ClientPrefs::data->shaders);
    script = hx::make<kavrolua::VandroLua>(hx::String("setSpriteShader('left', 'tint')\n"
                                                      "setSpriteShader('right', 'tint')\n"
                                                      "setShaderFloat('left', 'amount', 1)\n"));
    drawFrame({sprite("left"), sprite("right")});
    // Only the left sprite was given amount 1, so it is red; the right one keeps 0 and is blue.
    // One shader shared by both would give them the same colour.
    EXPECT_TRUE(sprite_tests::near(pixel(30, 50), 0xFFFF0000));
    EXPECT_TRUE(sprite_tests::near(pixel(110, 50), 0xFF0000FF));
    EXPECT_TRUE(sprite_tests::near(pixel(70, 50), 0xFF000000));

    // Without the shader the left square shows its own white again, so the bitmap was never
    // altered.
    script->lua->doString("removeSpriteShader('left')");
    drawFrame({sprite("left"), sprite("right")});
    EXPECT_TRUE(sprite_tests::near(pixel(30, 50), 0xFFFFFFFF));
}

} // namespace
} // namespace lua_test
