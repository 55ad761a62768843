/*
 * Shows script messages as a stack of text lines, newest on top. addTo takes a dead line from the
 * group or makes one, cuts the text to a displayable length, places it and moves the living lines
 * down. After that each line's update counts its own time, fades it and kills it, which makes it
 * available to addTo again.
 */
#include "kavrolua/DebugLuaText.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"
#include "kavrolua/VandroLua.hpp"

#include <algorithm>

namespace kavrolua {

namespace {

// A message's first lines fill the screen already; laying out a whole megabyte would take
// gigabytes. The console keeps the full text.
constexpr int SHOWN_CHARACTERS = 1000;
// Counts line breaks in the text itself; lines made by wrapping are not counted.
constexpr int SHOWN_LINES = 10;

hx::String shownPart(const hx::String& text) {
    const std::string_view bytes = text.view();
    size_t end = 0;
    int lines = 1;
    for (int characters = 0; end < bytes.size() && characters < SHOWN_CHARACTERS; ++characters) {
        // lines starts at 1, so the tenth line break raises it to 11 and ends the text just before
        // that break. This holds even if nothing follows the break, and "..." is then added.
        if (bytes[end] == '\n' && ++lines > SHOWN_LINES) break;
        // One code point: its lead byte and the continuation bytes after it.
        ++end;
        // Stepping over continuation bytes (10xxxxxx) keeps the cut from splitting a UTF-8
        // character: a three-byte one counts as one of the 1000.
        while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            ++end;
    }
    if (end == bytes.size()) return text;
    return hx::String(bytes.substr(0, end)) + "...";
}

} // namespace

DebugLuaText::DebugLuaText() : flixel::FlxText(10, 10, flixel::FlxG::width - 20, "", 16) {
    setFormat(backend::Paths::font("vcr.ttf"), 16, flixel::FlxColor::WHITE, "left",
              flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    // Keeps the line fixed on the screen while the camera scrolls.
    scrollFactor->set(0, 0);
    set_borderSize(1);
}

void DebugLuaText::update(double elapsed) {
    flixel::FlxText::update(elapsed);
    // Clamping at 0 makes alpha reach exactly 0, which the kill test below compares with. At 0.4
    // seconds left, alpha is 0.4.
    disableTime = std::max(disableTime - elapsed, 0.0);
    if (disableTime < 1) set_alpha(disableTime);
    if (alpha == 0 || y >= flixel::FlxG::height) kill();
}

void DebugLuaText::addTo(flixel::FlxGroup& list, const hx::String& text, int32_t color) {
    // If the first dead member is of another type the cast gives null, and a new line is made.
    hx::Ref<DebugLuaText> line(dynamic_cast<DebugLuaText*>(list.getFirstDead().get()));
    if (line) line->revive();
    else line = hx::make<DebugLuaText>();
    line->set_text(shownPart(text));
    line->set_color(flixel::FlxColor(static_cast<uint32_t>(color)));
    // A reused line has run out of time and may be fully faded; without these two resets it would
    // be killed again at its next update.
    line->disableTime = 6;
    line->set_alpha(1);
    line->setPosition(10, 8 - line->get_height());
    // The height is read after the text is set, as it depends on it. For a height of 20 the line
    // starts at -12 and moves by 22 to 10, and the others also move by 22.
    const double shift = line->get_height() + 2;
    line->y += shift;
    list.forEachAlive([&](flixel::FlxBasic* member) {
        // A revived line is already a living member of the list and has had its shift above.
        if (member == line.get()) return;
        if (auto* other = dynamic_cast<flixel::FlxObject*>(member)) other->y += shift;
    });
    list.add(line);
    trace(text.str());
}

HX_REGISTER {
    hx::bind<DebugLuaText>("kavrolua.DebugLuaText")
        .extends<flixel::FlxText>()
        .var("disableTime", &DebugLuaText::disableTime);
}

} // namespace kavrolua
