// FlxColor: text forms, constructors, channels, and the signed Int scripts see.
#include "flixel/util/FlxColor.hpp"
#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using flixel::FlxColor;

// Surrounding whitespace is ignored and names may have capitals. "#" takes six digits and gives an
// opaque colour, while "0x" with eight digits carries its own alpha. Short, overlong, unprefixed
// or doubly prefixed text is refused. An optional is needed because "transparent" is a valid 0 and
// must differ from a failure.
TEST(FlxColor, FromString) {
    struct Case {
        const char* text;
        std::optional<uint32_t> expected;
    } cases[] = {
        {"#FF0000", 0xFFFF0000u},     {"0xff00ff00", 0xFF00FF00u},  {"0x80FF0000", 0x80FF0000u},
        {"red", 0xFFFF0000u},         {"  #abc123 ", 0xFFABC123u},  {"\tCyan\n", 0xFF00FFFFu},
        {"transparent", 0x00000000u}, {"nope", std::nullopt},       {"grey", std::nullopt},
        {"#FFF", std::nullopt},       {"80FF0000", std::nullopt},   {"#FF00000", std::nullopt},
        {"0x#FF0000", std::nullopt},  {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = FlxColor::fromString(c.text);
        // Stops the test on a mismatch, so that the expected value is not read below when there is
        // none.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (got) {
            EXPECT_EQ(got->value, *c.expected) << '"' << c.text;
        }
    }
}

// Integer channels are clamped: 300 becomes 0xFF and -5 becomes 0. Half a channel is 127.5, which
// fromRGBFloat rounds up to 0x80 but interpolate cuts to 0x7F. Hue 360 equals hue 0, while hue -90
// gives 0, alpha included. Full black in CMYK wins over the other inks, and inverting leaves alpha
// alone.
TEST(FlxColor, Constructors) {
    struct Case {
        FlxColor got;
        uint32_t expected;
    } cases[] = {
        {FlxColor::fromRGB(300, -5, 128), 0xFFFF0080u},
        {FlxColor::fromRGB(1, 2, 3, 4), 0x04010203u},
        {FlxColor::fromRGBFloat(0.5, 0.5, 0.5), 0xFF808080u},
        {FlxColor::fromHSL(0, 1, 0.5), 0xFFFF0000u},
        {FlxColor::fromHSL(360, 1, 0.5), 0xFFFF0000u},
        {FlxColor::fromHSL(-90, 1, 0.5), 0u},
        {FlxColor::fromHSL(0, 0, 0.5), 0xFF808080u},
        {FlxColor::fromHSB(120, 1, 1), 0xFF00FF00u},
        {FlxColor::fromHSB(240, 1, 1, 0.5), 0x800000FFu},
        {FlxColor::fromCMYK(0.3, 0.2, 0.1, 1), 0xFF000000u},
        {FlxColor::interpolate(FlxColor::BLACK, FlxColor::WHITE, 0.5), 0xFF7F7F7Fu},
        {FlxColor(0x80123456u).getInverted(), 0x80EDCBA9u},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got.value, cases[i].expected) << "case " << i;
}

TEST(FlxColor, ChannelsAndColourModels) {
    FlxColor c(0x80FF8000u);
    EXPECT_EQ(c.get_alpha(), 0x80);
    EXPECT_EQ(c.get_red(), 0xFF);
    EXPECT_EQ(c.get_green(), 0x80);
    EXPECT_EQ(c.get_blue(), 0);
    EXPECT_NEAR(c.get_alphaFloat(), 128 / 255.0, 1e-12);
    // Setters clamp as the constructors do: 300 is stored as 0xFF.
    c.set_blue(300);
    c.set_alphaFloat(1);
    EXPECT_EQ(c.value, 0xFFFF80FFu);

    FlxColor orange = FlxColor::ORANGE;
    // With red 255, green 165 and blue 0 the hue is 60 * 165 / 255, about 38.82 degrees.
    EXPECT_NEAR(orange.get_hue(), 38.82, 0.01);
    EXPECT_DOUBLE_EQ(orange.get_saturation(), 1);
    EXPECT_DOUBLE_EQ(orange.get_brightness(), 1);
    EXPECT_DOUBLE_EQ(orange.get_lightness(), 0.5);
    EXPECT_EQ(FlxColor::fromHSB(orange.get_hue(), 1, 1).value, orange.value);
    // Darkening by half takes red from 0xFF to 0x80; lightening by half leaves red full and lifts
    // the other two channels to 0x80.
    EXPECT_EQ(FlxColor::RED.getDarkened(0.5).value, 0xFF800000u);
    EXPECT_EQ(FlxColor::RED.getLightened(0.5).value, 0xFFFF8080u);
    // Cyan has hue 180, and half a turn further is 360, which is red again.
    EXPECT_EQ(FlxColor::fromRGB(0, 255, 255).getComplementHarmony().value, FlxColor::RED.value);

    EXPECT_EQ(FlxColor(0x80FF8000u).toHexString().view(), "0x80FF8000");
    // The two false arguments drop the alpha digits and the 0x prefix.
    EXPECT_EQ(FlxColor(0x80FF8000u).toHexString(false, false).view(), "FF8000");
    EXPECT_EQ(FlxColor(0x80FF8000u).toWebString().view(), "#FF8000");
}

TEST(FlxColor, CrossesToScriptsAsSignedInt) {
    // Script Ints are signed 32-bit, so 0xFFFF0000 crosses as 4294901760 - 4294967296 = -65536.
    EXPECT_EQ(hx::toDynamic(FlxColor::RED), hx::Dynamic(-65536));
    EXPECT_EQ(hx::Convert<FlxColor>::from(hx::Dynamic(-65536)).value, 0xFFFF0000u);
    // The same colour may also arrive as an unsigned value too big for an Int, held as a Float,
    // and must give the same bits.
    EXPECT_EQ(hx::Convert<FlxColor>::from(hx::Dynamic(4294901760.0)).value, 0xFFFF0000u);

    hx::Dynamic cls(hx::Type::resolveClass("flixel.util.FlxColor"));
    ASSERT_FALSE(cls.isNull());
    EXPECT_EQ(hx::Reflect::field(cls, "RED"), hx::Dynamic(-65536));
    auto call = [&](const char* name, std::vector<hx::Dynamic> args) {
        return hx::Reflect::callMethod(cls, hx::Reflect::field(cls, name), hx::Dynamic(hx::make<hx::Array>(args)));
    };
    EXPECT_EQ(call("fromString", {" #00ff00"}), hx::Dynamic(static_cast<int32_t>(0xFF00FF00u)));
    // A failed parse reaches scripts as null, not as colour 0.
    EXPECT_TRUE(call("fromString", {"nope"}).isNull());
    // With alpha left out the colour is opaque.
    EXPECT_EQ(call("fromRGB", {255, 0, 0}), hx::Dynamic(-65536));
}
