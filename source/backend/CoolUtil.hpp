#pragma once
// Small static helpers shared across the game and reached by scripts as backend.CoolUtil.
#include "flixel/util/FlxColor.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <vector>

namespace flixel {
class FlxSprite;
class FlxText;
} // namespace flixel

namespace backend {

class CoolUtil {
public:
    // The value rounded to the nearest multiple of 1 / snap, halves going up.
    static double quantize(double value, double snap);
    // First character upper case, the rest lower case.
    static hx::String capitalize(const hx::String& text);
    // A "library:" prefix is dropped; anything but a readable file gives no lines.
    static std::vector<hx::String> coolTextFile(const hx::String& path);
    // Trimmed lines; empty lines stay as empty strings.
    static std::vector<hx::String> listFromString(const hx::String& text);
    // A folder's entry names sorted case-insensitively, then ordinally: one order on every file
    // system. A missing folder gives none.
    static std::vector<hx::String> sortedListing(const hx::String& folder);
    // "#RRGGBB", "0xRRGGBB", "RRGGBB", "AARRGGBB" or a colour name; anything else is white.
    static flixel::FlxColor colorFromString(const hx::String& color);
    // The most frequent non-zero pixel value of the sprite's frame-sized top-left area (as
    // much of it as the picture has, read back from the GPU for a picture kept there); opaque
    // black only when nothing else is there.
    static flixel::FlxColor dominantColor(const hx::Ref<flixel::FlxSprite>& sprite);
    // The value cut down (towards minus infinity) to `decimals` places.
    static double floorDecimal(double value, int decimals);
    // min, min + 1, …, max − 1.
    static std::vector<int> numberArray(int max, int min = 0);
    // The company, "/" and the validated file name of the application's configuration.
    static hx::String getSavePath();
    // Opens the folder (relative to the working folder unless `absolute`) in the file manager.
    static void openFolder(const hx::String& folder, bool absolute = false);
    // Opens the address in the web browser; one without a scheme gets "https://".
    static void browserLoad(const hx::String& site);
    // "shadow", "outline", "outline_fast"/"outlinefast" in any case; anything else is no border.
    static void setTextBorderFromString(const hx::Ref<flixel::FlxText>& text, const hx::String& border);
};

} // namespace backend
