/*
 * Writes small tuning texts to disk and checks what splashes make of them, first as parsed records
 * and then as the offsets and frame rates of splashes that are set up. A text has a prefix line, a
 * frame-rate line and then offset rows, one per lane. Records are kept in NoteSplash::configs by
 * key, so a test that changes a text has to empty that cache, or destroy a splash, before the new
 * text is read. Setup draws at random, so two of the tests repeat it 40 times and check each
 * result.
 */
#include "NoteSplashFixture.hpp"

#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using objects::NoteSplash;
using objects::SplashTuningFile;
using splash_test::NoteSplashScene;

namespace {

using Rows = std::vector<std::vector<double>>;

TEST_F(NoteSplashScene, TuningFilesReadTheSameWhateverTheirLineEnds) {
    struct Case {
        const char* name;
        const char* text;
        const char* anim;
        // Optional, so that a written 0 stays apart from a rate that is missing or not a number:
        // "0 null" gives 0 and no value.
        std::optional<int> minFps, maxFps;
        // Rows keep their own length. Unlike a rate, a word in a row counts as 0, so "x 4" gives
        // {0, 4}.
        Rows offsets;
    } cases[] = {
        {"line feeds", "my anim\n20 30\n5 -3\n1 2", "my anim", 20, 30, {{5, -3}, {1, 2}}},
        {"carriage returns and trailing blank lines",
         "my anim\r\n20 30\r\n5 -3\r\n1 2\r\n\r\n\n",
         "my anim",
         20,
         30,
         {{5, -3}, {1, 2}}},
        {"blanks around lines", "  my anim \n 20 30 \n", "my anim", 20, 30, {}},
        {"null rates are no value", "a\nnull null", "a", std::nullopt, std::nullopt, {}},
        {"a zero rate is a value", "a\n0 null", "a", 0, std::nullopt, {}},
        {"no frame-rate line", "only", "only", std::nullopt, std::nullopt, {}},
        {"words for numbers", "a\nfast slow\n7\nx 4", "a", std::nullopt, std::nullopt, {{7}, {0, 4}}},
        {"an empty file still has its one empty line", "", "", std::nullopt, std::nullopt, {}},
        {"blank lines only", " \r\n\n", "", std::nullopt, std::nullopt, {}},
    };
    // Each case gets its own key, since a repeated key would return the record cached for the case
    // before.
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = "tuning" + std::to_string(i++);
        writeTuning(key, c.text);
        const hx::Ref<SplashTuningFile> config = NoteSplash::precacheConfig(key);
        // Even an empty text must give a record; null is the answer for a missing file.
        ASSERT_TRUE(config);
        EXPECT_EQ(config->anim.str(), c.anim);
        EXPECT_EQ(config->minFps, c.minFps);
        EXPECT_EQ(config->maxFps, c.maxFps);
        EXPECT_EQ(config->offsets, c.offsets);
    }
}

TEST_F(NoteSplashScene, TuningRecordsAreCachedUntilASplashIsDestroyed) {
    EXPECT_FALSE(NoteSplash::precacheConfig("late")) << "no file, no record";
    writeTuning("late", "first\n1 2");
    const hx::Ref<SplashTuningFile> first = NoteSplash::precacheConfig("late");
    ASSERT_TRUE(first) << "a missing file is not cached as missing";

    writeTuning("late", "second\n1 2");
    // Pointers are compared, so an equal record parsed anew would fail too.
    EXPECT_EQ(NoteSplash::precacheConfig("late").get(), first.get());
    // Destroying a splash, here one that was never set up, drops the cached records, and the next
    // call reads the file again.
    hx::make<NoteSplash>()->destroy();
    EXPECT_EQ(NoteSplash::precacheConfig("late")->anim.str(), "second");
}

TEST_F(NoteSplashScene, ModFolderTuningWinsOverTheBuiltInOne) {
    writeTuning("noteSplashes/noteSplashes", "built in");
    // The path lacks the images folder, so this text must not be picked.
    tree->write("mods/noteSplashes/noteSplashes.txt", "wrong folder");
    tree->write("mods/images/noteSplashes/noteSplashes.txt", "from mods");
    EXPECT_EQ(NoteSplash::precacheConfig("noteSplashes/noteSplashes")->anim.str(), "from mods");
}

// Offsets start at (10, 10) before the tuned row is added; without a record they end at
// (-48, -45). Frame rates are drawn from the record's range, 22..26 without one.
TEST_F(NoteSplashScene, TunedOffsetsAndFrameRates) {
    // The row's numbers are added to 10: "5 -3" gives 15 and 7, and a missing second number adds
    // 0. A lower rate of 0 or null gives rates from 1 up, so "0 3" means 1 to 3.
    struct Case {
        const char* name;
        const char* tuning; // null: no file
        int direction;
        double x, y;
        int minFps, maxFps;
    } cases[] = {
        {"no tuning file", nullptr, 0, -48, -45, 22, 26},
        {"first row for lane 0", "note splash\n20 30\n5 -3", 0, 15, 7, 20, 30},
        {"row of its lane", "note splash\n20 30\n0 0\n0 0\n1 2\n0 0", 2, 11, 12, 20, 30},
        {"a row with one coordinate", "note splash\n20 30\n5", 0, 15, 10, 20, 30},
        {"no offset rows add nothing", "note splash\n20 30", 1, 10, 10, 20, 30},
        {"only the prefix line", "note splash", 3, 10, 10, 22, 26},
        {"no frame rates keep the default range", "note splash\nnone\n1 1", 0, 11, 11, 22, 26},
        {"a zero lower bound still plays", "note splash\n0 3\n1 1", 0, 11, 11, 1, 3},
        {"a missing lower bound counts as 0", "note splash\nnull 3\n1 1", 0, 11, 11, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one key, so the record of the case before has to go before setup.
        NoteSplash::configs->clear();
        if (c.tuning) writeTuning("noteSplashes/noteSplashes", c.tuning);
        auto splash = hx::make<NoteSplash>();
        for (int i = 0; i < 40; ++i) {
            splash->setupNoteSplash(0, 0, c.direction);
            EXPECT_DOUBLE_EQ(splash->offset->x, c.x);
            EXPECT_DOUBLE_EQ(splash->offset->y, c.y);
            const double fps = splash->animation->get_curAnim()->get_frameRate();
            EXPECT_GE(fps, c.minFps);
            EXPECT_LE(fps, c.maxFps);
        }
        // Removing a file that does not exist is no error, so the case without tuning passes here
        // as well.
        std::filesystem::remove(tree->root() / "assets/shared/images/noteSplashes/noteSplashes.txt");
    }
}

// Lane 1 reads row 1 for its first variant and row 1 + 4 = 5 for its second, counted from 0. With
// eight rows that is an offset of 10 + 2 or 10 + 6; with four, row 5 does not exist and both
// variants add 2.
TEST_F(NoteSplashScene, SecondVariantReusesTheFirstVariantsRowsWhenOnlyFourAreGiven) {
    writeTuning("noteSplashes/noteSplashes", "note splash\n24 24\n1 0\n2 0\n3 0\n4 0");
    for (int rows : {4, 8}) {
        SCOPED_TRACE(rows);
        if (rows == 8)
            writeTuning("noteSplashes/noteSplashes", "note splash\n24 24\n1 0\n2 0\n3 0\n4 0\n5 0\n6 0\n7 0\n8 0");
        NoteSplash::configs->clear();
        auto splash = hx::make<NoteSplash>();
        bool sawVariant2 = false;
        for (int i = 0; i < 40; ++i) {
            splash->setupNoteSplash(0, 0, 1);
            const bool variant2 = splash->animation->get_name() == "note1-2";
            // Without this flag a run that never drew the second variant would pass with half the
            // rule untested.
            sawVariant2 |= variant2;
            EXPECT_DOUBLE_EQ(splash->offset->x, 10 + (variant2 && rows == 8 ? 6 : 2));
        }
        EXPECT_TRUE(sawVariant2);
    }
}

TEST_F(NoteSplashScene, ZeroFrameRateTuningStillEndsTheSplash) {
    writeTuning("noteSplashes/noteSplashes", "note splash\n0 0");
    auto splash = hx::make<NoteSplash>();
    splash->setupNoteSplash(0, 0, 0);
    // At most 60 steps of 1/60 s: the splash has one second to end, although its tuned rate is 0.
    for (int frame = 0; frame < 60 && splash->alive; ++frame)
        splash->update(1.0 / 60);
    EXPECT_FALSE(splash->alive);
}

} // namespace
