// The colour helper scripts see as FlxColor: one table of constructions, then what an
// assignment to a named colour does and does not change.
#include "hscript/Script.hpp"
#include "hx/Array.hpp"
#include "kavrolua/CustomFlxColor.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kavrolua::CustomFlxColor;

// The helper returns signed colours, while a literal such as 0xFFFF0000 does not fit int32_t and
// would not compile there in braces. The expected value is therefore unsigned.
struct Case {
    const char* what;
    int32_t got;
    uint32_t expected;
};

TEST(CustomFlxColor, Constructions) {
    // Colours are 0xAARRGGBB. Text the parser refuses gives 0, six digits get full alpha and eight
    // keep their own. Channels are clamped: 300, -5, 128 become FF, 00, 80. A float channel of 0.5
    // is 127.5 of 255 and rounds up to 0x80. Hues go by sectors of 60 degrees: -30 still counts as
    // sector 0, whereas -90 falls in none and leaves the whole colour at 0, alpha included.
    const Case cases[] = {
        {"#FF0000", CustomFlxColor::fromString("#FF0000"), 0xFFFF0000},
        {"0xff0000", CustomFlxColor::fromString("0xff0000"), 0xFFFF0000},
        {"' red ' trimmed", CustomFlxColor::fromString("  red \t"), 0xFFFF0000},
        {"no prefix", CustomFlxColor::fromString("80FF0000"), 0},
        {"three digits", CustomFlxColor::fromString("#FFF"), 0},
        {"eight digits keep alpha", CustomFlxColor::fromString("0x80FF0000"), 0x80FF0000},
        {"seven digits", CustomFlxColor::fromString("#1234567"), 0},
        {"unknown name", CustomFlxColor::fromString("teal"), 0},
        {"name any case", CustomFlxColor::fromString("mAgEnTa"), 0xFFFF00FF},
        {"rgb clamps", CustomFlxColor::fromRGB(300, -5, 128), 0xFFFF0080},
        {"rgb alpha", CustomFlxColor::fromRGB(1, 2, 3, 0), 0x00010203},
        {"rgb float rounds", CustomFlxColor::fromRGBFloat(0.5, 0.5, 0.5), 0xFF808080},
        {"rgb float NaN reads 0", CustomFlxColor::fromRGBFloat(std::nan(""), 1, 1), 0xFF00FFFF},
        {"rgb float clamps", CustomFlxColor::fromRGBFloat(2, -1, 1, 0.5), 0x80FF00FF},
        {"hsl red", CustomFlxColor::fromHSL(0, 1, 0.5), 0xFFFF0000},
        {"hsl 360 is 0", CustomFlxColor::fromHSL(360, 1, 0.5), 0xFFFF0000},
        {"hsl -90 sets nothing", CustomFlxColor::fromHSL(-90, 1, 0.5), 0},
        {"hsl -30 stays in sector 0", CustomFlxColor::fromHSL(-30, 1, 0.5), 0xFFFF0000},
        {"hsb green", CustomFlxColor::fromHSB(120, 1, 1), 0xFF00FF00},
        {"hsb blue", CustomFlxColor::fromHSB(240, 1, 1), 0xFF0000FF},
        {"hsb sector 5", CustomFlxColor::fromHSB(300, 1, 1), 0xFFFF00FF},
        {"cmyk black", CustomFlxColor::fromCMYK(0.3, 0.6, 0.9, 1), 0xFF000000},
        {"cmyk cyan", CustomFlxColor::fromCMYK(1, 0, 0, 0), 0xFF00FFFF},
        {"int", CustomFlxColor::fromInt(0x12345678), 0x12345678},
    };
    // The cast keeps the bits, so colours with the top bit set compare equal.
    for (const Case& c : cases) EXPECT_EQ(static_cast<uint32_t>(c.got), c.expected) << c.what;
}

TEST(CustomFlxColor, ScriptsAssignNamedColoursWithoutChangingFromString) {
    // RED is a static that the script below overwrites, so its value is kept for the tests that
    // follow.
    int32_t saved = CustomFlxColor::RED;
    // The array is the script's last expression and so becomes its return value.
    hscript::Script s("import kavrolua.CustomFlxColor as FlxColor;\n"
                      "FlxColor.RED = 0xFF00FF00;\n"
                      "[FlxColor.RED, FlxColor.fromString('red'), FlxColor.fromRGB(300, -5, 128), FlxColor.fromHSL(0, 1, 0.5)];");
    // Put back before the first ASSERT, which would leave the test early and skip the restore.
    CustomFlxColor::RED = saved;
    ASSERT_TRUE(s.parsingException.isNull()) << s.parsingException.toString().str();
    auto* got = s.returnValue.as<hx::Array>();
    ASSERT_NE(got, nullptr);
    // The first entry is the green just assigned to RED. The second is still red, so fromString
    // does not look at the assigned value. The last two repeat rows of the table above through the
    // script.
    const uint32_t expected[] = {0xFF00FF00, 0xFFFF0000, 0xFFFF0080, 0xFFFF0000};
    // Stops the test on a wrong length, since the loop indexes items without a check.
    ASSERT_EQ(got->items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(static_cast<uint32_t>(got->items[i].asInt()), expected[i]) << i;
}

} // namespace
