// Videos of the play state: cut-scenes that hold the song and let it go on, die with the state
// and freeze with it; the build's in-song videos by song name, placed once their size is known,
// their fields cleared whenever they go; and the build's direct song loader.
#include "CutsceneFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Mods.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "hxvlc/flixel/FlxVideo.hpp"
#include "kavrolua/DebugLuaText.hpp"
#include "objects/Video4.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/Stage.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

using objects::Video4;
using states::PlayState;
using namespace states_test;

using PlayStateVideos = CutsceneScene;

// The cut-scene player on the stage, or null.
hx::Ref<hxvlc::FlxVideo> cutscene() {
    openfl::Stage* stage = openfl::Lib::get_stage();
    // The stage may be null, and then the loop does not start. The cast skips other display
    // objects, and the first player found is returned.
    for (int i = 0; stage && i < stage->get_numChildren(); ++i)
        if (auto* video = dynamic_cast<hxvlc::FlxVideo*>(stage->getChildAt(i).get()))
            return hx::Ref<hxvlc::FlxVideo>(video);
    return nullptr;
}

// Demands a list of exactly one camera. An object without a list of its own fails, and so does one
// drawn on the wanted camera and a second one.
bool onlyOn(flixel::FlxBasic& object, const flixel::FlxCamera* camera) {
    const auto cameras = object.get_cameras();
    return cameras && cameras->items.size() == 1 && cameras->items[0].as<flixel::FlxCamera>() == camera;
}

TEST_F(PlayStateVideos, AMissingCutsceneKeyIsNamedAndTheSongGoesOn) {
    // The second key leads back into the videos folder, where "cut" is a clip other tests play, so
    // it has to be refused for its form.
    for (const char* key : {"nothing-here", "../videos/cut"}) {
        SCOPED_TRACE(key);
        auto state = start();
        // The log is shared by both rounds, so it is emptied first and cannot satisfy a check with
        // an older message.
        flixel::FlxG::log->clear();
        state->startVideo(key);
        EXPECT_TRUE(logged(std::string("Couldnt find video file: ") + key));
        EXPECT_FALSE(logged("videos/" + std::string(key) + ".mp4")) << "the key, not the path";
        // No step is run between the call and this check, so the countdown has to start inside
        // startVideo itself.
        EXPECT_TRUE(state->startedCountdown) << "at once";
        EXPECT_FALSE(cutscene());
    }
}

TEST_F(PlayStateVideos, ACutsceneHoldsTheSongUntilItsEnd) {
    auto state = start();
    state->startVideo("cut");
    EXPECT_TRUE(state->inCutscene);
    // The player is held here so that it can still be asked whether it plays once it has been
    // removed from the stage.
    const hx::Ref<hxvlc::FlxVideo> video = cutscene();
    ASSERT_TRUE(video) << "shown over the whole game";
    run(5);
    // The song has to wait for the clip's end and not merely for a few steps of the game.
    EXPECT_FALSE(state->startedCountdown);
    ASSERT_TRUE(runUntil([&] { return state->startedCountdown; }));
    EXPECT_FALSE(cutscene()) << "disposed of at its end";
    EXPECT_FALSE(video->get_isPlaying());
}

TEST_F(PlayStateVideos, AStateDestroyedDuringACutsceneHearsNothingFromIt) {
    auto state = start();
    state->startVideo("cut");
    const hx::Ref<hxvlc::FlxVideo> video = cutscene();
    ASSERT_TRUE(video);
    // Waits for real playback, so that the state is destroyed in the middle of the clip and not
    // before it has opened.
    ASSERT_TRUE(runUntil([&] { return video->get_isPlaying(); }));
    flixel::FlxG::switchState(hx::make<flixel::FlxState>());
    // The requested switch takes effect during this step; checking before it would still find the
    // old state and its player.
    run(1);
    EXPECT_FALSE(cutscene()) << "disposed of with the state";
    EXPECT_EQ(video->get_time(), -1) << "nothing loaded any more";
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    // The game keeps running for 1.5 seconds so that a late end signal would have time to arrive.
    // The result is ignored because the condition is just the deadline.
    runUntil([&] { return std::chrono::steady_clock::now() > until; });
    // The test's own reference keeps the destroyed state readable for this check.
    EXPECT_FALSE(state->startedCountdown) << "its end never reaches the destroyed state";
}

TEST_F(PlayStateVideos, ThePauseFreezesTheCutsceneAndTheBuildVideos) {
    auto state = start("gorblefake");
    state->triggerEvent("dumb video", "gorblefake1", "", 0);
    state->startVideo("cut");
    const hx::Ref<hxvlc::FlxVideo> video = cutscene();
    ASSERT_TRUE(video);
    const hx::Ref<Video4> inSong = state->gorblefake1;
    // Both players must be running before the pause, or the wait for them to stop would pass at
    // once and prove nothing.
    ASSERT_TRUE(runUntil([&] { return video->get_isPlaying() && inSong->bitmap->get_isPlaying(); }));

    state->paused = true;
    state->openSubState(hx::make<flixel::FlxSubState>());
    ASSERT_TRUE(runUntil([&] { return !video->get_isPlaying() && !inSong->bitmap->get_isPlaying(); }));
    // The time is read after both have stopped. A player that was merely reported as stopped would
    // move on during the 300 milliseconds that follow.
    const int64_t frozenAt = video->get_time();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    runUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(video->get_time(), frozenAt);

    // Closing the sub-state has to restart both the cut-scene and the in-song video, with no
    // further event.
    state->get_subState()->close();
    EXPECT_TRUE(runUntil([&] { return video->get_isPlaying() && inSong->bitmap->get_isPlaying(); }));
}

// Letter case is ignored but the hyphen counts: "WEB-CRASHER" makes its video, while "web crasher"
// makes none.
TEST_F(PlayStateVideos, TheBuildVideosBySongNameInAnyCase) {
    struct Case {
        const char* song;
        bool gorblefake, web, dotted;
    };
    const Case cases[] = {{"GorbleFake", true, false, false},
                          {"WEB-CRASHER", false, true, false},
                          {"dotted-line", false, false, true},
                          {"web crasher", false, false, false},
                          {"tutorial", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        hx::Ref<PlayState> state;
        // The output is captured around the start, since the "loaded" line is printed while the
        // state is being made.
        const std::string out = assets_test::stdoutOf([&] { state = start(c.song); });
        EXPECT_EQ(bool(state->gorblefake1), c.gorblefake);
        EXPECT_EQ(bool(state->gorblefake2), c.gorblefake);
        EXPECT_EQ(bool(state->webcrasher), c.web);
        EXPECT_EQ(bool(state->dottedline), c.dotted);
        EXPECT_EQ(out.find("loaded\n") != std::string::npos, c.web) << "the second load of \"web\"";
        if (c.gorblefake) {
            EXPECT_TRUE(onlyOn(*state->gorblefake1, state->camHUD.get())) << "set when made";
            EXPECT_TRUE(onlyOn(*state->gorblefake2, state->camOther.get()));
        }
        run(10);
        // The pointers are null for songs that do not own the video, hence the test inside the
        // loop. An index of -1 means that the video was made but is not among the state's members.
        for (Video4* v : {state->gorblefake1.get(), state->webcrasher.get(), state->dottedline.get()})
            if (v) {
                EXPECT_EQ(state->indexOf(v), -1) << "nothing plays before its event";
            }
    }
}

// Each video once it plays: its camera, its size, the smoothing setting and the bottom of the
// state's members; at its end it is destroyed and its field cleared, and playing it again
// does nothing.
TEST_F(PlayStateVideos, AVideoIsPlacedWhenItsSizeIsKnownAndForgottenAtItsEnd) {
    struct Case {
        const char* song;
        const char* action;
        // A pointer to member lets one loop body serve four fields, and reading through it again
        // later shows whether the state has cleared that field.
        hx::Ref<Video4> PlayState::*field;
        bool onHUD, widthOnly;
    };
    const Case cases[] = {{"gorblefake", "gorblefake1", &PlayState::gorblefake1, true, false},
                          {"gorblefake", "gorblefake2", &PlayState::gorblefake2, false, false},
                          {"web-crasher", "webcrasher", &PlayState::webcrasher, true, true},
                          {"dotted-line", "dottedline", &PlayState::dottedline, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto state = start(c.song);
        // Turned off after the start and before the event, so the video must follow the setting as
        // it is when it gets placed. It is turned back on at the end of the round because the
        // setting is shared.
        backend::ClientPrefs::data->antialiasing = false;
        // This second reference keeps the video readable after the state's field has been cleared.
        const hx::Ref<Video4> video = (*state).*c.field;
        ASSERT_TRUE(video);
        state->triggerEvent("dumb video", c.action, "", 0);
        // Index 0 is the bottom of the state's members. The video gets there some time after the
        // event, so the size checks have to wait for it.
        ASSERT_TRUE(runUntil([&] { return state->indexOf(video.get()) == 0; }));
        EXPECT_TRUE(onlyOn(*video, c.onHUD ? state->camHUD.get() : state->camOther.get()));
        EXPECT_DOUBLE_EQ(video->get_width(), flixel::FlxG::width);
        // A video fitted by width keeps its proportions: a 640 by 360 clip on a screen 1280 wide
        // becomes 1280 * 360 / 640 = 720 high. The others are stretched to the full screen.
        const double height = c.widthOnly ? flixel::FlxG::width * double(video->frameHeight) / video->frameWidth
                                          : flixel::FlxG::height;
        EXPECT_NEAR(video->get_height(), height, 1e-6);
        EXPECT_FALSE(video->antialiasing);

        ASSERT_TRUE(runUntil([&] { return !((*state).*c.field); }));
        EXPECT_FALSE(video->exists);
        // The field is empty by now, so the event has to cope with a video that is gone; the steps
        // after it would bring out a late failure.
        state->triggerEvent("dumb video", c.action, "", 0);
        run(2);
        backend::ClientPrefs::data->antialiasing = true;
    }
}

TEST_F(PlayStateVideos, ADestroyActionAndTheStatesEndClearTheFields) {
    auto state = start("gorblefake");
    // Both videos are held here, so their exists flags can be read after the state has let go of
    // them.
    const hx::Ref<Video4> first = state->gorblefake1, second = state->gorblefake2;
    state->triggerEvent("dumb video", "destroy", "", 0);
    EXPECT_FALSE(state->gorblefake1);
    EXPECT_FALSE(first->exists);
    // The event names a video that was just destroyed. It must be ignored and not reach for the
    // empty field.
    state->triggerEvent("dumb video", "gorblefake1", "", 0);
    run(2);

    flixel::FlxG::switchState(hx::make<flixel::FlxState>());
    run(1);
    EXPECT_FALSE(state->gorblefake2);
    EXPECT_FALSE(second->exists);
    // The list is static and outlives the state, so an entry left in it would still point to the
    // destroyed video.
    for (const auto& held : Video4::heldVideos)
        EXPECT_NE(held.get(), second.get());
}

// Random bytes, and a clip cut short, as the song's in-song videos: a warning for each, and
// the song goes on well past the moment the players give up on the files.
TEST_F(PlayStateVideos, ABrokenInSongVideoIsAWarningAndTheSongGoesOn) {
    // The fixed seed gives the same 65536 bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(64 * 1024, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // The real clip is read before the loop, because the loop overwrites that very file.
    const std::string clip = tree.read("mods/videos/gorblefake.mp4");
    // The second input is the first tenth of a real clip: it begins like a proper video and then
    // breaks off, unlike the noise.
    for (const std::string& bytes : {noise, clip.substr(0, clip.size() / 10)}) {
        SCOPED_TRACE(bytes.size());
        // Both files are replaced before the state is started, so each of the song's two videos
        // meets the broken bytes.
        for (const char* key : {"gorblefake", "gorblefakeEnd"})
            tree.write(std::string("mods/videos/") + key + ".mp4", bytes);
        flixel::FlxG::log->clear();
        auto state = start("gorblefake");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            // The players need real time to fail, so the loop sleeps between steps instead of
            // running them as fast as it can.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            run(1);
        }
        EXPECT_EQ(flixel::FlxG::get_state(), state.get());
        EXPECT_TRUE(logged("gorblefake.mp4")) << "the warning names the file";
        EXPECT_TRUE(logged("gorblefakeEnd.mp4"));
        state->triggerEvent("dumb video", "gorblefake1", "", 0);
        // The field may be cleared before the event or because of it; the wait accepts both.
        EXPECT_TRUE(runUntil([&] { return !state->gorblefake1; })) << "given up on, its field cleared";
    }
}

TEST_F(PlayStateVideos, LoadAmongUsSwitchesStraightToTheSongOutsideStoryMode) {
    // The song is a copy of the tutorial's chart under a name of its own, so the loader finds it
    // in the mods tree.
    tree.copy("assets/shared/data/tutorial/tutorial.json", "mods/data/fixture-song/fixture-song.json");
    tree.folder("mods/fixture-mod");
    auto state = start();
    backend::Mods::currentModDirectory = "fixture-mod";
    // Story mode is set so that the loader has something to turn off. The difficulty and the mod
    // folder are set to show that they survive the switch.
    PlayState::isStoryMode = true;
    PlayState::storyDifficulty = 2;
    // Holding the old song keeps its memory in use, so a new song cannot get the same address and
    // look unchanged in the comparison below.
    const hx::Ref<hx::Anon> before = PlayState::SONG;
    state->loadAmongUs("fixture-song");
    // The new state has to be in place after this one step, which leaves no room for a transition.
    run(1);
    auto* next = dynamic_cast<PlayState*>(flixel::FlxG::get_state());
    ASSERT_TRUE(next);
    EXPECT_NE(next, state.get()) << "a new play state, without a fade";
    EXPECT_NE(PlayState::SONG.get(), before.get());
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(backend::Mods::currentModDirectory, "fixture-mod");
    // The folder is static and would otherwise carry over into the tests that follow.
    backend::Mods::currentModDirectory = "";
}

TEST_F(PlayStateVideos, ASongThatDoesNotLoadLeavesTheSongPlaying) {
    auto state = start();
    const hx::Ref<hx::Anon> before = PlayState::SONG;
    state->loadAmongUs("no-such-song");
    // A switch requested by mistake would take effect in these steps, so the checks below would
    // notice it.
    run(3);
    EXPECT_EQ(flixel::FlxG::get_state(), state.get());
    EXPECT_EQ(PlayState::SONG.get(), before.get());
    std::vector<std::string> lines;
    state->luaDebugGroup->forEach([&](kavrolua::DebugLuaText* t) {
        // Debug lines of other colours are left out, so the count of one refers to error lines
        // alone.
        if (t->color == flixel::FlxColor::RED) lines.push_back(t->get_text().str());
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no-such-song"), std::string::npos);
}

} // namespace
