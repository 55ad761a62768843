/*
 * Collects independent helpers for numbers, text, colours, files and the desktop, with no state of
 * their own beyond two compiled patterns. File text flows from coolTextFile into listFromString,
 * and both openFolder and browserLoad end in the same launcher. Reading a list and opening a
 * folder first ask GameFolder whether the path is admitted. Scripts reach most of the helpers
 * through HX_REGISTER, with a narrower form of browserLoad.
 */
#include "backend/CoolUtil.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Bind.hpp"
#include "hx/EReg.hpp"
#include "hx/Exception.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "lime/app/Application.hpp"
#include "openfl/display/BitmapData.hpp"
#include "sys/FileSystem.hpp"
#include "sys/GameFolder.hpp"
#include "sys/io/File.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace backend {

namespace {

// The desktop's opener for folders and addresses, started with an argument vector.
#ifdef _WIN32
constexpr const char* OPENER = "explorer.exe";
#else
constexpr const char* OPENER = "xdg-open";
#endif

// The command's result is dropped, so callers do not learn here whether anything opened.
void open(const hx::String& target) {
    hx::Sys::command(OPENER, {target});
}

} // namespace

// Example: 1.3 with snap 4 gives floor(5.2 + 0.5) = 5, and 5 / 4 = 1.25. snap must not be zero,
// which would divide by zero.
double CoolUtil::quantize(double value, double snap) {
    return std::floor(value * snap + 0.5) / snap;
}

std::vector<hx::String> CoolUtil::sortedListing(const hx::String& folder) {
    std::vector<hx::String> names;
    // A null listing skips the loop and leaves the result empty.
    if (auto listing = sys::FileSystem::readDirectory(folder))
        for (const hx::Dynamic& entry : listing->items)
            names.push_back(entry.asString());
    std::sort(names.begin(), names.end(), [](const hx::String& a, const hx::String& b) {
        const std::string la = a.toLowerCase().str(), lb = b.toLowerCase().str();
        // Names differing only in case would otherwise count as equal, and std::sort keeps no
        // fixed order among equals.
        return la != lb ? la < lb : a.str() < b.str();
    });
    return names;
}

// Lowers everything after the first character, including later words: "hELLO WORLD" becomes "Hello
// world".
hx::String CoolUtil::capitalize(const hx::String& text) {
    if (text.empty()) return text;
    return text.charAt(0).toUpperCase() + text.substr(1).toLowerCase();
}

std::vector<hx::String> CoolUtil::coolTextFile(const hx::String& path) {
    // Takes the part after the last colon; a path without one comes through whole.
    const hx::String file = path.split(":").back();
    // Anything but a readable file (a folder, a file without read rights) is no list.
    if (!sys::FileSystem::isFile(file) || !sys::GameFolder::admits(file.view(), "CoolUtil.coolTextFile")) return {};
    hx::String text;
    try {
        // Reading can still fail after the checks, for instance if the file disappears in between,
        // and that too counts as no list.
        text = sys::File::getContent(file);
    } catch (const hx::Exception&) {
        return {};
    }
    return listFromString(text);
}

std::vector<hx::String> CoolUtil::listFromString(const hx::String& text) {
    // Trimming the whole text first keeps a final newline from adding an empty last entry.
    // Trimming each line then removes the carriage return of Windows line ends: "a\r\n\r\nb\r\n"
    // gives "a", "" and "b".
    std::vector<hx::String> lines = hx::StringTools::trim(text).split("\n");
    for (hx::String& line : lines)
        line = hx::StringTools::trim(line);
    return lines;
}

flixel::FlxColor CoolUtil::colorFromString(const hx::String& color) {
    // Static, so the pattern is compiled on the first call only. It removes tabs and line breaks
    // inside the text too, which trim would leave.
    static hx::EReg controls(hx::String("[\\t\\n\\r]"), hx::String("g"));
    hx::String text = hx::StringTools::trim(controls.replace(color, ""));
    // Keeps the last six characters, so "0xFF3366CC" becomes "3366CC" and its alpha digits are
    // dropped. The max stops a text shorter than six characters from giving a negative start.
    if (hx::StringTools::startsWith(text, "0x")) text = text.substr(std::max(0, text.length() - 6));
    // The text is tried as it stands, then with "#" in front for bare digits.
    if (auto parsed = flixel::FlxColor::fromString(text.view())) return *parsed;
    if (auto parsed = flixel::FlxColor::fromString((hx::String("#") + text).view())) return *parsed;
    return flixel::FlxColor::WHITE;
}

flixel::FlxColor CoolUtil::dominantColor(const hx::Ref<flixel::FlxSprite>& sprite) {
    if (!sprite) hx::throwNullReference();
    const hx::Ref<openfl::BitmapData> pixels = sprite->get_pixels();
    if (!pixels) hx::throwNullReference();
    // The frame-sized corner, cut to what the picture has (an atlas may declare any frame
    // size), read from the GPU when the picture lives there.
    int width = sprite->frameWidth, height = sprite->frameHeight;
    const std::vector<uint32_t> corner = pixels->getVector(0, 0, width, height);
    // An ordered map: among equal counts the largest value, met last, wins.
    std::map<uint32_t, int> counts;
    // Zero is a fully transparent pixel; counting it would let the empty surroundings of an icon
    // win.
    for (const uint32_t value : corner)
        if (value != 0) ++counts[value];
    // Has to follow the counting: it wipes whatever black scored, so outlines cannot win, and it
    // guarantees the map holds at least one entry.
    counts[flixel::FlxColor::BLACK.value] = 0;
    uint32_t best = 0;
    int bestCount = 0;
    // The test is >= so that black, at count 0, can still replace the initial 0 when no other
    // colour was found.
    for (const auto& [value, count] : counts)
        if (count >= bestCount) {
            best = value;
            bestCount = count;
        }
    return flixel::FlxColor(best);
}

// Example: 98.768 to 2 places gives floor(9876.8) = 9876, then 98.76; -1.25 to 1 place gives -1.3,
// since the cut goes downwards.
double CoolUtil::floorDecimal(double value, int decimals) {
    if (decimals < 1) return std::floor(value);
    double factor = 1.0;
    // Stops once the factor overflows to infinity, so a huge decimals value does not keep the loop
    // running.
    for (int i = 0; i < decimals && std::isfinite(factor); ++i)
        factor *= 10;
    // Kept in double: past the range of a 32-bit integer the cut is still exact, and past
    // the double's own precision there is nothing left to cut.
    const double scaled = value * factor;
    // Catches an overflowing product as well as infinite or NaN input, and returns the value
    // uncut.
    if (!std::isfinite(scaled)) return value;
    return std::floor(scaled) / factor;
}

// The upper bound comes first and is excluded; the list is empty when max is not above min.
std::vector<int> CoolUtil::numberArray(int max, int min) {
    std::vector<int> out;
    for (int i = min; i < max; ++i)
        out.push_back(i);
    return out;
}

hx::String CoolUtil::getSavePath() {
    // A default Config is used when there is no current application, so no null pointer is
    // followed.
    const lime::Config config = lime::Application::current() ? lime::Application::current()->config() : lime::Config{};
    return hx::String(config.company) + "/" + flixel::FlxSave::validate(hx::String(config.file));
}

void CoolUtil::openFolder(const hx::String& folder, bool absolute) {
    // A relative folder is appended directly to the working folder, with no separator added here.
    hx::String path = absolute ? folder : hx::Sys::getCwd() + folder;
    // Checked on the joined path, so absolute and relative requests meet the same test before
    // anything starts.
    if (!sys::GameFolder::admits(path.view(), "CoolUtil.openFolder")) return;
#ifdef _WIN32
    // Explorer expects backslashes; it reads a forward slash as the start of an option.
    path = hx::StringTools::replace(path, "/", "\\");
#endif
    open(path);
    hx::Sys::println(hx::String(OPENER) + " " + path);
}

// The pattern wants word characters up to the colon, so a dotted host name with a port does not
// count as having a scheme and still gets the prefix. The slashes are optional, which lets
// "mailto:" through unchanged.
void CoolUtil::browserLoad(const hx::String& site) {
    static hx::EReg scheme(hx::String("^.\\w+?:/*"), hx::String(""));
    open(scheme.match(site) ? site : hx::String("https://") + site);
}

void CoolUtil::setTextBorderFromString(const hx::Ref<flixel::FlxText>& text, const hx::String& border) {
    if (!text) hx::throwNullReference();
    const hx::String name = hx::StringTools::trim(border.toLowerCase());
    // The default also covers unknown names, so such a name removes a border the text already had.
    flixel::FlxTextBorderStyle style = flixel::FlxTextBorderStyle::NONE;
    if (name == "shadow")
        style = flixel::FlxTextBorderStyle::SHADOW;
    else if (name == "outline")
        style = flixel::FlxTextBorderStyle::OUTLINE;
    else if (name == "outline_fast" || name == "outlinefast")
        style = flixel::FlxTextBorderStyle::OUTLINE_FAST;
    text->set_borderStyle(style);
}

HX_REGISTER {
    hx::bind<CoolUtil>("backend.CoolUtil")
        .staticMethod("quantize", &CoolUtil::quantize, hx::arg("f"), hx::arg("snap"))
        .staticMethod("capitalize", &CoolUtil::capitalize, hx::arg("text"))
        .staticMethod("coolTextFile", &CoolUtil::coolTextFile, hx::arg("path"))
        .staticMethod("listFromString", &CoolUtil::listFromString, hx::arg("string"))
        .staticMethod("colorFromString", &CoolUtil::colorFromString, hx::arg("color"))
        .staticMethod("dominantColor", &CoolUtil::dominantColor, hx::arg("sprite"))
        .staticMethod("floorDecimal", &CoolUtil::floorDecimal, hx::arg("value"), hx::arg("decimals"))
        .staticMethod("numberArray", &CoolUtil::numberArray, hx::arg("max"), hx::arg("min") = 0)
        .staticMethod("getSavePath", &CoolUtil::getSavePath)
        .staticMethod("openFolder", &CoolUtil::openFolder, hx::arg("folder"), hx::arg("absolute") = false)
        // Scripts open web pages only, as FlxG.openURL.
        .staticMethod("browserLoad", [](const hx::String& site) {
            // Only the script route has this test; an address that fails it is ignored without an
            // error. C++ callers use browserLoad directly.
            if (flixel::FlxG::isWebAddress(site)) CoolUtil::browserLoad(site);
        }, hx::arg("site"))
        .staticMethod("setTextBorderFromString", &CoolUtil::setTextBorderFromString, hx::arg("text"),
                      hx::arg("border"));
}

} // namespace backend
