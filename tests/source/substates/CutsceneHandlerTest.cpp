// Timed cut-scenes inside a stand-in play state: the inert first update, the end step before
// the events due in its frame, time order, and the owned sprites going at the end.
#include "OverlayScene.hpp"

#include "cutscenes/CutsceneHandler.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"

#include <gtest/gtest.h>

using cutscenes::CutsceneHandler;

namespace {

// The callbacks and timed events write to one log, so a test can compare their order directly. The
// fixture holds a reference to the handler, which keeps it readable after it has left the play
// state.
class CutsceneTest : public overlay_test::OverlayScene {
protected:
    // The play state must be running first, because the handler adds itself to it when built; no
    // test adds it by hand. A second call replaces the handler but keeps the log.
    CutsceneHandler& make(double endTime) {
        if (!play) start();
        handler = hx::make<CutsceneHandler>();
        handler->endTime = endTime;
        handler->onStart = [this] { log.push_back("start"); };
        handler->finishCallback = [this] { log.push_back("finish"); };
        handler->finishCallback2 = [this] { log.push_back("finish2"); };
        return *handler;
    }
    // Only the pointer is captured, so the text must outlive the event, as string literals do.
    auto note(const char* what) {
        return [this, what] { log.push_back(what); };
    }
    hx::Ref<CutsceneHandler> handler;
    std::vector<std::string> log;
};

TEST_F(CutsceneTest, EventsFireInTimeOrderAfterAnInertFirstUpdate) {
    make(10);
    handler->timer(3, note("a"));
    handler->timer(1, note("b"));
    handler->timer(1, note("b2"));
    // A time below zero sorts ahead of the start step, so this is logged before "start".
    handler->timer(-1, note("early"));
    EXPECT_EQ(play->members.indexOf(handler.get()), play->get_length() - 1);
    frames(1, 0.1);
    EXPECT_EQ(handler->cutsceneTime, 0);
    EXPECT_TRUE(log.empty());
    frames(1, 0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "start"}));
    // One long frame passes several event times: all fire, earliest first, equal times in order.
    frames(1, 0.1);
    // Time after the inert frame comes to about 0.05 + 0.1 + 4 = 4.15, past the event at 3 and
    // short of the end at 10, so no finish entry appears.
    for (int i = 0; i < 40; ++i)
        frames(1, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "start", "b", "b2", "a"}));
}

TEST_F(CutsceneTest, TheStartEventFadesTheMusicIn) {
    make(10);
    handler->music = "tea-time";
    // This is the inert update, so the music can begin only with the second frame.
    frames(1);
    EXPECT_FALSE(flixel::FlxG::sound->music && flixel::FlxG::sound->music->get_playing());
    frames(1);
    ASSERT_TRUE(flixel::FlxG::sound->music);
    EXPECT_TRUE(flixel::FlxG::sound->music->get_playing());
    EXPECT_FALSE(flixel::FlxG::sound->music->get_looped());
    EXPECT_LT(flixel::FlxG::sound->music->get_volume(), 0.1);
    frames(70);
    EXPECT_DOUBLE_EQ(flixel::FlxG::sound->music->get_volume(), 1);
}

TEST_F(CutsceneTest, TheEndRunsBeforeTheEventsOfItsFrameAndRemovesEverything) {
    // With an end time of 0, the second frame is already the last: the event at 0 still fires in
    // it, the one at 5 does not.
    make(0);
    handler->timer(0, note("at end"));
    handler->timer(5, note("never"));
    auto prop = hx::make<flixel::FlxSprite>();
    play->add(prop);
    handler->push(prop);
    const int before = play->get_length();
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"finish", "finish2", "start", "at end"}));
    EXPECT_FALSE(prop->exists);
    EXPECT_FALSE(handler->exists);
    EXPECT_EQ(play->members.indexOf(handler.get()), -1);
    EXPECT_EQ(play->members.indexOf(prop.get()), -1);
    EXPECT_LT(play->countLiving(), before);
    // Ten more seconds pass the event at 5, yet the log stays at four entries, so neither that
    // event nor a second finish came.
    frames(10, 1);
    EXPECT_EQ(log.size(), 4u);

    // Without a finish callback it still ends.
    make(0);
    handler->finishCallback = nullptr;
    frames(2);
    EXPECT_FALSE(handler->exists);
}

} // namespace
