// The dialogue editor with the shipped default portrait and a three-expression portrait.
#include "EditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "states/editors/DialogueEditorState.hpp"

#include <gtest/gtest.h>

using states::editors::DialogueEditorState;

namespace {

// What a fresh editor saves.
const char* const FRESH = "{\n\t\"dialogue\": [\n\t\t{\n\t\t\t\"portrait\": \"bf\",\n\t\t\t\"expression\": "
                          "\"talk\",\n\t\t\t\"text\": \"coolswag\",\n\t\t\t\"boxState\": \"normal\",\n\t\t\t\"speed\": "
                          "0.05,\n\t\t\t\"sound\": \"\"\n\t\t}\n\t]\n}";

// The tests change lines by keys, typed text or loaded files and then compare three views of the
// same line: the widgets, the live record and the saved text. As in the editor itself, curSelected
// decides which entry of the list the widgets show.
class DialogueEditorTest : public editor_test::EditorScene {
protected:
    // The portraits are written before an editor exists, so a test can name "trio" or "middle"
    // right after start().
    void SetUp() override {
        EditorScene::SetUp();
        copyDefaultPortrait();
        writePortrait("trio", "left");
        writePortrait("middle", "center");
    }
    DialogueEditorState& start() {
        editor = hx::make<DialogueEditorState>();
        return startEditor(editor);
    }
    // The dialog's answer is in place before the save asks for it, and the file is read after the
    // dialog has ended.
    std::string save() {
        const std::string out = path("saved.json");
        answerDialogs(out);
        editor->saveDialogue();
        untilDialogsDone();
        return tree->read("saved.json");
    }
    // Returns once the load is over, whether it was accepted or refused; the caller tells which
    // from lines() and shownText().
    void load(const std::string& text) {
        tree->write("chosen.json", text);
        answerDialogs(path("chosen.json"));
        editor->loadDialogue();
        untilDialogsDone();
    }
    // Lines of `portrait` with the given texts.
    static std::string file(std::initializer_list<const char*> texts, const char* portrait = "trio") {
        std::string lines;
        // The texts go into the JSON as they are, so they must not contain quotes or backslashes.
        // The separator is added before every line except the first.
        for (const char* text : texts)
            lines += std::string(lines.empty() ? "" : ", ") + R"({"portrait": ")" + portrait + R"(", "text": ")" +
                     text + R"(", "expression": "talk", "boxState": "normal", "speed": 0.05, "sound": ""})";
        return R"({"dialogue": [)" + lines + "]}";
    }
    // Looked up on each call, because an accepted load replaces the record that the list belongs
    // to.
    hx::Array& lines() const { return *editor->dialogueFile->get("dialogue").as<hx::Array>(); }
    std::string shownText() const { return std::string(editor->lineInputText->get_text().view()); }
    // Needs a current animation on the box, as talkingRate() does on the character.
    std::string bubble() const { return std::string(editor->box->animation->get_curAnim()->name.view()); }
    double talkingRate() const { return editor->character->animation->get_curAnim()->get_frameRate(); }

    hx::Ref<DialogueEditorState> editor;
};

TEST_F(DialogueEditorTest, AFreshEditorShowsAndSavesTheDefaultLine) {
    start();
    EXPECT_EQ(editor->selectedText->get_text(), "Line: (1 / 1) - Press A or D to scroll");
    EXPECT_EQ(editor->animText->get_text(), "Animation: talk (1 / 1) - Press W or S to scroll");
    EXPECT_EQ(talkingRate(), 24);
    EXPECT_EQ(bubble(), "normal");
    EXPECT_EQ(save(), FRESH);
}

TEST_F(DialogueEditorTest, WithoutAnyReadablePortraitNoneShows) {
    // The default is broken before the editor starts, so there is no portrait left to fall back
    // on.
    tree->write("assets/shared/images/dialogue/bf.json", "{broken");
    start();
    EXPECT_FALSE(editor->character->visible);
    EXPECT_EQ(editor->animText->get_text(), "ERROR! NO ANIMATIONS FOUND");
    type(*editor->characterInputText, "x");
    EXPECT_EQ(editor->animText->get_text(), "ERROR! NO ANIMATIONS FOUND") << "a keystroke raises nothing";
    // The typed letter follows the default name "bf", and that name is kept although nothing can
    // be drawn for it.
    EXPECT_EQ(save().find(R"("portrait": "bfx")") != std::string::npos, true);
}

TEST_F(DialogueEditorTest, FilesRoundTripWithTheirOwnKeysAndOrder) {
    struct Case {
        // The cases share one editor, which also shows that nothing of an earlier file leaks into
        // the next save. In the second, line "a" is shown on loading and gets its sound key at the
        // end, while line "b" is not shown and stays untouched. In the third, a text as speed and
        // a number as sound survive being displayed.
        const char* name;
        const char* loaded;
        const char* saved;
    } cases[] = {
        {"unknown keys at both levels",
         R"({"mood": 1, "dialogue": [{"text": "hi", "portrait": "bf", "x": [1], "sound": "s"}]})",
         "{\n\t\"mood\": 1,\n\t\"dialogue\": [\n\t\t{\n\t\t\t\"text\": \"hi\",\n\t\t\t\"portrait\": \"bf\",\n\t\t\t\"x\": "
         "[\n\t\t\t\t1\n\t\t\t],\n\t\t\t\"sound\": \"s\"\n\t\t}\n\t]\n}"},
        {"a shown line without a sound gains one, an unshown one stays",
         R"({"dialogue": [{"text": "a"}, {"text": "b"}]})",
         "{\n\t\"dialogue\": [\n\t\t{\n\t\t\t\"text\": \"a\",\n\t\t\t\"sound\": \"\"\n\t\t},\n\t\t{\n\t\t\t\"text\": "
         "\"b\"\n\t\t}\n\t]\n}"},
        {"a known key of another type is written back as it was",
         R"({"dialogue": [{"speed": "fast", "sound": 3}]})",
         "{\n\t\"dialogue\": [\n\t\t{\n\t\t\t\"speed\": \"fast\",\n\t\t\t\"sound\": 3\n\t\t}\n\t]\n}"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.loaded);
        EXPECT_EQ(save(), c.saved);
    }
}

TEST_F(DialogueEditorTest, EnterInTheTextFieldAddsARowTheFileKeeps) {
    start();
    // The default text is cleared first, because typing adds to what the field holds.
    editor->lineInputText->set_text("");
    type(*editor->lineInputText, "Hello");
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(editor->lineInputText->get_hasFocus()) << "the field keeps the focus";
    // ENTER inserts two characters, a backslash and the letter n, and not a real line break: 5 for
    // "Hello" plus 2 is 7.
    EXPECT_EQ(editor->lineInputText->get_caretIndex(), 7);
    type(*editor->lineInputText, "World");
    EXPECT_EQ(shownText(), "Hello\\nWorld");
    // The drawn text does turn the two characters into a new row.
    EXPECT_EQ(editor->daText->rows, 2);
    // JSON escapes the single backslash with another, so the file shows two.
    EXPECT_NE(save().find(R"("text": "Hello\\nWorld")"), std::string::npos);

    // ENTER alone is in the line too: the file holds what the field shows.
    press(SDL_SCANCODE_RETURN);
    EXPECT_NE(save().find(R"("text": "Hello\\nWorld\\n")"), std::string::npos);
}

TEST_F(DialogueEditorTest, LoadsAreAcceptedRefusedOrCancelled) {
    start();
    load(file({"one", "two", "three", "four", "five"}));
    // Two steps from index 0 reach "three". The refused loads below must leave this index alone,
    // not just the list.
    press(SDL_SCANCODE_D);
    press(SDL_SCANCODE_D);
    ASSERT_EQ(editor->curSelected, 2);
    // In turn: an empty list, a portrait file, text that is no JSON, a list at the top level, a
    // list with one entry that is no object, and an object where the list should be.
    for (const char* refused :
         {R"({"dialogue": []})", R"({"dialogue_pos": "left", "image": "x"})", "not json", "[1]",
          R"({"dialogue": [{"text": "a"}, 3]})", R"({"dialogue": {"text": "a"}})"}) {
        SCOPED_TRACE(refused);
        load(refused);
        EXPECT_EQ(lines().get_length(), 5);
        EXPECT_EQ(shownText(), "three");
    }
    answerDialogs("cancel");
    editor->loadDialogue();
    untilDialogsDone();
    EXPECT_FALSE(editor->dialog.file) << "a cancelled dialog leaves the editor idle";
    EXPECT_EQ(shownText(), "three");

    // The index was 2 and this file ends at 1, so the editor goes back to 0.
    load(file({"a", "b"}));
    EXPECT_EQ(shownText(), "a") << "past the end of the shorter file: its first line";
    load(file({"1", "2", "3", "4"}));
    // Back to index 2, this time followed by a file that is long enough to keep it.
    press(SDL_SCANCODE_D);
    press(SDL_SCANCODE_D);
    load(file({"x", "y", "z", "w"}));
    EXPECT_EQ(shownText(), "z") << "the same index when the file has it";

    // One dialog at a time: a second request while one is open opens nothing.
    answerDialogs(path("saved.json"));
    editor->saveDialogue();
    const hx::Ref<openfl::FileReference> open = editor->dialog.file;
    editor->loadDialogue();
    // The same object as before the second request: the load neither replaced the open dialog nor
    // queued one of its own.
    EXPECT_EQ(editor->dialog.file.get(), open.get());
    untilDialogsDone();

    // A write the platform cannot make ends the dialog like any other outcome.
    answerDialogs(path("no/such/folder/x.json"));
    // The failed write must clear dialog.file, or later saves and loads would be ignored.
    editor->saveDialogue();
    untilDialogsDone();
    EXPECT_FALSE(editor->dialog.file);
    EXPECT_FALSE(tree->exists("no/such/folder/x.json"));
}

TEST_F(DialogueEditorTest, KeysStepLinesExpressionsAndEditTheList) {
    start();
    load(file({"one", "two", "three"}));
    struct Step {
        const char* what;
        // Pressed in the same frame, which is what makes the order between two keys matter.
        std::initializer_list<SDL_Scancode> keys;
        int lines;
        const char* shown;
        const char* expression;
    } steps[] = {
        {"A wraps to the last line", {SDL_SCANCODE_A}, 3, "three", "talk"},
        {"D wraps back to the first", {SDL_SCANCODE_D}, 3, "one", "talk"},
        {"D and A together end where they began", {SDL_SCANCODE_D, SDL_SCANCODE_A}, 3, "one", "talk"},
        {"W steps back to the last expression", {SDL_SCANCODE_W}, 3, "one", "sad"},
        {"S wraps forward to the first", {SDL_SCANCODE_S}, 3, "one", "talk"},
        {"P adds a default line after the shown one", {SDL_SCANCODE_P}, 4, "coolswag", "talk"},
        {"O wins over P", {SDL_SCANCODE_O, SDL_SCANCODE_P}, 3, "two", "talk"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        pressTogether(step.keys);
        EXPECT_EQ(lines().get_length(), step.lines);
        EXPECT_EQ(shownText(), step.shown);
        // Read from the record and not from a widget, so a step that changed just the display
        // would fail.
        EXPECT_EQ(lines().get(editor->curSelected).as<hx::Anon>()->get("expression").asString(),
                  step.expression);
    }
    EXPECT_EQ(editor->animText->get_text(), "Animation: talk (1 / 3) - Press W or S to scroll");
    // The first two presses leave one line. The third removes it too, and the default takes its
    // place, so the list is not empty at any time the editor shows it.
    for (int i = 0; i < 3; ++i)
        press(SDL_SCANCODE_O);
    EXPECT_EQ(lines().get_length(), 1) << "an emptied list gets a fresh default line";
    EXPECT_EQ(shownText(), "coolswag");
    EXPECT_EQ(editor->selectedText->get_text(), "Line: (1 / 1) - Press A or D to scroll");
}

TEST_F(DialogueEditorTest, AFocusedFieldTakesEveryKey) {
    start();
    load(file({"one", "two"}));
    // Typing nothing is a way to give the field the focus without changing its text.
    type(*editor->lineInputText, "");
    for (SDL_Scancode key : {SDL_SCANCODE_D, SDL_SCANCODE_P, SDL_SCANCODE_O, SDL_SCANCODE_W, SDL_SCANCODE_ESCAPE})
        press(key);
    EXPECT_EQ(editor->curSelected, 0);
    EXPECT_EQ(lines().get_length(), 2);
    EXPECT_EQ(harness->state(), editor.get()) << "ESC while typing does not leave";
    EXPECT_FALSE(volumeKeysOn) << "the volume keys are off while typing";

    type(*editor->characterInputText, "");
    // Unlike the line's text field, where ENTER adds a row and keeps the focus, a name field lets
    // go.
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(editor->characterInputText->get_hasFocus()) << "ENTER there ends the typing";
    // The same key that was swallowed above now steps to the next line.
    press(SDL_SCANCODE_D);
    EXPECT_EQ(editor->curSelected, 1);
    EXPECT_TRUE(volumeKeysOn);

    EXPECT_TRUE(leave());
    EXPECT_TRUE(editor->transitioning);
    EXPECT_EQ(harness->state()->getClass()->name(), "states.editors.MasterEditorMenu");
}

TEST_F(DialogueEditorTest, TheBubbleFollowsTheSideAndTheCheckBox) {
    writePortrait("righty", "right");
    start();
    // The bubble is drawn flipped for a portrait on the left, and a centered one has animations of
    // its own. The record's boxState knows nothing of the side: "middle" with the box checked
    // plays "center-angry" but stores "angry".
    struct Case {
        const char* portrait;
        bool angry;
        const char* bubble;
        bool flipped;
    } cases[] = {
        {"trio", false, "normal", true},        {"trio", true, "angry", true},
        {"middle", false, "center", false},     {"middle", true, "center-angry", false},
        {"righty", false, "normal", false},     {"righty", true, "angry", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.portrait) + (c.angry ? " angry" : ""));
        // Cleared because typing adds to the end; otherwise the second name would become
        // "triotrio".
        editor->characterInputText->set_text("");
        type(*editor->characterInputText, c.portrait);
        // Typing leaves the field focused, and the check box is to be tried as after the typing
        // has ended.
        flixel::UIInput::get().focus(nullptr);
        // Acts just on a difference, and then runs the callback by hand as a click would, so the
        // record is updated too.
        if (editor->angryCheckbox->get_checked() != c.angry) {
            editor->angryCheckbox->set_checked(c.angry);
            editor->angryCheckbox->callback();
        }
        EXPECT_EQ(bubble(), c.bubble);
        EXPECT_EQ(editor->box->flipX, c.flipped);
        EXPECT_EQ(lines().get(0).as<hx::Anon>()->get("boxState").asString(), c.angry ? "angry" : "normal");
        EXPECT_EQ(lines().get(0).as<hx::Anon>()->get("portrait").asString(), c.portrait);
    }
    // A name with no file shows the default portrait and keeps the typed name.
    type(*editor->characterInputText, "nobody");
    // The field still held "righty" from the last case, which is why the two names are joined.
    EXPECT_EQ(lines().get(0).as<hx::Anon>()->get("portrait").asString(), "rightynobody");
    EXPECT_EQ(editor->character->jsonFile->get("image").asString(), "bf_portrait");
}

TEST_F(DialogueEditorTest, TheLineSpeedSetsTheTalkingRate) {
    start();
    // The expected rates lie on a line through 24 at 0.05 that falls by 96 for each second of
    // delay. Speed 0 gives 24 + 0.05 * 96 = 28.8, and 0.175 gives 24 - 0.125 * 96 = 12. That is
    // also the floor, so 0.8 stays at 12; the stepper and the text limit that delay to 0.5.
    struct Case {
        double speed;
        double shown;
        double rate;
    } cases[] = {{0, 0, 28.8}, {0.05, 0.05, 24}, {0.175, 0.175, 12}, {0.8, 0.5, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // std::to_string writes six decimals with a point, such as 0.050000, which JSON accepts as
        // a number.
        load(R"({"dialogue": [{"portrait": "trio", "expression": "talk", "text": "abc", "speed": )" +
             std::to_string(c.speed) + "}]}");
        EXPECT_DOUBLE_EQ(editor->speedStepper->get_value(), c.shown);
        EXPECT_DOUBLE_EQ(editor->daText->delay, c.shown);
        EXPECT_NEAR(talkingRate(), c.rate, 1e-9);
    }
    // A stepped speed under 0.001 is stored as 0.
    editor->speedStepper->set_value(0.0005);
    // Setting the stepper's value alone does not store it; the event carries it into the record.
    editor->getEvent("change_numeric_stepper", hx::Dynamic(editor->speedStepper), 0.0005, nullptr);
    EXPECT_EQ(lines().get(0).as<hx::Anon>()->get("speed").asFloat(), 0);
}

} // namespace
