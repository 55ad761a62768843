/*
 * Runs the sound, fade, dialogue and video functions from Lua and checks them through the script's
 * globals, the play state's sound list and its recorded calls. Each test gets its own asset tree
 * with a short sound and a song, both undone afterwards. Sounds end in real time, so a test that
 * waits for an end steps the engine's frames in a loop with a time limit.
 */
#include "tests/source/kavrolua/ScriptFixture.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "hx/Anon.hpp"

#include <chrono>
#include <memory>
#include <thread>

namespace lua_test {
namespace {

using flixel::FlxG;

// Gives each test the sound "tick" and a song named "My Song", whose data folder is my-song.
class MediaTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        tree = std::make_unique<assets_test::AssetTree>();
        assets_test::AssetTree::useMods("");
        tree->copy("assets/shared/sounds/Metronome_Tick.ogg", "assets/shared/sounds/tick.ogg");
        // SONG is static and outlives the test, so the old value is kept for TearDown to put back.
        song = states::PlayState::SONG;
        states::PlayState::SONG = hx::make<hx::Anon>();
        states::PlayState::SONG->set("song", "My Song");
    }
    // Sounds go first, while the file they play from still exists; the tree is removed last, after
    // the base class has finished with its scripts.
    void TearDown() override {
        // The flag also destroys music and sounds marked to persist, which a plain call would
        // leave for the next test.
        FlxG::sound->destroy(true);
        FlxG::sound->list->clear();
        states::PlayState::SONG = song;
        LuaHostTest::TearDown();
        tree.reset();
    }

    // Every script of the play state that got "onSoundFinished", its tags in order.
    static constexpr const char* LISTENER = "ended = ''\nfunction onSoundFinished(tag) ended = ended .. tag .. ';' end\n";

    static std::string global(kavrolua::VandroLua& s, const char* name) {
        return s.lua->getGlobal(name).toString().str();
    }
    hx::Dynamic registered(const char* tag) const { return play->modchartSounds->get(tag); }

    // Runs the engine's sound frames until `done`, waiting on the audio device's clock.
    template <class Done> static bool soundFramesUntil(Done done) {
        // The limit turns a sound that never ends into a failed test instead of a hang. The
        // condition is tested before each frame, so one that already holds runs no frame. Each
        // turn sleeps 2 ms but passes on 1/60 s, so tweens can run up to about eight times faster
        // than the audio; don't compare the two clocks.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            FlxG::sound->update(1.0 / 60);
            flixel::FlxTween::globalManager->update(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::unique_ptr<assets_test::AssetTree> tree;
    hx::Ref<hx::Anon> song;
};

TEST_F(MediaTest, TaggedSoundsLoseTheirDotsAndReportTheirEndToEveryScript) {
    auto listener = script(LISTENER);
    // The sound is listed as "ab". The other functions take the tag as written, so 'a.b' isn't
    // found and stopSound leaves the sound playing: its volume can still be read and its end still
    // comes.
    auto s = script(std::string(LISTENER) +
                    "playSound('tick', 0.5, 'a.b')\n"
                    "exists, dotted = luaSoundExists('ab'), luaSoundExists('a.b')\n"
                    "stopSound('a.b')\n"
                    "volume = getSoundVolume('ab')");
    EXPECT_EQ(global(*s, "exists"), "true");
    EXPECT_EQ(global(*s, "dotted"), "false");
    EXPECT_EQ(global(*s, "volume"), "0.5");
    ASSERT_TRUE(registered("ab").is<flixel::FlxSound>());
    ASSERT_TRUE(soundFramesUntil([&] { return global(*s, "ended") == "ab;"; }));
    EXPECT_EQ(global(*listener, "ended"), "ab;");
    // The tag is given up once the sound has ended.
    EXPECT_FALSE(play->modchartSounds->exists("ab"));
}

TEST_F(MediaTest, ATagUsedAgainStopsTheFirstSoundWithoutItsEvent) {
    // The two volumes tell the sounds apart: 0.25 under the tag means the second took it over. Had
    // the first reported its end as well, the text would be "x;x;".
    auto s = script(std::string(LISTENER) + "playSound('tick', 1, 'x')\nplaySound('tick', 0.25, 'x')");
    EXPECT_EQ(registered("x").as<flixel::FlxSound>()->get_volume(), 0.25);
    ASSERT_TRUE(soundFramesUntil([&] { return !play->modchartSounds->exists("x"); }));
    EXPECT_EQ(global(*s, "ended"), "x;");
}

TEST_F(MediaTest, ShortTagsReachOnlyTheFunctionsThatTakeThem) {
    // A tag of one character is passed over by stopSound and pauseSound, so the sound must still
    // be playing. The volume functions do take it and clamp to the range 0 to 1: 2 becomes 1 and
    // -1 becomes 0. No music is loaded, so time and pitch without a tag read 0.
    auto s = script("playSound('tick', 1, 'q')\n"
                    "stopSound('q')\npauseSound('q')\n"
                    "setSoundVolume('q', 2)\nhigh = getSoundVolume('q')\n"
                    "setSoundVolume('q', -1)\nlow = getSoundVolume('q')\n"
                    "noTime, noPitch = getSoundTime(), getSoundPitch()");
    auto* sound = registered("q").as<flixel::FlxSound>();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->get_playing());
    EXPECT_EQ(global(*s, "high"), "1");
    EXPECT_EQ(global(*s, "low"), "0");
    EXPECT_EQ(global(*s, "noTime"), "0");
    EXPECT_EQ(global(*s, "noPitch"), "0");
}

TEST_F(MediaTest, PausedSoundsStayPausedWhenMovedAndResumeByName) {
    // Moving the sound to 20 ms and changing its pitch must not start it again.
    script("playSound('tick', 1, 'pp')\npauseSound('pp')\nsetSoundTime('pp', 20)\nsetSoundPitch('pp', 1.5, true)");
    auto* sound = registered("pp").as<flixel::FlxSound>();
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->get_playing());
    EXPECT_NEAR(sound->get_time(), 20, 1);
    EXPECT_DOUBLE_EQ(sound->get_pitch(), 1.5);
    // A second script can resume it because tags are listed in the play state, not in the script
    // that started the sound.
    script("resumeSound('pp')");
    EXPECT_TRUE(sound->get_playing());

    // A fade out leaves a paused sound paused; a fade in starts it again.
    script("pauseSound('pp')\nsoundFadeOut('pp', 1)");
    EXPECT_FALSE(sound->get_playing());
    // The tween is set up even though the sound is paused.
    EXPECT_TRUE(sound->fadeTween);
    script("soundFadeIn('pp', 1)");
    EXPECT_TRUE(sound->get_playing());
}

TEST_F(MediaTest, FadesWithoutATagWorkOnTheMusicAndFailWithoutOne) {
    // No music has been started at this point, so the fade has nothing to work on. The error must
    // come out as a single script message.
    const std::vector<std::string> lines = linesOf("function onCreate() soundFadeOut('', 1) end");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Null Object Reference"), std::string::npos) << lines[0];

    FlxG::sound->playMusic(hx::Dynamic("assets/shared/sounds/tick.ogg"), 0.8);
    // No frame runs after the fade is set up, so the volume still reads 0.8 and not yet anything
    // nearer to 0.2.
    auto s = script("stopSound('')\nsoundFadeOut('', 1, 0.2)\nv = getSoundVolume()");
    EXPECT_TRUE(FlxG::sound->music->fadeTween);
    EXPECT_EQ(global(*s, "v"), "0.8");
}

TEST_F(MediaTest, ACancelledFadeFreesTheTagButTheSoundStillReportsItsEnd) {
    // Cancelling the fade takes 'f' off the list while its sound plays on, so the second playSound
    // finds the tag free and doesn't stop the first. Both sounds then carry the tag 'f' and both
    // report it.
    auto s = script(std::string(LISTENER) +
                    "playSound('tick', 1, 'f')\nsoundFadeIn('f', 10, 0, 1)\nsoundFadeCancel('f')\n"
                    "exists = luaSoundExists('f')\n"
                    "playSound('tick', 1, 'f')\nsetSoundPitch('f', 0)");
    EXPECT_EQ(global(*s, "exists"), "false");
    // The reference keeps the second sound alive for the comparison after the first has ended.
    hx::Ref<flixel::FlxSound> second(registered("f").as<flixel::FlxSound>());
    ASSERT_TRUE(second);
    // The second is held still, so the first ends first; its end must not unlist the newer sound under its old tag.
    ASSERT_TRUE(soundFramesUntil([&] { return global(*s, "ended") == "f;"; }));
    EXPECT_EQ(registered("f").asObject(), second.get());
    // At its normal pitch the second sound runs to its end, adds the second "f;" and now does free
    // the tag.
    script("setSoundPitch('f', 1)");
    ASSERT_TRUE(soundFramesUntil([&] { return global(*s, "ended") == "f;f;"; }));
    EXPECT_FALSE(play->modchartSounds->exists("f"));
}

TEST_F(MediaTest, DialogueIsFoundInTheSongsFolderOrTheSongGoesOn) {
    tree->write("mods/data/my-song/intro.json", R"({"dialogue":[{"text":"hi"}]})");
    tree->write("assets/shared/data/my-song/empty.json", R"({"dialogue":[]})");
    // One call with what must follow: its return value, the message printed before it and the one
    // call made on the play state. The field ending is copied to endingSong, which decides whether
    // a call that finds nothing goes on with startCountdown or endSong.
    struct Case {
        const char* call;
        bool ending;
        const char* result;
        const char* lastLine;
        const char* playStateCall;
    } cases[] = {
        {"startDialogue('intro', 'breakfast')", false, "true", "startDialogue: Successfully loaded dialogue",
         R"(startDialogue {"dialogue":[{"text":"hi"}]} breakfast)"},
        {"startDialogue('missing')", false, "false", "startDialogue: Dialogue file not found", "startCountdown"},
        {"startDialogue('missing')", true, "false", "startDialogue: Dialogue file not found", "endSong"},
        {"startDialogue('../../../intro')", false, "false", "startDialogue: Dialogue file not found",
         "startCountdown"},
        {"startDialogue('empty')", false, "false", "startDialogue: Your dialogue file is badly formatted!",
         "startCountdown"},
        {"startVideo('nowhere')", false, "false", "startVideo: Video file not found: nowhere", "startCountdown"},
    };
    for (const Case& c : cases) {
        // The cases share one play state, so calls left from the case before would spoil the count
        // of one.
        play->calls.clear();
        play->endingSong = c.ending;
        // The script prints the result after the call, so the last line is the result and the one
        // before it the function's last message. Earlier lines, such as the path tried, are not
        // compared.
        const std::vector<std::string> lines = linesOf("r = tostring(" + std::string(c.call) + ")\ndebugPrint(r)");
        ASSERT_GE(lines.size(), 2u) << c.call;
        EXPECT_EQ(lines.back(), c.result) << c.call;
        EXPECT_EQ(lines[lines.size() - 2], c.lastLine) << c.call;
        ASSERT_EQ(play->calls.size(), 1u) << c.call;
        EXPECT_EQ(play->calls[0], c.playStateCall) << c.call;
    }
}

TEST_F(MediaTest, DialogueMessagesNameThePathTried) {
    // No mod file exists in this test, so the path named is the one in the shared assets.
    const std::vector<std::string> lines = linesOf("startDialogue('intro')");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "startDialogue: Trying to load dialogue: assets/shared/data/my-song/intro.json");
    // Colours are kept as signed ints, so opaque white is compared as -1.
    EXPECT_EQ(play->debugColors[0], static_cast<int32_t>(0xFFFFFFFF));
}

} // namespace
} // namespace lua_test
