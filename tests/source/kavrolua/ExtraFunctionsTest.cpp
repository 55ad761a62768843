/*
 * Runs short Lua scripts against the host's input, save, file, string and random functions and
 * compares what they leave behind with fixed answers. A script stores its results in Lua globals,
 * and the tests read these back as text, so nil, booleans and numbers are compared as strings.
 * Failures are followed on a second path: the messages and colours the play state collects. The
 * input tests swap the global devices for fresh ones and put the old ones back, while the save and
 * file tests hold a content tree as a member, so it outlasts a SetUp and TearDown pair.
 */
#include "backend/Controls.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/util/FlxSave.hpp"
#include "tests/engine/input/InputEvents.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

#include <SDL2/SDL_gamecontroller.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>

namespace lua_test {
namespace {

using flixel::FlxG;
using flixel::FlxKey;

// Comparing text hides the Lua type: the number 3 and the string '3' would both read as "3".
std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

// Answers of one-expression calls, each "tostring" of the call's results.
std::string answer(kavrolua::VandroLua& s, const std::string& call) {
    // The inner parentheses cut the call to exactly one value. A function that returns nothing
    // then yields nil, where a bare tostring() would raise an error for its missing argument.
    s.lua->doString("r = tostring((" + call + "))");
    return global(s, "r");
}

// Gives each test a keyboard, a gamepad manager and controls of its own, so keys held down in one
// test cannot show up in another. Two controls have a key: note_left on A and accept on ENTER.
class ExtraInputTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // The old globals are kept before they are replaced; TearDown depends on these three
        // copies.
        keys = FlxG::keys;
        pads = FlxG::gamepads;
        controls = backend::Controls::instance;
        FlxG::keys = hx::make<flixel::FlxKeyboard>();
        FlxG::gamepads = hx::make<flixel::FlxGamepadManager>();
        auto made = hx::make<backend::Controls>();
        made->keyboardBinds = hx::make<hx::StringMap>();
        made->keyboardBinds->set("note_left", hx::Array::of(std::vector<int>{FlxKey::A}));
        made->keyboardBinds->set("accept", hx::Array::of(std::vector<int>{FlxKey::ENTER}));
        // Left empty, so a true answer from keyPressed has to come from the keyboard binds and not
        // from the pad button the test also holds.
        made->gamepadBinds = hx::make<hx::StringMap>();
        backend::Controls::instance = made;
    }
    void TearDown() override {
        FlxG::keys = keys;
        FlxG::gamepads = pads;
        backend::Controls::instance = controls;
        LuaHostTest::TearDown();
    }
    // Plays one frame: both devices are offered each event and pick out their own, then each is
    // updated once. Events passed together therefore share a frame, and "just pressed" or "just
    // released" answers can be read until the next call.
    void frame(std::initializer_list<lime::Event> events) {
        for (const lime::Event& e : events) {
            FlxG::keys->handleEvent(e);
            FlxG::gamepads->handleEvent(e);
        }
        FlxG::keys->update();
        FlxG::gamepads->update();
    }
    hx::Ref<flixel::FlxKeyboard> keys;
    hx::Ref<flixel::FlxGamepadManager> pads;
    hx::Ref<backend::Controls> controls;
};

// Pins down how each family of functions reads its names and what it answers for a name it does
// not know.
TEST_F(ExtraInputTest, NamesAreReadAsEachReaderTakesThem) {
    using namespace input_test;
    auto s = script("");
    // The pad is announced as 7, yet the scripts below reach it as 0, so the index the Lua
    // functions take is not the device number carried by the events.
    frame({keyDown(SDL_SCANCODE_SPACE), keyDown(SDL_SCANCODE_A), keyDown(SDL_SCANCODE_RETURN), padAdded(7, "Pad"),
           padButton(7, SDL_CONTROLLER_BUTTON_A, true)});
    // Keyboard names are case-sensitive and an unknown one gives nil: 'SPACE' is true, 'space' is
    // nil. The anyGamepad functions ignore case and give false for an unknown name, while the
    // indexed gamepad functions accept 'A' but not 'a'. An index of 0.9 is cut to 0, and -1 or 5
    // finds no pad. Control names ignore case, and 'LEFT' is answered through the note_left bind,
    // so the A key makes it true.
    struct Case {
        const char* call;
        const char* expected;
    } cases[] = {
        {"keyboardJustPressed('SPACE')", "true"},   {"keyboardJustPressed('space')", "nil"},
        {"keyboardPressed('SPACE')", "true"},       {"keyboardReleased('SPACE')", "false"},
        {"keyboardPressed('NOPE')", "nil"},         {"keyboardPressed()", "nil"},
        {"anyGamepadJustPressed('a')", "true"},     {"anyGamepadPressed('A')", "true"},
        {"anyGamepadPressed('b')", "false"},        {"anyGamepadPressed('paddle')", "false"},
        {"gamepadPressed(0, 'A')", "true"},         {"gamepadPressed(0, 'a')", "false"},
        {"gamepadJustPressed(0.9, 'A')", "true"},   {"gamepadJustPressed(-1, 'A')", "false"},
        {"gamepadPressed(5, 'A')", "false"},        {"gamepadAnalogX(5)", "0"},
        {"gamepadAnalogY(0, false)", "0"},          {"keyJustPressed('LEFT')", "true"},
        {"keyPressed('Left')", "true"},             {"keyReleased('left')", "false"},
        {"keyPressed('Accept')", "true"},           {"keyPressed('right')", "false"},
        {"keyPressed('nothing')", "false"},         {"keyPressed()", "false"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answer(*s, c.call), c.expected) << c.call;

    // The second frame lets go of the A key and the pad's A button, which turns the release
    // answers from false to true.
    frame({keyUp(SDL_SCANCODE_A), padButton(7, SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_EQ(answer(*s, "keyReleased('LEFT')"), "true");
    EXPECT_EQ(answer(*s, "anyGamepadReleased('a')"), "true");
    EXPECT_EQ(answer(*s, "gamepadReleased(0, 'A')"), "true");
}

class ExtraSaveTest : public LuaHostTest {
protected:
    assets_test::AssetTree tree;
};

// Follows one slot through two play states: first set without a flush, then read, erased, set
// again and flushed.
TEST_F(ExtraSaveTest, SlotsOutliveThePlayStateInMemory) {
    // The second call on 'progress' names another folder. It is reported, and the slot keeps its
    // first binding, as the path check below shows.
    std::vector<std::string> lines = linesOf("initSaveData('progress')\n"
                                              "setDataFromSave('progress', 'level', 3)\n"
                                              "initSaveData('progress', 'other')\n"
                                              "getDataFromSave('missing', 'x')\n"
                                              "setDataFromSave('missing', 'x', 1)\n"
                                              "flushSaveData('missing')\n"
                                              "eraseSaveData('missing')\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"initSaveData: Save file already initialized: progress",
                                               "getDataFromSave: Save file not initialized: missing",
                                               "setDataFromSave: Save file not initialized: missing",
                                               "flushSaveData: Save file not initialized: missing",
                                               "eraseSaveData: Save file not initialized: missing"}));
    // Colours come in the order of the lines. The repeated initialization gets -1; the four calls
    // on an unknown slot get -65536, which is 0xFFFF0000 as a signed 32-bit value.
    EXPECT_EQ(play->debugColors, (std::vector<int32_t>{-1, -65536, -65536, -65536, -65536}));
    auto* first = play->modchartSaves->get("progress").as<flixel::FlxSave>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get_path().str(), "QUIB26/QUIB26/kavroenginemods");
    // Setting a value does not touch the disk; the file appears after flushSaveData, as the last
    // check of this test shows.
    EXPECT_FALSE(std::filesystem::exists(flixel::FlxSave::storageRoot() + "/QUIB26/QUIB26/kavroenginemods/progress.json"));

    // The next song's play state binds again and sees the unflushed value.
    TearDown();
    // The framework calls TearDown once more when the test ends, so this SetUp keeps the pairs
    // balanced. The tree is a member and stays in place across both calls.
    SetUp();
    // The value 3 is still there although it was never flushed. Erasing empties the slot but
    // leaves it usable: 'level' falls back to 'gone', then takes 4 and can be flushed without
    // another initSaveData.
    auto s = script("initSaveData('progress')\n"
                    "a = getDataFromSave('progress', 'level', 0)\n"
                    "b = getDataFromSave('progress', 'none', 'fallback')\n"
                    "eraseSaveData('progress')\n"
                    "c = getDataFromSave('progress', 'level', 'gone')\n"
                    "setDataFromSave('progress', 'level', 4)\n"
                    "flushSaveData('progress')\n"
                    "d = getDataFromSave('progress', 'level')\n");
    EXPECT_EQ(global(*s, "a"), "3");
    EXPECT_EQ(global(*s, "b"), "fallback");
    EXPECT_EQ(global(*s, "c"), "gone");
    EXPECT_EQ(global(*s, "d"), "4");
    EXPECT_TRUE(std::filesystem::exists(flixel::FlxSave::storageRoot() + "/QUIB26/QUIB26/kavroenginemods/progress.json"));
}

// A slot whose folder is turned down still holds values in memory, so a script can set and read
// them although nothing is bound to a file.
TEST_F(ExtraSaveTest, ARefusedFolderStillRegistersAnUnboundSlot) {
    for (const char* folder : {"../escape", "/tmp/abs", ""}) {
        // Without this the second pass would find 'slot' already initialized and keep the save
        // from the first folder.
        play->modchartSaves->clear();
        auto s = script(std::string("initSaveData('slot', '") + folder + "')\n"
                        "setDataFromSave('slot', 'k', 1)\nflushSaveData('slot')\n"
                        "v = getDataFromSave('slot', 'k')");
        auto* save = play->modchartSaves->get("slot").as<flixel::FlxSave>();
        ASSERT_TRUE(save) << folder;
        // Of the three folders just the empty string binds; the climbing path and the absolute
        // path leave the save unbound.
        EXPECT_EQ(save->get_isBound(), std::string(folder).empty()) << folder;
        EXPECT_EQ(global(*s, "v"), "1") << folder;
    }
}

class ExtraFileTest : public LuaHostTest {
protected:
    assets_test::AssetTree tree;
};

// Covers the two ways a path is read. By default a name is looked up under the mods folder; with
// true as the last argument it counts from the game's root.
TEST_F(ExtraFileTest, FilesAreWrittenReadListedAndDeletedInsideTheGame) {
    tree.write("mods/data/old.txt", "old");
    // Exists only under assets/shared, so reading it by its bare name shows that lookup goes on
    // there when mods has no such file.
    tree.write("assets/shared/builtin.txt", "built in");
    tree.folder("mods/empty");
    // With true, 'data/old.txt' is sought at the root and not found, so g is false and the file
    // survives for h to delete; i then finds it gone. The listing k therefore holds just abs.txt,
    // written by f. A missing folder and an empty one both list as an empty table.
    auto s = script("a = saveFile('note.txt', 'hello')\n"
                    "b = getTextFromFile('note.txt')\n"
                    "c = checkFileExists('note.txt')\n"
                    "d = checkFileExists('mods', true)\n"
                    "e = checkFileExists('nothing.txt')\n"
                    "f = saveFile('mods/data/abs.txt', 'x', true)\n"
                    "g = deleteFile('data/old.txt', true)\n"
                    "h = deleteFile('data/old.txt')\n"
                    "i = deleteFile('data/old.txt')\n"
                    "j = getTextFromFile('builtin.txt')\n"
                    "k = table.concat(directoryFileList('mods/data'), ',')\n"
                    "l = #directoryFileList('mods/none')\n"
                    "m = #directoryFileList('mods/empty')\n");
    const char* expected[][2] = {{"a", "true"}, {"b", "hello"},  {"c", "true"},     {"d", "true"},
                                 {"e", "false"}, {"f", "true"},  {"g", "false"},    {"h", "true"},
                                 {"i", "false"}, {"j", "built in"}, {"k", "abs.txt"}, {"l", "0"}, {"m", "0"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(global(*s, name), value) << name;
    EXPECT_TRUE(play->debugLines.empty());
}

TEST_F(ExtraFileTest, PathsOutsideTheGameAreRefused) {
    // Lies beside the game's root, so '../../outside.txt' counted from mods and '../outside.txt'
    // counted from the root both lead to it.
    const std::string outside = (tree.root().parent_path() / "outside.txt").string();
    std::ofstream(outside) << "secret";
    // Four ways to leave the game: climbing out of mods, an absolute path, climbing out of the
    // root, and a zero byte inside the name. The doubled backslash reaches Lua as \0, which Lua
    // turns into that byte.
    const std::string cases[] = {"'../../outside.txt', 'x'", "'" + outside + "', 'x', true",
                                 "'../outside.txt', 'x', true", "'a\\0b', 'x'"};
    for (const std::string& args : cases) {
        // Cleared on each pass so that the count of one below belongs to this case alone.
        play->debugLines.clear();
        auto s = script("luaDebugMode = true\nr = saveFile(" + args + ")");
        EXPECT_EQ(global(*s, "r"), "false") << args;
        ASSERT_EQ(play->debugLines.size(), 1u) << args;
        EXPECT_EQ(play->debugLines[0].rfind("saveFile: Error trying to save ", 0), 0u) << play->debugLines[0];
    }
    // An answer of false does not prove that nothing was written, so the file's content is
    // compared as well.
    std::ifstream in(outside);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "secret");

    // Queries must not reveal what lies outside: the file exists, yet it is reported as absent,
    // and the parent folder lists as empty although it holds at least that file.
    auto s = script("luaDebugMode = true\n"
                    "a = deleteFile('../../outside.txt')\n"
                    "b = checkFileExists('" + outside + "', true)\n"
                    "c = tostring((getTextFromFile('../../outside.txt')))\n"
                    "d = #directoryFileList('..')\n");
    EXPECT_EQ(global(*s, "a"), "false");
    EXPECT_EQ(global(*s, "b"), "false");
    EXPECT_EQ(global(*s, "c"), "nil");
    EXPECT_EQ(global(*s, "d"), "0");
    EXPECT_TRUE(std::filesystem::exists(outside));
}

// The paths here look as if they stay inside the game, so the refusal has to come from where the
// links lead and not from the text of the path.
TEST_F(ExtraFileTest, LinksOutOfTheGameAreRefusedAndLinksWithinItWork) {
    const auto outside = tree.root().parent_path() / "elsewhere";
    tree.write("../elsewhere/secret.txt", "secret");
    tree.write("mods/other/kept.txt", "kept");
    tree.link("mods/m/outlink", outside);
    tree.link("mods/m/etclink", "/etc");
    // A relative link target counts from the folder that holds the link, so from mods/m this leads
    // to mods/other.
    tree.link("mods/m/inlink", "../other");
    // Writing through inlink is allowed because it ends within the game, and the new file shows up
    // in mods/other. The last three calls reach the asset classes by reflection instead of the
    // file functions and meet the same limit: /etc/passwd is denied by name and through a link,
    // while kept.txt can be read.
    auto s = script("luaDebugMode = true\n"
                    "a = saveFile('m/outlink/x.txt', 'x')\n"
                    "b = saveFile('mods/m/outlink/y.txt', 'x', true)\n"
                    "c = checkFileExists('mods/m/etclink/passwd', true)\n"
                    "d = #directoryFileList('mods/m/etclink')\n"
                    "e = deleteFile('m/outlink/secret.txt')\n"
                    "f = tostring((getTextFromFile('m/outlink/secret.txt')))\n"
                    "g = saveFile('m/inlink/new.txt', 'made')\n"
                    "h = table.concat(directoryFileList('mods/m/inlink'), ',')\n"
                    "i = tostring((callMethodFromClass('lime.utils.Assets', 'exists', {'/etc/passwd'})))\n"
                    "j = tostring((callMethodFromClass('openfl.utils.Assets', 'exists', {'mods/m/etclink/passwd'})))\n"
                    "k = tostring((callMethodFromClass('lime.utils.Assets', 'getText', {'mods/other/kept.txt'})))\n");
    const char* expected[][2] = {{"a", "false"}, {"b", "false"},        {"c", "false"}, {"d", "0"},
                                 {"e", "false"}, {"f", "nil"},          {"g", "true"},  {"h", "kept.txt,new.txt"},
                                 {"i", "false"}, {"j", "false"},        {"k", "kept"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(global(*s, name), value) << name;
    EXPECT_EQ(tree.read("mods/other/new.txt"), "made");
    EXPECT_TRUE(std::filesystem::exists(outside / "secret.txt"));
    EXPECT_FALSE(std::filesystem::exists(outside / "x.txt"));
    EXPECT_FALSE(std::filesystem::exists(outside / "y.txt"));
}

// Two writes that fail inside the game: the parent folder is missing, and it is not created on the
// way, or the target is itself a folder. The message repeats the script's own path, not the
// resolved one.
TEST_F(ExtraFileTest, FailedWritesAreReportedWithThePathAsPassed) {
    tree.folder("mods/taken");
    const std::vector<std::string> lines = linesOf("a = saveFile('missing/x.txt', 'x')\n"
                                                   "b = saveFile('taken', 'x')\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("saveFile: Error trying to save missing/x.txt: Cannot write the file ", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("saveFile: Error trying to save taken: ", 0), 0u) << lines[1];
    EXPECT_EQ(play->debugColors, (std::vector<int32_t>{-65536, -65536}));
    EXPECT_TRUE(std::filesystem::is_directory(tree.root() / "mods/taken"));

    // Without debug mode the failure shows only as the answer.
    play->debugLines.clear();
    auto s = script("r = saveFile('missing/x.txt', 'x')");
    EXPECT_EQ(global(*s, "r"), "false");
    EXPECT_TRUE(play->debugLines.empty());
}

TEST_F(ExtraFileTest, AReadOnlyFolderRefusesWritesAndDeletions) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    tree.write("mods/locked/keep.txt", "k");
    namespace fs = std::filesystem;
    // Read and execute without write lets the folder be entered and listed, but no entry can be
    // added or removed. Deleting a file needs write permission on its folder, not on the file.
    fs::permissions(tree.root() / "mods/locked", fs::perms::owner_read | fs::perms::owner_exec);
    const std::vector<std::string> lines = linesOf("a = saveFile('locked/x.txt', 'x')\n"
                                                   "b = deleteFile('locked/keep.txt')\n");
    // Restored before the first ASSERT, which returns from the test when it fails and would leave
    // behind a folder whose files cannot be removed.
    fs::permissions(tree.root() / "mods/locked", fs::perms::owner_all);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("saveFile: Error trying to save locked/x.txt: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("deleteFile: Error trying to delete locked/keep.txt: ", 0), 0u) << lines[1];
    EXPECT_TRUE(fs::exists(tree.root() / "mods/locked/keep.txt"));
}

TEST_F(LuaHostTest, StringHelpersKeepEmptyPiecesAndTrimControlCodes) {
    auto s = script("");
    // An empty separator splits into single characters, and one that does not occur gives the
    // whole text as one piece. Trimming also takes vertical tab and form feed but keeps the inner
    // space. The prefix and suffix checks respect case.
    struct Case {
        const char* call;
        const char* expected;
    } cases[] = {
        {"table.concat(stringSplit('a,,b', ','), '|')", "a||b"},
        {"#stringSplit('a,,b', ',')", "3"},
        {"table.concat(stringSplit('abc', ''), '|')", "a|b|c"},
        {"#stringSplit('abc', ';')", "1"},
        {"'[' .. stringTrim('\\t\\n\\v\\f\\r x y \\r') .. ']'", "[x y]"},
        {"stringStartsWith('Hello', 'He')", "true"},
        {"stringStartsWith('Hello', 'he')", "false"},
        {"stringEndsWith('Hello', 'llo')", "true"},
        {"stringEndsWith('Hello', 'LLO')", "false"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answer(*s, c.call), c.expected) << c.call;
}

TEST_F(LuaHostTest, RandomDrawsHonourBoundsAndExclusions) {
    const int32_t seed = FlxG::random->get_currentSeed();
    // A fixed seed makes the draws repeatable, so a failure in the loop can be reproduced.
    FlxG::random->set_initialSeed(12345);
    auto s = script("");
    // Exclusions give way when they leave nothing to draw: 5 comes back although it is excluded,
    // and 'full' is still 1 or 2. The upper bound of 'narrow' is the next double after 1, so both
    // possible values are excluded and the call must still end. In the loop 'x' counts as 0, which
    // leaves 1 as the answer, spaces around a number are ignored, and swapped bounds are accepted.
    s->lua->doString("same = getRandomInt(5, 5, '5')\n"
                     "full = getRandomInt(1, 2, '1, 2')\n"
                     "narrow = getRandomFloat(1, 1.0000000000000002, '1, 1.0000000000000002')\n"
                     "ok = true\n"
                     "for i = 1, 200 do\n"
                     "  if getRandomInt(0, 1, 'x') ~= 1 then ok = false end\n"
                     "  local v = getRandomInt(1, 3, ' 2 ') if v == 2 or v < 1 or v > 3 then ok = false end\n"
                     "  local w = getRandomInt(3, 1) if w < 1 or w > 3 then ok = false end\n"
                     "  local f = getRandomFloat(2, 1, 'nope') if f < 1 or f > 2 then ok = false end\n"
                     "  if getRandomBool(0) or not getRandomBool(100) then ok = false end\n"
                     "end");
    EXPECT_EQ(global(*s, "same"), "5");
    EXPECT_TRUE(global(*s, "full") == "1" || global(*s, "full") == "2") << global(*s, "full");
    EXPECT_EQ(global(*s, "ok"), "true");
    EXPECT_EQ(global(*s, "narrow").rfind("1", 0), 0u) << global(*s, "narrow");
    // Puts the shared generator back where it stood, so tests that run later draw as they would
    // have without this one.
    FlxG::random->set_currentSeed(seed);
}

} // namespace
} // namespace lua_test
