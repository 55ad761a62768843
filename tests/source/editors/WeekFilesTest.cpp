// Week files through the editor's dialogs: the text it writes, what a load takes or refuses, one
// dialog at a time, and the game's own reader over a saved week.
#include "MenuEditorScene.hpp"

#include "backend/WeekData.hpp"
#include "flixel/FlxG.hpp"
#include "hx/Json.hpp"
#include "states/editors/EditorFileDialog.hpp"
#include "states/editors/MasterEditorMenu.hpp"
#include "states/editors/WeekEditorState.hpp"

namespace editors_test {
namespace {

using flixel::FlxG;
using flixel::LogFrontEnd;
using states::editors::WeekEditorState;

// Presses the page's buttons by scene coordinates, so the two positions below must follow the
// layout if the buttons move.
class WeekFilesTest : public MenuEditorScene {
protected:
    // Each call builds and shows a new page. A test that wants the page already open asks for
    // current<WeekEditorState>() instead.
    WeekEditorState& page() { return show(hx::make<WeekEditorState>()); }
    // Through the buttons under the preview.
    std::string loadFrom(const std::string& file) {
        // The file argument is what the dialog is answered with, either a path to pick or the word
        // "cancel". The text handed back holds the lines traced on the way.
        std::string traced = clickThroughDialog(540, 660, file);
        // Gives the page an update after the dialog is done, so callers look at its widgets and
        // statics after that update.
        frames(1);
        return traced;
    }
    void saveTo(const std::string& file) { clickThroughDialog(760, 660, file); }
};

// Saves an untouched week, loads that file and saves again. The first save is held against the
// fixture and the second against the first, so a value that changes on its way through the loader
// shows up as a byte difference.
TEST_F(WeekFilesTest, ANewWeekSavedAtOnceIsTheGoldenFileAndReadsBackByteForByte) {
    page();
    saveTo("saved.json");
    EXPECT_EQ(read("saved.json"), fixture("new-week.json"));
    // Comparing the whole vector also proves that the notice was logged exactly once.
    EXPECT_EQ(logged(LogFrontEnd::Level::Notice), std::vector<std::string>{"Successfully saved file."});
    EXPECT_EQ(WeekEditorState::dialog.file, nullptr);

    EXPECT_NE(loadFrom("saved.json").find("Successfully loaded file: saved"), std::string::npos);
    EXPECT_EQ(WeekEditorState::weekFileName, "saved");
    EXPECT_EQ(current<WeekEditorState>()->weekFileInputText->get_text(), "saved");
    saveTo("again.json");
    EXPECT_EQ(read("again.json"), read("saved.json"));
}

// The loaded JSON object itself must survive a load and save: unknown keys, key order and absent
// keys alike. The first half saves without edits, the second after changing one field.
TEST_F(WeekFilesTest, ALoadedWeekIsSavedWithItsOwnKeysInItsOwnOrder) {
    write("odd-week.json", fixture("odd-week.json"));
    WeekEditorState& before = page();
    loadFrom("odd-week.json");
    WeekEditorState& editor = *current<WeekEditorState>();
    EXPECT_EQ(&editor, &before) << "the open page takes the week over";
    EXPECT_EQ(WeekEditorState::loadedWeek, nullptr);
    EXPECT_EQ(editor.weekFileInputText->get_text(), "odd-week");
    EXPECT_EQ(editor.displayNameInputText->get_text(), "Odd One");
    EXPECT_EQ(editor.difficultiesInputText->get_text(), "");
    saveTo("odd-saved.json");
    // Without an edit the output equals the input, so loading must not fill in defaults or reorder
    // keys.
    EXPECT_EQ(read("odd-saved.json"), fixture("odd-week.json"));

    // An edit goes through a widget's change handler, which may write back its own field and must
    // leave the rest of the object alone.
    typeInto(*editor.songsInputText, "tune, more");
    saveTo("edited.json");
    const std::string edited = read("edited.json");
    EXPECT_EQ(edited.find("hideFreeplay"), std::string::npos) << "no widget wrote it";
    EXPECT_NE(edited.find("\"modder's note\": \"keep me\""), std::string::npos);
    // The newline, four tabs, comma and newline around 1.05 are part of the search, so a longer
    // spelling such as 1.0500000000000000444 would not match.
    EXPECT_NE(edited.find("\n\t\t\t\t1.05,\n"), std::string::npos) << "numbers keep their shortest form";
}

// A refused load must leave the page's week object, the file name and the dialog slot as they
// were.
TEST_F(WeekFilesTest, LoadsThatAreNotWeeksChangeNothing) {
    struct Case {
        const char* file;    // written to the picked file; null: not written
        const char* answer;  // the dialog's answer
        const char* traced;  // a line the load traces, "" for none
    };
    // The first two rows are well-formed JSON objects with a weekName, yet weekCharacters is
    // absent or null, so the name alone does not make a week. The other rows cover a cancelled
    // dialog, broken JSON, an array at the top level and a file that does not exist.
    const Case cases[] = {
        {R"({"image": "characters/dad", "animations": [], "weekName": "not a week"})", "picked.json", ""},
        {R"({"weekCharacters": null, "weekName": "W"})", "picked.json", ""},
        {nullptr, "cancel", "Cancelled file loading."},
        {"{ not json", "picked.json", "Problem loading file"},
        {"[1, 2]", "picked.json", "Problem loading file"},
        {nullptr, "missing.json", "Problem loading file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : c.answer);
        WeekEditorState& editor = page();
        // Holding a reference keeps the old object alive, so the pointer comparison below cannot
        // be fooled by a new object at a reused address.
        hx::Ref<hx::Anon> week = editor.weekFile;
        // picked.json stays on disk from earlier rows. The rows with a null file answer with
        // another name and so do not pick it.
        if (c.file) write("picked.json", c.file);
        const std::string traced = loadFrom(c.answer);
        if (*c.traced) {
            EXPECT_NE(traced.find(c.traced), std::string::npos) << traced;
        }
        EXPECT_EQ(traced.find("Successfully"), std::string::npos);
        EXPECT_EQ(editor.weekFile.get(), week.get());
        EXPECT_EQ(WeekEditorState::weekFileName, "week1");
        EXPECT_EQ(WeekEditorState::dialog.file, nullptr);
    }
}

TEST_F(WeekFilesTest, OneDialogAtATime) {
    page();
    // The answer is set before any dialog opens and is used when finishDialogs() runs, which
    // leaves the first dialog pending in between.
    answer("cancel");
    WeekEditorState::loadWeek();
    const hx::Ref<openfl::FileReference> open = WeekEditorState::dialog.file;
    ASSERT_NE(open, nullptr);
    // With one dialog pending, both a second load and a save must be ignored: the slot keeps the
    // same object and the pending count stays at 1.
    WeekEditorState::loadWeek();
    WeekEditorState::saveWeek(current<WeekEditorState>()->weekFile);
    EXPECT_EQ(WeekEditorState::dialog.file, open);
    EXPECT_EQ(openfl::FileReference::pendingCount(), 1);
    EXPECT_NE(finishDialogs().find("Cancelled file loading."), std::string::npos);
    EXPECT_EQ(WeekEditorState::dialog.file, nullptr);
}

TEST_F(WeekFilesTest, AFailedWriteReportsTheErrorAndNeverTheNotice) {
    page();
    saveTo("no-such-folder/week1.json");
    EXPECT_EQ(logged(LogFrontEnd::Level::Error), std::vector<std::string>{"Problem saving file"});
    EXPECT_TRUE(logged(LogFrontEnd::Level::Notice).empty());
    EXPECT_EQ(WeekEditorState::dialog.file, nullptr);
}

// loadWeek() is static and works without a week page. A week that arrives then must not stay in
// loadedWeek, where a page opened later could find it, nor change the file name.
TEST_F(WeekFilesTest, AWeekLoadedWhileNoWeekPageIsOpenIsDropped) {
    write("late.json", fixture("odd-week.json"));
    show(hx::make<states::editors::MasterEditorMenu>());
    answer("late.json");
    WeekEditorState::loadWeek();
    finishDialogs();
    EXPECT_EQ(WeekEditorState::loadedWeek, nullptr);
    EXPECT_EQ(WeekEditorState::weekFileName, "week1");
}

// What follows the last slash or backslash is kept. "a\\b\\" leaves nothing after it, so the
// fallback "week" is used as for an empty name.
TEST_F(WeekFilesTest, ProposedNamesAreBareFileNames) {
    const auto proposedName = &states::editors::EditorFileDialog::bareName;
    EXPECT_EQ(proposedName("my-week", "week"), "my-week.json");
    EXPECT_EQ(proposedName("", "week"), "week.json");
    EXPECT_EQ(proposedName("../../etc/evil", "week"), "evil.json");
    EXPECT_EQ(proposedName("a\\b\\", "week"), "week.json");
    // The explicit length of 4 carries the zero byte into the string; a plain literal would end at
    // "nu". The byte is dropped and "nul" remains.
    EXPECT_EQ(proposedName(hx::String(std::string("nu\0l", 4)), "week"), "nul.json");
}

TEST_F(WeekFilesTest, ASavedWeekInAWeeksFolderIsReadByTheGame) {
    std::filesystem::create_directories("mods/weeks");
    WeekEditorState& editor = page();
    typeInto(*editor.displayNameInputText, "Made Here");
    typeInto(*editor.songsInputText, "dotted-line");
    // The folder has to exist before the save, and the save has to come before reloadWeekFiles(),
    // which then finds the week under its file name without the extension.
    saveTo("mods/weeks/made.json");
    backend::WeekData::reloadWeekFiles(true);
    auto* made = backend::WeekData::weeksLoaded->get("made").as<backend::WeekData>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->storyName, "Made Here");
    EXPECT_EQ(made->weekBefore, "week1");
    EXPECT_TRUE(made->startUnlocked);
    ASSERT_EQ(made->songs->get_length(), 1);
    // Only the song's name was typed. The character and the colour of the entry are there without
    // any typing.
    EXPECT_EQ(hx::Json::stringify(made->songs->get(0)), R"(["dotted-line","dad",[146,113,253]])");
}

} // namespace
} // namespace editors_test
