// Charts: every song has three difficulties that parse strictly, name their own song, cast and stage,
// keep their notes inside the instrumental, and carry the video events their song plays.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ContentFiles.hpp"

namespace {

// The id serves as the data folder, the chart file stem, the audio folder and the expected "song"
// field, so renaming a song means changing all four together.
struct SongCase {
    std::string id;
    std::vector<std::string> videoEvents; // "dumb video" values the song must fire
};

const std::vector<SongCase> SONGS = {
    {"tutorial", {}},
    {"gorblefake", {"gorblefake1", "gorblefake2", "destroy"}},
    {"dotted-line", {"dottedline"}},
    {"oneshot", {}},
    {"web-crasher", {"webcrasher", "destroy2"}},
};

struct ChartCase {
    SongCase song;
    std::string suffix;
};

// Pairs each song with each suffix, so 5 songs give 15 cases. The empty suffix is the middle
// difficulty: dotted-line.json sits between dotted-line-easy.json and dotted-line-hard.json.
std::vector<ChartCase> charts() {
    std::vector<ChartCase> out;
    for (const auto& s : SONGS)
        for (const char* suffix : {"-easy", "", "-hard"})
            out.push_back({s, suffix});
    return out;
}

void PrintTo(const ChartCase& c, std::ostream* os) {
    *os << c.song.id << c.suffix;
}

class Chart : public testing::TestWithParam<ChartCase> {};

TEST_P(Chart, ParsesAndStaysInsideItsTrack) {
    // Binds by reference to the parameter, which GoogleTest keeps alive for the whole test.
    const auto& [song, suffix] = GetParam();
    auto doc = content::readJson("assets/shared/data/" + song.id + "/" + song.id + suffix + ".json");
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("song") && doc["song"].IsObject());
    const auto& c = doc["song"];
    ASSERT_TRUE(c.HasMember("song") && c["song"].IsString());
    EXPECT_EQ(std::string(c["song"].GetString()), song.id) << "progress flags and videos compare this field";
    EXPECT_GT(c["bpm"].GetDouble(), 0.0);
    EXPECT_GT(c["speed"].GetDouble(), 0.0);
    ASSERT_TRUE(c.HasMember("stage") && c["stage"].IsString());
    EXPECT_TRUE(content::exists(std::string("assets/shared/stages/") + c["stage"].GetString() + ".json"));
    for (const char* who : {"player1", "player2", "gfVersion"}) {
        EXPECT_TRUE(content::exists(std::string("assets/shared/characters/") + c[who].GetString() + ".json")) << who;
    }
    // A chart that brings its own note or splash skin fails.
    EXPECT_FALSE(c.HasMember("arrowSkin") || c.HasMember("splashSkin"));

    auto inst = content::oggSeconds("assets/songs/" + song.id + "/Inst.ogg");
    // The length is dereferenced for each note and event below, so the test has to stop here
    // without it.
    ASSERT_TRUE(inst.has_value()) << "no instrumental";
    // Separate voice tracks are required just for charts that ask for them; both must then be
    // readable Ogg Vorbis.
    if (c["needsVoices"].GetBool()) {
        EXPECT_TRUE(content::oggSeconds("assets/songs/" + song.id + "/Voices-Player.ogg").has_value());
        EXPECT_TRUE(content::oggSeconds("assets/songs/" + song.id + "/Voices-Opponent.ogg").has_value());
    }

    int notes = 0, playerNotes = 0;
    ASSERT_TRUE(c["notes"].IsArray());
    for (const auto& section : c["notes"].GetArray()) {
        ASSERT_TRUE(section.HasMember("sectionNotes") && section["sectionNotes"].IsArray());
        EXPECT_TRUE(section.HasMember("mustHitSection") && section["mustHitSection"].IsBool());
        // Decides which half of the columns belongs to the player in this section.
        bool must = section["mustHitSection"].GetBool();
        for (const auto& n : section["sectionNotes"].GetArray()) {
            // A note is an array of time, column and sustain length, with an optional fourth entry
            // that must be a string. The size is checked before the entries are read by index.
            ASSERT_TRUE(n.IsArray() && n.Size() >= 3);
            double time = n[0].GetDouble(), sustain = n[2].GetDouble();
            int column = n[1].GetInt();
            EXPECT_TRUE(column >= 0 && column <= 7) << "column " << column;
            EXPECT_GE(time, 0.0);
            EXPECT_GE(sustain, 0.0);
            // Chart times are in milliseconds and the track length in seconds. With a 90.5 s track
            // the limit is 90500, so a note at 90400 held for 200 ends at 90600 and fails.
            EXPECT_LE(time + sustain, *inst * 1000.0) << "note at " << time << " ms outlasts the track";
            if (n.Size() > 3) {
                EXPECT_TRUE(n[3].IsString());
            }
            ++notes;
            // Columns 0 to 3 are the player's when must is true, 4 to 7 when it is false. Column 2
            // with must true and column 5 with must false both count; column 2 with must false
            // does not.
            playerNotes += (must == (column < 4)) ? 1 : 0;
        }
    }
    EXPECT_GT(notes, 0);
    EXPECT_GT(playerNotes, 0) << "the player must have something to hit";

    // A set, so a video fired several times counts once. Videos beyond the expected list pass.
    std::set<std::string> videos;
    ASSERT_TRUE(c.HasMember("events") && c["events"].IsArray());
    // Each group is a time followed by a list of the events fired at that time.
    for (const auto& group : c["events"].GetArray()) {
        EXPECT_LE(group[0].GetDouble(), *inst * 1000.0);
        for (const auto& e : group[1].GetArray()) {
            // An event is exactly three strings: its name and two values. For "dumb video" the
            // first value names the video.
            ASSERT_TRUE(e.IsArray() && e.Size() == 3);
            for (const auto& v : e.GetArray()) {
                EXPECT_TRUE(v.IsString());
            }
            if (std::string(e[0].GetString()) == "dumb video") videos.insert(e[1].GetString());
        }
    }
    for (const auto& v : song.videoEvents) {
        EXPECT_TRUE(videos.count(v)) << "no \"dumb video\" " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Manifest, Chart, testing::ValuesIn(charts()), [](const auto& info) {
    // The suffix keeps the three cases of a song apart: dotted-line-hard becomes dotted_line_hard,
    // while the middle one is just dotted_line.
    std::string n = info.param.song.id + info.param.suffix;
    for (auto& ch : n)
        if (ch == '-') ch = '_';
    return n;
});

TEST(Charts, HarderDifficultiesHoldMoreNotes) {
    for (const auto& s : SONGS) {
        // Filled in suffix order, so index 0 is easy, 1 the middle difficulty and 2 hard.
        std::vector<int> counts;
        for (const char* suffix : {"-easy", "", "-hard"}) {
            auto doc = content::readJson("assets/shared/data/" + s.id + "/" + s.id + suffix + ".json");
            ASSERT_FALSE(doc.HasParseError()) << s.id << suffix;
            int n = 0;
            for (const auto& section : doc["song"]["notes"].GetArray())
                n += section["sectionNotes"].Size();
            counts.push_back(n);
        }
        // Easy must have strictly fewer notes than the middle chart, but hard may tie with it:
        // 100, 200, 200 passes and 200, 200, 300 fails. Notes of both sides are counted.
        EXPECT_LT(counts[0], counts[1]) << s.id;
        EXPECT_LE(counts[1], counts[2]) << s.id;
    }
}

} // namespace
