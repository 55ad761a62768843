/*
 * Builds a row of letter sprites from a string and shakes them on one shared timer. The
 * constructor picks the font, measures a space and places each letter from the one before it.
 * update gathers elapsed time and calls shake on the letters once per full interval.
 */
#include "ShakingText.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "hx/Bind.hpp"
#include "sys/FileSystem.hpp"

namespace {

hx::String letterFont() {
    const hx::String modFont = backend::Paths::modFolders("fonts/flashing.ttf");
    // A mod's font wins only when the file really exists.
    if (!modFont.empty() && sys::FileSystem::exists(modFont)) return modFont;
    return "assets/fonts/flashing.ttf";
}

// Layout leaves trailing spaces out of a line's width, so a lone space measures 0: its width is
// what it adds in front of a letter.
double spaceWidth(const hx::String& font, int size) {
    // If " x" measures 50 and "x" 30, a space is 20 wide. Both need the same font and size for the
    // difference to hold.
    auto spaced = hx::make<ShakeText>(0, 0, " x", size);
    auto bare = hx::make<ShakeText>(0, 0, "x", size);
    spaced->set_font(font);
    bare->set_font(font);
    return spaced->get_width() - bare->get_width();
}

} // namespace

ShakingText::ShakingText(double x, double y, hx::String text, int size) : FlxSpriteGroup(x, y) {
    const hx::String font = letterFont();
    const double space = spaceWidth(font, size);
    ShakeText* previous = nullptr;
    const std::string_view chars = text.view();
    // In UTF-8 "é" is C3 A9: A9 & C0 gives 80, so length becomes 2 and i moves on by 2.
    for (size_t i = 0; i < chars.size();) {
        // One letter per character, multi-byte ones kept whole.
        size_t length = 1;
        while (i + length < chars.size() && (static_cast<unsigned char>(chars[i + length]) & 0xC0) == 0x80) ++length;
        auto letter = hx::make<ShakeText>(0, 0, hx::String(std::string(chars.substr(i, length))), size);
        letter->set_font(font);
        add(letter);
        // The first letter stays where add left it; later ones start at the previous letter's
        // right edge, with the measured width standing in for a space.
        if (previous)
            letter->set_x(previous->x + (previous->get_text() == " " ? space : previous->get_width()));
        previous = letter.get();
        i += length;
    }
    // Both start equal, so the first update with any elapsed time already shakes.
    __t = intervalTimer = flixel::FlxG::random->float_(0.75, 1.25);
}

void ShakingText::update(double elapsed) {
    FlxSpriteGroup::update(elapsed);
    intervalTimer += elapsed;
    // A long frame can hold several intervals: with __t at 1, a timer of 2.7 shakes twice and
    // keeps 0.7.
    while (intervalTimer > __t) {
        intervalTimer -= __t;
        forEach([](flixel::FlxSprite* member) {
            if (auto* letter = dynamic_cast<ShakeText*>(member)) letter->shake(0, 2);
        });
    }
}

HX_REGISTER {
    hx::bind<ShakingText>("ShakingText")
        .extends<flixel::FlxSpriteGroup>()
        .var("__t", &ShakingText::__t)
        .var("intervalTimer", &ShakingText::intervalTimer)
        .constructor<double, double, hx::String, int>(hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("text") = "",
                                                      hx::arg("size") = 42);
}
