// Chart files: where they are read from, the text clean-up, strict parsing and the conversion
// of the older layout.
#include "../assets/AssetTree.hpp"

#include "backend/Section.hpp"
#include "backend/Song.hpp"
#include "backend/StageData.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using assets_test::AssetTree;
using backend::Song;
using backend::StageData;

namespace {

// Wraps the given members in the outer record that a chart file has: passing "bpm": 100 gives
// {"song": {"bpm": 100}}.
std::string chart(const std::string& fields) {
    return R"({"song": {)" + fields + "}}";
}

std::string json(const hx::Dynamic& v) {
    return hx::Json::stringify(v);
}

TEST(ChartLoading, FormatsNamesAndPrefersTheModCopy) {
    AssetTree tree;
    tree.write("assets/shared/data/hard-song/hard-song.json", chart(R"("song": "built-in", "bpm": 100)"));
    // Folder and file name go through the same formatting: "Hard Song!" is lower-cased, its space
    // becomes a hyphen and the exclamation mark is dropped, which gives hard-song/hard-song.json.
    auto loaded = Song::loadFromJson("Hard Song!", "Hard Song!");
    EXPECT_EQ(loaded->get("song").toString(), "built-in");

    // The built-in copy no longer parses: the mod copy must be the only one read.
    tree.write("assets/shared/data/hard-song/hard-song.json", "{not json");
    tree.write("mods/data/hard-song/hard-song.json", chart(R"("song": "modded", "bpm": 100)"));
    EXPECT_EQ(Song::loadFromJson("Hard Song!", "Hard Song!")->get("song").toString(), "modded");
}

TEST(ChartLoading, DropsWhatFollowsTheLastBrace) {
    // Tails with a zero byte are built with an explicit length, because a plain literal would end
    // at that byte: the last one is 7 characters, from the newline to the k. None of the tails
    // holds a closing brace, so the last brace in the file is still the chart's own.
    const std::string tails[] = {"   \n\t", std::string("\0", 1), "xyz", std::string("\n\0 junk", 7)};
    for (const std::string& tail : tails) {
        SCOPED_TRACE(tail);
        AssetTree tree;
        tree.write("assets/shared/data/s/s.json", chart(R"("song": "s", "bpm": 100)") + tail);
        auto loaded = Song::loadFromJson("s", "s");
        EXPECT_EQ(loaded->get("bpm").asInt(), 100);
    }
}

TEST(ChartLoading, FailuresReachTheCaller) {
    // Rows without parseError need just an hx::Exception of some kind. For the others the message
    // must also begin with the file's path and the position.
    struct Case {
        const char* name;
        const char* text; // null: no file at all
        bool parseError;  // which names the file, line and column
    } cases[] = {
        {"missing file", nullptr, false},
        {"empty file", "", true},
        {"no closing brace", "   junk  ", true},
        {"trailing comma", R"({"song": {"song": "s",}})", true},
        {"comment", "{\"song\": {\"song\": \"s\" /* no */}}", true},
        {"unquoted key", R"({"song": {song: "s"}})", true},
        {"no song member", R"({"chart": {"song": "s"}})", false},
    };
    // Both content trees are tried, so the path in the message has to be that of the copy that was
    // read.
    for (const std::string folder : {"assets/shared/", "mods/"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(folder + c.name);
            AssetTree tree;
            if (c.text) tree.write(folder + "data/s/s.json", c.text);
            try {
                Song::loadFromJson("s", "s");
                ADD_FAILURE() << "loaded";
            } catch (const hx::Exception& e) {
                if (c.parseError) {
                    EXPECT_EQ(std::string(e.what()).rfind(folder + "data/s/s.json: JSON error at line 1, column ", 0),
                              0u)
                        << e.what();
                }
            }
        }
    }
}

TEST(ChartLoading, ChartsThatCouldNeverPlayAreRefusedNamingFileAndField) {
    // A section tempo of 0 is refused when changeBPM is true. The last row of the table has the
    // same 0 with changeBPM false and loads, because that tempo is not used.
    const std::string section = R"("notes": [{"sectionNotes": [], "changeBPM": true, "bpm": 0}])";
    const struct {
        std::string fields;
        // The quotes are part of the searched text, so "bpm" does not match the longer
        // "notes[0].bpm".
        const char* field; // null: loads
    } cases[] = {
        {R"("song": "s", "bpm": 0)", "\"bpm\""},
        {R"("song": "s", "bpm": -140)", "\"bpm\""},
        {R"("song": "s", "bpm": "NaN")", "\"bpm\""},
        {R"("song": "s", "bpm": "fast")", "\"bpm\""},
        {R"("song": "s", "bpm": {})", "\"bpm\""},
        {R"("song": "s")", "\"bpm\""},
        {R"("bpm": 100)", "\"song\""},
        {R"("song": ["s"], "bpm": 100)", "\"song\""},
        {R"("song": "s", "bpm": 100, )" + section, "\"notes[0].bpm\""},
        {R"("song": "s", "bpm": 0.5, "notes": [{"sectionNotes": [], "changeBPM": false, "bpm": 0}])", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        AssetTree tree;
        tree.write("mods/data/s/s.json", chart(c.fields));
        // The one row that loads also shows that a tempo below 1, here 0.5, is accepted as long as
        // it is above 0.
        if (!c.field) {
            EXPECT_NO_THROW(Song::loadFromJson("s", "s"));
            continue;
        }
        try {
            Song::loadFromJson("s", "s");
            ADD_FAILURE() << "loaded";
        } catch (const hx::Exception& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("mods/data/s/s.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
    AssetTree tree;
    tree.write("mods/data/s/s.json", R"({"chart": {"song": "s", "bpm": 100}})");
    // The inner block compares the whole message and throws again, so that the outer check still
    // sees the exception and fails if none was raised.
    EXPECT_THROW(
        {
            try {
                Song::loadFromJson("s", "s");
            } catch (const hx::Exception& e) {
                EXPECT_STREQ(e.what(), "mods/data/s/s.json: no \"song\" record holding the chart");
                throw;
            }
        },
        hx::Exception);
    // The name "events" lifts the demand for a song name and a tempo: the same members under
    // another name would be refused.
    tree.write("mods/data/s/events.json", R"({"song": {"events": []}})");
    EXPECT_NO_THROW(Song::loadFromJson("events", "s")) << "an events file has no tempo of its own";
}

TEST(ChartLoading, FolderNamesStayInsideTheContentTrees) {
    AssetTree tree;
    tree.write("../outside/s.json", chart(R"("song": "outside")"));
    EXPECT_THROW(Song::loadFromJson("s", "x/.../../../../outside"), hx::Exception);
}

// The parser itself answers null for a top level that is not a record and for a "song" that is not
// one. Loading a file without that member throws instead, as the test above shows.
TEST(ChartLoading, ParseReturnsTheSongMemberOrNull) {
    EXPECT_FALSE(Song::parseJSONshit(R"({"other": 1})"));
    EXPECT_FALSE(Song::parseJSONshit(R"([1, 2])"));
    EXPECT_FALSE(Song::parseJSONshit(R"({"song": 3})"));
    EXPECT_EQ(Song::parseJSONshit(R"({"song": {"song": "x"}})")->get("song").toString(), "x");
}

TEST(ChartLoading, StageFolderIsRecordedExceptForEventsFiles) {
    AssetTree tree;
    // The chart names the stage "far", and this file gives that stage the folder "week9", which is
    // what should end up in forceNextDirectory.
    tree.write("assets/shared/stages/far.json", R"({"directory": "week9"})");
    tree.write("assets/shared/data/s/s.json", chart(R"("song": "s", "bpm": 100, "stage": "far", "notes": [])"));
    tree.write("assets/shared/data/s/events.json", chart(R"("events": [[0, [["Hey!", "", ""]]]])"));

    // A marker that no stage uses: if loading the events file assigned anything, even null, the
    // next check would notice. The events file has to be loaded before the chart, which overwrites
    // the marker.
    StageData::forceNextDirectory = "untouched";
    auto events = Song::loadFromJson("events", "s");
    EXPECT_EQ(StageData::forceNextDirectory, "untouched");
    EXPECT_EQ(json(events->get("events")), R"([[0,[["Hey!","",""]]]])");

    Song::loadFromJson("s", "s");
    EXPECT_EQ(StageData::forceNextDirectory, "week9");
}

TEST(ChartLoading, OlderLayoutIsConverted) {
    AssetTree tree;
    tree.copy("tests/fixtures/charts/old-layout.json", "assets/shared/data/old-song/old-song.json");
    auto loaded = Song::loadFromJson("Old Song", "Old Song");

    EXPECT_EQ(loaded->get("gfVersion").toString(), "gf-old");
    // The key stays in the record with a null value, so its presence and its value are checked
    // separately.
    EXPECT_TRUE(loaded->has("player3"));
    EXPECT_TRUE(loaded->get("player3").isNull());
    EXPECT_EQ(json(loaded->get("customKey")), R"({"kept":[1,null]})");
    // One group per old entry, in section then entry order, not merged nor sorted.
    EXPECT_EQ(json(loaded->get("events")), R"([[1000,[["Change Scroll Speed","2","1"]]],[1500,[["Hey!","BF",""]]],)"
                                           R"([1600,[["Flash","",""]]],[500,[["Early","a","b"]]]])");
    auto sections = loaded->get("notes").as<hx::Array>();
    ASSERT_TRUE(sections);
    // Event entries have left the section's list and the notes remain. The entry at 2000 shows
    // that a null column does not count as below 0, so it stays a note.
    EXPECT_EQ(json(sections->get(0).as<hx::Anon>()->get("sectionNotes")), R"([[1000,3,0],[2000,null,0]])");
    EXPECT_EQ(json(sections->get(1).as<hx::Anon>()->get("sectionNotes")), "[]");
    EXPECT_FALSE(sections->get(1).as<hx::Anon>()->has("changeBPM"));
}

// Numbers past every range a chart means (1e308 times, columns past 32 bits): they load as they
// are, and only a column below 0 makes an old event entry.
TEST(ChartLoading, AbsurdNumbersLoadAsTheyAre) {
    AssetTree tree;
    tree.copy("tests/fixtures/charts/absurd-numbers.json", "assets/shared/data/absurd/absurd.json");
    auto loaded = Song::loadFromJson("absurd", "absurd");
    EXPECT_DOUBLE_EQ(loaded->get("bpm").asFloat(), 1e308);
    EXPECT_EQ(json(loaded->get("events")), R"([[1e+308,[["Huge Event",1e+300,-1e+300]]],[1e+300,[["Small","",""]]]])");
    auto sections = loaded->get("notes").as<hx::Array>();
    ASSERT_TRUE(sections);
    // 2147483648 is 2^31, one more than a signed 32-bit int can hold. Forced into 32 bits it would
    // turn negative, and the note would be taken for an old event.
    EXPECT_EQ(json(sections->get(0).as<hx::Anon>()->get("sectionNotes")), R"([[-1e+308,2147483648,1e+308,9e+18]])");
    // 4294967296 is 2^32, which would shrink to column 0 if it were cut to 32 bits.
    EXPECT_EQ(json(sections->get(1).as<hx::Anon>()->get("sectionNotes")), R"([[0,4294967296,0]])");
}

TEST(ChartLoading, CurrentLayoutPassesThrough) {
    AssetTree tree;
    tree.copy("tests/fixtures/charts/current-layout.json", "assets/shared/data/new-song/new-song.json");
    auto loaded = Song::loadFromJson("new-song", "new-song");

    EXPECT_EQ(loaded->get("gfVersion").toString(), "");
    EXPECT_EQ(loaded->get("player3").toString(), "untouched");
    // A null arrowSkin is kept as a present key, while splashSkin, which is absent, is not filled
    // in.
    EXPECT_TRUE(loaded->has("arrowSkin"));
    EXPECT_TRUE(loaded->get("arrowSkin").isNull());
    EXPECT_FALSE(loaded->has("splashSkin"));
    EXPECT_EQ(json(loaded->get("events")), "[]");
    auto section = loaded->get("notes").as<hx::Array>()->get(0).as<hx::Anon>();
    // The entry with column -1 stays among the notes here, whereas in the older layout such an
    // entry moves to the events list.
    EXPECT_EQ(json(section->get("sectionNotes")), R"([[0,-1,"Stays","",""],[10,1,0,"Hurt Note"]])");
}

TEST(ChartLoading, MissingOrEmptySectionListsLoadWithoutSections) {
    // The last chart has a section without a note list, followed by a 7 where a section record is
    // expected; neither may stop the load. In all four cases "notes" has to come out as an array
    // and "events" as an empty list, though no chart here gives one.
    const char* charts[] = {R"("song": "s", "bpm": 100)", R"("song": "s", "bpm": 100, "notes": [])",
                            R"("song": "s", "bpm": 100, "notes": null)",
                            R"("song": "s", "bpm": 100, "notes": [{"sectionBeats": 4}, 7])"};
    for (const char* fields : charts) {
        SCOPED_TRACE(fields);
        AssetTree tree;
        tree.write("assets/shared/data/s/s.json", chart(fields));
        auto loaded = Song::loadFromJson("s", "s");
        ASSERT_TRUE(loaded->get("notes").is<hx::Array>());
        EXPECT_EQ(json(loaded->get("events")), "[]");
    }
}

TEST(ChartLoading, BuiltInChartsLoad) {
    namespace fs = std::filesystem;
    // Counts the files that were loaded, so that the check after the loops fails if the walk finds
    // nothing to test.
    int charts = 0;
    for (const auto& folder : fs::directory_iterator(fs::path(KAVRO_SOURCE_DIR) / "assets/shared/data")) {
        if (!folder.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.path().extension() != ".json") continue;
            SCOPED_TRACE(file.path().filename().string());
            // The file's stem and its folder's name are passed on as song name and folder, so they
            // must survive the name formatting unchanged to be found again.
            auto loaded = Song::loadFromJson(file.path().stem().string(), folder.path().filename().string());
            ASSERT_TRUE(loaded);
            EXPECT_TRUE(loaded->get("song").isString());
            EXPECT_GT(loaded->get("notes").as<hx::Array>()->get_length(), 0);
            EXPECT_TRUE(loaded->get("events").is<hx::Array>());
            ++charts;
        }
    }
    EXPECT_GT(charts, 0);
    // Loading charts leaves the last stage folder in this static, so it is cleared for the tests
    // that follow.
    StageData::forceNextDirectory = nullptr;
}

TEST(ChartRecords, SongAndSectionAreBuiltByName) {
    auto notes = hx::make<hx::Array>();
    // The three arguments fill song name, notes and tempo in that order; the members checked below
    // without an argument show the defaults.
    const hx::Dynamic song = hx::Type::createInstance(hx::Type::resolveClass("backend.Song"),
                                                      hx::Array::of(std::vector<hx::Dynamic>{"Tune", notes, 128.5}));
    auto* s = song.as<Song>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->song, "Tune");
    // The same array object is expected, not a copy, so later changes to it are seen by both
    // holders.
    EXPECT_EQ(s->notes.get(), notes.get());
    EXPECT_DOUBLE_EQ(s->bpm, 128.5);
    EXPECT_FALSE(s->events);
    EXPECT_TRUE(s->needsVoices);
    EXPECT_DOUBLE_EQ(s->speed, 1);
    EXPECT_TRUE(s->stage.isNull());
    EXPECT_EQ(s->player1, "bf");
    EXPECT_EQ(s->player2, "dad");
    EXPECT_EQ(s->gfVersion, "gf");

    // Creating a section prints a line, so the output is captured and compared below. The array
    // passed to createInstance is the argument list, and since it is empty the section makes its
    // own note list. A failed ASSERT_TRUE leaves just the lambda, so the comparison after it still
    // runs.
    std::string trace = assets_test::stdoutOf([] {
        const hx::Dynamic section =
            hx::Type::createInstance(hx::Type::resolveClass("backend.Section"), hx::make<hx::Array>());
        auto* made = section.as<backend::Section>();
        ASSERT_TRUE(made);
        EXPECT_DOUBLE_EQ(made->sectionBeats, 4);
        EXPECT_TRUE(made->mustHitSection);
        EXPECT_FALSE(made->gfSection);
        EXPECT_EQ(made->sectionNotes->get_length(), 0);
    });
    EXPECT_EQ(trace, "test created section: 4\n");
}

} // namespace
