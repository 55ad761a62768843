/*
 * Drives an animation controller by hand, with no sprite and no running game. The fixture gives it
 * nine named frames and collects the names passed to the finish callback. Tests add animations,
 * play them, advance time by chosen amounts and read the current frame back, often by name. Many
 * use 10 frames per second, so 0.1 s is one frame, and times such as 0.25 or 0.45 end halfway
 * through a frame, where rounding cannot decide the result.
 */
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "hx/Reflect.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flixel;

namespace {

// A controller on its own over frames named as an atlas names them, listed out of order.
class AnimationController : public ::testing::Test {
protected:
    void SetUp() override {
        auto graphic = hx::make<FlxGraphic>("anim", hx::make<openfl::BitmapData>(64, 64));
        frames = hx::make<FlxFramesCollection>(graphic);
        // The order fixes the indices used by the tests: idle2 is 0, idle10 is 1, idle0 is 2,
        // idle1 is 3, idle alt0 is 4, and hey0 to hey3 are 5 to 8. All share one rectangle, since
        // only the names matter.
        for (const char* name : {"idle2", "idle10", "idle0", "idle1", "idle alt0", "hey0", "hey1", "hey2", "hey3"})
            frames->addAtlasFrame(0, 0, 8, 8, 8, 8, 0, 0, name);
        anim.resetFrames(frames);
        anim.finishCallback = [this](hx::String name) { finished.push_back(name.str()); };
    }
    // This scale is global to the engine, so a changed value would alter the speed in the tests
    // that follow.
    void TearDown() override { FlxG::animationTimeScale = 1; }

    // Turns an animation's frame indices into atlas names, so expected orders can be read
    // directly.
    std::vector<std::string> frameNames(const FlxAnimation& a) const {
        std::vector<std::string> out;
        for (int i : a.frames)
            out.push_back(frames->getByIndex(i)->name.str());
        return out;
    }

    hx::Ref<FlxFramesCollection> frames;
    FlxAnimationController anim;
    std::vector<std::string> finished;
};

TEST_F(AnimationController, AddByPrefixOrdersByTheNumberAfterThePrefix) {
    anim.addByPrefix("idle", "idle", 24, false);
    ASSERT_TRUE(anim.exists("idle"));
    // The order is numeric, so idle10 comes last, where sorting as text would put it before idle2.
    // The name idle alt0 matches the prefix too; its number ties with idle0, which was listed
    // earlier.
    EXPECT_EQ(frameNames(*anim.getByName("idle")),
              (std::vector<std::string>{"idle0", "idle alt0", "idle1", "idle2", "idle10"}));
    // With no matching frame nothing is registered, not even an empty animation.
    anim.addByPrefix("ghost", "nothing like it", 24);
    EXPECT_FALSE(anim.exists("ghost"));
    EXPECT_EQ(anim.getNameList().size(), 1u);
}

TEST_F(AnimationController, AddByIndicesPicksFromTheOrderedList) {
    // There is no hey7, so that index is skipped and the others keep the order asked for. String
    // indices behave alike, and a list with nothing left adds no animation.
    anim.addByIndices("hey", "hey", {3, 0, 7, 1}, "", 24, false);
    EXPECT_EQ(frameNames(*anim.getByName("hey")), (std::vector<std::string>{"hey3", "hey0", "hey1"}));
    anim.addByStringIndices("pair", "hey", {"2", "9", "0"}, "", 24);
    EXPECT_EQ(frameNames(*anim.getByName("pair")), (std::vector<std::string>{"hey2", "hey0"}));
    anim.addByIndices("none", "hey", {8, 9}, "", 24);
    EXPECT_FALSE(anim.exists("none"));
}

TEST_F(AnimationController, AFrameListIsSharedAndIndicesOutsideAreLeftOut) {
    const FrameList list{5, 6, 7};
    anim.add("hey", list);
    FlxAnimationController other;
    other.resetFrames(frames);
    other.add("hey", list);
    // Equal start addresses show that both controllers read the same stored list.
    EXPECT_EQ(anim.getByName("hey")->frames.begin(), other.getByName("hey")->frames.begin()) << "one copy";
    // Valid indices run from 0 to 8, so -1 and 99 are dropped.
    anim.add("cut", {-1, 3, 99, 4});
    EXPECT_EQ(anim.getByName("cut")->frames, (std::vector<int>{3, 4}));
    anim.add("none", {42});
    EXPECT_FALSE(anim.exists("none"));

    // Scripts read a copy and replace the list whole.
    const hx::Dynamic hey(anim.getByName("hey"));
    // The script receives an array of its own, so pushing to it leaves the animation as it was.
    hx::Reflect::field(hey, "frames").as<hx::Array>()->push(hx::Dynamic(0));
    EXPECT_EQ(anim.getByName("hey")->frames, (std::vector<int>{5, 6, 7}));
    hx::Reflect::setProperty(hey, "frames", hx::Dynamic(hx::Array::of(std::vector<int>{1, 2})));
    EXPECT_EQ(anim.getByName("hey")->frames, (std::vector<int>{1, 2}));
    // The list was shared by both controllers, so replacing it in one must not write into the
    // shared storage.
    EXPECT_EQ(other.getByName("hey")->frames, (std::vector<int>{5, 6, 7}));
}

TEST_F(AnimationController, AddingUnderAUsedNameReplacesIt) {
    anim.addByPrefix("move", "hey", 24);
    anim.play("move");
    anim.add("move", {0, 1}, 12);
    ASSERT_TRUE(anim.get_curAnim());
    // The old animation had four frames and was playing; two frames show that the current
    // animation is the replacement.
    EXPECT_EQ(anim.get_curAnim()->get_numFrames(), 2);
    EXPECT_EQ(anim.getNameList().size(), 1u);
}

TEST_F(AnimationController, NamesKeepTheOrderTheyWereAddedInAndAReplacementItsPlace) {
    for (const char* name : {"b", "a", "c"})
        anim.addByPrefix(name, "hey", 24);
    anim.add("a", {0}, 12);
    anim.rename("b", "z");
    // Replacing a and renaming b each keep the slot in the list, so b, a, c becomes z, a, c.
    EXPECT_EQ(anim.getNameList(), (std::vector<hx::String>{"z", "a", "c"}));
    EXPECT_EQ(anim.getByName("a")->get_numFrames(), 1);
}

TEST_F(AnimationController, PlayContinuesUnlessForcedOrFinished) {
    anim.addByPrefix("hey", "hey", 10, false);
    anim.play("hey");
    anim.update(0.25); // two and a half frames
    EXPECT_EQ(anim.get_curAnim()->get_curFrame(), 2);
    // Playing the animation already running changes nothing unless forced, so a caller may repeat
    // this every frame.
    anim.play("hey");
    EXPECT_EQ(anim.get_curAnim()->get_curFrame(), 2);
    anim.play("hey", true, false, 1);
    EXPECT_EQ(anim.get_curAnim()->get_curFrame(), 1);
    EXPECT_EQ(anim.get_frameName(), "hey1");
    anim.finish();
    EXPECT_TRUE(anim.get_finished());
    // A finished animation starts over even without force.
    anim.play("hey");
    EXPECT_EQ(anim.get_curAnim()->get_curFrame(), 0);
    EXPECT_FALSE(anim.get_finished());
}

TEST_F(AnimationController, ReversedPlayCountsFromTheEnd) {
    anim.addByPrefix("hey", "hey", 10, false);
    anim.play("hey", true, true);
    EXPECT_EQ(anim.get_frameName(), "hey3");
    // The start frame is counted from the end as well: 1 means one before hey3.
    anim.play("hey", true, true, 1);
    EXPECT_EQ(anim.get_frameName(), "hey2");
    // Two and a half frames lead from hey2 through hey1 to hey0, which has had only half its time.
    // The next 0.1 s completes it, and the picture stays on hey0.
    anim.update(0.25);
    EXPECT_EQ(anim.get_frameName(), "hey0");
    EXPECT_FALSE(anim.get_finished());
    anim.update(0.1);
    EXPECT_TRUE(anim.get_finished());
    EXPECT_EQ(anim.get_frameName(), "hey0");
}

TEST_F(AnimationController, UnknownNameChangesNothing) {
    anim.play("nope");
    EXPECT_FALSE(anim.get_curAnim());
    anim.addByPrefix("hey", "hey", 10);
    anim.play("hey", true, false, 2);
    // Even a forced play of an unknown name leaves the running animation and its frame alone.
    anim.play("nope", true);
    EXPECT_EQ(anim.get_name(), "hey");
    EXPECT_EQ(anim.get_frameName(), "hey2");
}

TEST_F(AnimationController, FinishCallbackRunsOnceWhenANonLoopedAnimationEnds) {
    anim.addByPrefix("hey", "hey", 10, false);
    anim.play("hey");
    // At 3.5 frames hey3 is showing but its time is not up, so reaching the last frame does not
    // yet finish the animation.
    anim.update(0.35);
    EXPECT_TRUE(finished.empty());
    anim.update(0.1); // the last frame has had its time
    EXPECT_EQ(finished, std::vector<std::string>{"hey"});
    // Further time must neither call the callback again nor move off the last frame.
    anim.update(1);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(anim.get_frameName(), "hey3");
}

TEST_F(AnimationController, LoopedAnimationWrapsToItsLoopPoint) {
    anim.addByPrefix("hey", "hey", 10, true);
    anim.play("hey");
    anim.get_curAnim()->loopPoint = 2;
    anim.update(0.45);
    EXPECT_EQ(anim.get_frameName(), "hey2"); // 0 1 2 3 → 2
    anim.update(1.0);
    EXPECT_FALSE(anim.get_finished());
    EXPECT_TRUE(finished.empty());
}

// An absurd frame rate or a huge step passes many frames in one update, counted at once: the
// update ends, and lands where stepping frame by frame would.
TEST_F(AnimationController, AbsurdRatesAndStepsEndWhereFrameByFrameWould) {
    struct Case {
        double rate, elapsed;
        bool looped, reversed;
        const char* frame;
        bool finishes;
    } cases[] = {
        {1e308, 1.0 / 60, false, false, "hey3", true},
        {24, 1e9, false, true, "hey0", true},
        {10, 0.55, true, false, "hey3", false},  // 0 1 2 3 2 3 → 3
        {10, 1e12 + 0.05, true, false, "hey2", false}, // the loop of two, an even number of steps on
        {10, 0.55, true, true, "hey0", false},   // 3 2 1 0 1 0 → 0
        {1e308, 1e300, true, false, "hey2", false}, // more steps than a number counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " fps, " << c.elapsed << " s");
        // The record is shared by all cases, so it is emptied before each.
        finished.clear();
        anim.addByPrefix("hey", "hey", c.rate, c.looped);
        anim.play("hey", true, c.reversed);
        // Adding the name again replaced the animation, so the loop point is set anew for each
        // case. With four frames, 2 leaves a loop of hey2 and hey3 forwards, or hey1 and hey0 when
        // reversed.
        anim.get_curAnim()->loopPoint = 2;
        anim.update(c.elapsed);
        EXPECT_EQ(anim.get_frameName(), c.frame);
        EXPECT_EQ(finished.size(), c.finishes ? 1u : 0u);
        if (!c.looped) continue;
        // A loop runs on from there.
        anim.get_curAnim()->set_frameRate(10);
        // The loop has two frames, so one step at the new rate must show the other one; a timer
        // spoiled by the huge step would not get there.
        anim.update(0.1);
        EXPECT_NE(anim.get_frameName(), c.frame);
    }
}

TEST_F(AnimationController, TimeScalesMultiply) {
    anim.addByPrefix("hey", "hey", 10, false);
    struct Case {
        double own, global;
        int expectedFrame;
    };
    // Frames passed are 0.1 s × 10 × own × global: 2 × 1.5 gives 3, and 0.5 gives half a frame,
    // which still shows frame 0.
    for (Case c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{1, 2, 2}, Case{2, 1.5, 3}, Case{0.5, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.own << " × " << c.global);
        anim.timeScale = c.own;
        FlxG::animationTimeScale = c.global;
        anim.play("hey", true);
        anim.update(0.1);
        EXPECT_EQ(anim.get_curAnim()->get_curFrame(), c.expectedFrame);
    }
}

TEST_F(AnimationController, PausedAndZeroRateAnimationsHold) {
    anim.addByPrefix("hey", "hey", 10);
    anim.play("hey");
    anim.pause();
    anim.update(1);
    EXPECT_EQ(anim.get_curAnim()->get_curFrame(), 0);
    anim.resume();
    anim.update(0.1);
    EXPECT_EQ(anim.get_curAnim()->get_curFrame(), 1);
    // A rate of zero stops time for the animation, but the frame can still be set by hand.
    anim.get_curAnim()->set_frameRate(0);
    anim.update(5);
    EXPECT_EQ(anim.get_curAnim()->get_curFrame(), 1);
    anim.get_curAnim()->set_curFrame(3);
    EXPECT_EQ(anim.get_frameName(), "hey3");
}

TEST_F(AnimationController, RemoveRenameAndNewFramesDropAnimations) {
    anim.addByPrefix("hey", "hey", 10);
    anim.addByPrefix("idle", "idle", 10);
    anim.play("hey");
    // Renaming the animation that is playing does not stop it; removing it leaves no current
    // animation.
    anim.rename("hey", "cheer");
    EXPECT_FALSE(anim.exists("hey"));
    EXPECT_EQ(anim.get_name(), "cheer");
    anim.remove("cheer");
    EXPECT_FALSE(anim.get_curAnim());
    EXPECT_EQ(anim.getNameList(), std::vector<hx::String>{"idle"});
    // Handing over frames drops every animation, even when the collection is the same one, so
    // animations must be added afterwards.
    anim.resetFrames(frames);
    EXPECT_TRUE(anim.getNameList().empty());
    EXPECT_EQ(anim.get_frameIndex(), 0);
}

TEST_F(AnimationController, CopyFromTakesEveryAnimationAndTheFrames) {
    anim.addByPrefix("hey", "hey", 10);
    anim.addByPrefix("idle", "idle", 10);
    anim.play("hey", true, false, 2);
    FlxAnimationController ghost;
    // The copy takes over the current animation and its frame as well as the list of animations.
    ghost.copyFrom(anim);
    EXPECT_EQ(ghost.getNameList(), anim.getNameList());
    EXPECT_EQ(ghost.get_frameName(), "hey2");
    ghost.play("idle", true);
    EXPECT_EQ(anim.get_name(), "hey"); // the copies are separate
}

} // namespace
