// The libVLC player: real decoding of the content generator's clips, events raised on the
// main thread by update(), and release while decoding.
#include "hxvlc/openfl/Video.hpp"

#include "Playback.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using hxvlc::Video;
using namespace video_tests;

// Polls update() as the game's frames would.
bool pumpUntil(Video& video, const std::function<bool()>& done) {
    // The condition is tested before the first update, so one that already holds raises no further
    // events. Listeners run inside this call, on the test's own thread, and may change what the
    // condition reads.
    return runUntil([&] { video.update(); }, done);
}

// Records the order of every event a video raises.
void record(Video& video, std::vector<std::string>& log) {
    // Builds one listener per event name. The inner lambda copies the name pointer, which is fine
    // for string literals, but refers to the caller's log, so the log must exist whenever the
    // video raises an event.
    auto note = [&log](const char* name) { return [&log, name] { log.push_back(name); }; };
    video.onOpening->add(std::function<void()>(note("opening")));
    video.onFormatSetup->add(std::function<void()>(note("format")));
    video.onEndReached->add(std::function<void()>(note("end")));
    video.onEncounteredError->add(std::function<void()>(note("error")));
}

bool seen(const std::vector<std::string>& log, const char* name) {
    return std::find(log.begin(), log.end(), name) != log.end();
}

TEST(Video, ClipDecodesIntoTheBitmapAndEnds) {
    auto video = hx::make<Video>();
    std::vector<std::string> log;
    record(*video, log);
    bool formatSawBitmap = false;
    // Looks at the bitmap from inside the listener: by the time the format is announced, a bitmap
    // of that width must already be in place for listeners to use.
    video->onFormatSetup->add(std::function<void()>(
        [&] { formatSawBitmap = video->bitmapData && video->bitmapData->get_width() == video->get_formatWidth(); }));

    ASSERT_TRUE(video->load(clip, {":no-audio"}));
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(pumpUntil(*video, [&] { return seen(log, "format"); })) << "no format event";
    EXPECT_EQ(video->get_formatWidth(), 1280);
    EXPECT_EQ(video->get_formatHeight(), 720);
    EXPECT_TRUE(formatSawBitmap);
    ASSERT_TRUE(video->bitmapData);
    EXPECT_EQ(video->bitmapData->get_width(), 1280);
    EXPECT_EQ(video->bitmapData->get_height(), 720);

    // The format event promises only the size, so the first picture with content needs a wait of
    // its own before pixels are checked.
    ASSERT_TRUE(pumpUntil(*video, [&] { return anyLitPixel(*video->bitmapData); })) << "frames never arrived";
    EXPECT_TRUE(video->bitmapData->needsUpload());
    const std::vector<uint32_t>& frame = video->bitmapData->pixels();
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](uint32_t argb) { return argb >> 24 == 0xFF; }))
        << "video pixels are opaque";
    const uint32_t paper = video->bitmapData->getPixel32(20, 20); // the clip's cream background
    // Shifts bind tighter than the mask, so this compares the red byte with the blue one. Cream
    // has clearly more red than blue; with the two channels swapped the comparison would fail.
    EXPECT_GT(paper >> 16 & 255, (paper & 255) + 10) << "red and blue in their places: " << std::hex << paper;

    ASSERT_TRUE(pumpUntil(*video, [&] { return video->get_length() > 0; }));
    EXPECT_NEAR(static_cast<double>(video->get_length()), 4000.0, 250.0);
    // Skips most of the clip: with a length of 4000 ms playback goes on from 3700, leaving about
    // 300 ms until the end event.
    video->set_time(video->get_length() - 300);
    ASSERT_TRUE(pumpUntil(*video, [&] { return seen(log, "end"); })) << "no end event";
    EXPECT_FALSE(seen(log, "error"));
    EXPECT_EQ(log.front(), "opening");
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 1);
    video->dispose();
}

TEST(Video, BitmapChangesOnlyWhenUpdatedAndFollowsTheDecoder) {
    auto video = hx::make<Video>();
    // Repeating keeps the clip from ending while the test waits, so new frames go on being
    // decoded.
    ASSERT_TRUE(video->load(clip, {":no-audio", ":input-repeat=65535"}));
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(pumpUntil(*video, [&] { return video->bitmapData && anyLitPixel(*video->bitmapData); }));
    // A copy, not a reference: it has to keep the old pixels for comparison when the bitmap
    // changes.
    const std::vector<uint32_t> held = video->bitmapData->pixels();
    // The clip draws its line over its first 3 s, so half a second on shows other pixels.
    const int64_t from = video->get_time();
    // The step is empty, so nothing calls update while the player's clock moves on by 500 ms.
    // Pixels that changed in this time could only have been written from outside update.
    ASSERT_TRUE(runUntil([] {}, [&] { return video->get_time() >= from + 500; }));
    EXPECT_TRUE(video->bitmapData->pixels() == held) << "the decoder wrote into the picture the bitmap holds";
    EXPECT_TRUE(pumpUntil(*video, [&] { return video->bitmapData->pixels() != held; })) << "newer frames never came";
    video->dispose();
}

TEST(Video, PictureKeepsItsVisibleSizeWhenTheDecoderPadsIt) {
    auto video = hx::make<Video>();
    ASSERT_TRUE(video->load(bandClip, {":no-audio"}));
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(pumpUntil(*video, [&] { return video->bitmapData && anyLitPixel(*video->bitmapData); }));
    EXPECT_EQ(video->get_formatWidth(), 96);
    EXPECT_EQ(video->get_formatHeight(), 54);
    const openfl::BitmapData& picture = *video->bitmapData;
    ASSERT_EQ(picture.get_width(), 96);
    ASSERT_EQ(picture.get_height(), 54);
    // Stretched over the padding, the band would start lower and the rows above it would not be black.
    const auto brightness = [&](int y) { return picture.getPixel32(48, y) & 0xFF; };
    // The band covers the last 8 of 54 rows, so it starts at row 46. Rows 44 and 47 test both
    // sides of that edge without touching the rows right beside it, where compression may blur
    // black into white.
    for (int y : {0, 30, 44})
        EXPECT_LT(brightness(y), 0x40u) << "row " << y;
    for (int y : {47, 50, 53})
        EXPECT_GT(brightness(y), 0xC0u) << "row " << y;
    video->dispose();
}

TEST(Video, EndedClipPlaysAgain) {
    auto video = hx::make<Video>();
    std::vector<std::string> log;
    record(*video, log);
    ASSERT_TRUE(video->load(clip, {":no-audio"}));
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(pumpUntil(*video, [&] { return video->get_length() > 0; }));
    video->set_time(video->get_length() - 200);
    ASSERT_TRUE(pumpUntil(*video, [&] { return seen(log, "end"); }));

    // Emptied so that the "opening" found below can only come from the second play, which has to
    // restart the ended clip without another load.
    log.clear();
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(pumpUntil(*video, [&] { return video->get_isPlaying(); }));
    EXPECT_TRUE(seen(log, "opening"));
    video->dispose();
}

TEST(Video, RepeatOptionLoopsInsteadOfEnding) {
    auto video = hx::make<Video>();
    std::vector<std::string> log;
    record(*video, log);
    ASSERT_TRUE(video->load(clip, {":no-audio", ":input-repeat=65535"}));
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(pumpUntil(*video, [&] { return video->get_length() > 0; }));
    const int64_t nearEnd = video->get_length() - 300;
    video->set_time(nearEnd);
    // Waits for the seek to take effect first. Otherwise the next wait could be met by a time
    // below 1000 from before the seek, and no loop would have been shown.
    ASSERT_TRUE(pumpUntil(*video, [&] { return video->get_time() >= nearEnd; }));
    // The lower bound matters because get_time can give -1, as it does after dispose, and that
    // must not pass for a restart.
    ASSERT_TRUE(pumpUntil(*video, [&] { return video->get_time() >= 0 && video->get_time() < 1000; }))
        << "did not start over";
    EXPECT_FALSE(seen(log, "end"));
    video->dispose();
}

TEST(Video, MissingFileRaisesTheErrorEvent) {
    auto video = hx::make<Video>();
    std::vector<std::string> log;
    record(*video, log);
    // Load reports the failure at once through its result, and play then refuses too. Together the
    // two failed calls give listeners a single error event, however many updates follow.
    EXPECT_FALSE(video->load("assets/videos/none-such.mp4"));
    EXPECT_FALSE(video->play());
    Video::updateAll(); // the game's frame reaches a video that never got a player
    EXPECT_EQ(log, std::vector<std::string>{"error"});
    Video::updateAll();
    video->update();
    EXPECT_EQ(log.size(), 1u) << "raised once";
}

TEST(Video, UndecodableFileEndsOrFailsWithoutHanging) {
    files_test::TempFolder folder;
    // Declared after the folder, so it is destroyed before it, and the working folder is no longer
    // held when the temporary folder's own destructor runs.
    files_test::ScopedWorkingFolder work(folder.path());
    const std::filesystem::path path = "garbage.mp4";
    {
        std::ofstream out(path, std::ios::binary);
        // A fixed pattern gives the same junk in every run: 0, 37, 74 and so on, repeating after
        // 251 bytes.
        for (int i = 0; i < 4096; ++i)
            out.put(static_cast<char>(i * 37 % 251));
    }
    auto video = hx::make<Video>();
    std::vector<std::string> log;
    record(*video, log);
    // Load accepts the file although its content is junk; that it can't be decoded shows only
    // later, through an event.
    ASSERT_TRUE(video->load(path.string()));
    ASSERT_TRUE(video->play());
    EXPECT_TRUE(pumpUntil(*video, [&] { return seen(log, "error") || seen(log, "end"); }));
    EXPECT_FALSE(seen(log, "format"));
    video->dispose();
}

TEST(Video, PlaysOnlyFilesInsideTheGameFolderAndWebStreams) {
    files_test::TempFolder base;
    files_test::writeFile(base / "outside/clip.mp4", "not a video");
    files_test::writeFile(base / "game/mods/m/keep.txt", "x");
    std::filesystem::create_directory_symlink(base / "outside", base / "game/mods/m/outlink");
    files_test::ScopedWorkingFolder work(base / "game");
    // Covers a path climbing out, an absolute path, a link inside the game that leads out, and a
    // file URL. The link's path looks like an inner one until the link is followed. The target is
    // an existing file, and load doesn't refuse junk content, so each refusal comes from the
    // location.
    for (const std::string& location : {std::string("../outside/clip.mp4"), base / "outside/clip.mp4",
                                        std::string("mods/m/outlink/clip.mp4"),
                                        "file://" + base / "outside/clip.mp4"}) {
        auto video = hx::make<Video>();
        EXPECT_FALSE(video->load(location)) << location;
        video->dispose();
    }
}

// libVLC shows a still picture as a video of it: one wider than 4K is refused
// before a frame buffer is made for it, while a small one plays.
TEST(Video, APictureTooLargeForATextureIsRefused) {
    files_test::TempFolder game;
    files_test::ScopedWorkingFolder work(game.path());
    for (const int width : {64, 5000}) {
        SCOPED_TRACE(width);
        const auto path = std::filesystem::path("kavro-video-" + std::to_string(width) + ".png");
        const std::vector<unsigned char> grey(static_cast<size_t>(width) * 4, 128);
        // One grey byte per pixel makes the row stride equal to the width, and 4 rows need width *
        // 4 bytes: 256 for the small picture. The writer returns 0 on failure.
        ASSERT_NE(stbi_write_png(path.string().c_str(), width, 4, 1, grey.data(), width), 0);
        auto video = hx::make<Video>();
        std::vector<std::string> log;
        record(*video, log);
        ASSERT_TRUE(video->load(path.string()));
        ASSERT_TRUE(video->play());
        if (width < 4096) {
            EXPECT_TRUE(pumpUntil(*video, [&] { return seen(log, "format"); }));
            EXPECT_EQ(video->get_formatWidth(), width);
        } else {
            // Load and play succeed for the wide picture too, so the refusal arrives as an error
            // event once its size is known, and the format width stays 0.
            EXPECT_TRUE(pumpUntil(*video, [&] { return seen(log, "error"); }));
            EXPECT_FALSE(seen(log, "format"));
            EXPECT_EQ(video->get_formatWidth(), 0);
        }
        video->dispose();
        std::filesystem::remove(path);
    }
}

TEST(Video, DisposeWhileDecodingIsSafeAndLeavesControlsInert) {
    auto video = hx::make<Video>();
    std::vector<std::string> log;
    record(*video, log);
    ASSERT_TRUE(video->load(clip, {":no-audio", ":input-repeat=65535"}));
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(pumpUntil(*video, [&] { return video->bitmapData && anyLitPixel(*video->bitmapData); }));

    video->dispose();
    EXPECT_FALSE(video->bitmapData);
    // After dispose the controls must do nothing, play must return false and the time must read
    // -1, so callers needn't track whether the player is gone.
    video->pause();
    video->resume();
    video->stop();
    EXPECT_FALSE(video->play());
    EXPECT_EQ(video->get_time(), -1);
    // Drops what was logged while the clip played, so anything found after the next update was
    // raised after dispose.
    log.clear();
    video->update();
    EXPECT_TRUE(log.empty()) << "nothing is raised after dispose";
    video->dispose();
}

TEST(Video, ListenerMayReleaseThePlayerItIsCalledFrom) {
    auto video = hx::make<Video>();
    bool laterListenerRan = false;
    video->onFormatSetup->add(std::function<void()>([&] {
        video->dispose();
        video = nullptr; // the last reference goes while the event runs
    }));
    // Added after the listener that gives up the player, so it runs only if the dispatch keeps its
    // listeners reachable once the player's last outside reference is gone.
    video->onFormatSetup->add(std::function<void()>([&] { laterListenerRan = true; }));
    ASSERT_TRUE(video->load(clip, {":no-audio"}));
    ASSERT_TRUE(video->play());
    // As the game does each frame; must not touch the freed player.
    EXPECT_TRUE(runUntil([] { Video::updateAll(); }, [&] { return !video; }));
    EXPECT_TRUE(laterListenerRan) << "one event reaches all its listeners";
}

// One player dropped just before the exit (its release still queued), one alive until the
// statics go: the program ends cleanly either way.
TEST(VideoDeathTest, ExitWithPlayersDroppedOrAliveEndsCleanly) {
    // This style starts the test program afresh for the child. A plain fork would copy only the
    // calling thread, which is unreliable if other threads are running by then.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit destroys statics but not locals: kept is released during static destruction, while
    // dropped is given up only by its explicit dispose.
    EXPECT_EXIT(
        {
            static hx::Ref<Video> kept;
            kept = hx::make<Video>();
            auto dropped = hx::make<Video>();
            for (Video* video : {kept.get(), dropped.get()}) {
                // The exit codes tell the failures apart: 2 means the clip did not load or play, 3
                // that no picture arrived in time.
                if (!video->load(clip, {":no-audio"}) || !video->play()) std::exit(2);
                if (!pumpUntil(*video, [&] { return video->bitmapData && anyLitPixel(*video->bitmapData); }))
                    std::exit(3);
            }
            dropped->dispose();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Video, TwoPlayersDecodeAtOnce) {
    auto a = hx::make<Video>();
    auto b = hx::make<Video>();
    ASSERT_TRUE(a->load(clip, {":no-audio"}));
    ASSERT_TRUE(b->load("assets/videos/intro.mp4"));
    // This clip is loaded without the no-audio option, so its sound is muted here instead.
    b->set_mute(true);
    ASSERT_TRUE(a->play());
    ASSERT_TRUE(b->play());
    // pumpUntil updates only the first player, so the condition updates the second one itself;
    // without that its bitmap would never fill and the wait would run out.
    ASSERT_TRUE(pumpUntil(*a, [&] {
        b->update();
        return a->bitmapData && b->bitmapData && anyLitPixel(*a->bitmapData) && anyLitPixel(*b->bitmapData);
    }));
    b->dispose();
    a->dispose();
}

} // namespace
