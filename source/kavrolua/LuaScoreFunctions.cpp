/*
 * Registers the script functions for the score counters, health, mouse buttons and colours.
 * Counters and health live in the play state and are read and written by field name through
 * PlayStateLink; a counter change also has the rating recalculated. The mouse and colour functions
 * keep no state: they ask Flixel's mouse, or parse a colour string, on each call.
 */
#include "kavrolua/LuaScoreFunctions.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/util/FlxColor.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptFunction.hpp"

namespace kavrolua {

namespace {

int32_t counter(const char* field) {
    return PlayStateLink::get(field).asInt();
}

// The new value must be stored before RecalculateRating runs, so that the rating is worked out
// from it. The false tells it that the change is not a bad hit.
void setCounter(const char* field, int32_t value) {
    PlayStateLink::set(field, value);
    const hx::Dynamic badHit[] = {false};
    PlayStateLink::call("RecalculateRating", badHit);
}

// 32-bit counters wrap as the game's own do.
int32_t wrapAdd(int32_t a, int32_t b) {
    // Added as unsigned because signed overflow is undefined in C++: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Registers the three functions of one counter. The lambdas keep the field pointer, not a copy of
// the text, so field must be a literal or otherwise live as long as the functions do. Adding
// reads, sums and stores: with songMisses at 3, addMisses(2) stores 5. Only adding and setting
// recalculate the rating.
void provideCounter(const char* field, const char* add, const char* set, const char* get) {
    provideFunction(add, [field](int value) { setCounter(field, wrapAdd(counter(field), value)); },
                    hx::arg("value") = 0);
    provideFunction(set, [field](int value) { setCounter(field, value); }, hx::arg("value") = 0);
    provideFunction(get, [field] { return counter(field); });
}

enum class Button { Left, Middle, Right };

// Matched exactly as written; "left", "Right" and unknown names all mean the left button.
Button buttonOf(const hx::String& name) {
    if (name == "middle") return Button::Middle;
    if (name == "right") return Button::Right;
    return Button::Left;
}

// Text that is not a colour gives null, which a script can tell apart from a colour whose value is
// 0.
hx::Dynamic parsed(std::string_view text) {
    const std::optional<flixel::FlxColor> color = flixel::FlxColor::fromString(text);
    return color ? hx::Dynamic(color->toInt()) : hx::Dynamic();
}

} // namespace

void LuaScoreFunctions::provide() {
    provideCounter("songScore", "addScore", "setScore", "getScore");
    provideCounter("songMisses", "addMisses", "setMisses", "getMisses");
    provideCounter("songHits", "addHits", "setHits", "getHits");
    provideFunction("setHealth", [](double value) { PlayStateLink::set("health", value); }, hx::arg("value") = 0);
    // The sum is written as it stands, with no range check at this point; a negative value takes
    // health away.
    provideFunction(
        "addHealth", [](double value) { PlayStateLink::set("health", PlayStateLink::get("health").asFloat() + value); },
        hx::arg("value") = 0);
    provideFunction("getHealth", [] { return PlayStateLink::get("health").asFloat(); });

    provideFunction(
        "mouseClicked",
        [](const hx::String& button) {
            // Without a mouse the three button functions answer false. This one is true only in
            // the frame in which the button goes down.
            const flixel::FlxMouse* m = flixel::FlxG::mouse.get();
            if (!m) return false;
            switch (buttonOf(button)) {
            case Button::Middle:
                return m->get_justPressedMiddle();
            case Button::Right:
                return m->get_justPressedRight();
            default:
                return m->get_justPressed();
            }
        },
        hx::arg("button"));
    provideFunction(
        "mousePressed",
        [](const hx::String& button) {
            const flixel::FlxMouse* m = flixel::FlxG::mouse.get();
            if (!m) return false;
            // True for as long as the button is held, including the frame of the press.
            switch (buttonOf(button)) {
            case Button::Middle:
                return m->get_pressedMiddle();
            case Button::Right:
                return m->get_pressedRight();
            default:
                return m->get_pressed();
            }
        },
        hx::arg("button"));
    provideFunction(
        "mouseReleased",
        [](const hx::String& button) {
            const flixel::FlxMouse* m = flixel::FlxG::mouse.get();
            if (!m) return false;
            // True only in the frame in which the button comes up, so it is not the opposite of
            // mousePressed.
            switch (buttonOf(button)) {
            case Button::Middle:
                return m->get_justReleasedMiddle();
            case Button::Right:
                return m->get_justReleasedRight();
            default:
                return m->get_justReleased();
            }
        },
        hx::arg("button"));

    // Three names for one function. Null is tested before the text is viewed and gives null back.
    for (const char* name : {"FlxColor", "getColorFromName", "getColorFromString"})
        provideFunction(name, [](const hx::String& color) { return color.isNull() ? hx::Dynamic() : parsed(color.view()); },
                        hx::arg("color"));
    // The "#" is put in front here, so a script passes the digits alone: "FF0000" is parsed as
    // "#FF0000", which is red.
    provideFunction(
        "getColorFromHex", [](const hx::String& color) { return color.isNull() ? hx::Dynamic() : parsed("#" + color.str()); },
        hx::arg("color"));
}

HX_REGISTER {
    LuaScoreFunctions::provide();
}

} // namespace kavrolua
