// Week files: which folder wins, the story and free-play filters, and bad files.
#include "AssetTree.hpp"

#include "backend/Difficulty.hpp"
#include "backend/Mods.hpp"
#include "backend/WeekData.hpp"
#include "states/PlayState.hpp"

#include <gtest/gtest.h>

using assets_test::AssetTree;
using backend::WeekData;

namespace {

// The closing brace is added last, so extra must begin with a comma: passing , "folder": "m" gives
// a file ending in "weekName": "W", "folder": "m"}.
std::string week(const std::string& extra = "") {
    return R"({"songs": [["s", "dad", [1, 2, 3]]], "weekName": "W")" + extra + "}";
}

// Callers that use the result directly rely on the week being loaded; where that is in doubt, test
// the Ref first.
hx::Ref<WeekData> loaded(const char* id) {
    return hx::Ref<WeekData>(WeekData::weeksLoaded->get(id).as<WeekData>());
}

// The mode is held in PlayState and also passed as an argument, and both are set alike here. The
// static lists keep their content until the next reload, so each test reloads after writing its
// files.
void reload(bool story) {
    states::PlayState::isStoryMode = story;
    WeekData::reloadWeekFiles(story);
}

// The listed w1 and w2 come first, then the scan adds rootFolder from mods/weeks before mx from
// the mod. w1 has two files but appears once, and UPPER.JSON is not taken because of its
// upper-case extension.
TEST(Weeks, FirstFolderWinsAndListOrder) {
    AssetTree tree;
    tree.write("assets/shared/weeks/weekList.txt", "w1\nw2");
    tree.write("assets/shared/weeks/w1.json", week());
    tree.write("mods/weeks/w1.json", week());
    tree.write("assets/shared/weeks/w2.json", week());
    tree.write("mods/m/weeks/mx.json", week());
    tree.write("mods/m/weeks/UPPER.JSON", week());
    tree.write("mods/weeks/rootFolder.json", week(R"(, "folder": "m")"));
    tree.write("modsList.txt", "m|1");
    reload(false);
    EXPECT_EQ(WeekData::weeksList, (std::vector<hx::String>{"w1", "w2", "rootFolder", "mx"}));
    EXPECT_EQ(loaded("w1")->folder, "");
    EXPECT_EQ(loaded("mx")->folder, "m");
    // This file lies in mods/weeks, so the "m" comes from its own folder entry; for mx it comes
    // from where the file lies.
    EXPECT_EQ(loaded("rootFolder")->folder, "m");
    EXPECT_EQ(loaded("w1")->fileName, "w1");
    // The file leaves startUnlocked out and gets false, unlike the template from createWeekFile,
    // which has true.
    EXPECT_FALSE(loaded("w1")->startUnlocked);
}

// A weekList.txt that is a folder is no list: the reload goes on with the folder scan.
TEST(Weeks, AListThatIsAFolderListsNothing) {
    AssetTree tree;
    tree.folder("assets/shared/weeks/weekList.txt");
    tree.folder("mods/weeks/weekList.txt");
    // Making the inner folder also makes weekList.txt a folder, this time one that isn't empty.
    tree.folder("mods/m/weeks/weekList.txt/inner");
    tree.write("assets/shared/weeks/w1.json", week());
    tree.write("mods/m/weeks/mx.json", week());
    // A folder whose name ends in .json is not taken for a week either.
    tree.folder("mods/m/weeks/folder.json");
    tree.write("modsList.txt", "m|1");
    EXPECT_NO_THROW(reload(false));
    EXPECT_EQ(WeekData::weeksList, (std::vector<hx::String>{"w1", "mx"}));
}

// Each flag is tried on a base week and on a mod's week, so the filter has to hold for both
// sources.
TEST(Weeks, HideFlagsFilterByMode) {
    struct Case {
        const char* flag;
        bool inStory;
        bool inFreeplay;
    } cases[] = {{"hideFreeplay", true, false}, {"hideStoryMode", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        AssetTree tree;
        tree.write("assets/shared/weeks/h.json", week(std::string(", \"") + c.flag + "\": true"));
        tree.write("mods/m/weeks/h2.json", week(std::string(", \"") + c.flag + "\": true"));
        tree.write("modsList.txt", "m|1");
        reload(true);
        EXPECT_EQ(WeekData::weeksLoaded->exists("h"), c.inStory);
        EXPECT_EQ(WeekData::weeksLoaded->exists("h2"), c.inStory);
        // The second reload must drop what the first one left: with hideFreeplay, h is there after
        // the story reload and gone after this one.
        reload(false);
        EXPECT_EQ(WeekData::weeksLoaded->exists("h"), c.inFreeplay);
        EXPECT_EQ(WeekData::weeksLoaded->exists("h2"), c.inFreeplay);
    }
}

// The hidden copy in mods/weeks is passed over without claiming the id, so the shared copy of w
// still loads. The storyName tells which file was used.
TEST(Weeks, AHiddenWeekLeavesItsIdFree) {
    AssetTree tree;
    tree.write("assets/shared/weeks/weekList.txt", "w");
    tree.write("mods/weeks/w.json", week(R"(, "hideFreeplay": true)"));
    tree.write("assets/shared/weeks/w.json", week(R"(, "storyName": "shared")"));
    reload(false);
    ASSERT_TRUE(loaded("w"));
    EXPECT_EQ(loaded("w")->storyName, "shared");
}

// Three kinds of bad file are tried: JSON cut short, an empty file, and valid JSON whose songs is
// a number.
TEST(Weeks, ABrokenWeekIsReportedAndTheOthersLoad) {
    AssetTree tree;
    tree.write("assets/shared/weeks/weekList.txt", "bad\ngood");
    tree.write("assets/shared/weeks/bad.json", "{\"songs\": [");
    tree.write("assets/shared/weeks/good.json", week());
    tree.write("assets/shared/weeks/empty.json", "");
    tree.write("assets/shared/weeks/wrongType.json", R"({"songs": 5})");
    const std::string out = assets_test::stdoutOf([] { reload(false); });
    EXPECT_EQ(WeekData::weeksList, (std::vector<hx::String>{"good"}));
    EXPECT_NE(out.find("bad.json"), std::string::npos);
    EXPECT_NE(out.find("wrongType"), std::string::npos);
    // A direct read throws, whereas the reload reports the same file on standard output and
    // carries on.
    EXPECT_THROW(WeekData::getWeekFile("assets/shared/weeks/bad.json"), hx::Exception);
}

TEST(Weeks, CurrentWeekAndItsModFolder) {
    AssetTree tree;
    tree.write("assets/shared/weeks/base.json", week());
    tree.write("mods/m/weeks/modded.json", week(R"(, "difficulties": "Easy, Hard")"));
    tree.write("modsList.txt", "m|1");
    reload(false);
    // storyWeek is an index into weeksList, so the rest of the test needs exactly these two, with
    // the base week at 0 and the modded one at 1.
    ASSERT_EQ(WeekData::weeksList.size(), 2u);
    states::PlayState::storyWeek = 1;
    ASSERT_EQ(WeekData::getWeekFileName(), "modded");
    WeekData::setDirectoryFromWeek(WeekData::getCurrentWeek());
    EXPECT_EQ(backend::Mods::currentModDirectory, "m");
    backend::Difficulty::loadFromWeek();
    // The text "Easy, Hard" is split at the comma and the space is dropped.
    EXPECT_EQ(backend::Difficulty::list, (std::vector<hx::String>{"Easy", "Hard"}));

    // Going back to the base week must clear the mod folder and bring back the default list, or
    // the mod's values would stick.
    states::PlayState::storyWeek = 0;
    WeekData::setDirectoryFromWeek(WeekData::getCurrentWeek());
    EXPECT_EQ(backend::Mods::currentModDirectory, "");
    backend::Difficulty::loadFromWeek();
    EXPECT_EQ(backend::Difficulty::list, backend::Difficulty::defaultList);
    WeekData::setDirectoryFromWeek();
    EXPECT_EQ(backend::Mods::currentModDirectory, "");
    // Index 7 is past the two loaded weeks and gives a null name instead of an error.
    states::PlayState::storyWeek = 7;
    EXPECT_TRUE(WeekData::getWeekFileName().isNull());
}

TEST(Weeks, NewWeekFile) {
    const hx::Ref<hx::Anon> file = WeekData::createWeekFile();
    EXPECT_EQ(file->get("weekBefore").asString(), "week1");
    EXPECT_TRUE(file->get("startUnlocked").asBool());
    // Each call makes an object of its own, so editing one new week leaves the next untouched.
    EXPECT_NE(WeekData::createWeekFile(), file);
}

} // namespace
