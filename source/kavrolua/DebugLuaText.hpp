#pragma once
// One line of the on-screen script message list: shown for six seconds, faded out over the
// last one, then killed and kept for reuse; newer lines push older ones down.
#include "flixel/group/FlxGroup.hpp"
#include "flixel/text/FlxText.hpp"

namespace kavrolua {

class DebugLuaText : public flixel::FlxText {
    HX_CLASS(DebugLuaText, flixel::FlxText)

    DebugLuaText();

    // Seconds left before the line starts to vanish.
    double disableTime = 6;

    void update(double elapsed) override;

    // Shows text at the top of the list (a killed line is reused), moves the living lines down
    // by its height and prints it to the console: the play state's addTextToDebug. A long
    // text shows its first 1000 characters or 10 lines, then "...".
    static void addTo(flixel::FlxGroup& list, const hx::String& text, int32_t color);
};

} // namespace kavrolua
