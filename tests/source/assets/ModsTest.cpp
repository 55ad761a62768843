// The mod list file, global mods and the layered file search.
#include "AssetTree.hpp"

#include "backend/Mods.hpp"

#include <gtest/gtest.h>

using assets_test::AssetTree;
using backend::Mods;

namespace {

// One refresh of the list: the folders are made under mods/, the list is written if there is one,
// and the file must then equal the expected text exactly, with no line break at its end.
struct RefreshCase {
    const char* name;
    const char* list; // null: no modsList.txt
    std::vector<std::string> folders;
    const char* written;
};

TEST(ModsList, RefreshKeepsOrderAndFlagsAndAppendsNewFolders) {
    // In the first case modA is listed with 0 and later with 1: the first entry wins, and the
    // unlisted modC is added at the end, switched on. Blanks are cut from the ends of a line but
    // not around the bar, so "modA| 1" has the flag " 1", which is not "1", and counts as off. The
    // entry "../game/mods/modA" would lead back to a real mod folder and is dropped all the same,
    // as is .hidden, though its folder exists.
    const RefreshCase cases[] = {
        {"repeat keeps its first flag", "modA|0\nmodB|1\nmodA|1", {"modA", "modB", "modC"}, "modA|0\nmodB|1\nmodC|1"},
        {"no bar means off", "modA", {"modA"}, "modA|0"},
        {"third piece ignored", "modA|1|extra", {"modA"}, "modA|1"},
        {"blanks around the line", "  modA|1  \r", {"modA"}, "modA|1"},
        {"blank before the flag", "modA| 1", {"modA"}, "modA|0"},
        {"vanished folder dropped", "gone|1\nmodA|1", {"modA"}, "modA|1"},
        {"content folders never scanned in", nullptr, {"images", "Data", "modA"}, "modA|1"},
        {"a listed content folder stays", "images|1", {"images"}, "images|1"},
        {"no list: every folder on", nullptr, {"b", "a"}, "a|1\nb|1"},
        {"nothing at all", nullptr, {}, ""},
        {"names that leave the tree", "..|1\n../game/mods/modA|1\n.hidden|1", {"modA", ".hidden"}, "modA|1"},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        AssetTree tree;
        for (const std::string& f : c.folders)
            tree.folder("mods/" + f);
        if (c.list) tree.write("modsList.txt", c.list);
        Mods::updateModList();
        EXPECT_EQ(tree.read("modsList.txt"), c.written);
        // A refresh marks itself as done for this screen even when the list ends up empty.
        EXPECT_TRUE(Mods::updatedOnState);
    }
}

// A list line starting with NUL would otherwise name "mods/" itself where the path meets the
// C library: it is no mod, never the top one, and it is not written back.
TEST(ModsList, ControlCharactersMakeNoMod) {
    using namespace std::string_literals;
    // The s suffix builds strings that keep a NUL; a plain literal would end at it, and "\0modA"
    // would arrive as an empty name.
    for (const std::string& name : {"\0"s, "\0modA"s, "mod\x01A"s, "modA\x7f"s, "\x1b[31m"s})
        EXPECT_FALSE(Mods::isValidFolderName(hx::String(name))) << testing::PrintToString(name);
    // Blanks and brackets are ordinary characters in a folder name.
    EXPECT_TRUE(Mods::isValidFolderName("mod A (1)"));

    AssetTree tree;
    tree.folder("mods/modA");
    tree.write("modsList.txt", "\0|1\n\0modA|1\nmodA|0"s);
    Mods::updateModList();
    EXPECT_EQ(tree.read("modsList.txt"), "modA|0");
    // Read as it stands (a list that could not be rewritten): still no such mod.
    tree.write("modsList.txt", "\0|1\nmod\x01|1\nmodA|1"s);
    // The refresh above raised updatedOnState, so parseList reads this text without rewriting it
    // first and has to refuse the names by itself.
    const backend::ModListState list = Mods::parseList();
    EXPECT_EQ(list.all, (std::vector<hx::String>{"modA"}));
    Mods::loadTopMod();
    EXPECT_EQ(Mods::currentModDirectory, "modA");
    tree.write("modsList.txt", "\0|1"s);
    Mods::loadTopMod();
    // With no usable entry the current mod is cleared; "modA" from the call before must not stay.
    EXPECT_EQ(Mods::currentModDirectory, "");
}

// The name is valid and exists under mods/, but as a file, so the entry is dropped.
TEST(ModsList, AListedFileIsNotAMod) {
    AssetTree tree;
    tree.write("mods/notAFolder", "x");
    tree.write("modsList.txt", "notAFolder|1");
    Mods::updateModList();
    EXPECT_EQ(tree.read("modsList.txt"), "");
}

// The first parseList refreshes the list and raises updatedOnState. While it is up, modB, made
// later, stays out of the file; lowering the flag, as a new screen does, lets the next call add
// it.
TEST(ModsList, RewrittenOncePerScreen) {
    AssetTree tree;
    tree.folder("mods/modA");
    Mods::parseList();
    EXPECT_EQ(tree.read("modsList.txt"), "modA|1");
    tree.folder("mods/modB");
    Mods::parseList();
    EXPECT_EQ(tree.read("modsList.txt"), "modA|1");
    Mods::updatedOnState = false; // a new screen
    const backend::ModListState list = Mods::parseList();
    EXPECT_EQ(tree.read("modsList.txt"), "modA|1\nmodB|1");
    EXPECT_EQ(list.all.size(), 2u);
}

TEST(ModsList, ParseListSortsEntries) {
    AssetTree tree;
    for (const char* f : {"on1", "off", "on2"})
        tree.folder(std::string("mods/") + f);
    tree.write("modsList.txt", "on1|1\noff|0\non2|1");
    // The refresh that runs first keeps the order of the file, so all three results follow that
    // order and not the names.
    const backend::ModListState list = Mods::parseList();
    EXPECT_EQ(list.enabled, (std::vector<hx::String>{"on1", "on2"}));
    EXPECT_EQ(list.disabled, (std::vector<hx::String>{"off"}));
    EXPECT_EQ(list.all, (std::vector<hx::String>{"on1", "off", "on2"}));
}

TEST(ModsList, AListThatCannotBeWrittenIsReported) {
    AssetTree tree;
    tree.folder("mods/modA");
    tree.write("modsList.txt/blocked"); // a folder in the file's place
    // The message goes to standard output, so the call runs inside the capture.
    const std::string out = assets_test::stdoutOf([] { Mods::updateModList(); });
    EXPECT_NE(out.find("could not write modsList.txt"), std::string::npos);
    // A failed write still counts as this screen's refresh, so later calls on the same screen do
    // not try again.
    EXPECT_TRUE(Mods::updatedOnState);
}

// The order of the list decides, not the names: b stands before a and becomes current.
TEST(ModsTop, TheFirstSwitchedOnEntryIsCurrent) {
    AssetTree tree;
    for (const char* f : {"a", "b"})
        tree.folder(std::string("mods/") + f);
    tree.write("modsList.txt", "b|1\na|1");
    Mods::loadTopMod();
    EXPECT_EQ(Mods::currentModDirectory, "b");
    // Without this the second list would be read as it stands, with no refresh, as within one
    // screen.
    Mods::updatedOnState = false;
    tree.write("modsList.txt", "b|0\na|0");
    Mods::loadTopMod();
    EXPECT_EQ(Mods::currentModDirectory, "");
}

// The number 1 counts as true but the text "true" does not. The pack of yes shows that a comment
// and a trailing comma are accepted. The mod off asks to run globally but is switched off in the
// list, and a pack that cannot be parsed is reported without stopping the mods after it.
TEST(ModsGlobal, OnlySwitchedOnModsWhosePackSaysSo) {
    AssetTree tree;
    tree.write("mods/num/pack.json", R"({"runsGlobally": 1})");
    tree.write("mods/text/pack.json", R"({"runsGlobally": "true"})");
    tree.write("mods/off/pack.json", R"({"runsGlobally": true})");
    tree.write("mods/yes/pack.json", "{\n // lenient\n \"runsGlobally\": true,\n}");
    tree.write("mods/broken/pack.json", "{runsGlobally");
    tree.write("modsList.txt", "num|1\ntext|1\noff|0\nyes|1\nbroken|1");
    const std::string out = assets_test::stdoutOf([] { Mods::pushGlobalMods(); });
    EXPECT_EQ(Mods::globalMods, (std::vector<hx::String>{"num", "yes"}));
    EXPECT_FALSE(out.empty()); // the broken pack is reported
    // The path mods/../mods/num does lead to a real pack, so the null comes from refusing the
    // name, not from a missing file.
    EXPECT_FALSE(Mods::getPack("../mods/num"));
}

TEST(ModsSearch, DirectoriesWithFileFromLowestToHighest) {
    AssetTree tree;
    for (const char* f :
         {"assets/shared/scripts", "mods/g1/scripts", "mods/g2/scripts", "mods/scripts", "mods/c/scripts"})
        tree.folder(f);
    // From lowest to highest: the built-in tree, the global mods in list order, the mods root, the
    // current mod.
    AssetTree::useMods("c", {"g1", "g2"});
    EXPECT_EQ(Mods::directoriesWithFile("assets/shared/", "scripts/"),
              (std::vector<hx::String>{"assets/shared/scripts/", "mods/g1/scripts/", "mods/g2/scripts/",
                                       "mods/scripts/", "mods/c/scripts/"}));
    // A mod that is both current and global appears once, at its global place below the mods root,
    // and not again at the end.
    AssetTree::useMods("g1", {"g1", "g2"});
    EXPECT_EQ(
        Mods::directoriesWithFile("assets/shared/", "scripts/"),
        (std::vector<hx::String>{"assets/shared/scripts/", "mods/g1/scripts/", "mods/g2/scripts/", "mods/scripts/"}));
}

// Only readable files give lines: a folder of the name in any layer is passed over.
TEST(ModsSearch, MergedTextsSkipWhatIsNoFile) {
    AssetTree tree;
    tree.write("assets/shared/data/list.txt", "one\ntwo");
    tree.folder("mods/data/list.txt");
    // The inner folder makes list.txt itself a folder in A; the root has one as well, which leaves
    // the built-in file and B's to give lines.
    tree.folder("mods/A/data/list.txt/inner");
    tree.write("mods/B/data/list.txt", "three");
    AssetTree::useMods("A", {"B"});
    EXPECT_EQ(Mods::mergeAllTextsNamed("data/list.txt"), (std::vector<hx::String>{"one", "two", "three"}));
}

// The empty line between a and b gives no entry. The line "b" stands in both files: by default it
// is kept once, and with the last argument true it is kept twice.
TEST(ModsSearch, MergedTextsStartWithTheBuiltInFile) {
    AssetTree tree;
    tree.write("assets/shared/data/list.txt", "a\n\nb");
    tree.write("mods/data/list.txt", "b\nc");
    EXPECT_EQ(Mods::mergeAllTextsNamed("data/list.txt", "shared"), (std::vector<hx::String>{"a", "b", "c"}));
    EXPECT_EQ(Mods::mergeAllTextsNamed("data/list.txt", "shared", true), (std::vector<hx::String>{"a", "b", "b", "c"}));
}

} // namespace
