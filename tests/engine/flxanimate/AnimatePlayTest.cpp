// The player: defining animations by symbol and by indices, the playhead, finishing, pausing.
#include "AtlasScene.hpp"

#include <vector>

namespace animate_tests {
namespace {

// Drives the player by hand: a test defines or names an animation, plays it, advances time with
// update and reads the playhead, or draws and reads a colour. Positions count within the playing
// animation, not within the symbol's timeline, which matters for index lists and labels. The
// colours tell timeline frames apart, since Box is red on its first frame and green on its second.
// Each test loads its own sprite, so no playhead carries over.
class AnimatePlay : public AtlasScene {};

// Seconds per frame at 24 frames a second, so one update of this length moves a 24-rate animation
// by exactly one frame.
constexpr double FRAME = 1.0 / 24;

TEST_F(AnimatePlay, NothingPlaysBeforeTheFirstPlay) {
    auto sprite = load();
    EXPECT_FALSE(sprite->anim->curSymbol);
    EXPECT_TRUE(sprite->anim->lastPlayedAnim.isNull());
    EXPECT_EQ(sprite->anim->get_length(), 0);
    EXPECT_FALSE(sprite->anim->isPlaying);
    // an unknown name plays nothing
    sprite->anim->play(hx::String("nowhere"));
    EXPECT_FALSE(sprite->anim->curSymbol);
}

TEST_F(AnimatePlay, BySymbolLoopsTheWholeTimeline) {
    auto sprite = load();
    sprite->anim->addBySymbol(hx::String("pair"), hx::String("Pair"), 24, true);
    sprite->anim->play(hx::String("pair"));
    ASSERT_TRUE(sprite->anim->curSymbol);
    // The two names differ only in case: curSymbol gives the symbol being drawn, lastPlayedAnim
    // the name under which the animation was added.
    EXPECT_EQ(std::string(sprite->anim->curSymbol->name.view()), "Pair");
    EXPECT_EQ(std::string(sprite->anim->lastPlayedAnim.view()), "pair");
    EXPECT_EQ(sprite->anim->get_length(), 3);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        sprite->update(FRAME);
        frames.push_back(sprite->anim->get_curFrame());
    }
    // Playback starts on frame 0 and the first update already leaves it, so the list begins with 1
    // and wraps after 2.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
    // a long frame time moves several frames at once
    sprite->update(FRAME * 5);
    // From frame 1, five more frames give 6, and 6 modulo the length 3 is 0.
    EXPECT_EQ(sprite->anim->get_curFrame(), 0);
    EXPECT_FALSE(sprite->anim->finished);
}

TEST_F(AnimatePlay, ByIndicesPlaysTheListedFramesOnceAndFinishes) {
    auto sprite = load();
    std::vector<std::string> finishedNames;
    sprite->anim->finishCallback = [&](hx::String name) { finishedNames.emplace_back(name.view()); };
    // Length and playhead refer to this list, so three entries give a length of 3 although Box has
    // only two frames, and a timeline frame may be listed twice.
    sprite->anim->addBySymbolIndices(hx::String("flash"), hx::String("Box"), {1, 0, 1}, 24, false);
    sprite->anim->play(hx::String("flash"));
    EXPECT_EQ(sprite->anim->get_length(), 3);
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(8, 8), 0xFF00FF00)); // list item 0 is timeline frame 1
    sprite->update(FRAME);
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(8, 8), 0xFFFF0000));
    sprite->update(FRAME);
    // Two updates reach the last item, position 2, which still gets its full frame time; only the
    // third update, stepping past it, finishes the animation.
    EXPECT_FALSE(sprite->anim->finished);
    sprite->update(FRAME);
    EXPECT_TRUE(sprite->anim->finished);
    EXPECT_FALSE(sprite->anim->isPlaying);
    EXPECT_EQ(sprite->anim->get_curFrame(), 2);
    sprite->update(FRAME * 3);
    // Time that passes after the finish must not call back again, so the name is recorded once.
    EXPECT_EQ(finishedNames, (std::vector<std::string>{"flash"}));
}

TEST_F(AnimatePlay, PlayRestartsOnlyWhenForcedOrFinished) {
    auto sprite = load();
    sprite->anim->addBySymbol(hx::String("pair"), hx::String("Pair"), 24, false);
    sprite->anim->play(hx::String("pair"));
    sprite->update(FRAME);
    // An unforced play of the animation already running is ignored, which lets callers repeat it
    // every frame without holding the playhead at 0.
    sprite->anim->play(hx::String("pair"));
    EXPECT_EQ(sprite->anim->get_curFrame(), 1);
    // Forced, not reversed, starting at frame 2. That is the last of three, so the single update
    // below finishes it.
    sprite->anim->play(hx::String("pair"), true, false, 2);
    EXPECT_EQ(sprite->anim->get_curFrame(), 2);
    sprite->update(FRAME);
    ASSERT_TRUE(sprite->anim->finished);
    // The same unforced call that was ignored above restarts now, because the animation has
    // finished.
    sprite->anim->play(hx::String("pair"));
    EXPECT_EQ(sprite->anim->get_curFrame(), 0);
    // reversed starts from the end and walks back
    sprite->anim->play(hx::String("pair"), true, true);
    EXPECT_EQ(sprite->anim->get_curFrame(), 2);
    sprite->update(FRAME);
    EXPECT_EQ(sprite->anim->get_curFrame(), 1);
}

TEST_F(AnimatePlay, PauseResumeAndSettingTheFrame) {
    auto sprite = load();
    sprite->anim->addBySymbol(hx::String("pair"), hx::String("Pair"), 24, false);
    sprite->anim->play(hx::String("pair"));
    sprite->anim->pause();
    EXPECT_FALSE(sprite->anim->isPlaying);
    sprite->update(FRAME);
    EXPECT_EQ(sprite->anim->get_curFrame(), 0);
    sprite->anim->resume();
    sprite->update(FRAME);
    // Time spent paused is not saved up: one update before and one after resuming move the
    // playhead by one frame, not two.
    EXPECT_EQ(sprite->anim->get_curFrame(), 1);
    // the finish of a character: the last frame ends a non-looping animation
    EXPECT_EQ(sprite->anim->set_curFrame(sprite->anim->get_length() - 1), 2);
    EXPECT_TRUE(sprite->anim->finished);
    EXPECT_EQ(sprite->anim->set_curFrame(99), 2);
}

TEST_F(AnimatePlay, FrameLabelsPlayTheirKeyFrames) {
    auto sprite = load();
    // The result is the label's position in its timeline; -1 marks an unknown label, as 0 is a
    // valid frame.
    EXPECT_EQ(sprite->anim->getFrameLabel(hx::String("later")), 2);
    EXPECT_EQ(sprite->anim->getFrameLabel(hx::String("nowhere")), -1);

    // by its own name: the label's key frame, two frames long, in the symbol that holds it
    sprite->anim->play(hx::String("later"));
    ASSERT_TRUE(sprite->anim->curSymbol);
    EXPECT_EQ(std::string(sprite->anim->curSymbol->name.view()), "Steps");
    EXPECT_EQ(sprite->anim->get_length(), 2);
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(8, 8), 0xFFFF0000));
    sprite->update(FRAME);
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(8, 8), 0xFF00FF00));
    sprite->update(FRAME);
    EXPECT_EQ(sprite->anim->get_curFrame(), 0); // looped within the label
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(8, 8), 0xFFFF0000));

    // as an animation's symbol, and with indices counted from the label
    const struct {
        const char* name;
        std::vector<int> indices;
        uint32_t expected;
    } cases[] = {{"intro", {}, 0xFFFFFFFF}, {"pick", {1}, 0xFF00FF00}};
    // Without indices the whole label plays, two frames for "start". With {1} only the second
    // frame of "later" plays, which is green, where index 1 of the whole timeline would lie before
    // the label.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->anim->addBySymbolIndices(hx::String(c.name), hx::String(c.indices.empty() ? "start" : "later"),
                                         c.indices, 24, false);
        sprite->anim->play(hx::String(c.name));
        EXPECT_EQ(sprite->anim->get_length(), c.indices.empty() ? 2 : 1);
        drawFrame({sprite.get()});
        EXPECT_TRUE(near(pixel(8, 8), c.expected));
    }
}

TEST_F(AnimatePlay, AnimationsTakenOutOfTheMapNoLongerPlay) {
    auto sprite = load();
    sprite->anim->addBySymbol(hx::String("box"), hx::String("Box"));
    sprite->anim->addBySymbol(hx::String("gone"), hx::String("Pair"));
    ASSERT_TRUE(sprite->anim->animsMap->exists("gone"));
    sprite->anim->animsMap->remove("gone");
    sprite->anim->play(hx::String("box"));
    sprite->anim->play(hx::String("gone"));
    // Playing the removed name leaves the previous animation in place, so the update below still
    // advances "box".
    EXPECT_EQ(std::string(sprite->anim->lastPlayedAnim.view()), "box");
    // a zero frame rate takes the atlas's (24 here)
    sprite->update(FRAME);
    EXPECT_EQ(sprite->anim->get_curFrame(), 1);
}

} // namespace
} // namespace animate_tests
