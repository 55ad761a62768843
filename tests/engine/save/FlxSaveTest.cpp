/*
 * Writes save slots as JSON files under a temporary data folder and checks that records come back
 * unchanged, that damaged files are kept, and that bad names, failed writes and killed writers are
 * handled. XDG_DATA_HOME decides where a slot's file lives, and the fixture points it at a fresh
 * folder. While the process runs, slots with the same name and path share one record, so binding
 * again does not prove that anything reached the disk. Tests that need that proof decode the file
 * directly or bind under a second data folder. Records are compared as strings that spell out the
 * kind of each value.
 */
#include "flixel/util/FlxSave.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/util/SaveCodec.hpp"
#include "hx/Array.hpp"
#include "hx/Map.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using files_test::readFile;
using files_test::ScopedEnv;
using files_test::TempFolder;
using files_test::writeFile;
using flixel::FlxSave;
using flixel::FlxSaveStatus;

namespace {

// Every value with its kind spelled out, so Int 1 and Float 1, maps and records differ.
std::string describe(const hx::Dynamic& v) {
    // Plain values return from the switch, and anything held as an object falls through to the
    // type checks below it.
    switch (v.kind()) {
    case hx::Kind::Null:
        return "null";
    case hx::Kind::Bool:
        return v.asBool() ? "B:true" : "B:false";
    case hx::Kind::Int:
        return "I:" + std::to_string(v.asInt());
    case hx::Kind::Float: {
        char buf[40];
        // Seventeen significant digits tell any two different doubles apart, so 0.1 + 0.2 does not
        // read as 0.3. NaN becomes text as well, which lets it compare equal to itself here.
        std::snprintf(buf, sizeof buf, "F:%.17g", v.asFloat());
        return buf;
    }
    case hx::Kind::String:
        return "S:" + v.asString().str();
    default:
        break;
    }
    std::string out;
    // Each branch sets its opening mark in out before entry appends to it, and nested values build
    // their own string in the recursive call. Entries follow the container's iteration order, so
    // two descriptions match only when that order matches too.
    auto entry = [&](const std::string& k, const hx::Dynamic& value) { out += k + "=" + describe(value) + ","; };
    if (auto* a = v.as<hx::Array>()) {
        // A comma follows each item, the last included, so a list of 65 and 68 reads
        // "A[I:65,I:68,]".
        out = "A[";
        for (const hx::Dynamic& item : a->items)
            out += describe(item) + ",";
        return out + "]";
    }
    if (auto* r = v.as<hx::Anon>()) {
        out = "R{";
        r->fields.forEach(entry);
        return out + "}";
    }
    if (auto* m = v.as<hx::StringMap>()) {
        out = "M{";
        m->forEach(entry);
        return out + "}";
    }
    if (auto* m = v.as<hx::IntMap>()) {
        out = "IM{";
        m->forEach([&](int32_t k, const hx::Dynamic& value) { entry(std::to_string(k), value); });
        return out + "}";
    }
    // Objects of other types show no contents, so a comparison of two of them says only that
    // neither is a list, record or map.
    return "object";
}

class FlxSaveTest : public testing::Test {
protected:
    // The folder must be declared before dataHome, because members are initialised in declaration
    // order and dataHome reads its path.
    TempFolder root;
    ScopedEnv dataHome{"XDG_DATA_HOME", root.path().c_str()};

    std::string slotFile(const std::string& path, const std::string& name) const {
        // The / is applied before the +, so "Co/Game" and "slot" give Co/Game/slot.json under the
        // root.
        return root / path + "/" + name + ".json";
    }
};

// Builds a new record on each call, holding values that a JSON round trip could easily change.
hx::Ref<hx::Anon> everyKind() {
    auto scores = hx::make<hx::StringMap>();
    scores->set("tutorial-hard", 12345);
    auto weeks = hx::make<hx::StringMap>();
    weeks->set("week1", true);
    auto byLane = hx::make<hx::IntMap>();
    byLane->set(3, hx::String("three"));
    // A negative key and values of mixed kinds: JSON object keys are strings, so the integer keys
    // have to be restored on loading.
    byLane->set(-7, 0.5);
    auto modSettings = hx::make<hx::StringMap>();
    auto oneMod = hx::make<hx::StringMap>();
    // A record inside a map inside another map, so the difference between map and record has to
    // survive at each level.
    oneMod->set("record", hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"a", 1}}));
    modSettings->set("mod", oneMod);
    auto rgb = hx::make<hx::Array>();
    // The cast keeps the bits of a colour whose top bit is set, which makes it a negative Int in
    // the file.
    rgb->push(hx::Array::of(std::vector<int32_t>{static_cast<int32_t>(0xFFC24B99), 0xFFFFFF, 0x3C1F56}));
    // Among the hard cases are whole floats that must not return as Int, NaN and infinity, which
    // JSON numbers cannot express, and the smallest 32-bit Int. The "lookalike" record has a field
    // named in the style of the "$intmap" mark used in saved files, and must come back as an
    // ordinary record.
    auto data = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"flag", true},
        {"off", false},
        {"count", 42},
        {"negative", -2147483647 - 1},
        {"wholeFloat", 1.0},
        {"zeroFloat", 0.0},
        {"fraction", 0.1 + 0.2},
        {"huge", 1e300},
        {"nan", std::nan("")},
        {"inf", -INFINITY},
        {"text", hx::String("héllo \"quoted\"\n")},
        {"nothing", hx::Dynamic()},
        {"arrowRGB", rgb},
        {"keys", hx::Array::of(std::vector<int32_t>{65, 37})},
        {"mixed", hx::Array::of(std::vector<hx::Dynamic>{1, 1.0, hx::String("1"), hx::Dynamic()})},
        {"songScores", scores},
        {"weekCompleted", weeks},
        {"byLane", byLane},
        {"modSettings", modSettings},
        {"controls", hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
                         {"keyboard", hx::make<hx::StringMap>()}, {"gamepad", hx::make<hx::Anon>()}})},
        {"lookalike",
         hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"$float", hx::String("1")}})},
        {"emptyList", hx::make<hx::Array>()},
    });
    return data;
}

} // namespace

TEST_F(FlxSaveTest, EveryValueKindSurvivesAFlushAndAFreshLoad) {
    FlxSave save;
    ASSERT_TRUE(save.bind("slot", "Co/Game"));
    for (const auto& key : everyKind()->fields.keys())
        save.data->set(key, everyKind()->get(key));
    const std::string before = describe(save.data);
    ASSERT_TRUE(save.flush());

    // Another data folder holding a copy of the file: the run has no record of it yet, so
    // the binding reads it from disk.
    TempFolder otherRoot;
    writeFile(otherRoot / "Co/Game/slot.json", readFile(slotFile("Co/Game", "slot")));
    ScopedEnv moved("XDG_DATA_HOME", otherRoot.path().c_str());
    FlxSave reloaded;
    ASSERT_TRUE(reloaded.bind("slot", "Co/Game"));
    EXPECT_EQ(reloaded.get_status(), FlxSaveStatus::BOUND);
    EXPECT_EQ(describe(reloaded.data), before);
    EXPECT_TRUE(reloaded.data->get("wholeFloat").isFloat());
    EXPECT_TRUE(reloaded.data->get("count").isInt());
    // A null value must keep its key, since a field holding null differs from an absent one.
    EXPECT_TRUE(reloaded.data->has("nothing"));
}

TEST_F(FlxSaveTest, HeldListsAndMapsAreTheSlotsOwnObjects) {
    FlxSave save;
    ASSERT_TRUE(save.bind("shared", "Co/Game"));
    auto keys = hx::Array::of(std::vector<int32_t>{65});
    save.data->set("keyboard", keys);
    keys->push(68); // changed in place by its other holder, after it was stored

    // A second slot on the same name and path is the same record, flushed or not.
    FlxSave again;
    ASSERT_TRUE(again.bind("shared", "Co/Game"));
    // The pointers are compared, so an equal copy would not pass.
    EXPECT_EQ(again.data.get(), save.data.get());
    // The flush goes through the second slot, yet the file must hold the 68 pushed through the
    // first holder's list.
    ASSERT_TRUE(again.flush());
    auto stored = flixel::SaveCodec::decode(readFile(slotFile("Co/Game", "shared")));
    EXPECT_EQ(describe(stored), "R{keyboard=A[I:65,I:68,],}");
}

TEST_F(FlxSaveTest, UnreadableFilesAreKeptAsideAndTheSlotStartsEmpty) {
    // In order: JSON cut short, a list in place of an object, an object without the expected
    // fields, an empty file, and a complete file whose integer map has the key "x", which is no
    // integer.
    const std::vector<std::string> contents = {"{\"kavroSave\":1,\"data\":{\"a\":", "[1, 2]", "{\"other\":true}", "",
                                               "{\"kavroSave\":1,\"data\":{\"m\":{\"$intmap\":{\"x\":1}}}}"};
    for (size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE(contents[i]);
        // Each case uses a name of its own, because a repeated name would return the record
        // already held from the case before.
        const std::string name = "bad" + std::to_string(i);
        writeFile(slotFile("Co/Game", name), contents[i]);
        FlxSave save;
        testing::internal::CaptureStdout();
        // Binding succeeds even though loading failed. The failure shows only in the printed
        // message and in the status.
        ASSERT_TRUE(save.bind(name, "Co/Game"));
        const std::string traced = testing::internal::GetCapturedStdout();
        EXPECT_NE(traced.find("unreadable"), std::string::npos) << traced;
        EXPECT_EQ(save.get_status(), FlxSaveStatus::LOAD_ERROR);
        EXPECT_EQ(save.data->fields.size(), 0u);

        save.data->set("fresh", 1);
        // This write puts a new file at the slot's path, so the check that follows shows that the
        // damaged bytes were kept under ".corrupt" and not overwritten.
        ASSERT_TRUE(save.flush());
        EXPECT_EQ(readFile(slotFile("Co/Game", name) + ".corrupt"), contents[i]);
        EXPECT_EQ(describe(flixel::SaveCodec::decode(readFile(slotFile("Co/Game", name)))), "R{fresh=I:1,}");
    }
}

TEST_F(FlxSaveTest, RefusedBindingsLeaveTheSlotUnbound) {
    // The refusals cover an empty name, a slash in the name, ".." at the start, middle or end of
    // the path, and zero bytes in either part. The lengths are given explicitly because a string
    // built from the literal alone would stop at the zero byte. C file calls stop there too, so
    // "ok\0x" would otherwise end up as the file of "ok".
    const std::vector<std::pair<std::string, std::string>> refused = {{"", "Co/Game"},
                                                                      {"a/b", "Co/Game"},
                                                                      {"ok", "Co/../Game"},
                                                                      {"ok", ".."},
                                                                      {"ok", "Co/Game/.."},
                                                                      {std::string("ok\0x", 4), "Co/Game"},
                                                                      {std::string("\0", 1), "Co/Game"},
                                                                      {"ok", std::string("Co/Game\0/x", 10)}};
    for (const auto& [name, path] : refused) {
        SCOPED_TRACE(testing::PrintToString(name) + " at " + testing::PrintToString(path));
        FlxSave save;
        EXPECT_FALSE(save.bind(name, path));
        EXPECT_FALSE(save.get_isBound());
        EXPECT_FALSE(save.data);
        EXPECT_FALSE(save.flush());
    }
    // Neither the refused binds nor the flushes tried after them may create a file or folder.
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST_F(FlxSaveTest, WithoutAPathTheApplicationsCompanyAndFileNameTheFolder) {
    FlxSave save;
    ASSERT_TRUE(save.bind("vandro"));
    EXPECT_EQ(save.get_path(), "QUIB26/QUIB26");
    save.data->set("fullscreen", false);
    // There is no flush before this, so close itself must write the file that is looked for below.
    ASSERT_TRUE(save.close());
    EXPECT_FALSE(save.get_isBound());
    EXPECT_TRUE(std::filesystem::exists(slotFile("QUIB26/QUIB26", "vandro")));
}

TEST_F(FlxSaveTest, EraseEmptiesTheRecordAndTheFileButStaysBound) {
    FlxSave save;
    ASSERT_TRUE(save.bind("erased", "Co/Game/kavroenginemods"));
    // Holding the record separately shows that erase empties this very object, which other holders
    // may share, and does not merely swap in a new one.
    auto record = save.data;
    record->set("x", 1);
    ASSERT_TRUE(save.flush());
    ASSERT_TRUE(save.erase());
    EXPECT_EQ(record->fields.size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(slotFile("Co/Game/kavroenginemods", "erased")));
    EXPECT_TRUE(save.get_isBound());
    save.data->set("y", 2);
    // The erased slot has to be among those that flushAll writes, and the new file must hold y
    // without the old x.
    ASSERT_TRUE(FlxSave::flushAll());
    EXPECT_EQ(describe(flixel::SaveCodec::decode(readFile(slotFile("Co/Game/kavroenginemods", "erased")))),
              "R{y=I:2,}");
}

TEST_F(FlxSaveTest, ValidateTurnsEachRunOfUnsafeCharactersIntoOneDash) {
    // In "a ~%&b" four unsafe characters in a row become one dash, while in "x:\\y?" two separate
    // runs give two. Slashes and dots stay, so a path keeps its folders.
    const std::vector<std::pair<const char*, const char*>> cases = {{"QUIB26", "QUIB26"},
                                                                    {"a b", "a-b"},
                                                                    {"a ~%&b", "a-b"},
                                                                    {"x:\\y?", "x-y-"},
                                                                    {"#lead", "-lead"},
                                                                    {"q\"u'o,t<e>;", "q-u-o-t-e-"},
                                                                    {"keep/slash.dot", "keep/slash.dot"},
                                                                    {"", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FlxSave::validate(in), out) << in;
}

TEST_F(FlxSaveTest, AWriterKilledMidWriteLeavesTheOldFileOrTheNewOneWhole) {
    FlxSave save;
    ASSERT_TRUE(save.bind("big", "Co/Game"));
    // The same number goes into the generation field and all 200000 items, so a file mixing two
    // writes would contradict itself. The size also makes each write long enough to be
    // interrupted.
    auto fill = [&](int generation) {
        save.data->set("generation", generation);
        save.data->set("items", hx::Array::of(std::vector<int32_t>(200000, generation)));
    };
    fill(0);
    // A whole file has to exist before the first child starts, since a child may be killed before
    // it writes anything.
    ASSERT_TRUE(save.flush());
    const std::string file = slotFile("Co/Game", "big");
    // What a reader can tell of the file without opening it: a change means a write has just
    // begun (a writer in place) or ended (a rename).
    auto look = [&] {
        // A rename over the file changes the inode, while writing in place changes the size or the
        // modification time.
        struct stat st {};
        stat(file.c_str(), &st);
        return std::tuple(st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    };
    // The fixed seed repeats the same delays on each run, although the scheduler still varies
    // where a kill lands.
    std::mt19937 random(12345);
    for (int round = 0; round < 8; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the parent's checks, and
            // only the SIGKILL ends it. It works on its own copy of the record and starts again at
            // 1 each round. The number in the file can therefore fall between rounds, which is why
            // it is compared with the items and not with the previous round.
            for (int generation = 1;; ++generation) {
                fill(generation);
                save.flush();
            }
        }
        // Even rounds kill after a random delay of up to 40 milliseconds, and odd rounds wait for
        // the file to change.
        if (round % 2 == 0) {
            usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
        } else {
            // Kill at the first sign of the file changing (bounded: a writer that never
            // touches it is killed all the same).
            const auto before = look();
            // 20000 waits of 50 microseconds put the limit at a little over one second.
            for (int i = 0; i < 20000 && look() == before; ++i)
                usleep(50);
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to end ensures that no writer is still at work when the file is
        // read.
        waitpid(child, &status, 0);

        hx::Ref<hx::Anon> stored;
        ASSERT_NO_THROW(stored = flixel::SaveCodec::decode(readFile(file))) << "round " << round;
        const int generation = stored->get("generation").asInt();
        auto* items = stored->get("items").as<hx::Array>();
        ASSERT_NE(items, nullptr);
        ASSERT_EQ(items->items.size(), 200000u);
        // The first and last items are enough to compare, because a whole write fills the list
        // with one number.
        EXPECT_EQ(items->items.front().asInt(), generation);
        EXPECT_EQ(items->items.back().asInt(), generation);
    }
}

TEST_F(FlxSaveTest, AnUnreadableSlotWithNoFreeNameToKeepItStaysInPlace) {
    const std::string file = slotFile("Co/Game", "full");
    writeFile(file, "broken");
    writeFile(file + ".corrupt", "old");
    // Together with ".corrupt" this takes the numbered names from 2 to 100, so binding finds no
    // free name for the damaged file.
    for (int n = 2; n <= 100; ++n)
        writeFile(file + ".corrupt-" + std::to_string(n), "old");
    FlxSave save;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(save.bind("full", "Co/Game"));
    const std::string traced = testing::internal::GetCapturedStdout();
    EXPECT_NE(traced.find("could not be moved aside"), std::string::npos) << traced;
    EXPECT_EQ(save.get_status(), FlxSaveStatus::LOAD_ERROR);
    // With nowhere to move it, the damaged file must still be intact after the bind.
    EXPECT_EQ(readFile(file), "broken");
}

// At the next start too: the slot's folder loses what killed writers of any file there left.
TEST_F(FlxSaveTest, BindingRemovesWhatAKilledWriterLeftButNotALiveOnesFile) {
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    // _exit ends the child at once, without running exit handlers or the cleanup of the test's
    // temporary folder, which the parent still uses.
    if (dead == 0) _exit(0);
    // Collecting the child leaves a process id that no longer belongs to a running process.
    waitpid(dead, nullptr, 0);
    const std::string file = slotFile("Co/Game", "killed");
    const std::string folder = file.substr(0, file.find_last_of('/'));
    // The temporary names carry the writer's process id. The second orphan belongs to another file
    // in the same folder, so the cleanup must cover the folder and not just the slot being bound.
    const std::string orphans[] = {file + ".tmp-" + std::to_string(dead) + "-0",
                                   folder + "/saved.json.tmp-" + std::to_string(dead) + "-1"};
    // This process is running, so a file bearing its id counts as a write still under way and must
    // survive.
    const std::string live = file + ".tmp-" + std::to_string(getpid()) + "-9";
    for (const std::string& orphan : orphans)
        writeFile(orphan, "half");
    writeFile(live, "in flight");
    FlxSave save;
    ASSERT_TRUE(save.bind("killed", "Co/Game"));
    for (const std::string& orphan : orphans)
        EXPECT_FALSE(std::filesystem::exists(orphan)) << orphan;
    EXPECT_TRUE(std::filesystem::exists(live));
}

TEST_F(FlxSaveTest, AFailedWriteIsAnErrorInTheEngineLogNamingTheFile) {
    // An ordinary file stands where a folder is needed, so the folder cannot be created whatever
    // rights the test runs with.
    writeFile(root / "Blocked", "a file where the slot folder should be");
    FlxSave save;
    ASSERT_TRUE(save.bind("slot", "Blocked/Game"));
    // Clearing after the bind means that the single line counted below comes from the flush.
    flixel::FlxG::log->clear();
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(save.get_status(), FlxSaveStatus::SAVE_ERROR);
    const auto& lines = flixel::FlxG::log->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, flixel::LogFrontEnd::Level::Error);
    EXPECT_NE(lines[0].text.find(slotFile("Blocked/Game", "slot")), std::string::npos) << lines[0].text;
}
