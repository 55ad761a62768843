/*
 * Checks the key code table from its several sides: name to code, code to name, and code to SDL
 * scancode and back. Everything is reached through static calls, so no keyboard or event is
 * involved. How strict a lookup is depends on the call: fromString() ignores case, while find()
 * wants the exact name. Unknown input gives NONE, an empty name, null or false, again depending on
 * the call.
 */
#include "flixel/input/keyboard/FlxKey.hpp"

#include "hx/Class.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

using flixel::FlxKey;

TEST(FlxKey, CodesFollowTheStoredNumbering) {
    struct Case {
        const char* name;
        int code;
    };
    // Letters and digits use their ASCII values, such as A = 65 and ZERO = 48, but punctuation
    // doesn't: PLUS is 187, and the keypad's plus is a separate key with code 107.
    const Case cases[] = {{"NONE", -1},        {"ANY", -2},          {"BACKSPACE", 8},
                          {"TAB", 9},          {"ENTER", 13},        {"SHIFT", 16},
                          {"CONTROL", 17},     {"ALT", 18},          {"ESCAPE", 27},
                          {"SPACE", 32},       {"LEFT", 37},         {"UP", 38},
                          {"RIGHT", 39},       {"DOWN", 40},         {"ZERO", 48},
                          {"FOUR", 52},        {"NINE", 57},         {"A", 65},
                          {"Z", 90},           {"F1", 112},          {"F12", 123},
                          {"NUMPADPLUS", 107}, {"NUMPADMINUS", 109}, {"PLUS", 187},
                          {"MINUS", 189},      {"SCROLL_LOCK", 145}, {"GRAVEACCENT", 192},
                          {"QUOTE", 222}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FlxKey::fromString(c.name), c.code);
        EXPECT_EQ(FlxKey::toString(c.code).view(), c.name);
        EXPECT_EQ(FlxKey::get_toStringMap()->get(c.code).asString().view(), c.name);
        EXPECT_EQ(FlxKey::get_fromStringMap()->get(c.name).asInt(), c.code);
    }
}

TEST(FlxKey, NamesByCaseAndUnknowns) {
    EXPECT_EQ(FlxKey::fromString("enter"), FlxKey::ENTER);
    EXPECT_EQ(FlxKey::fromString("Scroll_Lock"), FlxKey::SCROLL_LOCK);
    EXPECT_EQ(FlxKey::fromString("NOT_A_KEY"), FlxKey::NONE);
    EXPECT_EQ(FlxKey::fromString(""), FlxKey::NONE);
    EXPECT_EQ(FlxKey::fromString("A_VERY_LONG_NAME_THAT_NO_KEY_HAS_AT_ALL"), FlxKey::NONE);
    // For an unknown code toString() gives an empty string, while the map gives null.
    EXPECT_EQ(FlxKey::toString(300).view(), "");
    EXPECT_TRUE(FlxKey::get_toStringMap()->get(300).isNull());

    int code = 0;
    EXPECT_TRUE(FlxKey::find("SPACE", code));
    EXPECT_EQ(code, FlxKey::SPACE);
    EXPECT_FALSE(FlxKey::find("space", code)); // field access is exact
}

TEST(FlxKey, EveryNamedCodeRoundTripsThroughItsScancode) {
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(FlxKey::codes().size(), 90u);
    for (int code : FlxKey::codes()) {
        SCOPED_TRACE(code);
        const int scancode = FlxKey::toScancode(code);
        EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN);
        // Several scancodes may share a code, so toScancode() has to pick one that leads back to
        // the same code. For SHIFT either the left or the right key would do.
        EXPECT_EQ(FlxKey::fromScancode(scancode), code);
        EXPECT_NE(FlxKey::toString(code).view(), "");
    }
}

// Scancode to code is many to one, so a caller holding only the code can't tell which physical key
// was used.
TEST(FlxKey, BothSidesOfAModifierAndTheKeypadEnterShareACode) {
    EXPECT_EQ(FlxKey::fromScancode(SDL_SCANCODE_LSHIFT), FlxKey::SHIFT);
    EXPECT_EQ(FlxKey::fromScancode(SDL_SCANCODE_RSHIFT), FlxKey::SHIFT);
    EXPECT_EQ(FlxKey::fromScancode(SDL_SCANCODE_RCTRL), FlxKey::CONTROL);
    EXPECT_EQ(FlxKey::fromScancode(SDL_SCANCODE_RALT), FlxKey::ALT);
    EXPECT_EQ(FlxKey::fromScancode(SDL_SCANCODE_KP_ENTER), FlxKey::ENTER);
    EXPECT_EQ(FlxKey::fromScancode(SDL_SCANCODE_EQUALS), FlxKey::PLUS);
    EXPECT_EQ(FlxKey::fromScancode(SDL_SCANCODE_UNKNOWN), FlxKey::NONE);
    // Negative scancodes and real keys without a code, such as F24, give NONE like the unknown
    // scancode does.
    EXPECT_EQ(FlxKey::fromScancode(-5), FlxKey::NONE);
    EXPECT_EQ(FlxKey::fromScancode(SDL_SCANCODE_F24), FlxKey::NONE);
}

TEST(FlxKey, ReachableByName) {
    // The lookup works only if the class is registered under this full name.
    hx::Class* c = hx::Class::resolve("flixel.input.keyboard.FlxKey");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getField("ESCAPE", true).asInt(), 27);
    // The lower-case w shows that a call by name gets the same case folding as a direct one.
    EXPECT_EQ(c->callField("fromString", std::vector<hx::Dynamic>{hx::Dynamic("w")}).asInt(), FlxKey::W);
    EXPECT_TRUE(c->getField("toStringMap", true).is<hx::IntMap>());
}
