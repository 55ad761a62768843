// Characters over time: dancing, singing and the hold, the pre-animation hook, timed and special
// animations, "-loop" follow-ups, misses, and the girlfriend's two-sided dance after a sing.
#include "CharacterFixture.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Function.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "objects/AnimationRequest.hpp"
#include "states/PlayState.hpp"

#include <string>
#include <vector>

namespace {

using character_test::Anim;
using character_test::CharacterScene;
using character_test::nameOf;
using objects::AnimationRequest;
using objects::Character;

// The first list is taken by value, so a shared base such as singer() can be extended without
// changing what the caller holds.
std::vector<Anim> with(std::vector<Anim> anims, const std::vector<Anim>& more) {
    anims.insert(anims.end(), more.begin(), more.end());
    return anims;
}

// Some tests replace the global music. The reference taken while the fixture is constructed keeps
// the former sound alive, and TearDown puts it back before the scene itself is taken down.
class CharacterAnimation : public CharacterScene {
protected:
    void TearDown() override {
        flixel::FlxG::sound->music = music_;
        CharacterScene::TearDown();
    }
    hx::Ref<flixel::FlxSound> music_ = flixel::FlxG::sound->music;
};

TEST_F(CharacterAnimation, DancesTheIdleOrBothSides) {
    struct Case {
        const char* what;
        std::vector<Anim> anims;
        const char* suffix;
        int beats;
        std::vector<const char*> steps; // the first is what construction plays
    };
    // An idler starts with a dance every 2 beats and a two-sided dancer with one on each beat. For
    // the dancer, construction has already used the right side, so the first dance() goes left.
    const Case cases[] = {
        {"idler", character_test::singer(), "", 2, {"idle", "idle", "idle"}},
        {"two-sided, right first", character_test::dancer(), "", 1, {"danceRight", "danceLeft", "danceRight"}},
        {"suffix with its own idle",
         with(character_test::singer(), {{"idle-alt"}}),
         "-alt",
         2,
         {"idle", "idle-alt", "idle-alt"}},
        // No "idle-alt": the sing pose stays.
        {"suffix without an idle", character_test::singer(), "-alt", 2, {"idle", "singDOWN", "singDOWN"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate name for each case keeps the character files apart, since every case writes a
        // different animation list.
        const std::string name = "dude" + std::to_string(n++);
        writeCharacter(name, c.anims);
        auto dude = spawn(name);
        EXPECT_EQ(dude->danceEveryNumBeats, c.beats);
        EXPECT_EQ(nameOf(*dude), c.steps[0]);
        dude->idleSuffix = c.suffix;
        // A sing pose is put in between so that dance() has something to replace; without it an
        // idle that never restarted would look the same.
        dude->playAnim("singDOWN");
        for (size_t i = 1; i < c.steps.size(); ++i) {
            dude->dance();
            EXPECT_EQ(nameOf(*dude), c.steps[i]) << "step " << i;
        }
    }
}

TEST_F(CharacterAnimation, NothingDancesWhileFrozenSkippingOrSpecial) {
    writeCharacter("dude", character_test::singer());
    // The three flags are public fields that block dancing independently. Pointers to members let
    // one loop set each of them on a fresh character.
    bool Character::*flags[] = {&Character::debugMode, &Character::skipDance, &Character::specialAnim};
    for (bool Character::*flag : flags) {
        auto dude = spawn("dude");
        dude->playAnim("singLEFT");
        (*dude).*flag = true;
        dude->dance();
        EXPECT_EQ(nameOf(*dude), "singLEFT");
    }
}

TEST_F(CharacterAnimation, SwitchingDanceModeScalesTheBeatCount) {
    // The character has a plain idle and a two-sided pair under "-alt", so changing the suffix is
    // enough to switch between the two ways of dancing.
    writeCharacter("dude", with(character_test::singer(), {{"danceLeft-alt"}, {"danceRight-alt"}}));
    struct Case {
        bool fromTwoSided;
        const char* suffix;
        int before;
        int after;
    };
    // Going two-sided halves the count and rounds up: 3 becomes 2 and 5 becomes 3. Going back
    // doubles it, so 3 becomes 6. The result is at least 1, even from 0. "-none" has no left and
    // right pair, so the mode stays and the count is untouched.
    const Case cases[] = {
        {false, "-alt", 2, 1}, {false, "-alt", 3, 2}, {false, "-alt", 5, 3},
        {false, "-alt", 1, 1}, {false, "-alt", 0, 1}, {true, "", 1, 2},
        {true, "", 3, 6},      {true, "", 0, 1},      {false, "-none", 3, 3}, // still an idler: left as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> '" << c.suffix << "'");
        auto dude = spawn("dude");
        EXPECT_FALSE(dude->settingCharacterUp);
        // The two-sided start has to be reached by a first recalculation. That one scales the
        // count as well, which is why the count under test is assigned afterwards.
        if (c.fromTwoSided) {
            dude->idleSuffix = "-alt";
            dude->recalculateDanceIdle();
            ASSERT_TRUE(dude->danceIdle);
        }
        dude->danceEveryNumBeats = c.before;
        dude->idleSuffix = c.suffix;
        dude->recalculateDanceIdle();
        EXPECT_EQ(dude->danceEveryNumBeats, c.after);
    }
}

TEST_F(CharacterAnimation, ASingPoseHoldsForTheStepTimeThenIdles) {
    // 100 BPM: a step is 150 ms, so four steps' hold is 0.66 s at pitch 1.
    struct Case {
        const char* what;
        bool isPlayer;
        double singDuration;
        double pitch; // < 0: no music
        int stillSinging;
        int idleBy;
    };
    // At 60 frames per second 0.66 s is 39.6 frames, so the pose ends on frame 40. Pitch 1.5
    // shortens it to 0.44 s, 26.4 frames, hence 27. A pitch of 0 counts as 1 instead of dividing
    // by zero. A player is not returned to idle by this timer at all.
    const Case cases[] = {
        {"opponent", false, 4, -1, 39, 40},        {"music at 1.5", false, 4, 1.5, 26, 27},
        {"music held still", false, 4, 0, 39, 40}, {"no hold", false, 0, -1, 0, 1},
        {"player", true, 4, -1, 200, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeCharacter("dude", character_test::singer());
        auto dude = spawn("dude", c.isPlayer);
        dude->singDuration = c.singDuration;
        // Cleared for each case, so a sound left from the previous one cannot change the hold
        // time.
        flixel::FlxG::sound->music = nullptr;
        if (c.pitch >= 0) {
            flixel::FlxG::sound->music = hx::make<flixel::FlxSound>();
            flixel::FlxG::sound->music->set_pitch(c.pitch);
        }
        dude->playAnim("singLEFT");
        run(c.stillSinging);
        EXPECT_EQ(nameOf(*dude), "singLEFT");
        // The player case stops here, because it is still singing after 200 frames and has no idle
        // to wait for.
        if (c.idleBy < 0) continue;
        run(c.idleBy - c.stillSinging);
        EXPECT_EQ(nameOf(*dude), "idle");
        // The timer is emptied on the way back to idle, so the next sing pose starts with its full
        // hold.
        EXPECT_EQ(dude->holdTimer, 0);
    }
}

TEST_F(CharacterAnimation, APlayerOutOfItsSingPoseHoldsNothing) {
    writeCharacter("dude", character_test::singer());
    auto dude = spawn("dude", true);
    dude->playAnim("singLEFT");
    run(10);
    // Ten frames are about 0.167 s: the timer also counts for a player, though it does not end the
    // pose.
    EXPECT_GT(dude->holdTimer, 0.1);
    dude->dance();
    // The reset happens in the update after the pose has changed, not inside dance(), so one more
    // frame is needed.
    run(1);
    EXPECT_EQ(dude->holdTimer, 0);
}

TEST_F(CharacterAnimation, TheHookRenamesOrCancelsBeforeAnythingPlays) {
    writeCharacter("dude", character_test::singer());
    auto dude = spawn("dude");
    std::vector<std::string> asked;
    dude->preAnimationCallback = [&](hx::Ref<AnimationRequest> request) {
        // The name is recorded before the hook changes it, so the list holds what was asked for
        // and not what was played.
        asked.emplace_back(request->AnimName.view());
        // The request is shared with playAnim, which reads it back after the hook: a new name is
        // played in place of the old one, and overrideCall drops the play.
        if (request->AnimName == "singLEFT") request->AnimName = "singUP";
        if (request->AnimName == "singDOWN") request->overrideCall = true;
    };
    dude->playAnim("singLEFT");
    EXPECT_EQ(nameOf(*dude), "singUP");
    EXPECT_DOUBLE_EQ(dude->offset->x, 7); // the offset of the name that played
    EXPECT_DOUBLE_EQ(dude->offset->y, 8);

    dude->specialAnim = true;
    dude->playAnim("singDOWN");
    EXPECT_EQ(nameOf(*dude), "singUP");
    EXPECT_TRUE(dude->specialAnim); // a cancelled play changes nothing
    EXPECT_EQ(asked, (std::vector<std::string>{"singLEFT", "singDOWN"}));
}

TEST_F(CharacterAnimation, TheHookWaitsForTheFirstFrameAnimation) {
    // Without an idle, construction leaves no current animation, and the hook is tied to that
    // state. The first play sets an animation without asking; from the second on the hook is
    // called.
    writeCharacter("mute", {{"singLEFT"}, {"singUP"}}); // nothing to idle with
    auto mute = spawn("mute");
    ASSERT_TRUE(mute->isAnimationNull());
    int calls = 0;
    mute->preAnimationCallback = [&](hx::Ref<AnimationRequest>) { ++calls; };
    mute->playAnim("singLEFT");
    EXPECT_EQ(calls, 0);
    mute->playAnim("singUP");
    EXPECT_EQ(calls, 1);
}

TEST_F(CharacterAnimation, TimedAndSpecialAnimationsEndThemselves) {
    writeCharacter("dude", with(character_test::singer(), {{"hey"}, {"cheer"}, {"hurt"}}));
    struct Case {
        const char* what;
        const char* anim;
        double heyTimer;
        double playbackRate; // 0: no play state
        int stillSpecial;
        int idleBy;
    };
    // At 60 frames per second 0.6 s is 36 frames, so the checks at 33 and 40 leave room on both
    // sides. Double playback rate cuts it to 18 frames, between 15 and 21. With no timer the
    // special state ends as soon as the short animation does.
    const Case cases[] = {
        {"hey for 0.6 s", "hey", 0.6, 0, 33, 40},
        {"cheer for 0.6 s", "cheer", 0.6, 0, 33, 40},
        {"hey at double rate", "hey", 0.6, 2, 15, 21},
        // Not ended by the timer itself: once it has run out and the animation is over.
        {"hurt for 0.6 s", "hurt", 0.6, 0, 33, 40},
        {"untimed hurt", "hurt", 0, 0, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto play = hx::make<states::PlayState>();
        play->playbackRate = c.playbackRate;
        // The global is a plain pointer, and the local reference owns the object. It is therefore
        // cleared at the end of each pass, before the play state it points to goes away.
        states::PlayState::instance = c.playbackRate > 0 ? play.get() : nullptr;
        auto dude = spawn("dude");
        dude->playAnim(c.anim, true);
        dude->specialAnim = true;
        // The timer works together with specialAnim: as long as it runs the character keeps the
        // pose, and when it has run out both are reset.
        dude->heyTimer = c.heyTimer;
        run(c.stillSpecial);
        EXPECT_EQ(nameOf(*dude), c.anim);
        EXPECT_TRUE(dude->specialAnim);
        run(c.idleBy - c.stillSpecial);
        EXPECT_EQ(nameOf(*dude), "idle");
        EXPECT_FALSE(dude->specialAnim);
        EXPECT_EQ(dude->heyTimer, 0);
        states::PlayState::instance = nullptr;
    }
}

TEST_F(CharacterAnimation, AFinishedSpecialHoldsItsLastFrameWhileTheTimerRuns) {
    writeCharacter("dude", with(character_test::singer(), {{"hey"}}));
    auto dude = spawn("dude");
    dude->playAnim("hey", true);
    dude->specialAnim = true;
    dude->heyTimer = 0.6;
    // Twenty frames are a third of a second: long enough for the two-frame animation to finish,
    // but well short of the 0.6 s timer. The character must wait on frame 1 and not fall back to
    // idle.
    run(20);
    EXPECT_EQ(nameOf(*dude), "hey");
    EXPECT_TRUE(dude->isAnimationFinished());
    EXPECT_EQ(dude->getAnimationFrame(), 1);
}

TEST_F(CharacterAnimation, AFinishedAnimationGoesOnWithItsLoop) {
    // The follow-up is found by name alone, the finished animation's name plus "-loop", and it is
    // started by the update after the end.
    writeCharacter("dude", with(character_test::singer(), {{"hey"}, {"hey-loop", 2, "[0, 0]", true}}));
    auto dude = spawn("dude");
    dude->playAnim("hey", true);
    run(2);
    EXPECT_EQ(nameOf(*dude), "hey");
    run(6);
    EXPECT_EQ(nameOf(*dude), "hey-loop");
}

TEST_F(CharacterAnimation, AFinishedMissRestsOnTheIdlesLastFrame) {
    writeCharacter("dude", character_test::singer());
    auto dude = spawn("dude", true);
    dude->playAnim("singLEFTmiss", true);
    run(8);
    EXPECT_EQ(nameOf(*dude), "idle");
    EXPECT_TRUE(dude->isAnimationFinished());
    // A finished miss goes to the end of the four-frame idle, frame 3, and does not play it from
    // the start, so the character does not bob after a missed note.
    EXPECT_EQ(dude->getAnimationFrame(), 3);
}

TEST_F(CharacterAnimation, TheGirlfriendDancesTowardsHerLastSing) {
    struct Case {
        const char* name;
        std::vector<const char*> sings;
        const char* next;
    };
    // A left or right sing sets the side that the next dance takes, and an up or down sing flips
    // it: left then up gives right. The rule covers "gf" and names starting with "gf-", which
    // "gfx" does not.
    const Case cases[] = {
        {"gf", {"singLEFT"}, "danceLeft"},
        {"gf", {"singRIGHT"}, "danceRight"},
        {"gf-car", {"singLEFT"}, "danceLeft"},
        {"gf", {"singLEFT", "singUP"}, "danceRight"},
        {"gf", {"singRIGHT", "singDOWN"}, "danceLeft"},
        // Anyone else just alternates: construction played the right side.
        {"mom", {"singRIGHT"}, "danceLeft"},
        {"gfx", {"singRIGHT"}, "danceLeft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " after " << c.sings.back());
        writeCharacter(c.name, character_test::dancer());
        auto girl = spawn(c.name);
        for (const char* sing : c.sings)
            girl->playAnim(sing);
        // For a plain dancer this would be the left side whatever was sung, because construction
        // played the right one. That makes singRIGHT the case that separates the two rules.
        girl->dance();
        EXPECT_EQ(nameOf(*girl), c.next);
    }
}

TEST_F(CharacterAnimation, TheGirlfriendsSideFollowsTheAskedSingNotTheHooksRename) {
    writeCharacter("gf", character_test::dancer());
    auto girl = spawn("gf");
    girl->preAnimationCallback = [](hx::Ref<AnimationRequest> request) {
        if (request->AnimName == "singLEFT") request->AnimName = "singRIGHT";
    };
    girl->playAnim("singLEFT");
    EXPECT_EQ(nameOf(*girl), "singRIGHT");
    girl->dance();
    // Had the side followed the name that was played, singRIGHT, this would be danceRight.
    EXPECT_EQ(nameOf(*girl), "danceLeft");
}

TEST_F(CharacterAnimation, PausingAndFinishingWorkOnTheCurrentAnimation) {
    writeCharacter("mute", {{"singLEFT"}});
    // This character has no idle, so nothing is playing, and the calls below must cope with a
    // missing current animation.
    auto mute = spawn("mute");
    EXPECT_FALSE(mute->get_animPaused());
    // The setter returns the value it was given although there is nothing to pause, so the getter
    // still answers false.
    EXPECT_TRUE(mute->set_animPaused(true));
    EXPECT_FALSE(mute->get_animPaused());
    mute->finishAnimation(); // nothing to finish
    EXPECT_FALSE(mute->isAnimationFinished());
    EXPECT_EQ(nameOf(*mute), "");
    EXPECT_EQ(mute->getAnimationFrame(), 0);

    writeCharacter("dude", character_test::singer());
    auto dude = spawn("dude");
    dude->set_animPaused(true);
    EXPECT_TRUE(dude->animation->get_curAnim()->paused);
    // While paused, time passes without moving the frame.
    run(10);
    EXPECT_EQ(dude->getAnimationFrame(), 0);
    dude->set_animPaused(false);
    dude->finishAnimation();
    EXPECT_TRUE(dude->isAnimationFinished());
    // Finishing jumps straight to the last of the idle's four frames instead of playing through
    // them.
    EXPECT_EQ(dude->getAnimationFrame(), 3);
}

TEST_F(CharacterAnimation, ScriptsDriveTheCharacterByName) {
    writeCharacter("dude", character_test::singer());
    writeCharacter("gramps", {{"idle"}, {"singLEFT"}});
    spawn("dude"); // the scene
    hx::Class* cls = hx::Type::resolveClass("objects.Character");
    ASSERT_TRUE(cls);
    // Writing the field on the class object changes the C++ static itself, as the next check reads
    // it without reflection.
    hx::Reflect::setField(hx::Dynamic(cls), "DEFAULT_CHARACTER", "gramps");
    EXPECT_EQ(Character::DEFAULT_CHARACTER, "gramps");

    const hx::Dynamic args[] = {hx::Dynamic(0), hx::Dynamic(0), hx::Dynamic("dude")};
    const hx::Dynamic made = hx::Type::createInstance(cls, hx::Args(args, 3));
    auto* dude = made.as<Character>();
    ASSERT_TRUE(dude);

    // A script hook renames through the request's fields.
    hx::Reflect::setField(made, "preAnimationCallback", hx::Dynamic(hx::function([](hx::Args a) {
                              if (hx::Reflect::field(a[0], "AnimName").asString() == "singLEFT")
                                  hx::Reflect::setField(a[0], "AnimName", "singRIGHT");
                              return hx::Dynamic();
                          })));
    // Only the name is passed, so the remaining parameters of playAnim fall back to their
    // defaults.
    hx::Reflect::callMethod(made, hx::Reflect::field(made, "playAnim"),
                            hx::Dynamic(hx::Array::of(std::vector<hx::String>{"singLEFT"})));
    EXPECT_EQ(nameOf(*dude), "singRIGHT");

    hx::Reflect::setProperty(made, "animPaused", true);
    EXPECT_TRUE(dude->animation->get_curAnim()->paused);
    EXPECT_TRUE(hx::Reflect::getProperty(made, "animPaused").asBool());

    // The argument list is reused from its third entry, so the request is built with the single
    // argument "dude" as its name, and its overwrite flag stays false by default.
    auto request = hx::Type::createInstance(hx::Type::resolveClass("objects.AnimationRequest"), hx::Args(args + 2, 1));
    ASSERT_TRUE(request.as<AnimationRequest>());
    EXPECT_EQ(request.as<AnimationRequest>()->AnimName, "dude");
    EXPECT_FALSE(request.as<AnimationRequest>()->overwriteAnim.asBool());
}

} // namespace
