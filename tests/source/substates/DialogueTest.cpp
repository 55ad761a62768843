// Dialogue portraits and the dialogue box over a stand-in play state, with portrait files and
// atlases the test writes.
#include "OverlayScene.hpp"

#include "cutscenes/DialogueBoxKavro.hpp"
#include "cutscenes/DialogueCharacter.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "tests/engine/input/InputEvents.hpp"
#include "tests/source/objects/PngFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using cutscenes::DialogueBoxKavro;
using cutscenes::DialogueCharacter;
using flixel::FlxG;

namespace {

// The fixture writes its own portraits, builds a box from lines of JSON and counts the box's three
// callbacks. The helpers read the box made last, and the counters run on through a test.
class DialogueTest : public overlay_test::OverlayScene {
protected:
    void SetUp() override {
        OverlayScene::SetUp();
        // These are the default portrait's files, which a character falls back to. They can be
        // copied only after the base SetUp has made the tree.
        for (const char* file : {"bf.json", "bf_portrait.png", "bf_portrait.xml"})
            tree->copy(std::string("assets/shared/images/dialogue/") + file,
                       std::string("assets/shared/images/dialogue/") + file);
    }
    // A 100 × 100 portrait with "talk" (4 frames) and "idle" (2 frames); `animations` replaces
    // the default expression list.
    void writePortrait(const std::string& name, const std::string& position,
                       const std::string& animations = R"([{"anim": "talk", "loop_name": "talk", "loop_offsets": [1, 2],
                           "idle_name": "idle", "idle_offsets": [3, 4]}])",
                       const std::string& scale = "1") {
        // The image, the atlas and the JSON description share one base name, so the JSON's image
        // field leads to the other two.
        const std::string base = "assets/shared/images/dialogue/";
        objects_test::writePng(tree->root() / (base + name + ".png"), 100, 100);
        std::ostringstream xml;
        xml << R"(<?xml version="1.0"?><TextureAtlas imagePath=")" << name << R"(.png">)";
        // Frame names are the prefix, "000" and one digit, such as talk0000 to talk0003, so a
        // count must stay at ten or below. Every frame covers the whole image, which keeps the
        // width the same through an animation. "same" is there for tests that pass their own
        // expression list.
        for (const auto& [prefix, count] : {std::pair{"talk", 4}, {"idle", 2}, {"same", 2}})
            for (int i = 0; i < count; ++i)
                xml << R"(<SubTexture name=")" << prefix << "000" << i << R"(" x="0" y="0" width="100" height="100"/>)";
        xml << "</TextureAtlas>";
        tree->write(base + name + ".xml", xml.str());
        // Name and position are put inside quotes, but scale and animations go in as they are, so
        // those two must be valid JSON values themselves.
        tree->write(base + name + ".json", R"({"image": ")" + name + R"(", "dialogue_pos": ")" + position +
                                               R"(", "scale": )" + scale + R"(, "position": [0, 0], "animations": )" +
                                               animations + "}");
    }
    // `lines` is the inside of a JSON array: objects separated by commas, or null for a missing
    // line.
    hx::Ref<hx::Anon> dialogue(const std::string& lines) {
        return hx::Ref<hx::Anon>(hx::Json::parse(R"({"dialogue": [)" + lines + "]}").as<hx::Anon>());
    }
    // The box starts its first line in its constructor, before the callbacks are set, so that line
    // is not counted in `nexts`. A second call adds a new box to the same play state and leaves
    // the old one there.
    DialogueBoxKavro& show(const std::string& lines) {
        if (!play) start();
        box = hx::make<DialogueBoxKavro>(dialogue(lines));
        box->finishThing = [this] { ++finished; };
        box->nextDialogueThing = [this] { ++nexts; };
        box->skipDialogueThing = [this] { ++skips; };
        play->add(box);
        return *box;
    }
    // Needs a box with a portrait at this index. The box empties the array when it finishes, so
    // the index is no longer valid then.
    DialogueCharacter& portrait(size_t i) { return *box->arrayCharacters[i]; }
    std::string bubble() const { return std::string(box->box->animation->get_curAnim()->name.view()); }

    hx::Ref<DialogueBoxKavro> box;
    int finished = 0, nexts = 0, skips = 0;
};

TEST_F(DialogueTest, TwoSpeakersTakeTurnsAndTheBoxClosesOnce) {
    writePortrait("lefty", "left");
    // 100 × 0.7 × 5.7143: 400 pixels wide.
    writePortrait("righty", "right", R"([{"anim": "talk", "loop_name": "talk", "idle_name": "idle"}])", "5.7143");
    show(R"({"portrait": "lefty", "text": "hello", "expression": "talk"},
            {"portrait": "righty", "text": "hi", "expression": "talk", "boxState": "angry"})");
    ASSERT_EQ(box->arrayCharacters.size(), 2u);
    // The left portrait starts 600 to the left of its resting place: -60 - 600 = -660.
    EXPECT_EQ(portrait(0).x, -660);
    EXPECT_EQ(bubble(), "normalOpen");
    EXPECT_TRUE(box->box->flipX);

    // The first frame ignores ACCEPT.
    keyDown(SDL_SCANCODE_RETURN);
    keyUp(SDL_SCANCODE_RETURN);
    // currentText counts the lines started, so 1 means the first line is still showing and the key
    // moved nothing on.
    EXPECT_EQ(box->currentText, 1);
    EXPECT_FALSE(box->daText->finishedText);
    EXPECT_EQ(skips, 0);

    frames(30);
    EXPECT_EQ(portrait(0).x, -60);
    ASSERT_EQ(portrait(1).get_width(), 400);
    const double rightRest = 780;
    // The right portrait waits 600 beyond its rest, at 1380, until its line comes.
    EXPECT_EQ(portrait(1).x, rightRest + 600);

    // The first line has typed itself out by now: ACCEPT starts the second, then skips its typing.
    ASSERT_TRUE(box->daText->finishedText);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(skips, 0);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(skips, 1);
    // Only the second line is counted; the first began before show() set the callback.
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(box->lastCharacter, 1);
    EXPECT_EQ(bubble(), "angryOpen");
    EXPECT_FALSE(box->box->flipX);
    frames(30);
    // The speaker who has finished slides back out as the other comes in.
    EXPECT_EQ(portrait(0).x, -660);
    EXPECT_EQ(portrait(1).x, rightRest);

    // The second line was completed by the skip, so this ACCEPT ends the dialogue. The text goes
    // at once, while the box stays until its closing is done.
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(box->dialogueEnded);
    EXPECT_FALSE(box->daText);
    // Pressed again while the box closes: finishThing must still run only once.
    press(SDL_SCANCODE_RETURN);
    frames(180);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(box->arrayCharacters.empty());
    EXPECT_FALSE(box->exists);
    EXPECT_EQ(nexts, 1);
}

TEST_F(DialogueTest, EveryAcceptButThoseWhileClosingPlaysTheCloseSound) {
    writePortrait("lefty", "left");
    start();
    box = hx::make<DialogueBoxKavro>(dialogue(R"({"portrait": "lefty", "text": "long enough"})"));
    // Driven by hand, without frames: no sound ends, so every play adds a living one.
    auto played = [] { return std::max(0, FlxG::sound->list->countLiving()); };
    // One full tap. The press and the release each get a key update followed by a box update, so
    // the next call counts as a new press.
    auto accept = [&] {
        FlxG::keys->handleEvent(input_test::keyDown(SDL_SCANCODE_RETURN));
        FlxG::keys->update();
        box->update(1.0 / 60);
        FlxG::keys->handleEvent(input_test::keyUp(SDL_SCANCODE_RETURN));
        FlxG::keys->update();
        box->update(1.0 / 60);
    };
    box->daText->sound = "";
    // countLiving gives -1 for an empty list. played() raises that to 0, or the first sound would
    // seem to add two.
    const int before = played();
    accept(); // the first frame ignores it
    EXPECT_EQ(played() - before, 0);
    accept(); // shows the line whole
    EXPECT_TRUE(box->daText->finishedText);
    EXPECT_EQ(played() - before, 1);
    accept(); // closes
    EXPECT_TRUE(box->dialogueEnded);
    EXPECT_EQ(played() - before, 2);
    accept();
    EXPECT_EQ(played() - before, 2);
}

TEST_F(DialogueTest, CentrePortraitRisesFromBelowAndWaitsUnderTheScreen) {
    writePortrait("middle", "center");
    writePortrait("lefty", "left");
    show(R"({"portrait": "middle", "text": "a"}, {"portrait": "lefty", "text": "b"})");
    // The portrait enters from 770, rests at 60 and later waits at 780, a little lower than where
    // it started.
    EXPECT_EQ(portrait(0).y, 770);
    EXPECT_EQ(bubble(), "center-normalOpen");
    frames(30);
    EXPECT_EQ(portrait(0).y, 60);
    // Moves on directly, so the test depends on neither the typing nor the keys.
    box->startNextDialog();
    frames(30);
    EXPECT_EQ(portrait(0).y, 780);
}

TEST_F(DialogueTest, TalkingRateFollowsTheLineSpeed) {
    writePortrait("lefty", "left");
    // The rates follow a line through 24 at speed 0.05 that drops 96 for each unit of speed, held
    // between 12 and 48. Speed 0.1 gives 24 - 0.05 × 96 = 19.2 and 0 gives 28.8; 0.5 would give
    // -19.2 and stops at 12, and -0.3 would give 57.6 and stops at 48.
    const std::pair<double, double> cases[] = {{0.1, 19.2}, {0.05, 24}, {0.5, 12}, {0, 28.8}, {-0.3, 48}};
    for (const auto& [speed, fps] : cases) {
        show(R"({"portrait": "lefty", "text": "x", "expression": "talk", "speed": )" + std::to_string(speed) + "}");
        EXPECT_NEAR(portrait(0).animation->get_curAnim()->get_frameRate(), fps, 1e-9) << speed;
    }
}

TEST_F(DialogueTest, LongTextsRiseAndTheBubbleChangesOnlyWhenItMust) {
    writePortrait("lefty", "left");
    writePortrait("righty", "right");
    show(R"({"portrait": "lefty", "text": "one\ntwo\nthree"}, {"portrait": "lefty", "text": "one\ntwo"},
            {"portrait": "lefty", "text": "x", "boxState": "angry"}, {"portrait": "lefty", "text": "y", "boxState": "angry"},
            {"portrait": "righty", "text": "z", "boxState": "sad"})");
    // Three rows lift the text by 24, from 460 to 436; the two rows of the next line leave it at
    // 460.
    EXPECT_EQ(box->daText->y, 436);
    frames(40);
    EXPECT_EQ(bubble(), "normal");
    // Same speaker and same state: the bubble goes on without opening again.
    box->startNextDialog();
    EXPECT_EQ(box->daText->y, 460);
    EXPECT_EQ(bubble(), "normal");
    // A new state with the same speaker changes the bubble directly, with no opening animation.
    box->startNextDialog();
    EXPECT_EQ(bubble(), "angry");
    box->startNextDialog();
    EXPECT_EQ(bubble(), "angry");
    // A change of speaker does play the opening. There is no "sad" bubble here, so the normal one
    // stands in.
    box->startNextDialog();
    EXPECT_EQ(bubble(), "normalOpen");
}

TEST_F(DialogueTest, MissingLinesAndPortraitsAreHandled) {
    // No portrait at all: the bubble is unflipped and a null line closes the box.
    show(R"({"text": "alone"}, null)");
    EXPECT_TRUE(box->arrayCharacters.empty());
    EXPECT_FALSE(box->box->flipX);
    // Frames must pass before the press below, because the box ignores ACCEPT on its first one.
    frames(2);
    box->daText->finishText();
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(box->dialogueEnded);
    frames(120);
    EXPECT_EQ(finished, 1);

    // A name leaving the content tree falls back to the default portrait.
    auto outside = hx::make<DialogueCharacter>(0, 0, "../../secret");
    EXPECT_EQ(outside->jsonFile->get("image").asString(), "bf_portrait");
    // A script path outside the tree raises instead of falling back. The next path begins with
    // assets/, which is not enough, since its ".." steps lead out again.
    EXPECT_THROW(DialogueBoxKavro::parseDialogue("/etc/passwd"), hx::Exception);
    EXPECT_THROW(DialogueBoxKavro::parseDialogue("assets/../../x.json"), hx::Exception);
    tree->write("assets/shared/data/intro.json", R"({"dialogue": [{"text": "hi"}]})");
    EXPECT_EQ(
        DialogueBoxKavro::parseDialogue("assets/shared/data/intro.json")->get("dialogue").as<hx::Array>()->get_length(),
        1);
}

TEST_F(DialogueTest, PortraitFormsAndOffsets) {
    // Three kinds of entry: a complete one, one whose talking and idle forms share the same frames
    // and whose offset lacks its second number, and a null that must be passed over.
    writePortrait("lefty", "left", R"([{"anim": "talk", "loop_name": "talk", "loop_offsets": [1, 2],
                                        "idle_name": "idle", "idle_offsets": [3, 4]},
                                       {"anim": "still", "loop_name": "same", "idle_name": "same", "idle_offsets": [5]},
                                       null])");
    start();
    auto face = hx::make<DialogueCharacter>(0, 0, "lefty");
    // No animation has been chosen yet, and that counts as not talking.
    EXPECT_FALSE(face->animationIsLoop());
    face->playAnim("still");
    // With equal loop and idle names the idle form is played, even though it was not asked for.
    // The missing second offset is taken as 0.
    EXPECT_EQ(face->animation->get_curAnim()->name, "still-IDLE");
    EXPECT_EQ(face->offset->x, 5);
    EXPECT_EQ(face->offset->y, 0);

    face->playAnim("talk");
    // The talking form uses loop_offsets, so y is 2 and not the idle form's 4.
    EXPECT_EQ(face->offset->y, 2);
    play->add(face);
    frames(2);
    const int frame = face->animation->get_curAnim()->get_curFrame();
    // Playing the current animation again must not start it over, so the frame stays where it was.
    face->playAnim("talk");
    EXPECT_EQ(face->animation->get_curAnim()->get_curFrame(), frame);
    frames(20);
    EXPECT_TRUE(face->animation->get_curAnim()->finished);
    // This tells the talking form from the idle one, not whether it is still running: it holds
    // after the animation has finished, and turns false once the idle form is played.
    EXPECT_TRUE(face->animationIsLoop());
    face->playAnim("talk", true);
    EXPECT_FALSE(face->animationIsLoop());

    face->isGhost = true;
    // The ghost flag takes effect when the animations are built again; "talk" then loops, where
    // before it stopped at its end.
    face->reloadAnimations();
    EXPECT_TRUE(face->animation->getByName("talk")->looped);
}

} // namespace
