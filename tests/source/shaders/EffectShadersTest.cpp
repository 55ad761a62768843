// The effect shaders drawn on small sprites and read back: colour swap with its outline, the
// wiggle modes, the shutter iris and the burn blend; and their holders' lists.
#include "tests/engine/flixel/sprite/SpriteScene.hpp"

#include "flixel/FlxSprite.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "shaders/BurnShader.hpp"
#include "shaders/ColorSwap.hpp"
#include "shaders/ShutterEffect.hpp"
#include "shaders/WiggleEffect.hpp"

#include <cmath>
#include <functional>

using namespace shaders;
using sprite_tests::near;

namespace {

constexpr uint32_t BLACK = 0xFF000000, WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, BLUE = 0xFF0000FF;

// Shader parameters take their value as an array, even for a single flag or number.
hx::Ref<hx::Array> list(std::initializer_list<hx::Dynamic> items) {
    return hx::make<hx::Array>(std::vector<hx::Dynamic>(items));
}

// Reads a parameter as plain numbers. Booleans become 1 or 0, so flags compare like the rest, and
// a parameter that is unknown or has no value yet gives an empty vector.
std::vector<double> values(const openfl::Shader& shader, std::string_view name) {
    std::vector<double> out;
    if (auto* p = shader.parameter(name); p && p->value)
        for (const hx::Dynamic& v : p->value->items)
            out.push_back(v.isBool() ? (v.asBool() ? 1 : 0) : v.asFloat());
    return out;
}

// Shared ground for the effect tests: it builds sprites from computed pixels, draws them through a
// shader and reads the result back from the view. Sprites sit at (40, 20), which is why the pixel
// reads add that offset to picture coordinates.
class EffectShaders : public sprite_tests::SpriteScene {
protected:
    // A sprite at (40, 20) drawn from `colour(x, y)`.
    hx::Ref<flixel::FlxSprite> spriteOf(int width, int height, const std::function<uint32_t(int, int)>& colour) {
        // Filled row by row, so the texel at (x, y) lands at index y × width + x.
        std::vector<uint32_t> argb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                argb.push_back(colour(x, y));
        auto sprite = hx::make<flixel::FlxSprite>(40, 20);
        sprite->loadGraphic(hx::Dynamic(openfl::BitmapData::fromPixels(width, height, std::move(argb))));
        return sprite;
    }
    hx::Ref<flixel::FlxSprite> solid(uint32_t colour, int width = 20, int height = 20) {
        return spriteOf(width, height, [colour](int, int) { return colour; });
    }
    // Draws one frame and returns the pixel at (x, y) within the sprite. The log has to be empty,
    // so a shader that reports a compile message fails here instead of only showing up as a wrong
    // colour.
    uint32_t drawn(flixel::FlxSprite& sprite, const hx::Ref<openfl::Shader>& shader, int x, int y) {
        sprite.shader = shader;
        drawFrame({&sprite});
        EXPECT_EQ(shader->get_log(), "");
        return pixel(40 + x, 20 + y);
    }
};

TEST_F(EffectShaders, ColorSwapShiftsHueSaturationAndBrightness) {
    // Hue counts in turns, while saturation and brightness are offsets around 0. Removing the
    // saturation of 0xFF804020 leaves the largest channel, 0x80, in all three, and brightness 1
    // doubles 40, 20, 10 to 80, 40, 20 in hex.
    struct Case {
        const char* name;
        uint32_t colour;
        double hue, saturation, brightness;
        uint32_t expected;
    } cases[] = {
        {"nothing", 0xFF804020, 0, 0, 0, 0xFF804020},
        {"half a turn turns red into cyan", RED, 0.5, 0, 0, 0xFF00FFFF},
        {"a whole turn changes nothing", RED, 1.0, 0, 0, RED},
        {"a third of a turn turns red into green", RED, 1.0 / 3, 0, 0, 0xFF00FF00},
        {"no saturation is grey", 0xFF804020, 0, -1, 0, 0xFF808080},
        {"no brightness is black", 0xFF804020, 0, 0, -1, BLACK},
        {"brightness 1 doubles the value", 0xFF402010, 0, 0, 1, 0xFF804020},
    };
    for (const Case& c : cases) {
        auto swap = hx::make<ColorSwap>();
        swap->set_hue(c.hue);
        swap->set_saturation(c.saturation);
        swap->set_brightness(c.brightness);
        // The three setters share one parameter, uTime, in the order hue, saturation, brightness;
        // half a turn alone reads back as 0.5, 0, 0.
        EXPECT_EQ(values(*swap->shader, "uTime"), (std::vector<double>{c.hue, c.saturation, c.brightness}));
        auto sprite = solid(c.colour);
        EXPECT_TRUE(near(drawn(*sprite, swap->shader, 10, 10), c.expected, 4)) << c.name;
    }
}

// A single opaque texel makes the outline's sampling pattern visible. The picture leaves 10 clear
// texels on each side of it, so the ring at distance 3 fits well inside.
TEST_F(EffectShaders, TheOutlineIsARingThreeTexelsOut) {
    // One opaque texel at (10, 10) on a clear 21 × 21 picture.
    auto sprite = spriteOf(21, 21, [](int x, int y) { return x == 10 && y == 10 ? RED : 0u; });
    auto swap = hx::make<ColorSwap>();
    EXPECT_EQ(values(*swap->shader, "awesomeOutline"), (std::vector<double>{0}));
    EXPECT_TRUE(near(drawn(*sprite, swap->shader, 13, 10), BLACK)) << "off: no outline";

    // The flag is written straight into the parameter, replacing the 0 checked above.
    swap->shader->parameter("awesomeOutline")->value = list({true});
    // Only the points exactly 3 texels left, right, above and below turn white. Distances 1, 2 and
    // 4 stay black, so the outline is not filled in, and so do (13, 13) and (13, 11), which are
    // off the two axes.
    struct Case {
        int x, y;
        uint32_t expected;
    } cases[] = {{10, 10, RED},   {13, 10, WHITE}, {7, 10, WHITE},  {10, 13, WHITE}, {10, 7, WHITE},
                 {11, 10, BLACK}, {12, 10, BLACK}, {14, 10, BLACK}, {13, 13, BLACK}, {13, 11, BLACK}};
    // One frame serves all ten points, where drawn() would render again for each.
    sprite->shader = swap->shader;
    drawFrame({sprite.get()});
    for (const Case& c : cases)
        EXPECT_TRUE(near(pixel(40 + c.x, 20 + c.y), c.expected)) << c.x << ", " << c.y;
}

// Each mode is checked against the same formula computed on the CPU: the picture encodes its own
// coordinates, so a drawn colour tells which texel the shader looked up.
TEST_F(EffectShaders, WiggleModesDisplaceTheLookup) {
    // Each texel's colour names its place: red = 4 × column + 2, green = 4 × row + 2.
    constexpr int SIDE = 64;
    // The largest channel value is 63 × 4 + 2 = 254, so each of the 64 places still fits in a
    // byte. Neighbouring texels differ by 4, which is why the check below, with its tolerance of
    // 5, accepts a lookup one texel off.
    auto sprite = spriteOf(SIDE, SIDE, [](int x, int y) { return 0xFF000000u | (x * 4 + 2) << 16 | (y * 4 + 2) << 8; });
    // The phase t is the elapsed time, 1 after the two updates below, times the wave speed 0.5.
    constexpr double f = 3, A = 0.1, t = 1 * 0.5;
    using Wave = std::function<std::pair<double, double>(double, double)>;
    struct Case {
        const char* name;
        int mode;
        Wave wave;
    } cases[] = {
        {"DREAMY", 0, [](double x, double y) { return std::pair(x + std::sin(y * f + t) * A, y); }},
        {"WAVY", 1, [](double x, double y) { return std::pair(x, y + std::sin(x * f + t) * A); }},
        {"HEAT_WAVE_HORIZONTAL", 2, [](double x, double y) { return std::pair(x + std::sin(x * f + t) * A, y); }},
        {"HEAT_WAVE_VERTICAL", 3, [](double x, double y) { return std::pair(x, y + std::sin(y * f + t) * A); }},
        {"FLAG", 4,
         [](double x, double y) {
             // Both sums use the coordinates from before the shift; feeding the moved x into the
             // second one would give a different wave.
             return std::pair(x + std::sin(x * f + 5 * y + t) * A, y + std::sin(y * f + 10 * x + t) * A);
         }},
        {"an unknown mode", 7, [](double x, double y) { return std::pair(x, y); }},
    };
    // The amplitude 0.1 moves a lookup by at most 6.4 of the 64 texels, and these points lie at
    // least 10 from each edge, so no lookup leaves the picture.
    const std::pair<int, int> points[] = {{20, 30}, {40, 10}, {33, 50}};
    for (const Case& c : cases) {
        auto wiggle = hx::make<WiggleEffect>();
        // The enum covers modes 0 to 4. Mode 7 has to be written into the parameter directly, and
        // its wave expects the picture unchanged.
        if (c.mode <= 4) {
            wiggle->set_effectType(static_cast<WiggleEffectType>(c.mode));
            EXPECT_EQ(values(*wiggle->shader, "effectType"), (std::vector<double>{double(c.mode)})) << c.name;
        } else {
            wiggle->shader->parameter("effectType")->value = list({c.mode});
        }
        wiggle->set_waveFrequency(f);
        wiggle->set_waveAmplitude(A);
        wiggle->set_waveSpeed(0.5);
        // Two uneven steps show that time adds up: 0.25 + 0.75 gives a uTime of 1, with the speed
        // not multiplied in.
        wiggle->update(0.25);
        wiggle->update(0.75);
        EXPECT_EQ(values(*wiggle->shader, "uTime"), (std::vector<double>{1}));
        sprite->shader = wiggle->shader;
        drawFrame({sprite.get()});
        for (auto [px, py] : points) {
            // Adding 0.5 samples the texel's centre. For DREAMY at (20, 30), u is 0.320 +
            // sin(0.477 × 3 + 0.5) × 0.1 ≈ 0.414, which is column 26, so the expected red is 106
            // and the green stays 122.
            auto [u, v] = c.wave((px + 0.5) / SIDE, (py + 0.5) / SIDE);
            const uint32_t expected = 0xFF000000u | (int(u * SIDE) * 4 + 2) << 16 | (int(v * SIDE) * 4 + 2) << 8;
            // Within a texel: the GPU may round a coordinate on the edge either way.
            EXPECT_TRUE(near(pixel(40 + px, 20 + py), expected, 5)) << c.name << " at " << px << ", " << py;
        }
    }
}

TEST_F(EffectShaders, AWiggleWithoutAmplitudeIsUndistorted) {
    // The colours meet between columns 9 and 10, and exactly those two are read, so even a shift
    // of one texel would show.
    auto sprite = spriteOf(20, 20, [](int x, int) { return x < 10 ? RED : BLUE; });
    auto wiggle = hx::make<WiggleEffect>();
    EXPECT_EQ(values(*wiggle->shader, "uTime"), (std::vector<double>{0}));
    // The amplitude has no value until its setter runs, unlike uTime, which starts at 0.
    EXPECT_TRUE(values(*wiggle->shader, "uWaveAmplitude").empty());
    wiggle->set_waveFrequency(10);
    wiggle->set_waveSpeed(3);
    wiggle->update(0.5);
    EXPECT_TRUE(near(drawn(*sprite, wiggle->shader, 9, 5), RED));
    EXPECT_TRUE(near(drawn(*sprite, wiggle->shader, 10, 5), BLUE));
    // setValue replaces the time: the result is 4, not the 0.5 already elapsed plus 4.
    wiggle->setValue(4);
    EXPECT_EQ(values(*wiggle->shader, "uTime"), (std::vector<double>{4}));
}

// Ground for the shutter tests. With white sprite, blue camera and black shutter, each pixel tells
// whether it shows the picture, the background behind a hole or the closed part.
class Shutter : public EffectShaders {
protected:
    // A white sprite over the whole 160 × 120 view, on a blue camera.
    void SetUp() override {
        EffectShaders::SetUp();
        flixel::FlxG::camera->bgColor = BLUE;
        sprite = solid(WHITE, sprite_tests::W, sprite_tests::H);
        sprite->setPosition(0, 0);
    }
    // The shutter measures in the game's size, 1280 × 720 here, stretched over the sprite.
    hx::Ref<ShutterEffect> gameSized() {
        // The enlarged size is needed only while the effect is constructed, which is when it takes
        // its resolution and centre. The view's own size is put back before returning, so drawing
        // and later calls see 160 × 120 again.
        flixel::FlxG::width = 1280;
        flixel::FlxG::height = 720;
        auto effect = hx::make<ShutterEffect>();
        flixel::FlxG::width = sprite_tests::W;
        flixel::FlxG::height = sprite_tests::H;
        return effect;
    }
    uint32_t at(int x, int y) { return pixel(x, y); }
    hx::Ref<flixel::FlxSprite> sprite;
};

// The defaults put the centre at half of 1280 × 720 with radius 0, so no pixel is inside the
// circle. The centre pixel is checked along with two opposite corners, since it would be the first
// to open.
TEST_F(Shutter, ANewShutterBlacksOutTheWholeSprite) {
    auto effect = gameSized();
    EXPECT_EQ(values(*effect->shader, "uResolution"), (std::vector<double>{1280, 720}));
    EXPECT_EQ(values(*effect->shader, "centerPtX"), (std::vector<double>{640}));
    EXPECT_EQ(values(*effect->shader, "centerPtY"), (std::vector<double>{360}));
    EXPECT_EQ(values(*effect->shader, "uCircleRadius"), (std::vector<double>{0}));
    EXPECT_EQ(values(*effect->shader, "shaderIsActive"), (std::vector<double>{1}));
    EXPECT_EQ(values(*effect->shader, "shutterTargetMode"), (std::vector<double>{0}));
    sprite->shader = effect->shader;
    drawFrame({sprite.get()});
    for (auto [x, y] : {std::pair(80, 60), std::pair(0, 0), std::pair(159, 119)})
        EXPECT_TRUE(near(at(x, y), BLACK)) << x << ", " << y;
}

TEST_F(Shutter, ARadiusOf100OpensACircleInGameUnits) {
    // 100 game pixels are 12.5 sprite pixels across and 16.7 down.
    struct Case {
        // The sprite mode cuts a hole, so the blue camera shows inside the circle; the camera mode
        // leaves the white sprite there. Outside it, both are black.
        int mode;
        uint32_t inside;
    } modes[] = {{ShutterEffect::SHUTTER_TARGET_FLXSPRITE, BLUE}, {ShutterEffect::SHUTTER_TARGET_FLXCAMERA, WHITE}};
    for (const Case& m : modes) {
        auto effect = gameSized();
        effect->set_shutterTargetMode(m.mode);
        effect->set_radius(100);
        sprite->shader = effect->shader;
        drawFrame({sprite.get()});
        // A sprite pixel is 8 game pixels wide and 6 high. Measured from the centre, (90, 60) is
        // about 84 away and inside, (95, 60) about 124 and outside; downwards, (80, 74) is about
        // 87 and inside, (80, 79) about 117 and outside.
        struct Point {
            int x, y;
            bool inside;
        } points[] = {{80, 60, true},  {90, 60, true}, {95, 60, false}, {80, 74, true},
                      {80, 79, false}, {69, 60, true}, {62, 60, false}, {0, 0, false}};
        for (const Point& p : points)
            EXPECT_TRUE(near(at(p.x, p.y), p.inside ? m.inside : BLACK)) << m.mode << ": " << p.x << ", " << p.y;
    }
}

TEST_F(Shutter, TheSettersKeepTheirValues) {
    auto effect = gameSized();
    // A negative radius is clamped to 0, and the setter returns the value it stored, not the one
    // passed in.
    EXPECT_EQ(effect->set_radius(-5), 0);
    EXPECT_EQ(effect->radius, 0);
    EXPECT_EQ(values(*effect->shader, "uCircleRadius"), (std::vector<double>{0}));
    effect->set_shutterCenterX(10);
    effect->set_shutterCenterY(20);
    EXPECT_EQ(values(*effect->shader, "centerPtX"), (std::vector<double>{10}));
    EXPECT_EQ(values(*effect->shader, "centerPtY"), (std::vector<double>{20}));
    // Reads the game size anew. gameSized() has already put the view's size back, so 1280 × 720
    // becomes 160 × 120.
    effect->setResolution();
    EXPECT_EQ(values(*effect->shader, "uResolution"), (std::vector<double>{160, 120}));

    // Inactive: the sprite draws as it is.
    effect->set_isActive(false);
    // The radius is still 0, which blacks out the whole sprite while the shutter is active, so the
    // white below comes from the flag alone.
    sprite->shader = effect->shader;
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(at(80, 60), WHITE));
    EXPECT_TRUE(near(at(0, 0), WHITE));
}

TEST_F(EffectShaders, BurnBlendsEachChannel) {
    struct Case {
        const char* name;
        // Red, green, blue, then opacity. The half blend fits the usual colour burn, 1 − (1 −
        // base) / blend: a base of 0x80 is about 0.502, and 1 − 0.498 / 0.5 is about 0.004, or 1
        // of 255, which the tolerance of 4 accepts as 0.
        std::initializer_list<hx::Dynamic> blend;
        uint32_t expected;
    } cases[] = {
        {"opacity 0 leaves the picture", {0.0, 0.0, 0.0, 0.0}, 0xFF808080},
        {"channels of 0 burn to 0, of 1 keep", {0.0, 1.0, 0.0, 1.0}, 0xFF008000},
        {"a half blend burns a half base away", {0.5, 1.0, 1.0, 1.0}, 0xFF008080},
    };
    auto sprite = solid(0xFF808080);
    for (const Case& c : cases) {
        auto burn = hx::make<BurnShader>();
        burn->parameter("uBlendColor")->value = list(c.blend);
        EXPECT_TRUE(near(drawn(*sprite, burn, 10, 10), c.expected, 4)) << c.name;
    }
}

// Goes through names and reflection only, as a script would, and draws nothing, so it needs no
// scene.
TEST(EffectShaderRegistry, ScriptsReachTheClassesAndTheirSetters) {
    for (const char* name :
         {"shaders.ColorSwap", "shaders.ColorSwapShader", "shaders.WiggleEffect", "shaders.WiggleShader",
          "shaders.ShutterEffect", "shaders.ShutterShader", "shaders.BurnShader"})
        EXPECT_TRUE(hx::Type::resolveClass(name)) << name;

    hx::Dynamic swap = hx::Type::createInstance(hx::Type::resolveClass("shaders.ColorSwap"), hx::Args());
    // setProperty has to run the setter rather than just store the field; the 0.25 arriving in the
    // first slot of uTime shows that it did.
    hx::Reflect::setProperty(swap, "hue", 0.25);
    const hx::Dynamic uTime = hx::Reflect::field(hx::Reflect::field(swap, "shader"), "uTime");
    EXPECT_EQ(hx::Reflect::field(uTime, "value").as<hx::Array>()->get(0).asFloat(), 0.25);

    hx::Class* type = hx::Class::resolve("shaders.WiggleEffectType");
    ASSERT_TRUE(type);
    hx::Dynamic wiggle = hx::Type::createInstance(hx::Type::resolveClass("shaders.WiggleEffect"), hx::Args());
    // The enum value is made from its name, and has to arrive both in the holder's field and, as
    // the number 4, in the shader parameter.
    hx::Reflect::setProperty(wiggle, "effectType", hx::Type::createEnum(*type, "FLAG", hx::Dynamic()));
    auto& effect = *wiggle.as<WiggleEffect>();
    EXPECT_EQ(effect.effectType, WiggleEffectType::FLAG);
    EXPECT_EQ(values(*effect.shader, "effectType"), (std::vector<double>{4}));

    // The target modes are static, so they are read from the class itself, without an instance.
    const hx::Dynamic shutter(hx::Type::resolveClass("shaders.ShutterEffect"));
    EXPECT_EQ(hx::Reflect::field(shutter, "SHUTTER_TARGET_FLXSPRITE").asInt(), 0);
    EXPECT_EQ(hx::Reflect::field(shutter, "SHUTTER_TARGET_FLXCAMERA").asInt(), 1);
}

} // namespace
