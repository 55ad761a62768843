// The portrait editor over a 400 px wide, three-expression portrait sheet.
#include "EditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "hx/Std.hpp"
#include "hx/Json.hpp"
#include "lime/system/Clipboard.hpp"
#include "states/editors/DialogueCharacterEditorState.hpp"

#include <gtest/gtest.h>

using states::editors::DialogueCharacterEditorState;

namespace {

// The button of that caption among the group's members, at any depth.
flixel::FlxButton* buttonIn(flixel::FlxSpriteGroup& group, const char* caption) {
    // Depth first in member order, so the first match wins when two buttons share a caption. An
    // empty member slot is passed over, because a dynamic_cast of null gives null.
    for (flixel::FlxBasic* member : group.group->members) {
        if (auto* button = dynamic_cast<flixel::FlxButton*>(member); button && button->get_text() == caption)
            return button;
        if (auto* inner = dynamic_cast<flixel::FlxSpriteGroup*>(member))
            if (flixel::FlxButton* found = buttonIn(*inner, caption)) return found;
    }
    return nullptr;
}

// The tests drive the editor through its own methods, widgets and injected keys, then look at the
// portrait's live record or at the saved text. A dialog's answer is set before the call that opens
// it, since the editor asks for the file name during that call.
class DialogueCharacterEditorTest : public editor_test::EditorScene {
protected:
    // The default portrait has to be on disk before a test makes the editor, which shows it from
    // the start.
    void SetUp() override {
        EditorScene::SetUp();
        copyDefaultPortrait();
    }
    // The member is filled first because save(), open() and the other helpers reach the editor
    // through it.
    DialogueCharacterEditorState& start() {
        editor = hx::make<DialogueCharacterEditorState>();
        return startEditor(editor);
    }
    // Returns the text written to disk, so comparisons cover key order, indentation and number
    // format as well as the values.
    std::string save() {
        answerDialogs(path("saved.json"));
        editor->saveCharacter();
        untilDialogsDone();
        return tree->read("saved.json");
    }
    // Opens images/dialogue/<name>.json through the load dialog.
    void open(const std::string& name) {
        answerDialogs(path("assets/shared/images/dialogue/" + name + ".json"));
        editor->loadCharacter();
        untilDialogsDone();
    }
    void openText(const std::string& text) {
        tree->write("chosen.json", text);
        answerDialogs(path("chosen.json"));
        editor->loadCharacter();
        untilDialogsDone();
    }
    // The frame gives the editor's update a chance to notice the new tab and switch its mode.
    void selectTab(const char* tab) {
        editor->UI_mainbox->set_selected_tab_id(tab);
        frames(1);
    }
    // The callback takes the list index as text. Calling it directly runs the editor's handling of
    // a choice without opening the list.
    void choose(int index) { editor->animationDropDown->callback(hx::Std::string(index)); }
    // This is the live record and not a copy: a value set here is what the editor shows after a
    // reload and writes on the next save.
    hx::Anon& record() const { return *editor->character->jsonFile; }
    // The record must have an animations list with an object at that index; tests check the length
    // first where it may have changed.
    hx::Anon& entry(int i) const { return *record().get("animations").as<hx::Array>()->get(i).as<hx::Anon>(); }
    std::string current(const cutscenes::DialogueCharacter& portrait) const {
        return std::string(portrait.animation->get_curAnim()->name.view());
    }

    hx::Ref<DialogueCharacterEditorState> editor;
};

TEST_F(DialogueCharacterEditorTest, TheShippedPortraitSavesUnchanged) {
    start();
    EXPECT_EQ(save(), tree->read("assets/shared/images/dialogue/bf.json"));
    EXPECT_EQ(editor->tipText->get_text(), DialogueCharacterEditorState::TIP_TEXT_MAIN);
    // The fixed lengths catch a lost or added character in the help texts, line breaks included.
    EXPECT_EQ(DialogueCharacterEditorState::TIP_TEXT_OFFSET.length(), 251);
    EXPECT_EQ(DialogueCharacterEditorState::TIP_TEXT_MAIN.length(), 136);
    EXPECT_TRUE(editor->rightCheckbox->get_checked());
}

TEST_F(DialogueCharacterEditorTest, PlacementFollowsSideScaleAndPan) {
    struct Case {
        const char* side;
        const char* scale;
        // The sheet is 400 px wide and shows at 280 for scale 1, a factor of 0.7. Scale 1.5 gives
        // 420, and 0.333 gives 93.24, which is expected as the whole number 93. In x, the trailing
        // 5 is the record's own position, added to the place for the side: 900 for right, 500 for
        // center and -60 for left.
        double width, x;
    } cases[] = {
        {"right", "1", 280, 1280 - 280 - 100 + 5}, {"center", "1", 280, 640 - 140 + 5}, {"left", "1", 280, -60 + 5},
        {"left", "1.5", 420, -60 + 5},             {"left", "0.333", 93, -60 + 5},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " at " + c.scale);
        writePortrait("sheet", c.side, c.scale);
        open("sheet");
        // The position is changed in the loaded record, so the portrait has to be reloaded before
        // it takes effect. The 7 is part of the expected y of 67, on top of a base of 60.
        record().set("position", hx::Dynamic(hx::Array::of(std::vector<int>{5, 7})));
        editor->reloadCharacter();
        EXPECT_EQ(editor->character->get_width(), c.width);
        EXPECT_EQ(editor->character->x, c.x);
        EXPECT_EQ(editor->character->y, 67);
    }
    // Panning moves the group the portrait sits in, never the camera.
    for (int i = 0; i < 60; ++i) {
        // The key is held for sixty frames, which pans by about 5 a frame and ends near 300.
        harness->inject(input_test::keyDown(SDL_SCANCODE_J));
        frames(1);
    }
    harness->inject(input_test::keyUp(SDL_SCANCODE_J));
    frames(1);
    EXPECT_NEAR(editor->mainGroup->x, 300, 1);
    EXPECT_EQ(editor->camGame->scroll->x, 0);
    // Still holds the last case's position of 5. Raising the stepper to 10 must therefore move the
    // portrait by exactly 5 from here, without dropping the pan.
    const double panned = editor->character->x;
    editor->xStepper->set_value(10);
    // The event is sent by hand, as the stepper would send it for a click.
    editor->getEvent("change_numeric_stepper", hx::Dynamic(editor->xStepper), 10, nullptr);
    EXPECT_NEAR(editor->character->x, panned + 5, 1e-9) << "a stepper change keeps the panned place";
    // The bubble's group pans along with the portrait's, so the two keep their places relative to
    // each other.
    EXPECT_EQ(editor->hudGroup->x, editor->mainGroup->x);

    for (int i = 0; i < 400; ++i) {
        // Far more frames than the zoom needs, so the exact 0.1 below shows that it stops at its
        // lower limit.
        harness->inject(input_test::keyDown(SDL_SCANCODE_Q));
        frames(1);
    }
    harness->inject(input_test::keyUp(SDL_SCANCODE_Q));
    EXPECT_EQ(editor->camGame->zoom, 0.1);
    // One press of R undoes both the zoom and the pan.
    press(SDL_SCANCODE_R);
    EXPECT_EQ(editor->camGame->zoom, 1);
    EXPECT_EQ(editor->mainGroup->x, 0);
}

TEST_F(DialogueCharacterEditorTest, ModesGhostsAndOffsetKeys) {
    writePortrait("sheet", "left");
    start();
    open("sheet");
    selectTab("Animations");
    frames(1);
    EXPECT_EQ(editor->tipText->get_text(), DialogueCharacterEditorState::TIP_TEXT_OFFSET);
    // On the Animations tab the portrait gives way to two half-transparent ghosts, one for the
    // loop and one for the idle animation, whose offsets can be compared.
    EXPECT_EQ(editor->mainGroup->alpha, 0);
    EXPECT_EQ(editor->ghostLoop->alpha, 0.6);
    EXPECT_TRUE(editor->offsetLoopText->visible);

    choose(1);
    EXPECT_EQ(editor->curSelectedAnim, "happy");
    // The loop ghost plays the animation under its plain name, the idle ghost under the same name
    // with "-IDLE" added.
    EXPECT_EQ(current(*editor->ghostLoop), "happy");
    EXPECT_EQ(current(*editor->ghostIdle), "happy-IDLE");
    EXPECT_EQ(editor->loopInputText->get_text(), "happy loop");

    // Letter keys move the loop offset and arrow keys the idle offset. Shift makes the step 10, so
    // D takes the loop's x from 0 to -10, while UP alone takes the idle's y from 0 to 1.
    pressTogether({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_D});
    pressTogether({SDL_SCANCODE_UP});
    EXPECT_EQ(editor->offsetLoopText->get_text(), "Loop: [-10,0]");
    EXPECT_EQ(editor->offsetIdleText->get_text(), "Idle: [0,1]");
    EXPECT_EQ(editor->ghostLoop->offset->x, -10);
    EXPECT_EQ(editor->ghostIdle->offset->y, 1);

    // A one-entry list grows to the entry the key moves.
    entry(2).set("loop_offsets", hx::Dynamic(hx::Array::of(std::vector<int>{3})));
    // Chosen after the list was shortened to [3]. W then raises the second entry, which did not
    // exist, from 0 to 1 and leaves the 3 in place.
    choose(2);
    press(SDL_SCANCODE_W);
    EXPECT_EQ(editor->offsetLoopText->get_text(), "Loop: [3,1]");

    // H steps from mode 0 through 1 and 2 and back to 0. Mode 1 hides the loop ghost, mode 2 the
    // idle ghost, and mode 0 shows both.
    for (int mode : {1, 2, 0}) {
        press(SDL_SCANCODE_H);
        EXPECT_EQ(editor->currentGhosts, mode);
        EXPECT_EQ(editor->ghostLoop->visible, mode != 1);
        EXPECT_EQ(editor->ghostIdle->visible, mode != 2);
    }
    // Leaves the ghosts in mode 1, so that the tab change below has something to reset.
    press(SDL_SCANCODE_H);
    selectTab("Character");
    frames(1);
    EXPECT_EQ(editor->currentGhosts, 0) << "a tab change resets the ghost mode";
    EXPECT_EQ(editor->mainGroup->alpha, 1);
    EXPECT_EQ(editor->ghostIdle->alpha, 0);

    const std::string text = save();
    EXPECT_NE(text.find("\"loop_offsets\": [\n\t\t\t\t-10,\n\t\t\t\t0\n\t\t\t]"), std::string::npos)
        << "offsets moved through the ghosts are in the saved record:\n"
        << text;

    // W on the first of three expressions shows the third.
    press(SDL_SCANCODE_W);
    EXPECT_EQ(editor->animText->get_text(), "Animation: sad (3 / 3) - Press W or S to scroll");
    press(SDL_SCANCODE_S);
    EXPECT_EQ(editor->animText->get_text(), "Animation: talk (1 / 3) - Press W or S to scroll");
    press(SDL_SCANCODE_H);
    EXPECT_FALSE(editor->hudGroup->visible) << "H on the Character tab hides the bubble";
}

TEST_F(DialogueCharacterEditorTest, AddUpdateAndRemoveAnimations) {
    writePortrait("sheet", "left");
    start();
    open("sheet");
    editor->animationInputText->set_text(" extra ");
    editor->loopInputText->set_text("talk loop");
    editor->idleInputText->set_text("talk idle");
    // Remembered because adding an entry rebuilds the choices but must leave the selected label as
    // it was.
    const hx::String shown = editor->animationDropDown->get_selectedLabel();
    // The buttons act through their own callbacks.
    auto clickButton = [&](const char* caption) {
        // The assertion returns from the lambda before a missing button could be used; the test
        // body itself goes on.
        flixel::FlxButton* button = buttonIn(*editor->UI_mainbox, caption);
        ASSERT_TRUE(button) << caption;
        button->onUp();
    };
    clickButton("Add/Update");
    // Has to hold before entry(3) is read below, so it ends the test when it fails.
    ASSERT_EQ(record().get("animations").as<hx::Array>()->get_length(), 4);
    EXPECT_EQ(entry(3).get("anim").asString(), "extra") << "the name is trimmed";
    EXPECT_EQ(editor->animationArray.back(), "extra");
    EXPECT_EQ(editor->animationDropDown->get_selectedLabel(), shown);
    EXPECT_NE(save().find("\"anim\": \"extra\",\n\t\t\t\"loop_name\": \"talk loop\",\n\t\t\t\"loop_offsets\": "
                          "[\n\t\t\t\t0,\n\t\t\t\t0\n\t\t\t]"),
              std::string::npos);

    // The name field still names the entry just added, so the same button now updates it.
    editor->loopInputText->set_text("sad loop");
    clickButton("Add/Update");
    EXPECT_EQ(record().get("animations").as<hx::Array>()->get_length(), 4) << "an existing name updates";
    EXPECT_EQ(entry(3).get("loop_name").asString(), "sad loop");

    // Choosing the entry fills in the name field, and Remove goes by that name and not by the
    // list's selection.
    choose(3);
    clickButton("Remove");
    EXPECT_EQ(record().get("animations").as<hx::Array>()->get_length(), 3);
    EXPECT_EQ(editor->animationDropDown->get_selectedLabel(), "talk") << "the first remaining one shows";
    EXPECT_EQ(editor->curSelectedAnim, "extra");
    EXPECT_EQ(editor->animationInputText->get_text(), "");
    editor->animationInputText->set_text("nobody");
    clickButton("Remove");
    EXPECT_EQ(editor->animationInputText->get_text(), "nobody") << "an unknown name changes nothing";
}

TEST_F(DialogueCharacterEditorTest, LoadsRefuseFilesWithoutASide) {
    start();
    const std::string before = save();
    // In turn: an object without dialogue_pos, one where it is null, and text that is no JSON.
    // Each must leave the loaded record as it was, which comparing whole saves shows.
    for (const char* refused : {R"({"dialogue": [{"text": "a"}]})", R"({"dialogue_pos": null})", "not json"}) {
        SCOPED_TRACE(refused);
        openText(refused);
        EXPECT_EQ(save(), before);
    }
    // Accepted for its side alone: the missing keys break nothing, and edits create them.
    openText(R"({"dialogue_pos": "center", "scale": 0.05, "animations": [3]})");
    // The stepper's minimum is 0.1, so it cannot show the file's 0.05. The record must not take
    // over the limited value.
    EXPECT_EQ(editor->scaleStepper->get_value(), 0.1);
    EXPECT_NE(save().find("\"scale\": 0.05"), std::string::npos) << "the record keeps its own scale";
    EXPECT_TRUE(editor->centerCheckbox->get_checked());
    // The list's one element is the number 3 and no object, so it counts as no animation.
    EXPECT_EQ(editor->animText->get_text(), "ERROR! NO ANIMATIONS FOUND");
    editor->yStepper->set_value(20);
    editor->getEvent("change_numeric_stepper", hx::Dynamic(editor->yStepper), 20, nullptr);
    // The file had no position at all. Editing y creates the pair and fills x with 0.
    EXPECT_EQ(hx::Json::stringify(record().get("position")), "[0,20]");

    // The platform may have no clipboard to offer, so the text is read back and the expectations
    // follow what arrived. With a clipboard, ClipboardAdd drops the last character of "xV",
    // removes the line break from the pasted text and gives "xab"; null counts as empty text.
    lime::Clipboard::set_text("a\nb");
    const std::string clipboard(lime::Clipboard::get_text().view());
    EXPECT_EQ(editor->ClipboardAdd("xV").str(), std::string("x").append(clipboard.empty() ? "" : "ab"));
    EXPECT_EQ(editor->ClipboardAdd(nullptr).str(), clipboard.empty() ? "" : "ab");
}

TEST_F(DialogueCharacterEditorTest, ProposedNamesComeFromTheImageField) {
    start();
    struct Case {
        const char* image;
        // The name is the part before the first underscore, in lower case and without spaces: " My
        // Guy_talk " becomes " My Guy", then "myguy". With nothing before the underscore just the
        // extension is left.
        const char* proposed;
    } cases[] = {{"Happy_Senior", "happy.json"},
                 {" My Guy_talk ", "myguy.json"},
                 {"Plain Name", "plainname.json"},
                 {"_x", ".json"}};
    for (const Case& c : cases) {
        editor->imageInputText->set_text(c.image);
        EXPECT_EQ(editor->proposedName(), c.proposed) << c.image;
    }
}

TEST_F(DialogueCharacterEditorTest, KeysWaitWhileTypingOrPickingFromTheList) {
    start();
    type(*editor->imageInputText, "q");
    harness->inject(input_test::keyDown(SDL_SCANCODE_Q));
    // Thirty frames with Q held would change the zoom visibly if the key reached the camera.
    frames(30);
    harness->inject(input_test::keyUp(SDL_SCANCODE_Q));
    EXPECT_EQ(editor->camGame->zoom, 1) << "typing q does not zoom";
    // The field already held the shipped image name, and the typed letter went to its end and into
    // the record at once.
    EXPECT_EQ(record().get("image").asString(), "bf_portraitq");
    EXPECT_FALSE(volumeKeysOn);
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(editor->imageInputText->get_hasFocus());

    // An open drop-down list takes the keys too.
    selectTab("Animations");
    // A few pixels inside the corner, so that the click lands on the drop-down's closed header.
    click(editor->animationDropDown->x + 5, editor->animationDropDown->y + 5);
    ASSERT_TRUE(editor->animationDropDown->isOpen());
    // While the list is open, ESCAPE must not begin the way back to the menu.
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(editor->transitioning);
    // A click away from the list closes it, after which leaving works again.
    click(10, 10);
    ASSERT_FALSE(editor->animationDropDown->isOpen());

    EXPECT_TRUE(leave());
    EXPECT_TRUE(editor->transitioning);
}

} // namespace
