// Week, title, menu-character, portrait, stage and splash-tuning files in the shapes their screens read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ContentFiles.hpp"

namespace {

const std::string IMG = "assets/shared/images/";

// Splits text into its non-empty lines. Files are read in binary, so a Windows line end leaves a
// carriage return that must go before the empty check; otherwise a blank line would survive. Row
// numbers in the result skip blank lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

TEST(Weeks, ListedWeeksShowTheGatedSongsWithThumbnails) {
    auto list = content::readText("assets/shared/weeks/weekList.txt");
    ASSERT_TRUE(list.has_value());
    auto ids = lines(*list);
    ASSERT_FALSE(ids.empty());
    // Collected over all listed weeks and checked after the loop, since one week or row is enough
    // for each. A song in a week file that weekList.txt does not name does not count.
    bool story = false, oneshot = false, webCrasher = false;
    for (const auto& id : ids) {
        // Adds the week id to each failure message in this round of the loop.
        SCOPED_TRACE(id);
        auto doc = content::readJson("assets/shared/weeks/" + id + ".json");
        ASSERT_FALSE(doc.HasParseError());
        EXPECT_TRUE(doc["startUnlocked"].GetBool());
        story = story || !doc["hideStoryMode"].GetBool();
        EXPECT_TRUE(content::exists(IMG + "storymenu/" + id + ".png"));
        std::string background = doc["weekBackground"].GetString();
        // An empty background name means there is no picture to look for.
        if (!background.empty()) {
            EXPECT_TRUE(content::exists(IMG + "menubackgrounds/menu_" + background + ".png"));
        }
        for (const auto& who : doc["weekCharacters"].GetArray())
            if (who.GetStringLength()) {
                EXPECT_TRUE(content::exists(IMG + "menucharacters/" + who.GetString() + ".json"));
            }
        for (const auto& row : doc["songs"].GetArray()) {
            // A song row holds the song id, the icon name and a list of three numbers or other
            // entries, whose count is checked next.
            std::string song = row[0].GetString(), icon = row[1].GetString();
            EXPECT_EQ(row[2].Size(), 3u) << song;
            EXPECT_TRUE(content::exists(IMG + "freeplay/thumbnails/" + song + ".png")) << song;
            EXPECT_TRUE(content::exists(IMG + "icons/icon-" + icon + ".png")) << icon;
            // Looks for the chart without a suffix, the middle difficulty.
            EXPECT_TRUE(content::exists("assets/shared/data/" + song + "/" + song + ".json")) << song;
            oneshot = oneshot || song == "oneshot";
            webCrasher = webCrasher || song == "web-crasher";
        }
    }
    EXPECT_TRUE(story) << "the story menu needs one week it may show";
    EXPECT_TRUE(oneshot && webCrasher) << "free play can only reveal rows that exist";
}

TEST(TitleFile, PlacesTheTitleAndKeepsTheBeat) {
    auto doc = content::readJson(IMG + "gfDanceTitle.json");
    ASSERT_FALSE(doc.HasParseError());
    for (const char* key : {"titlex", "titley", "gfx", "gfy", "startx", "starty", "bpm"}) {
        // Checks presence and type together, so a number written as a string fails too.
        EXPECT_TRUE(doc.HasMember(key) && doc[key].IsNumber()) << key;
    }
    EXPECT_GT(doc["bpm"].GetDouble(), 0.0) << "no beat, no bumping logo";
}

TEST(MenuCharacters, IdleAndConfirmPrefixesExist) {
    for (const char* name : {"bf", "dad", "gf"}) {
        SCOPED_TRACE(name);
        auto doc = content::readJson(IMG + "menucharacters/" + name + ".json");
        ASSERT_FALSE(doc.HasParseError());
        for (const char* key : {"image", "idle_anim", "confirm_anim"}) {
            ASSERT_TRUE(doc[key].IsString()) << key;
        }
        EXPECT_TRUE(doc["scale"].IsNumber() && doc["position"].IsArray() && doc["flipX"].IsBool());
        // The image is named relative to the menucharacters folder, and readAtlas adds the .png
        // and .xml endings itself.
        auto atlas = content::readAtlas(IMG + "menucharacters/" + doc["image"].GetString());
        ASSERT_TRUE(atlas.loaded) << atlas.error;
        EXPECT_FALSE(atlas.withPrefix(doc["idle_anim"].GetString()).empty());
        EXPECT_FALSE(atlas.withPrefix(doc["confirm_anim"].GetString()).empty());
    }
    // Read again outside the loop because the two prefixes must differ for bf alone; dad and gf
    // may use one animation for both.
    auto bf = content::readJson(IMG + "menucharacters/bf.json");
    EXPECT_STRNE(bf["idle_anim"].GetString(), bf["confirm_anim"].GetString()) << "bf confirms with its own move";
}

TEST(Portraits, FallbackPortraitTalks) {
    auto doc = content::readJson(IMG + "dialogue/bf.json");
    ASSERT_FALSE(doc.HasParseError());
    auto atlas = content::readAtlas(IMG + "dialogue/" + doc["image"].GetString());
    ASSERT_TRUE(atlas.loaded) << atlas.error;
    std::string pos = doc["dialogue_pos"].GetString();
    // No other position word is accepted, and the comparison is case-sensitive.
    EXPECT_TRUE(pos == "left" || pos == "center" || pos == "right");
    bool talk = false;
    for (const auto& a : doc["animations"].GetArray()) {
        // One animation called talk is enough; the others may have any name.
        talk = talk || std::string(a["anim"].GetString()) == "talk";
        EXPECT_FALSE(atlas.withPrefix(a["idle_name"].GetString()).empty());
        // The idle prefix must match frames for each animation, but an empty loop_name is allowed
        // and skips the lookup.
        if (a["loop_name"].GetStringLength()) {
            EXPECT_FALSE(atlas.withPrefix(a["loop_name"].GetString()).empty());
        }
    }
    EXPECT_TRUE(talk);
}

TEST(Stages, BuiltInStagesUseTheSharedFolder) {
    for (const char* name : {"stage", "Amongus"}) {
        auto doc = content::readJson(std::string("assets/shared/stages/") + name + ".json");
        ASSERT_FALSE(doc.HasParseError()) << name;
        // Passes when directory is absent or empty; a named folder fails.
        EXPECT_TRUE(!doc.HasMember("directory") || doc["directory"].GetStringLength() == 0) << name;
    }
}

TEST(SplashTuning, HasPrefixFpsRangeAndOffsetsPerLane) {
    auto text = content::readText(IMG + "noteSplashes/noteSplashes.txt");
    ASSERT_TRUE(text.has_value());
    auto rows = lines(*text);
    // The smallest file has a prefix row, a frame rate row and four offset rows. Stopping here
    // also protects the reads of rows[0] and rows[1] below.
    ASSERT_GE(rows.size(), 6u);
    int lo = 0, hi = 0;
    // sscanf returns how many values it converted, so 2 means both ends of the range were read.
    // Equal ends pass.
    ASSERT_EQ(std::sscanf(rows[1].c_str(), "%d %d", &lo, &hi), 2);
    EXPECT_LE(lo, hi);
    // After the two leading rows, offsets come in groups of four: 6, 10 or 14 rows pass, 7 fails.
    EXPECT_EQ((rows.size() - 2) % 4, 0u) << "one row per lane and variant";
    for (size_t i = 2; i < rows.size(); ++i) {
        double x = 0, y = 0;
        // Each offset row must start with two numbers; fractions and negative values are fine.
        EXPECT_EQ(std::sscanf(rows[i].c_str(), "%lf %lf", &x, &y), 2) << rows[i];
    }
    auto atlas = content::readAtlas(IMG + "noteSplashes/noteSplashes");
    // The first row is used exactly as written, with the colour and variant appended, so a
    // trailing space in it would break the match with the frame names.
    EXPECT_FALSE(atlas.withPrefix(rows[0] + " purple 1").empty()) << "tuning prefix matches the sheet";
}

} // namespace
