// Sparrow atlases: each parses, its frames lie inside the sheet, and every prefix the code plays has frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFiles.hpp"

namespace {

// One animation prefix and how many frames it must have. The field order matters, as the tables
// below fill it by position: a name alone asks for at least one frame.
struct Prefix {
    std::string name;
    int minFrames = 1;
    int exactFrames = 0; // 0: any count from minFrames up
};

struct AtlasCase {
    std::string key; // path without extension
    std::vector<Prefix> prefixes;
};

// For prefixes that only have to exist: each keeps the default of one frame or more.
std::vector<Prefix> plain(std::initializer_list<const char*> names) {
    std::vector<Prefix> out;
    for (const char* n : names)
        out.push_back({n});
    return out;
}

// Letters are expected in three kinds ("a uppercase", "a lowercase", "a bold"), everything else in
// two ("7 normal", "7 bold"). A new glyph has to go into the list whose kinds the sheet holds for
// it.
std::vector<Prefix> alphabetPrefixes() {
    std::vector<std::string> letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters.emplace_back(1, c);
    // Accented letters take more than one byte in UTF-8, so they are listed as strings and cannot
    // come from a char loop like the one above.
    for (const char* c : {"á", "é", "í", "ó", "ú", "à", "è", "ì", "ò", "ù", "â", "ê", "î", "ô", "û",
                          "ã", "ë", "ï", "õ", "ü", "ä", "ö", "å", "ø", "æ", "ñ", "ç", "ý", "ÿ", "ß"})
        letters.emplace_back(c);
    // These two are looked up as normal and bold, like the digits and signs, and not by case.
    std::vector<std::string> others = {"š", "ž"};
    for (char c = '0'; c <= '9'; ++c)
        others.emplace_back(1, c);
    // Signs given as words are searched for by that word: "question bold", not "? bold".
    for (const char* c : {"[",
                          "]",
                          "_",
                          "#",
                          "$",
                          "%",
                          "@",
                          "|",
                          "{",
                          "}",
                          "&",
                          "(",
                          ")",
                          "*",
                          "+",
                          "-",
                          "<",
                          ">",
                          ":",
                          ";",
                          "^",
                          "~",
                          "apostrophe",
                          "quote",
                          "exclamation",
                          "question",
                          "period",
                          "start quote",
                          "end quote",
                          "comma",
                          "back slash",
                          "forward slash",
                          "inverted exclamation",
                          "inverted question",
                          "bullet"})
        others.emplace_back(c);
    std::vector<Prefix> out;
    for (const auto& l : letters)
        for (const char* kind : {" uppercase", " lowercase", " bold"})
            out.push_back({l + kind});
    for (const auto& o : others)
        for (const char* kind : {" normal", " bold"})
            out.push_back({o + kind});
    return out;
}

// The three arrays run in step, so index 0 gives "purple0", "purple hold piece", "purple hold
// end", "arrowLEFT", "left press" and "left confirm". Reordering one array alone would pair a
// colour with the wrong direction. The 0 after the colour keeps the hold frames from counting as
// the plain note.
std::vector<Prefix> notePrefixes() {
    std::vector<Prefix> out;
    const char* colours[] = {"purple", "blue", "green", "red"};
    const char* dirs[] = {"LEFT", "DOWN", "UP", "RIGHT"};
    const char* words[] = {"left", "down", "up", "right"};
    for (int i = 0; i < 4; ++i) {
        std::string c = colours[i], w = words[i];
        for (const auto& p : {c + "0", c + " hold piece", c + " hold end", std::string("arrow") + dirs[i], w + " press",
                              w + " confirm"})
            out.push_back({p});
    }
    return out;
}

// Two variants for each colour, such as "note splash red 2", each with at least two frames, so a
// single still picture fails.
std::vector<Prefix> splashPrefixes() {
    std::vector<Prefix> out;
    for (const char* c : {"purple", "blue", "green", "red"})
        for (int v = 1; v <= 2; ++v)
            out.push_back({std::string("note splash ") + c + " " + std::to_string(v), 2});
    return out;
}

// A std::string and not a literal, so that + can join it to the names in cases().
const std::string IMG = "assets/shared/images/";

// The sheets to check, each with the prefixes it must hold. One number after a prefix is a
// minimum, as in gfDance with 31 or more; a second one fixes the count, as in chart_quant with
// exactly 11. A prefix ending in 0 matches only where the frame number follows directly, so
// "checkbox0" is not satisfied by "checkbox anim0".
std::vector<AtlasCase> cases() {
    return {
        {IMG + "alphabet", alphabetPrefixes()},
        {IMG + "alphabet_playstation", plain({"[ normal", "] normal", "[ bold", "] bold"})},
        {IMG + "checkboxanim", plain({"checkbox0", "checkbox anim reverse", "checkbox anim0", "checkbox finish"})},
        {IMG + "speech_bubble", plain({"speech bubble normal", "Speech Bubble Normal Open", "AHH speech bubble",
                                       "speech bubble loud open", "speech bubble middle", "Speech Bubble Middle Open",
                                       "AHH Speech Bubble middle", "speech bubble Middle loud open"})},
        {IMG + "logoBumpin", plain({"logoBumpin"})},
        {IMG + "gfDanceTitle", {{"gfDance", 31}}},
        {IMG + "titleEnter", plain({"ENTER IDLE"})},
        {IMG + "campaign_menu_UI_assets",
         plain({"lock", "arrow left", "arrow push left", "arrow right", "arrow push right"})},
        {IMG + "chart_quant", {{"chart_quant", 11, 11}}},
        {IMG + "quib26mouse", plain({"mouse", "click"})},
        {IMG + "noteSkins/NOTE_assets", notePrefixes()},
        {IMG + "noteSplashes/noteSplashes", splashPrefixes()},
        {IMG + "noteSplashes/noteSplashes-electric", splashPrefixes()},
        {IMG + "characters/BOYFRIEND",
         plain({"BF idle dance", "BF NOTE LEFT0", "BF NOTE DOWN0", "BF NOTE UP0", "BF NOTE RIGHT0"})},
        {IMG + "cool menu/freeplay", plain({"FREEPLAY"})},
        {IMG + "cool menu/credits", plain({"CREDITS"})},
        {IMG + "cool menu/settings", plain({"SETTINGS"})},
        {IMG + "cool menu/quib26", plain({"QUIB26"})},
        {IMG + "freeplay/checkmarkFREEPLAY", plain({"notplay", "played"})},
        {IMG + "freeplay/wintokenFREEPLAY", plain({"clear", "fc", "gfc", "pfc"})},
        {IMG + "freeplay/pride", plain({"pride_walk", "pride_clicked"})},
        {IMG + "mainmenu/menu_story_mode", plain({"story_mode basic", "story_mode white"})},
        {IMG + "menucharacters/Menu_Dad", plain({"M Dad Idle"})},
        {IMG + "iloveamongus/rendersnlogos/walkinglegs", plain({"walk"})},
        {IMG + "iloveamongus/rendersnlogos/amongus", plain({"iloveamongus", "amongus"})},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AtlasCase. Messages then show the key instead of the raw bytes of the struct.
void PrintTo(const AtlasCase& c, std::ostream* os) {
    *os << c.key;
}

class SparrowAtlas : public testing::TestWithParam<AtlasCase> {};

// Runs once for each entry of cases(). The ASSERT lines end the run when there is nothing to
// examine, while the EXPECT lines carry on, so one run lists every bad frame and prefix.
TEST_P(SparrowAtlas, HoldsEveryPrefixInsideTheSheet) {
    const auto& c = GetParam();
    auto atlas = content::readAtlas(c.key);
    ASSERT_TRUE(atlas.loaded) << atlas.error;
    // With no frames the loop below would pass without checking anything.
    ASSERT_FALSE(atlas.frames.empty());
    for (const auto& f : atlas.frames) {
        // A frame may touch the edge: on a sheet 100 wide, x 90 with width 10 passes and width 11
        // fails.
        EXPECT_TRUE(f.width > 0 && f.height > 0 && f.x >= 0 && f.y >= 0 && f.x + f.width <= atlas.imageWidth &&
                    f.y + f.height <= atlas.imageHeight)
            << f.name << " lies outside the " << atlas.imageWidth << "x" << atlas.imageHeight << " sheet";
    }
    for (const auto& p : c.prefixes) {
        auto frames = atlas.withPrefix(p.name);
        EXPECT_GE(static_cast<int>(frames.size()), p.minFrames) << "prefix \"" << p.name << "\"";
        // Zero skips the exact check. For chart_quant 12 frames pass the minimum above and fail
        // here.
        if (p.exactFrames) {
            EXPECT_EQ(static_cast<int>(frames.size()), p.exactFrames) << "prefix \"" << p.name << "\"";
        }
    }
}

// Builds the test name from the last part of the key, since GoogleTest accepts only letters,
// digits and underscores: "noteSplashes-electric" becomes "noteSplashes_electric_12". The index
// keeps equal names apart, so inserting a case in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Manifest, SparrowAtlas, testing::ValuesIn(cases()), [](const auto& info) {
    std::string n = info.param.key.substr(info.param.key.rfind('/') + 1);
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n + "_" + std::to_string(info.index);
});

TEST(AlphabetAtlas, GlyphsFitTheRowHeight) {
    auto atlas = content::readAtlas(IMG + "alphabet");
    ASSERT_TRUE(atlas.loaded) << atlas.error;
    for (const auto& f : atlas.frames) {
        // frameHeight is the untrimmed height in the Sparrow format, so blank space around a glyph
        // counts as well. 85 still passes.
        EXPECT_LE(f.frameHeight, 85) << f.name;
    }
}

TEST(NoteSkin, FramesFitTheLaneSpacing) {
    // Drawn at 0.7 with lanes 112 px apart.
    auto atlas = content::readAtlas(IMG + "noteSkins/NOTE_assets");
    ASSERT_TRUE(atlas.loaded) << atlas.error;
    // Covers the four looks of the left lane. A prefix without frames would pass unnoticed here;
    // the manifest test above is what requires them to exist.
    for (const char* p : {"purple0", "arrowLEFT", "left press", "left confirm"})
        for (const auto* f : atlas.withPrefix(p)) {
            // 112 / 0.7 is 160, so a frame 160 px wide just fits and one of 161 px, drawn at
            // 112.7, fails.
            EXPECT_LE(f->frameWidth * 0.7, 112.0) << f->name;
        }
}

} // namespace
