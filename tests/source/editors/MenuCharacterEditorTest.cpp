// The menu-character editor: the offset keys, the slots, the panel's fields, and its files
// through the dialogs and back through the story menu's reader.
#include "MenuEditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Json.hpp"
#include "objects/MenuCharacter.hpp"
#include "states/editors/MenuCharacterEditorState.hpp"
#include "tests/engine/input/InputEvents.hpp"

namespace editors_test {
namespace {

using flixel::FlxG;
using flixel::LogFrontEnd;
using states::editors::MenuCharacterEditorState;

// Drives the editor through keys, clicks and dialogs at fixed screen points, so a moved button
// breaks the load and save helpers.
class MenuCharacterEditorTest : public MenuEditorScene {
protected:
    MenuCharacterEditorState& editor() { return show(hx::make<MenuCharacterEditorState>()); }
    // Through the buttons between the boxes.
    std::string loadFrom(const std::string& file) { return clickThroughDialog(580, 490, file); }
    // Drops the text clickThroughDialog() returns, so save tests look at the written file or the
    // log instead.
    void saveTo(const std::string& file) { clickThroughDialog(700, 490, file); }
    // Shift goes down before the key and comes up after it, so it is held for the whole press. The
    // last frame lets the release be handled before a following key, which would otherwise arrive
    // together with it.
    void pressWithShift(SDL_Scancode key) {
        harness->inject(input_test::keyDown(SDL_SCANCODE_LSHIFT));
        press(key);
        harness->inject(input_test::keyUp(SDL_SCANCODE_LSHIFT));
        frames(1);
    }
};

TEST_F(MenuCharacterEditorTest, OpensOnTheDefaultRecordInTheOpponentSlot) {
    MenuCharacterEditorState& e = editor();
    // Comparing the serialized text checks keys, their order and their values in one go.
    EXPECT_EQ(hx::Json::editorText(hx::Dynamic(e.characterFile)), fixture("dad.json"));
    EXPECT_EQ(e.txtOffsets->get_text(), "[0,0]");
    // The slots stand 320 pixels apart: 170, 490, 810.
    const double xs[] = {170, 490, 810};
    for (int i = 0; i < 3; ++i) {
        objects::MenuCharacter& slot = *e.grpWeekCharacters->memberAt(i);
        EXPECT_EQ(slot.x, xs[i]);
        EXPECT_EQ(slot.y, 70);
        EXPECT_EQ(slot.alpha, i == 0 ? 1 : 0.2);
    }
    EXPECT_TRUE(e.opponentCheckbox->get_checked());
    EXPECT_FALSE(e.boyfriendCheckbox->get_checked());
    EXPECT_EQ(e.UI_typebox->x, 100);
    // The boxes are placed from the far edges of a 1280 by 720 game area: y is 490 here, and the
    // main box's x is 940.
    EXPECT_EQ(e.UI_typebox->y, 720 - 230);
    EXPECT_EQ(e.UI_mainbox->x, 1280 - 340);
    EXPECT_EQ(e.imageInputText->get_text(), "Menu_Dad");
    EXPECT_EQ(e.scaleStepper->get_value(), 1);
    EXPECT_TRUE(FlxG::mouse->visible);
}

// The offset is subtracted when drawing, so Left raises x and Up raises y. From [0,0], Left gives
// [1,0], Shift with Down takes ten from y for [1,-10], then Right and Up give [0,-9].
TEST_F(MenuCharacterEditorTest, ArrowsMoveTheDrawingOffsetInWholePixels) {
    MenuCharacterEditorState& e = editor();
    objects::MenuCharacter& slot = *e.grpWeekCharacters->memberAt(0);
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(e.txtOffsets->get_text(), "[1,0]");
    EXPECT_EQ(slot.offset->x, 1) << "drawn one pixel further left";
    pressWithShift(SDL_SCANCODE_DOWN);
    EXPECT_EQ(e.txtOffsets->get_text(), "[1,-10]");
    EXPECT_EQ(slot.offset->y, -10);
    press(SDL_SCANCODE_RIGHT);
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(e.txtOffsets->get_text(), "[0,-9]");

    // Left cuts 1.5 to 1 and adds 1, giving 2. It also cuts y, though it moves x alone: -2.7
    // becomes -2, where rounding or flooring would give -3.
    write("frac.json", R"({"image": "Menu_Dad", "scale": 1, "position": [1.5, -2.7], "idle_anim": "M Dad Idle",
        "confirm_anim": "M Dad Idle", "flipX": false})");
    loadFrom("frac.json");
    EXPECT_EQ(e.txtOffsets->get_text(), "[1.5,-2.7]") << "shown as read until the first key";
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(e.txtOffsets->get_text(), "[2,-2]") << "cut toward zero, then moved";
}

// While a field has the focus, Left and Escape must not reach the editor's shortcuts and the
// volume keys are off. Return gives up the focus, which brings both back.
TEST_F(MenuCharacterEditorTest, AFocusedFieldHoldsTheKeysButNotTheConfirmReturn) {
    MenuCharacterEditorState& e = editor();
    e.imageInputText->set_hasFocus(true);
    press(SDL_SCANCODE_LEFT);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(e.txtOffsets->get_text(), "[0,0]");
    EXPECT_EQ(current<MenuCharacterEditorState>(), &e);
    // No substate means that Escape did not even begin a fade towards the menu.
    EXPECT_EQ(FlxG::game->get_state()->get_subState(), nullptr);
    EXPECT_FALSE(volumeKeysOn());
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(e.imageInputText->get_hasFocus());
    EXPECT_TRUE(volumeKeysOn());
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(e.txtOffsets->get_text(), "[1,0]");
}

TEST_F(MenuCharacterEditorTest, SpacePlaysConfirmOnTheBoyfriendSlotOnlyAndItReturnsToIdle) {
    MenuCharacterEditorState& e = editor();
    // The opponent slot is the chosen one on opening, so Space must leave it on idle.
    press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(e.grpWeekCharacters->memberAt(0)->animation->get_name(), "idle");

    clickOn(*e.boyfriendCheckbox->box);
    EXPECT_EQ(e.curTypeSelected, 1);
    objects::MenuCharacter& bf = *e.grpWeekCharacters->memberAt(1);
    press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(bf.animation->get_name(), "confirm");
    // Focus is given while confirm is still playing, to show that the return to idle does not hang
    // on the shortcuts being active.
    e.imageInputText->set_hasFocus(true);
    // The limit of 600 frames turns an animation that never ends into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 600 && bf.animation->get_name() == "confirm"; ++i)
        frames(1);
    EXPECT_EQ(bf.animation->get_name(), "idle") << "also while a field has the focus";
}

TEST_F(MenuCharacterEditorTest, SlotBoxesActAsOneChoice) {
    MenuCharacterEditorState& e = editor();
    clickOn(*e.girlfriendCheckbox->box);
    EXPECT_EQ(e.curTypeSelected, 2);
    EXPECT_TRUE(e.girlfriendCheckbox->get_checked());
    EXPECT_FALSE(e.opponentCheckbox->get_checked());
    EXPECT_EQ(e.grpWeekCharacters->memberAt(2)->alpha, 1);
    EXPECT_EQ(e.grpWeekCharacters->memberAt(0)->alpha, 0.2);
    // Choosing another slot leaves the first slot's character in place and just dims it.
    EXPECT_EQ(e.grpWeekCharacters->memberAt(0)->character, "dad");
    // A second click on a ticked box would normally untick it, which would leave no slot chosen.
    clickOn(*e.girlfriendCheckbox->box);
    EXPECT_TRUE(e.girlfriendCheckbox->get_checked()) << "the chosen box stays ticked";
}

TEST_F(MenuCharacterEditorTest, FieldsEditTheRecordTheStepperAndFlipAlsoThePreview) {
    MenuCharacterEditorState& e = editor();
    objects::MenuCharacter& slot = *e.grpWeekCharacters->memberAt(0);
    // The field held "Menu_Dad" before, so typeInto() replaces the old text rather than adding to
    // it.
    typeInto(*e.imageInputText, "Menu_BF");
    EXPECT_EQ(e.characterFile->get("image").toString(), "Menu_BF");
    EXPECT_EQ(slot.animation->get_curAnim()->name, "idle");
    // The record already names the new image here, yet the preview must keep its old frames.
    const int framesBefore = slot.get_numFrames();
    frames(1);
    EXPECT_EQ(slot.get_numFrames(), framesBefore) << "the preview waits for Reload Char";

    e.imageInputText->set_hasFocus(false);
    typeInto(*e.scaleStepper->text_field, "1.05");
    // Compared as text, so a value carrying a floating-point tail would fail even if it were
    // nearly equal to 1.05.
    EXPECT_EQ(hx::Json::stringify(e.characterFile->get("scale")), "1.05");
    EXPECT_DOUBLE_EQ(slot.scale->x, 1.05);
    // The digits typed into the stepper must not have reached the image field.
    EXPECT_TRUE(e.imageInputText->get_text() == "Menu_BF");

    clickOn(*e.flipXCheckbox->box);
    EXPECT_TRUE(slot.flipX);
    EXPECT_TRUE(e.characterFile->get("flipX").asBool());
    clickOn(*e.flipXCheckbox->box);
    EXPECT_FALSE(slot.flipX);
    EXPECT_FALSE(e.characterFile->get("flipX").asBool());
}

// The file's own keys keep their order, and an unknown one such as "extra" survives. Missing scale
// and position are added at the end with their defaults. A flipX that is text instead of a boolean
// becomes false in its place.
TEST_F(MenuCharacterEditorTest, LoadsTakeOnlyMenuCharacterFilesAndFillMissingKeys) {
    MenuCharacterEditorState& e = editor();
    write("partial.json", R"({"idle_anim": "M BF Idle", "confirm_anim": "M bf HEY", "extra": [1, 2], "flipX": "true",
        "image": "Menu_BF"})");
    const std::string traced = loadFrom("partial.json");
    EXPECT_NE(traced.find("Successfully loaded file: partial"), std::string::npos);
    EXPECT_EQ(hx::Json::stringify(hx::Dynamic(e.characterFile)),
              R"({"idle_anim":"M BF Idle","confirm_anim":"M bf HEY","extra":[1,2],"flipX":false,"image":"Menu_BF",)"
              R"("scale":1,"position":[0,0]})");
    EXPECT_EQ(e.idleInputText->get_text(), "M BF Idle");
    EXPECT_EQ(e.confirmInputText->get_text(), "M bf HEY");
    EXPECT_FALSE(e.flipXCheckbox->get_checked());
    EXPECT_FALSE(e.grpWeekCharacters->memberAt(0)->flipX) << "the text true is no mirroring";

    // Holding a reference keeps the old record alive, so the later address check cannot be fooled
    // by a new record at the same address.
    const hx::Ref<hx::Anon> kept = e.characterFile;
    // This one is valid JSON and even has idle_anim, yet it is refused. The next is cut off in the
    // middle, and the last answer cancels the dialog. After all three the record and the fields
    // must be as they were.
    write("week.json", R"({"idle_anim": "x", "weekCharacters": [], "weekName": "w"})");
    EXPECT_EQ(loadFrom("week.json").find("Successfully"), std::string::npos);
    write("broken.json", "{ \"idle_anim\": ");
    EXPECT_NE(loadFrom("broken.json").find("Problem loading file"), std::string::npos);
    EXPECT_NE(loadFrom("cancel").find("Cancelled file loading."), std::string::npos);
    EXPECT_EQ(e.characterFile.get(), kept.get());
    EXPECT_EQ(e.idleInputText->get_text(), "M BF Idle");
}

TEST_F(MenuCharacterEditorTest, SavesAreTheGoldenFileAndReadBackByteForByte) {
    editor();
    saveTo("dad.json");
    EXPECT_EQ(read("dad.json"), fixture("dad.json"));
    EXPECT_EQ(logged(LogFrontEnd::Level::Notice), std::vector<std::string>{"Successfully saved file."});

    // Fetched from the running game, as the reference editor() returned was not kept.
    MenuCharacterEditorState& e = *current<MenuCharacterEditorState>();
    press(SDL_SCANCODE_UP);
    typeInto(*e.scaleStepper->text_field, "0.55");
    saveTo("edited.json");
    loadFrom("edited.json");
    saveTo("again.json");
    // Saving what was just loaded must give the same bytes, so neither number formatting nor key
    // order may drift.
    EXPECT_EQ(read("again.json"), read("edited.json"));
    EXPECT_NE(read("edited.json").find("\"scale\": 0.55,"), std::string::npos);

    // The folder does not exist, so the write fails. The three notices counted below come from the
    // dad, edited and again saves.
    saveTo("no-such-folder/x.json");
    EXPECT_EQ(logged(LogFrontEnd::Level::Error), std::vector<std::string>{"Problem saving file"});
    EXPECT_EQ(logged(LogFrontEnd::Level::Notice).size(), 3u) << "no notice for the failed write";
}

// The name is the lower-cased part after the last underscore with spaces, dots and slashes
// dropped: "Menu_Big_Guy " gives "guy" and "Menu_../../Evil One" gives "evilone", so no path gets
// in. Without an underscore the whole text is used, and an empty result falls back to
// "menucharacter".
TEST_F(MenuCharacterEditorTest, SavedNamesComeFromTheImageName) {
    struct Case {
        const char* image;
        const char* name;
    };
    const Case cases[] = {
        {"Menu_Dad", "dad.json"},           {"menu boyfriend", "menuboyfriend.json"},
        {"Menu_Big_Guy ", "guy.json"},      {"Menu_", "menucharacter.json"},
        {"Menu_../../Evil One", "evilone.json"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuCharacterEditorState::savedName(c.image), c.name) << c.image;
}

TEST_F(MenuCharacterEditorTest, ASavedCharacterIsDrawnByTheStoryMenuReaderAtItsOffset) {
    // The folder has to exist beforehand, since a save into a missing one fails.
    std::filesystem::create_directories("mods/images/menucharacters");
    MenuCharacterEditorState& e = editor();
    press(SDL_SCANCODE_LEFT);
    press(SDL_SCANCODE_UP);
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(e.txtOffsets->get_text(), "[1,2]");
    saveTo("mods/images/menucharacters/mine.json");
    // Built from the name alone, so the image, animations and offset must all come from the saved
    // file.
    auto reader = hx::make<objects::MenuCharacter>(0, "mine");
    EXPECT_TRUE(reader->visible);
    EXPECT_EQ(reader->offset->x, 1);
    EXPECT_EQ(reader->offset->y, 2);
    EXPECT_FALSE(reader->hasConfirmAnimation) << "idle and confirm share their prefix";
    EXPECT_GT(reader->get_numFrames(), 0);
}

TEST_F(MenuCharacterEditorTest, AnEditorGoneWithADialogOpenStillReportsItsSaveAndDropsItsLoad) {
    // Gives the game a current state to run, whose frames deliver the results after the other
    // editors are destroyed.
    editor();
    // Built beside the current one, so it is destroyed before any dialog result is handed out.
    const auto gone = [] {
        auto made = hx::make<MenuCharacterEditorState>();
        // Called by hand because the game never switches to this state.
        made->create();
        return made;
    };
    // The reference keeps the object's memory valid after destroy(), as the dialog's result is
    // still to come.
    hx::Ref<MenuCharacterEditorState> saving = gone();
    answer("left.json");
    saving->saveCharacter();
    // Destroyed before finishDialogs() hands out the result, yet the full record must reach the
    // file and the notice must be logged.
    saving->destroy();
    finishDialogs();
    EXPECT_EQ(read("left.json"), fixture("dad.json"));
    EXPECT_EQ(logged(LogFrontEnd::Level::Notice), std::vector<std::string>{"Successfully saved file."});

    hx::Ref<MenuCharacterEditorState> loading = gone();
    loading->loadCharacter();
    loading->destroy();
    // A load has nothing left to fill once its editor is destroyed, so its result must pass
    // without a success message.
    EXPECT_EQ(finishDialogs().find("Successfully loaded"), std::string::npos);
}

} // namespace
} // namespace editors_test
