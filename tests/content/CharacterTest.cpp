// Character files: strict JSON whose animations point at prefixes of their own sheet, with the names the game plays.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ContentFiles.hpp"

namespace {

// One row of the manifest: a character file name without folder or extension, the animations it
// must have at least, and lower bounds on frame counts where a character needs them. Extra
// animations in the file pass.
struct CharacterCase {
    std::string name;
    std::vector<std::string> animations;
    std::map<std::string, int> minFrames;
};

// Must stay above CASES: both are built at start-up in the order of definition, and CASES copies
// this list.
const std::vector<std::string> SINGS = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};

// Takes base by value, so appending leaves SINGS untouched for the next row. For bf, 4 sing names
// plus 7 more give 11 required animations.
std::vector<std::string> with(std::vector<std::string> base, std::initializer_list<const char*> more) {
    for (const char* m : more)
        base.emplace_back(m);
    return base;
}

const std::vector<CharacterCase> CASES = {
    {"bf", with(SINGS, {"idle", "singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss", "hey", "hurt"}), {}},
    {"gf", with(SINGS, {"danceLeft", "danceRight", "cheer", "sad"}), {}},
    {"dad", with(SINGS, {"idle"}), {}},
    {"bf-dead", {"firstDeath", "deathLoop", "deathConfirm"}, {{"firstDeath", 13}}},
    {"bfhatitft", {"idle"}, {}},
    {"gorble", with(SINGS, {"idle"}), {}},
    {"dotty", with(SINGS, {"idle"}), {}},
    {"crasher", with(SINGS, {"idle"}), {}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CharacterCase. It makes a failure show the name instead of raw bytes.
void PrintTo(const CharacterCase& c, std::ostream* os) {
    *os << c.name;
}

class CharacterFile : public testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterFile, AnimationsResolveInItsSheet) {
    const auto& c = GetParam();
    auto doc = content::readJson("assets/shared/characters/" + c.name + ".json");
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.IsObject());
    // HasMember comes first because RapidJSON's operator[] asserts on a missing member.
    ASSERT_TRUE(doc.HasMember("scale") && doc["scale"].IsNumber());
    EXPECT_GT(doc["scale"].GetDouble(), 0.0) << "a zero scale hides the character";
    for (const char* key : {"position", "camera_position", "healthbar_colors"}) {
        EXPECT_TRUE(doc.HasMember(key) && doc[key].IsArray()) << key;
    }
    EXPECT_EQ(doc["healthbar_colors"].Size(), 3u);
    ASSERT_TRUE(doc.HasMember("image") && doc["image"].IsString());
    auto atlas = content::readAtlas(std::string("assets/shared/images/") + doc["image"].GetString());
    ASSERT_TRUE(atlas.loaded) << atlas.error;

    std::map<std::string, int> frameCount;
    ASSERT_TRUE(doc.HasMember("animations") && doc["animations"].IsArray());
    for (const auto& a : doc["animations"].GetArray()) {
        std::string anim = a["anim"].GetString(), prefix = a["name"].GetString();
        auto frames = atlas.withPrefix(prefix);
        EXPECT_FALSE(frames.empty()) << anim << " -> \"" << prefix << "\"";
        // Counts the sheet frames the prefix matches, before any indices narrow or repeat them. A
        // second entry with the same anim overwrites the first.
        frameCount[anim] = static_cast<int>(frames.size());
        EXPECT_GT(a["fps"].GetInt(), 0) << anim;
        // Indices are positions within the frames matched by the prefix, not within the whole
        // sheet: with 13 matches the highest one accepted is 12.
        if (a.HasMember("indices"))
            for (const auto& i : a["indices"].GetArray()) {
                EXPECT_LT(i.GetInt(), static_cast<int>(frames.size())) << anim;
            }
    }
    for (const auto& anim : c.animations) {
        EXPECT_TRUE(frameCount.count(anim)) << "missing animation " << anim;
    }
    for (const auto& [anim, least] : c.minFrames) {
        // An animation that was not found reads as 0 here, so it fails its minimum too.
        EXPECT_GE(frameCount[anim], least) << anim;
    }

    std::string icon = doc["healthicon"].GetString();
    // An icon may be stored under its plain name or with the icon- prefix; either one is enough.
    EXPECT_TRUE(content::exists("assets/shared/images/icons/" + icon + ".png") ||
                content::exists("assets/shared/images/icons/icon-" + icon + ".png"))
        << "icon " << icon;
}

INSTANTIATE_TEST_SUITE_P(Manifest, CharacterFile, testing::ValuesIn(CASES), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in parameter names, so bf-dead
    // becomes bf_dead. Names must stay unique after the swap.
    std::string n = info.param.name;
    for (auto& ch : n)
        if (ch == '-') ch = '_';
    return n;
});

TEST(HealthIcons, AreTwoSquareFrames) {
    for (const char* name : {"face", "bf", "gf", "dad", "bfhatitft", "gorble", "dotty", "crasher"}) {
        auto size = content::pngSize(std::string("assets/shared/images/icons/icon-") + name + ".png");
        ASSERT_TRUE(size.has_value()) << name;
        // 300 by 150 is two 150-pixel squares side by side.
        EXPECT_EQ(size->width, 300) << name;
        EXPECT_EQ(size->height, 150) << name;
    }
}

} // namespace
