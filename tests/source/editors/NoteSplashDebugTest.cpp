// The splash tuner over a splash atlas whose variants 1 to 3 are complete and whose variant 4
// has purple only.
#include "EditorScene.hpp"

#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "objects/NoteSplash.hpp"
#include "states/editors/NoteSplashDebugState.hpp"
#include "tests/source/objects/NoteSplashFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using objects::NoteSplash;
using states::editors::NoteSplashDebugState;

namespace {

// Runs the tuner on a small content tree written per test. The splash records in
// NoteSplash::configs are static and outlive a state, so the cache is emptied before and after
// each test; otherwise a record read from one test's tree would answer for the same key in the
// next.
class NoteSplashDebugTest : public editor_test::EditorScene {
protected:
    void SetUp() override {
        EditorScene::SetUp();
        NoteSplash::configs->clear();
        for (const char* file : {"NOTE_assets.png", "NOTE_assets.xml"})
            tree->copy(std::string("assets/shared/images/noteSkins/") + file,
                       std::string("assets/shared/images/noteSkins/") + file);
        writeTexture("noteSplashes/noteSplashes");
        // The first line is the animation prefix, the second the lowest and highest frame rate,
        // and the rest are offset pairs. One pair stands here for twelve (3 variants of 4 lanes),
        // so the tests also cover pairs the file does not have.
        tree->write("assets/shared/images/noteSplashes/noteSplashes.txt", "note splash\n22 26\n-58 -55");
    }
    void TearDown() override {
        NoteSplash::configs->clear();
        EditorScene::TearDown();
    }
    void writeTexture(const std::string& key) const {
        std::vector<std::string> frames = splash_test::splashFrames("note splash", 3);
        // One lane of four is not enough for a variant to count, so the tuner is expected to stop
        // at 3.
        frames.push_back("note splash purple 4");
        strum_test::writeAtlas(*tree, key, frames);
    }
    NoteSplashDebugState& start() {
        tuner = hx::make<NoteSplashDebugState>();
        return startEditor(tuner);
    }
    // Reads the pair as the tuner displays it, so the tests compare the text on screen and not
    // just the stored numbers. "none" stands for no selected pair.
    std::string pair() const {
        const std::vector<double>* selected = tuner->selecArr();
        return selected ? std::string(tuner->offsetsText->get_text().view()) : "none";
    }
    // ENTER in the image box after typing the name there.
    void loadTexture(const std::string& name) {
        // type() adds to what a box holds, so the old name has to go first.
        tuner->imageInputText->set_text("");
        type(*tuner->imageInputText, name);
        press(SDL_SCANCODE_RETURN);
    }
    std::string saved() const { return std::string(tuner->savedText->get_text().view()); }

    // Set by start(), which has to run before pair(), loadTexture() or saved(). Holding the
    // reference also lets a test look at the state without asking the harness for the current one.
    hx::Ref<NoteSplashDebugState> tuner;
};

// Each text is parsed and written out again, then the written form is read and written once more.
// The second pass shows that the output is stable: "7" becomes "7 0" once and stays so, and CRLF
// input with a trailing line break settles on plain line feeds without one.
TEST_F(NoteSplashDebugTest, TuningTextRoundTrips) {
    struct Case {
        const char* name;
        const char* file;
        const char* written;
    } cases[] = {
        {"rates without a value", "a\nnull null\n1 2", "a\nnull null\n1 2"},
        {"a missing rate field", "a\n20", "a\n20 null"},
        {"whole and fractional offsets", "a\n20 30\n-20 0.055", "a\n20 30\n-20 0.055"},
        {"a one-number line gets 0", "a\n1 2\n7", "a\n1 2\n7 0"},
        {"CRLF input", "a b\r\n20 30\r\n5 -3\r\n", "a b\n20 30\n5 -3"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records are cached by key, so a key shared between cases would return the first case's
        // record.
        const std::string key = "round" + std::to_string(i++);
        tree->write("assets/shared/images/" + key + ".txt", c.file);
        const hx::Ref<objects::SplashTuningFile> config = NoteSplash::precacheConfig(key);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->text().str(), c.written);
        // The counter has already moved on, so 1 means the first case, the one whose rates are
        // both null.
        if (i == 1) {
            EXPECT_TRUE(config->getField("minFps", true).isNull()) << "no value is null to scripts";
        }
        tree->write("assets/shared/images/" + key + ".txt", c.written);
        // Without this the next call would return the cached record and the file just written
        // would not be read.
        NoteSplash::configs->clear();
        EXPECT_EQ(NoteSplash::precacheConfig(key)->text().str(), c.written) << "read back the same";
    }
}

TEST_F(NoteSplashDebugTest, KeysStepVariantsLanesOffsetsAndFrames) {
    start();
    ASSERT_EQ(tuner->maxAnims, 3) << "variant 4 lacks three lanes";
    EXPECT_EQ(tuner->curAnimText->get_text(), "Current Animation: 1 / 3\n(Press W/S to change)");
    EXPECT_EQ(tuner->splashes->memberAt(2)->animation->get_curAnim()->name, "note2-1");

    // The rows run in order on one tuner, and each expects what the rows before it left. On lane 3
    // the pair goes from [-58,-55] to [-48,-55] with SHIFT + LEFT, to [-47,-55] with LEFT and to
    // [-47,-54] with UP. Lane 0 still shows [-58,-55] after D, which proves that a lane's edit
    // touches its own pair alone. The selection marker stands at x 220 for lane 0 and 880 for lane
    // 3.
    struct Step {
        const char* what;
        std::initializer_list<SDL_Scancode> keys;
        int lane, variant;
        const char* pair;
        double selectionX;
    } steps[] = {
        {"S wraps to the last variant", {SDL_SCANCODE_S}, 0, 3, "[-58,-55]", 220},
        {"W wraps back to the first", {SDL_SCANCODE_W}, 0, 1, "[-58,-55]", 220},
        {"A wraps to the last lane", {SDL_SCANCODE_A}, 3, 1, "[-58,-55]", 880},
        {"SHIFT + LEFT adds 10 to x", {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LEFT}, 3, 1, "[-48,-55]", 880},
        {"LEFT wins over RIGHT", {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 3, 1, "[-47,-55]", 880},
        {"UP wins over DOWN", {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, 3, 1, "[-47,-54]", 880},
        {"CONTROL + C copies", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_C}, 3, 1, "[-47,-54]", 880},
        {"D wraps to the first lane", {SDL_SCANCODE_D}, 0, 1, "[-58,-55]", 220},
        {"CONTROL + V pastes", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_V}, 0, 1, "[-47,-54]", 220},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        pressTogether(step.keys);
        EXPECT_EQ(tuner->curSelected, step.lane);
        EXPECT_EQ(tuner->curAnim, step.variant);
        EXPECT_EQ(pair(), step.pair);
        EXPECT_EQ(tuner->selection->x, step.selectionX);
    }
    // The preview splash of the lane moves with its pair, 10 added as in play.
    EXPECT_EQ(tuner->splashes->memberAt(0)->offset->x, -37);
    EXPECT_EQ(tuner->splashes->memberAt(3)->offset->y, -44);
    // The copy holds values: changing the pasted pair leaves the buffer alone.
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ((*tuner->copiedArray)[0], -47);

    // forceFrame starts at -1, which means no frame is held. E raises it to 0, the last index of a
    // one-frame animation, and the text counts from 1. Lane 1 is paused although lane 0 is
    // selected, so the hold is not limited to the selected lane.
    press(SDL_SCANCODE_E);
    EXPECT_EQ(tuner->forceFrame, 0) << "clamped below the one frame there is";
    EXPECT_EQ(tuner->curFrameText->get_text(), "Force Frame: 1 / 1\n(Press Q/E to change)");
    EXPECT_TRUE(tuner->splashes->memberAt(1)->animation->get_curAnim()->paused);
    press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(tuner->forceFrame, -1) << "a replay ends the forced frame";
}

TEST_F(NoteSplashDebugTest, ABoxWithFocusTakesTheKeys) {
    start();
    // The box already holds "note splash", so the added letter gives a prefix that no frame of the
    // atlas has, and the variant count falls to 0.
    type(*tuner->nameInputText, "x");
    EXPECT_EQ(tuner->config->anim, "note splashx") << "every keystroke rebuilds";
    EXPECT_EQ(tuner->maxAnims, 0);
    EXPECT_EQ(tuner->curAnimText->get_text(), "INVALID ANIMATION NAME");
    for (SDL_Scancode key : {SDL_SCANCODE_D, SDL_SCANCODE_ESCAPE})
        press(key);
    EXPECT_EQ(tuner->curSelected, 0);
    EXPECT_EQ(harness->state(), tuner.get()) << "ESC while typing does not leave";

    // A single BACKSPACE makes the name valid again, so the D pressed above left no letter behind
    // in the box.
    press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(tuner->maxAnims, 3);
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(tuner->nameInputText->get_hasFocus()) << "ENTER there only ends the typing";
    press(SDL_SCANCODE_D);
    EXPECT_EQ(tuner->curSelected, 1);
}

TEST_F(NoteSplashDebugTest, EnterTwiceSavesBesideTheImageAndAgainByteForByte) {
    // Only the atlas is written, without a tuning file beside it, so that the save below has to
    // create one.
    writeTexture("noteSplashes/mine");
    start();
    loadTexture("mine");
    EXPECT_EQ(tuner->texturePath, "noteSplashes/mine");
    EXPECT_EQ(saved(), "Press ENTER again to save.") << "the loading ENTER reaches the save prompt too";
    // Without a file of its own the texture edits a copy of the default's record.
    EXPECT_NE(tuner->config.get(), NoteSplash::precacheConfig(NoteSplash::defaultNoteSplash).get());
    // Twenty pairs are more than the twelve that 3 variants of 4 lanes use, which makes the
    // trimming on save visible.
    tuner->config->offsets.assign(20, {1, 2});
    // This is the second ENTER: the one inside loadTexture() already raised the prompt, so this
    // one saves.
    press(SDL_SCANCODE_RETURN);

    const std::string file = "assets/shared/images/noteSplashes/mine.txt";
    ASSERT_TRUE(tree->exists(file));
    EXPECT_EQ(saved(), "Saved to: " + file);
    std::string expected = "note splash\n22 26";
    for (int i = 0; i < 12; ++i)
        expected += "\n1 2";
    EXPECT_EQ(tree->read(file), expected) << "cut to three variants of four lanes";
    EXPECT_EQ(tuner->config->offsets.size(), 12u);
    // The edited record was a copy, so saving it must leave the default's own file as SetUp wrote
    // it.
    EXPECT_EQ(tree->read("assets/shared/images/noteSplashes/noteSplashes.txt"), "note splash\n22 26\n-58 -55");

    loadTexture("mine");
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(tree->read(file), expected) << "reloaded by its name and saved unedited";

    // Presses further apart than half a second only ask again.
    press(SDL_SCANCODE_RETURN);
    // Forty frames outlast the half second in which a second ENTER counts as the confirmation.
    frames(40);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(saved(), "Press ENTER again to save.");
}

TEST_F(NoteSplashDebugTest, SavesOutsideTheContentTreesAreRefused) {
    // The folder lies beside the tree's root and is reached through a link inside it. The texture
    // loads through that link, but a save through it would write outside the tree.
    const std::filesystem::path outside = tree->root().parent_path() / "outside";
    std::filesystem::create_directories(outside);
    tree->link("assets/shared/images/noteSplashes/away", outside);
    writeTexture("noteSplashes/away/linked");
    writeTexture("noteSplashes/folder");
    // A folder takes the name the tuning file would need, so this save has an obstacle inside the
    // tree itself.
    tree->folder("assets/shared/images/noteSplashes/folder.txt");
    start();
    for (const char* name : {"away/linked", "folder"}) {
        SCOPED_TRACE(name);
        loadTexture(name);
        ASSERT_EQ(tuner->maxAnims, 3);
        // Again more pairs than the twelve needed, so a trim done before the refusal would show in
        // the size.
        tuner->config->offsets.assign(20, {1, 2});
        press(SDL_SCANCODE_RETURN);
        // rfind with position 0 matches at the start of the text only, so this is a "starts with"
        // check.
        EXPECT_EQ(saved().rfind("ERROR WHILE SAVING:\n", 0), 0u) << saved();
        EXPECT_EQ(tuner->config->offsets.size(), 20u) << "a refused save trims nothing";
    }
    EXPECT_FALSE(std::filesystem::exists(outside / "linked.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(tree->root() / "assets/shared/images/noteSplashes/folder.txt"));

    // Names that would leave the texture folder are refused before any path is made.
    for (const char* name : {"", "../x", "a\\b", "c:x", "/tmp/x"}) {
        SCOPED_TRACE(name);
        // The path is set directly and saveFile() called by hand, so its own name check is tested
        // without a texture having to load under such a name.
        tuner->texturePath = hx::String("noteSplashes/") + name;
        EXPECT_FALSE(tuner->saveFile());
        EXPECT_EQ(saved(), std::string("ERROR WHILE SAVING:\nnoteSplashes/") + name);
    }
    // From the noteSplashes folder, "../x" would have ended up at this path.
    EXPECT_FALSE(tree->exists("assets/shared/images/x.txt"));
}

TEST_F(NoteSplashDebugTest, AFailedLoadFallsBackToTheDefaultTexture) {
    tree->write("assets/shared/images/noteSplashes/broken.png", "x");
    strum_test::writeAtlas(*tree, "noteSplashes/broken", {"a"});
    // Written after the atlas, so the name has its files but the frame list does not parse and the
    // load fails at that point.
    tree->write("assets/shared/images/noteSplashes/broken.xml", "not xml");
    start();
    loadTexture("broken");
    EXPECT_TRUE(tuner->missingText->visible);
    EXPECT_EQ(tuner->missingText->get_text(), "ERROR WHILE LOADING IMAGE:\nbroken");
    EXPECT_EQ(tuner->imageInputText->get_text(), "noteSplashes") << "the box shows what is loaded";
    EXPECT_EQ(tuner->texturePath, "noteSplashes/noteSplashes");
    EXPECT_EQ(tuner->maxAnims, 3);
    // Long enough for the error message to time out and hide itself.
    frames(160);
    EXPECT_FALSE(tuner->missingText->visible);
}

// Here the fallback texture itself is the broken one, so there is nothing left to fall back to.
// The tuner has to open with no variants, keep the lane keys working and still be able to close.
TEST_F(NoteSplashDebugTest, ABrokenDefaultTextureLeavesTheTunerUp) {
    tree->write("assets/shared/images/noteSplashes/noteSplashes.xml", "not xml");
    start();
    EXPECT_EQ(tuner->maxAnims, 0);
    EXPECT_EQ(tuner->curAnimText->get_text(), "INVALID ANIMATION NAME");
    press(SDL_SCANCODE_D);
    EXPECT_EQ(tuner->curSelected, 1) << "the lane keys still work";
    EXPECT_TRUE(leave());
}

TEST_F(NoteSplashDebugTest, RateSteppersKeepTheirOrderAndLeavingDropsTheRecord) {
    start();
    // The file's rates are 22 and 26. Lowering the maximum to 10 pulls the minimum down with it,
    // and raising the minimum to 40 below pushes the maximum up. getEvent() is called by hand with
    // the stepper as its sender, in place of a click.
    tuner->stepperMaxFps->set_value(10);
    tuner->getEvent("change_numeric_stepper", hx::Dynamic(tuner->stepperMaxFps), 10, nullptr);
    EXPECT_EQ(tuner->stepperMinFps->get_value(), 10);
    EXPECT_EQ(tuner->config->minFps, 10);
    EXPECT_EQ(tuner->config->maxFps, 10);
    tuner->stepperMinFps->set_value(40);
    tuner->getEvent("change_numeric_stepper", hx::Dynamic(tuner->stepperMinFps), 40, nullptr);
    EXPECT_EQ(tuner->stepperMaxFps->get_value(), 40);
    EXPECT_EQ(tuner->config->maxFps, 40);


    // A pair past the end of the list is made from copies of the pairs the index wraps to.
    tuner->config->offsets = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    // Variant 2, lane 1 is index 5, while the list holds four pairs. It grows one pair at a time,
    // and the index wraps at the current length: 5 mod 4 is 1, so entry 4 copies {1, 1}; then 5
    // mod 5 is 0, so entry 5 copies {0, 0}. That is why the result is not {1, 1}.
    tuner->curAnim = 2;
    EXPECT_EQ(tuner->selectedArray(1), (std::vector<double>{0, 0}));
    EXPECT_EQ(tuner->config->offsets[4], (std::vector<double>{1, 1}));
    EXPECT_EQ(tuner->config->offsets.size(), 6u);
    // An empty list has no pair to copy from, so it needs a starting value of its own.
    tuner->config->offsets.clear();
    EXPECT_EQ(tuner->selectedArray(0), (std::vector<double>{0, 0})) << "an empty list starts at [0, 0]";
    tuner->curAnim = 1;

    // The preview draws its rates as play does: a missing bound counts as 0, then as 1.
    tuner->config->minFps = 5;
    tuner->config->maxFps = std::nullopt;
    // The rate may differ from one changeAnim() to the next, so a range is checked over twenty
    // draws instead of one exact value.
    for (int i = 0; i < 20; ++i) {
        tuner->changeAnim();
        const double fps = tuner->splashes->memberAt(0)->animation->get_curAnim()->get_frameRate();
        EXPECT_GE(fps, 1);
        EXPECT_LE(fps, 5);
    }

    EXPECT_TRUE(leave());
    // A record left in the cache would keep unsaved edits alive outside the tuner.
    EXPECT_TRUE(NoteSplash::configs->keys().empty()) << "play reads the file anew";
}

} // namespace
