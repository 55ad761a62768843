/*
 * Checks the CoolUtil helpers by their results or, for those that open something, by what an
 * outside program receives. Pure helpers run over tables of inputs and expected values, with a
 * trace that names the failing row. File reading works on real files in temporary folders, and the
 * openers run against a shell script found through PATH. The last test goes through the class
 * registry, the way scripts reach these functions.
 */
#include "backend/CoolUtil.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Array.hpp"
#include "hx/Class.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/Sys.hpp"
#include "openfl/display/BitmapData.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

using backend::CoolUtil;
using files_test::TempFolder;
using files_test::writeFile;

namespace {

// Unwraps the strings so a whole list can be compared with literals in one check.
std::vector<std::string> plain(const std::vector<hx::String>& lines) {
    std::vector<std::string> out;
    for (const hx::String& line : lines)
        out.push_back(line.str());
    return out;
}

// Six digits get full opacity, so "#00ff00" becomes 0xFF00FF00, and colour names match in either
// case. Text that cannot be read as a colour gives opaque white, 0xFFFFFFFF, rather than an error.
TEST(CoolUtil, ColorFromString) {
    struct Case {
        const char* text;
        uint32_t color;
    } cases[] = {
        {"#00ff00", 0xFF00FF00},
        {"0xFF00FF", 0xFFFF00FF},   // "0x" keeps the last six digits
        {"0x80FF00FF", 0xFFFF00FF}, // so alpha after "0x" is dropped
        {"FF0000", 0xFFFF0000},     // no prefix: read as "#FF0000"
        {"80FF0000", 0x80FF0000},   // eight digits without a prefix keep their alpha
        {"red", 0xFFFF0000},
        {"LIME", 0xFF00FF00},
        {" \t#0000FF\n ", 0xFF0000FF}, // blanks and control characters removed
        {"#00\r\n00FF", 0xFF0000FF},   // even in the middle
        {"0xFF", 0xFFFFFFFF},          // too short to keep six
        {"", 0xFFFFFFFF},
        {"not a colour", 0xFFFFFFFF},
        {"#12345", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CoolUtil::colorFromString(c.text).value, c.color);
    }
}

TEST(CoolUtil, Rounding) {
    struct Case {
        // The value is scaled by arg, rounded and scaled back, with halves going up: 0.375 * 4 =
        // 1.5 rounds to 2 and gives 0.5, but -0.375 * 4 = -1.5 rounds to -1 and gives -0.25.
        // std::round would take the latter to -2.
        double value, arg, expected;
    } quantize[] = {{0.26, 4, 0.25}, {0.375, 4, 0.5}, {-0.375, 4, -0.25}, {1.0, 1, 1.0}};
    for (const Case& c : quantize) {
        SCOPED_TRACE(testing::Message() << "quantize " << c.value << " by " << c.arg);
        EXPECT_DOUBLE_EQ(CoolUtil::quantize(c.value, c.arg), c.expected);
    }
    // Cuts downwards and not towards zero: -0.001 to 2 decimals scales to -0.1, floors to -1 and
    // gives -0.01. A negative count of decimals acts like 0, so 2.5 gives 2. In the last row the
    // scale 10^400 does not fit a double, and the value must come back unchanged.
    struct FloorCase {
        double value;
        int decimals;
        double expected;
    } floors[] = {
        {99.999, 2, 99.99},
        {-1.5, 0, -2},
        {2.5, -3, 2},
        {-0.001, 2, -0.01},
        // Past a 32-bit integer once scaled: still cut, never wrapped.
        {12345678.987, 2, 12345678.98},
        {3e12, 3, 3e12},
        {1e300, 10, 1e300},
        {std::numeric_limits<double>::max(), 400, std::numeric_limits<double>::max()},
    };
    for (const FloorCase& c : floors) {
        SCOPED_TRACE(testing::Message() << "floorDecimal " << c.value << " to " << c.decimals);
        // Allows a few units in the last place, since values such as 99.99 have no exact binary
        // form.
        EXPECT_DOUBLE_EQ(CoolUtil::floorDecimal(c.value, c.decimals), c.expected);
    }
}

TEST(CoolUtil, CapitalizeAndNumberArray) {
    // Only the first letter of the whole text is raised; everything after it is lowered, including
    // the start of the second word.
    EXPECT_EQ(CoolUtil::capitalize("hELLO wORLD").str(), "Hello world");
    EXPECT_EQ(CoolUtil::capitalize("x").str(), "X");
    EXPECT_EQ(CoolUtil::capitalize("").str(), "");

    EXPECT_EQ(CoolUtil::numberArray(3), (std::vector<int>{0, 1, 2}));
    // The end comes first and is left out, the start comes second. A start past the end, as in (3,
    // 5), gives an empty list.
    EXPECT_EQ(CoolUtil::numberArray(7, 4), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(CoolUtil::numberArray(3, 5).empty());
}

TEST(CoolUtil, TextFiles) {
    TempFolder base;
    // Blank lines at the end disappear while the one between "second" and "third" stays, so the
    // text is trimmed as a whole before it is split and each line trimmed. That leaves four
    // entries.
    writeFile(base / "game/list.txt", "  first \r\nsecond\r\n\r\n\tthird\t\r\n\r\n");
    writeFile(base / "game/empty.txt", "");
    writeFile(base / "outside.txt", "secret");
    // Makes game/ the working folder, with outside.txt one level above it. Neither the relative
    // nor the absolute path to that file may give any lines.
    files_test::ScopedWorkingFolder work(base / "game");
    EXPECT_EQ(plain(CoolUtil::coolTextFile("list.txt")), (std::vector<std::string>{"first", "second", "", "third"}));
    EXPECT_EQ(plain(CoolUtil::coolTextFile("shared:list.txt")).size(), 4u) << "a library prefix is dropped";
    // An empty file gives one empty line but a missing file gives none, so a caller can tell them
    // apart.
    EXPECT_EQ(plain(CoolUtil::coolTextFile("empty.txt")), (std::vector<std::string>{""}));
    EXPECT_TRUE(CoolUtil::coolTextFile("missing.txt").empty());
    EXPECT_TRUE(CoolUtil::coolTextFile("../outside.txt").empty()) << "outside the game's folder";
    EXPECT_TRUE(CoolUtil::coolTextFile(hx::String(base / "outside.txt")).empty());

    EXPECT_EQ(plain(CoolUtil::listFromString("a\n b \n\nc")), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(plain(CoolUtil::listFromString(" \n ")), (std::vector<std::string>{""}));
}

// Anything but a readable file gives no lines, and never an error.
TEST(CoolUtil, TextFilesThatAreNoReadableFile) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "folder.txt/inner");
    writeFile(dir / "locked.txt", "secret");
    std::filesystem::permissions(dir / "locked.txt", std::filesystem::perms::none);
    EXPECT_TRUE(CoolUtil::coolTextFile(hx::String(dir / "folder.txt")).empty());
    EXPECT_TRUE(CoolUtil::coolTextFile(hx::String(dir.path())).empty());
    EXPECT_TRUE(CoolUtil::coolTextFile("").empty());
    // An administrator reads every file; anyone else cannot read this one.
    if (::geteuid() != 0) {
        EXPECT_TRUE(CoolUtil::coolTextFile(hx::String(dir / "locked.txt")).empty());
    }
    std::filesystem::permissions(dir / "locked.txt", std::filesystem::perms::owner_all);
}

// Pixels are ARGB values, row by row; the 3 × 2 pictures below pass six of them. The list is taken
// by value so it can be moved into the bitmap.
hx::Ref<flixel::FlxSprite> spriteOf(int w, int h, std::vector<uint32_t> argb) {
    auto sprite = hx::make<flixel::FlxSprite>();
    sprite->loadGraphic(hx::Dynamic(openfl::BitmapData::fromPixels(w, h, std::move(argb))));
    return sprite;
}

TEST(CoolUtil, DominantColor) {
    // Opaque black, opaque red, the same red at half opacity, and zero for an empty pixel.
    constexpr uint32_t K = 0xFF000000, R = 0xFFFF0000, G = 0x80FF0000, Z = 0;
    // Black loses to other colours even when it is more frequent: four black pixels against two
    // red give red. Pixels equal to zero are not counted, but 0x00FF0000 is, although its alpha is
    // 0. With nothing to count the result is opaque black.
    struct Case {
        const char* what;
        std::vector<uint32_t> pixels;
        uint32_t expected;
    } cases[] = {
        {"fully transparent", {Z, Z, Z, Z, Z, Z}, K},
        {"mostly black with some red", {K, K, K, K, R, R}, R},
        {"another opacity is another colour", {R, G, G, K, Z, Z}, G},
        {"transparent with colour bits counts", {0x00FF0000, 0x00FF0000, R, Z, Z, Z}, 0x00FF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CoolUtil::dominantColor(spriteOf(3, 2, c.pixels)).value, c.expected);
    }
}

TEST(CoolUtil, DominantColorScansTheFrameSizedCorner) {
    // Frames of 2 × 1 over a 4 × 1 sheet: only the first two pixels are read.
    auto sprite = hx::make<flixel::FlxSprite>();
    // The whole sheet holds two green and two red pixels, which would be a tie; the frame-sized
    // corner is green only.
    sprite->loadGraphic(
        hx::Dynamic(openfl::BitmapData::fromPixels(4, 1, {0xFF00FF00, 0xFF00FF00, 0xFFFF0000, 0xFFFF0000})), true, 2,
        1);
    EXPECT_EQ(CoolUtil::dominantColor(sprite).value, 0xFF00FF00u);
}

TEST(CoolUtil, TextBorderFromString) {
    using flixel::FlxTextBorderStyle;
    // Names are trimmed and matched in either case, the fast outline with or without its
    // underscore. Unknown or empty names select NONE.
    struct Case {
        const char* name;
        FlxTextBorderStyle style;
    } cases[] = {
        {"shadow", FlxTextBorderStyle::SHADOW},
        {" OutLine ", FlxTextBorderStyle::OUTLINE},
        {"  Outline_Fast ", FlxTextBorderStyle::OUTLINE_FAST},
        {"OUTLINEFAST", FlxTextBorderStyle::OUTLINE_FAST},
        {"glow", FlxTextBorderStyle::NONE},
        {"", FlxTextBorderStyle::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = hx::make<flixel::FlxText>();
        // Starts from a style other than the expected one, so a call that does nothing fails the
        // check.
        text->set_borderStyle(c.style == FlxTextBorderStyle::SHADOW ? FlxTextBorderStyle::OUTLINE
                                                                    : FlxTextBorderStyle::SHADOW);
        CoolUtil::setTextBorderFromString(text, c.name);
        EXPECT_EQ(text->get_borderStyle(), c.style);
    }
}

// A stand-in opener on PATH that writes each argument it gets on a line of its own.
class CoolUtilOpener : public testing::Test {
protected:
    void SetUp() override {
        // "$@" keeps each argument whole, so an address split at its blank would show up as extra
        // lines. The script appends, so several calls pile up in order.
        std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '";
        script.append(bin / "args").append("'; done\n");
        writeFile(bin / "xdg-open", script);
        // Includes the execute permission, without which the script could not be run.
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    }
    // Read straight after the calls, so the tests rely on each call returning only after the
    // script has written.
    std::string received() const { return files_test::readFile(bin / "args"); }

    // Must stay declared before path, whose initialiser reads it: members are built in order of
    // declaration.
    TempFolder bin;
    files_test::ScopedEnv path{"PATH", bin.path().c_str()};
};

TEST_F(CoolUtilOpener, BrowserLoadPassesTheAddressAsOneArgument) {
    CoolUtil::browserLoad("example.com/a b;touch x");
    CoolUtil::browserLoad("https://example.com/?q=$(id)");
    CoolUtil::browserLoad("mailto:someone@example.com");
    EXPECT_EQ(received(),
              "https://example.com/a b;touch x\nhttps://example.com/?q=$(id)\nmailto:someone@example.com\n");
}

TEST_F(CoolUtilOpener, OpenFolderIsRelativeToTheWorkingFolderUnlessAbsoluteAndStaysInIt) {
    // Ends with a slash, which is why the paths below are joined to it directly.
    const std::string cwd = hx::Sys::getCwd().str();
    CoolUtil::openFolder("mods/my mod");
    CoolUtil::openFolder(hx::String(cwd + "mods/a'b"), true);
    CoolUtil::openFolder("/srv/a'b", true);
    CoolUtil::openFolder("../..");
    // Two lines for four calls: the absolute folder elsewhere and the climb out with "../.." open
    // nothing.
    EXPECT_EQ(received(), cwd + "mods/my mod\n" + cwd + "mods/a'b\n");
}

TEST(CoolUtil, SavePathAndRegistry) {
    EXPECT_EQ(CoolUtil::getSavePath().str(), "QUIB26/QUIB26");

    // Scripts reach every function through the class registry.
    hx::Dynamic cls(static_cast<hx::Object*>(hx::Class::resolve("backend.CoolUtil")));
    ASSERT_FALSE(cls.isNull());
    hx::Dynamic args[] = {hx::Dynamic("#FF0000")};
    // Colours pass through the registry as signed 32-bit integers, so 0xFFFF0000 arrives as
    // -65536.
    EXPECT_EQ(hx::callMember(cls, "colorFromString", args).asInt(), static_cast<int32_t>(0xFFFF0000));
    // Leaves out the start value, so this also checks that the default of 0 applies in calls by
    // name.
    hx::Dynamic three[] = {hx::Dynamic(3)};
    const hx::Dynamic numbers = hx::callMember(cls, "numberArray", three); // holds the list read below
    auto* list = numbers.as<hx::Array>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items.size(), 3u);
    for (const char* name : {"quantize", "capitalize", "coolTextFile", "listFromString", "dominantColor",
                             "floorDecimal", "getSavePath", "openFolder", "browserLoad", "setTextBorderFromString"})
        EXPECT_TRUE(hx::Reflect::hasField(cls, name)) << name;
}

} // namespace
