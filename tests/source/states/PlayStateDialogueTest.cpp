// Dialogue over a running song: the box as a member on the HUD camera, the choice between the
// countdown and the end made when it opens, the line hooks' counts, and the song going on when
// there is nothing to show.
#include "CutsceneFixture.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Json.hpp"
#include "kavrolua/PlayStateLink.hpp"

#include <gtest/gtest.h>

namespace {

using states::PlayState;
using namespace states_test;

using PlayStateDialogue = CutsceneScene;

// Follows one box from opening to closing on a single state. The early checks must find the
// countdown unstarted, otherwise the last expectation would hold without finishThing() having done
// anything.
TEST_F(PlayStateDialogue, TheBoxHoldsTheCountdownAsAMemberOfTheSong) {
    auto state = start();
    ASSERT_FALSE(state->startedCountdown);
    state->startDialogue(dialogueOf(2), "breakfast");
    ASSERT_EQ(RecordingDialogueBox::built.size(), 1u);
    auto box = RecordingDialogueBox::built[0];
    EXPECT_EQ(box->song, "breakfast");
    EXPECT_EQ(state->kavroDialogue.get(), box.get());
    EXPECT_TRUE(state->inCutscene);
    EXPECT_GE(state->indexOf(box.get()), 0) << "added to the state, not opened as a sub-state";
    EXPECT_FALSE(state->get_subState());
    ASSERT_EQ(box->get_cameras()->items.size(), 1u);
    EXPECT_EQ(box->get_cameras()->items[0].as<flixel::FlxCamera>(), state->camHUD.get());
    EXPECT_DOUBLE_EQ(box->scrollFactor->x, 0);
    EXPECT_DOUBLE_EQ(box->scrollFactor->y, 0);

    // The first box is still open, so this call must neither replace it nor build another: the
    // list of built boxes stays at one.
    state->startDialogue(dialogueOf(1));
    EXPECT_EQ(RecordingDialogueBox::built.size(), 1u) << "ignored while a box is open";

    // Frames run before this point may already have called onUpdate, so the script count is
    // compared as a difference. The box is new and has seen no frame, so its own count is compared
    // directly with 3.
    const int updates = count("onUpdate");
    run(3);
    EXPECT_EQ(box->updates, 3);
    EXPECT_EQ(count("onUpdate"), updates + 3) << "the song keeps updating behind the box";
    EXPECT_FALSE(state->startedCountdown);

    // Ends the box directly instead of paging through its two lines. The state has to drop its
    // handle and start the countdown within this call, as no frame runs afterwards.
    box->finishThing();
    EXPECT_FALSE(state->kavroDialogue);
    EXPECT_TRUE(state->startedCountdown);
}

// The flag as the box opens decides, whatever it is when it closes.
TEST_F(PlayStateDialogue, TheEndOrTheCountdownIsChosenWhenTheBoxOpens) {
    // The third field is the expected outcome and equals the flag at opening. Both rows flip the
    // flag while the box is open, so a choice made at closing would give the opposite result.
    struct Case {
        bool endingAtOpen, endingAtClose, ends;
    };
    for (const Case c : {Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(c.endingAtOpen);
        // Both lists outlive a single state. Left uncleared, the second case would still count the
        // onEndSong of the first and find two built boxes.
        calls.clear();
        RecordingDialogueBox::built.clear();
        auto state = start();
        state->endingSong = c.endingAtOpen;
        state->startDialogue(dialogueOf(1));
        ASSERT_EQ(RecordingDialogueBox::built.size(), 1u);
        state->endingSong = c.endingAtClose;
        RecordingDialogueBox::built[0]->finishThing();
        EXPECT_EQ(count("onEndSong") > 0, c.ends);
        EXPECT_EQ(state->startedCountdown, !c.ends);
        EXPECT_FALSE(state->kavroDialogue);
    }
}

// Three steps forward report 1, 2 and 3. The skip falls between the second and third, so it
// reports 2 and uses up no number.
TEST_F(PlayStateDialogue, LineHooksCountOnAndAreNeverReset) {
    auto state = start();
    state->startDialogue(dialogueOf(3));
    auto box = RecordingDialogueBox::built.at(0);
    box->nextDialogueThing();
    box->nextDialogueThing();
    box->skipDialogueThing();
    box->nextDialogueThing();
    // Reduces each recorded call to its first argument, the running count, in the order the calls
    // were made.
    auto first = [](const std::vector<std::vector<hx::Dynamic>>& list) {
        std::vector<int> out;
        for (const auto& args : list)
            out.push_back(args.at(0).asInt());
        return out;
    };
    EXPECT_EQ(first(argsOf("onNextDialogue")), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first(argsOf("onSkipDialogue")), (std::vector<int>{2})) << "the current count, not a new one";

    // The closed box stays in the built list, so the new one is at index 1. Its first step reports
    // 4, following the 3 reached in the old box.
    box->finishThing();
    state->startDialogue(dialogueOf(1));
    RecordingDialogueBox::built.at(1)->nextDialogueThing();
    EXPECT_EQ(first(argsOf("onNextDialogue")).back(), 4);
}

// Nothing to show: a warning, and the song goes on at once.
TEST_F(PlayStateDialogue, NoLinesOrNoBoxClassLetsTheSongGoOn) {
    struct Case {
        const char* dialogue;
        const char* boxClass;
        const char* warning;
    };
    // An empty list, an absent list and a text in place of a list all lead to the same warning.
    // The last row has a usable line but a class name that cannot be found, and its warning has to
    // contain that name.
    const Case cases[] = {
        {R"({"dialogue":[]})", "tests.RecordingDialogueBox", "Your dialogue file is badly formatted!"},
        {R"({})", "tests.RecordingDialogueBox", "Your dialogue file is badly formatted!"},
        {R"({"dialogue":"hi"})", "tests.RecordingDialogueBox", "Your dialogue file is badly formatted!"},
        {R"({"dialogue":[{"text":"hi"}]})", "tests.NoSuchBox", "tests.NoSuchBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogue);
        auto state = start();
        // The class name is static, so each round puts the usual one back. The checks in between
        // are EXPECTs, which do not leave the function, so a failure cannot skip that.
        kavrolua::PlayStateLink::dialogueBoxClass = c.boxClass;
        // Several rows expect the same text, so a warning left from the row before would satisfy
        // the check.
        flixel::FlxG::log->clear();
        state->startDialogue(hx::Json::parse(c.dialogue));
        EXPECT_TRUE(logged(c.warning));
        EXPECT_TRUE(RecordingDialogueBox::built.empty());
        EXPECT_FALSE(state->kavroDialogue);
        EXPECT_TRUE(state->startedCountdown);
        kavrolua::PlayStateLink::dialogueBoxClass = "tests.RecordingDialogueBox";
    }
}

// The way the Lua functions startDialogue and startVideo reach the play state: by name.
TEST_F(PlayStateDialogue, TheScriptLinkReachesTheDialogueAndTheVideo) {
    auto state = start();
    // The null second argument means no song was given, and the box must receive it as null.
    const hx::Dynamic dialogue[] = {dialogueOf(1), hx::Dynamic()};
    kavrolua::PlayStateLink::call("startDialogue", dialogue);
    ASSERT_EQ(RecordingDialogueBox::built.size(), 1u);
    EXPECT_TRUE(RecordingDialogueBox::built[0]->song.isNull());
    RecordingDialogueBox::built[0]->finishThing();
    EXPECT_TRUE(state->startedCountdown);

    // The first state has already started its countdown, so the video needs a fresh one. The link
    // must now reach this newer state.
    auto next = start();
    const hx::Dynamic video[] = {hx::Dynamic("cut")};
    kavrolua::PlayStateLink::call("startVideo", video);
    EXPECT_TRUE(next->inCutscene);
    EXPECT_FALSE(next->startedCountdown) << "held until the video ends";
}

} // namespace
