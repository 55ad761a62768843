/*
 * Draws sprites through runtime shaders and reads pixels back to see what the shaders did. Each
 * shader text is put together from declarations and a body, uniforms are set on the shader object,
 * and a frame is drawn before a pixel inside the sprite is compared. The tests cover uniform
 * types, samplers, tint and alpha, batching, shaders that fail to compile and uniforms that do not
 * exist. Values are set before a shader's first draw, so they have to be held until the program is
 * in use.
 */
#include "../flixel/sprite/SpriteScene.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Reflect.hpp"

#include <algorithm>
#include <functional>
#include <string>

using namespace flixel;
using namespace sprite_tests;

namespace {

constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF, BLACK = 0xFF000000;

std::string fragment(const std::string& declarations, const std::string& body) {
    return "#pragma header\n" + declarations + "\nvoid main() {\n" + body + "\n}\n";
}

hx::Ref<hx::Array> list(std::initializer_list<hx::Dynamic> items) {
    return hx::make<hx::Array>(std::vector<hx::Dynamic>(items));
}

// A white 20 × 20 sprite at (40, 40) on the black camera.
class ShaderDraw : public SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        sprite = hx::make<FlxSprite>(40, 40);
        sprite->makeGraphic(20, 20, FlxColor::WHITE);
    }
    // The sprite covers pixels 40 to 59 on both axes, so (50, 50) is well inside it and (10, 10)
    // is clear of it.
    uint32_t inside() { return pixel(50, 50); }
    uint32_t outside() { return pixel(10, 10); }
    hx::Ref<FlxSprite> sprite;
};

TEST_F(ShaderDraw, AShaderColoursOnlyWhereTheSpriteIs) {
    sprite->shader = hx::make<FlxRuntimeShader>(
        fragment("", "gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0) * flixel_texture2D(bitmap, openfl_TextureCoordv).a;"));
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(inside(), RED));
    EXPECT_TRUE(near(outside(), BLACK));
}

TEST_F(ShaderDraw, UniformsOfEachTypeChangeThePicture) {
    using Set = std::function<void(FlxRuntimeShader&)>;
    // Each body turns its uniform into a colour, so a value that is lost or misplaced shows as a
    // wrong pixel.
    struct Case {
        const char* name;
        const char* declaration;
        const char* body;
        Set set;
        uint32_t expected;
    } cases[] = {
        {"never assigned reads zero", "uniform float amount;", "gl_FragColor = vec4(1.0 - amount, 0.0, 0.0, 1.0);",
         [](FlxRuntimeShader&) {}, RED},
        {"float", "uniform float amount;", "gl_FragColor = vec4(amount, 0.0, 0.0, 1.0);",
         [](FlxRuntimeShader& s) { s.setFloat("amount", 1); }, RED},
        {"vec3 through its field", "uniform vec3 tint;", "gl_FragColor = vec4(tint, 1.0);",
         [](FlxRuntimeShader& s) {
             // This sets the value property of the uniform's own field instead of calling a
             // setter, and the list mixes Int and Float numbers.
             hx::Reflect::setProperty(hx::Reflect::field(hx::Dynamic(&s), "tint"), "value", list({0, 1.0, 0}));
         },
         GREEN},
        {"vec3 array element", "uniform vec3 colours[2];", "gl_FragColor = vec4(colours[1], 1.0);",
         [](FlxRuntimeShader& s) {
             // Arrays are passed flat: six numbers fill two vec3 elements, and the second, (0, 0,
             // 1), is blue.
             s.setFloatArray("colours", list({1, 0, 0, 0, 0, 1}));
         },
         BLUE},
        {"int", "uniform int mode;", "gl_FragColor = mode == 2 ? vec4(0.0, 1.0, 0.0, 1.0) : vec4(1.0);",
         [](FlxRuntimeShader& s) { s.setInt("mode", 2); }, GREEN},
        {"ivec2", "uniform ivec2 pair;", "gl_FragColor = vec4(float(pair.x), float(pair.y), 0.0, 1.0);",
         [](FlxRuntimeShader& s) {
             s.setIntArray("pair", list({1, 0}));
         },
         RED},
        {"bool", "uniform bool on;", "gl_FragColor = on ? vec4(0.0, 0.0, 1.0, 1.0) : vec4(1.0);",
         [](FlxRuntimeShader& s) { s.setBool("on", true); }, BLUE},
        {"bvec2", "uniform bvec2 flags;", "gl_FragColor = vec4(flags.x ? 1.0 : 0.0, flags.y ? 1.0 : 0.0, 0.0, 1.0);",
         [](FlxRuntimeShader& s) {
             s.setBoolArray("flags", list({false, true}));
         },
         GREEN},
        {"mat2", "uniform mat2 m;", "gl_FragColor = vec4(m * vec2(1.0, 0.0), 0.0, 1.0);",
         [](FlxRuntimeShader& s) {
             // The numbers are taken column by column, so the first column is (0, 1) and
             // multiplying by (1, 0) yields it, which is green. Read row by row, the result would
             // be (0, 0), which is black.
             s.setFloatArray("m", list({0, 1, 0, 0}));
         },
         GREEN},
        {"the texture size", "", "gl_FragColor = vec4(openfl_TextureSize / 255.0, 0.0, 1.0);", [](FlxRuntimeShader&) {},
         0xFF141400},
    };
    // Each case gets a new shader, so no value carries over. In the last case the 20 × 20 graphic
    // gives 20 / 255 in red and green, which is 0x14 in each channel.
    for (const Case& c : cases) {
        auto shader = hx::make<FlxRuntimeShader>(fragment(c.declaration, c.body));
        c.set(*shader);
        sprite->shader = shader;
        drawFrame({sprite.get()});
        EXPECT_TRUE(near(inside(), c.expected)) << c.name << ": " << shader->get_log();
    }
}

TEST_F(ShaderDraw, ASamplerUniformSamplesItsBitmap) {
    // The coordinate 0.75 is the centre of the second of two texels, so the result is plain blue
    // even with smoothing.
    auto shader = hx::make<FlxRuntimeShader>(
        fragment("uniform sampler2D palette;", "gl_FragColor = texture2D(palette, vec2(0.75, 0.5));"));
    shader->setSampler2D("palette", openfl::BitmapData::fromPixels(2, 1, {RED, BLUE}));
    sprite->shader = shader;
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(inside(), BLUE));
}

TEST_F(ShaderDraw, TintAndAlphaStillApplyThroughTheStandardLookup) {
    sprite->shader = hx::make<FlxRuntimeShader>(); // the default stages: the lookup alone
    // White tinted green at half alpha over black leaves about half green, 0x80.
    sprite->set_color(0xFF00FF00);
    sprite->set_alpha(0.5);
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(inside(), 0xFF008000));
}

TEST_F(ShaderDraw, OneShaderSharedBySpritesGivesThemItsValuesInOneBatch) {
    auto shader = hx::make<FlxRuntimeShader>(fragment("uniform vec3 tint;", "gl_FragColor = vec4(tint, 1.0);"));
    auto other = hx::make<FlxSprite>(80, 40);
    // Both sprites use one graphic, so a change of texture cannot be what splits the batch.
    other->loadGraphic(hx::Dynamic(sprite->graphic));
    sprite->shader = shader;
    other->shader = shader;
    shader->setFloatArray("tint", list({0, 0, 1}));
    drawFrame({sprite.get(), other.get()});
    // The count serves as a baseline and is not assumed to be 1, so the later check depends only
    // on the one extra batch.
    const int shared = renderer->get_drawCalls();
    EXPECT_TRUE(near(inside(), BLUE));
    EXPECT_TRUE(near(pixel(90, 50), BLUE));

    // Another shader object is another batch, with values of its own.
    auto second = hx::make<FlxRuntimeShader>(fragment("uniform vec3 tint;", "gl_FragColor = vec4(tint, 1.0);"));
    second->setFloatArray("tint", list({1, 0, 0}));
    other->shader = second;
    drawFrame({sprite.get(), other.get()});
    EXPECT_EQ(renderer->get_drawCalls(), shared + 1);
    EXPECT_TRUE(near(inside(), BLUE));
    EXPECT_TRUE(near(pixel(90, 50), RED));
}

TEST_F(ShaderDraw, ABrokenShaderIsReportedOnceAndTheSpriteDrawsPlainly) {
    const std::string broken = fragment("", "gl_FragColor = notDeclared;");
    auto shader = hx::make<FlxRuntimeShader>(broken);
    auto again = hx::make<FlxRuntimeShader>(broken); // the same texts are not tried twice
    auto other = hx::make<FlxSprite>(80, 40);
    other->makeGraphic(20, 20, FlxColor::WHITE);
    sprite->shader = shader;
    other->shader = again;
    // Capturing starts before the first draw, so that a message printed while drawing is caught.
    testing::internal::CaptureStderr();
    drawFrame({sprite.get(), other.get()});
    // With two shader objects and two frames there are four chances to report the error, and only
    // one may be used.
    drawFrame({sprite.get(), other.get()});
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(near(inside(), WHITE));
    EXPECT_TRUE(near(pixel(90, 50), WHITE));
    // This also shows that the log is not empty, which the search for a second copy below needs in
    // order to mean anything.
    EXPECT_NE(shader->get_log().find("notDeclared"), std::string::npos) << shader->get_log();
    EXPECT_EQ(again->get_log(), shader->get_log());
    const size_t first = printed.find(shader->get_log());
    ASSERT_NE(first, std::string::npos) << printed;
    // Searching from just past the first match finds any second copy of the log.
    EXPECT_EQ(printed.find(shader->get_log(), first + 1), std::string::npos) << printed;
}

TEST_F(ShaderDraw, AUniformTheShaderLacksIsLoggedAndChangesNothing) {
    auto shader = hx::make<FlxRuntimeShader>(fragment("uniform float amount;", "gl_FragColor = vec4(amount);"));
    // No frame is drawn in this test, so the setters and getters have to know the declared
    // uniforms of a shader that has not been drawn.
    FlxG::log->clear();
    shader->setFloat("missing", 1);
    EXPECT_TRUE(shader->getFloat("missing").isNull());
    shader->setInt("amount", 1); // a float uniform is not an int one
    // Reading a single float as an array returns null, but unlike the int write it must not add a
    // line to the log.
    EXPECT_TRUE(shader->getFloatArray("amount").get() == nullptr);
    auto mentioning = [](const char* name) {
        return std::count_if(FlxG::log->lines().begin(), FlxG::log->lines().end(),
                             [&](const LogFrontEnd::Line& l) { return l.text.find(name) != std::string::npos; });
    };
    // The failed write and the failed read of "missing" may each log a line, so at least one is
    // required.
    EXPECT_GE(mentioning("\"missing\""), 1);
    EXPECT_EQ(mentioning("\"amount\""), 1) << "only the int write, not the float read";
    // The refused int write must leave the uniform at its starting value of 0.
    EXPECT_EQ(shader->getFloat("amount").asFloat(), 0);
}

} // namespace
