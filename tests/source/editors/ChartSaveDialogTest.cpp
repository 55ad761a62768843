// The chart editor's save dialogs: the name each proposes, one dialog at a time, and the log
// lines of a save that succeeded, failed or was cancelled.
#include "ChartEditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "openfl/net/FileDialog.hpp"
#include "openfl/net/FileReference.hpp"

#include <filesystem>

namespace editors_test {
namespace {

using flixel::LogFrontEnd;
using states::editors::ChartingState;

// The editor's _file doubles as the sign of an open dialog. SetUp empties the log last, so that
// logged() finds lines written by the test itself and not by the scene's start.
class ChartSaveDialog : public ChartEditorScene {
protected:
    void SetUp() override {
        ChartEditorScene::SetUp();
        hideShippedSong("test");
        flixel::FlxG::log->clear();
    }
    // Level and whole text must both match; a line that merely contains the text does not count.
    bool logged(LogFrontEnd::Level level, const std::string& text) const {
        for (const LogFrontEnd::Line& line : flixel::FlxG::log->lines())
            if (line.level == level && line.text == text) return true;
        return false;
    }
    // The frame limit keeps a dialog that does not end from hanging the run, so callers check
    // _file or the log afterwards.
    void awaitDialog() {
        for (int i = 0; i < 10000 && editor()->_file; ++i)
            frames(1);
    }
};

// A stand-in file chooser on PATH: it writes its arguments down and picks a file of its own.
class ProposedNames : public ChartSaveDialog {
protected:
    void SetUp() override {
        ChartSaveDialog::SetUp();
        // The arguments go to the args file one per line, which lets proposed() cut a value at the
        // next line break. The echoed path is the chooser's answer.
        const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + bin / "args" + "'\necho '" +
                                   bin / "picked.json" + "'\n";
        files_test::writeFile(bin / "zenity", script);
        std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
    }
    // The name the dialog was opened with.
    std::string proposed(void (ChartingState::*save)()) {
        // Without this, a save that opened no dialog would be judged by the arguments of the
        // previous one.
        std::filesystem::remove(bin / "args");
        (editor()->*save)();
        awaitDialog();
        const std::string args = files_test::readFile(bin / "args");
        // The option text is 11 characters long, so the value starts at + 11:
        // "--filename=test.json" gives "test.json". A missing option gives an empty string.
        const size_t at = args.find("--filename=");
        return at == std::string::npos ? "" : args.substr(at + 11, args.find('\n', at) - at - 11);
    }

    // Declared ahead of path, whose initialiser reads it: members are built in declaration order.
    files_test::TempFolder bin;
    files_test::ScopedEnv noAnswer{openfl::FileDialog::answerVariable, nullptr};
    // The lookup path is this one folder, so no installed chooser can be found instead. The script
    // needs just the shell and its built-in commands.
    files_test::ScopedEnv path{"PATH", bin.path().c_str()};
};

TEST_F(ProposedNames, TheTitleInPathFormABaseNameOnlyAndEventsJson) {
    ChartingState& editor = open();
    const struct {
        const char* title;
        const char* name;
    } cases[] = {{"My Song!", "my-song.json"}, {"Test", "test.json"}, {"", "chart.json"},
                 {"../../escape", "escape.json"}, {"..", "chart.json"}};
    for (const auto& c : cases) {
        editor._song->set("song", c.title);
        EXPECT_EQ(proposed(&ChartingState::saveLevel), c.name) << c.title;
    }
    EXPECT_EQ(proposed(&ChartingState::saveEvents), "events.json");
    EXPECT_FALSE(files_test::readFile(bin / "picked.json").empty());
}

TEST_F(ChartSaveDialog, OneDialogAtATimeAndTheLogLinesOfEachEnding) {
    ChartingState& editor = open();
    {
        files_test::ScopedEnv answer(openfl::FileDialog::answerVariable, savePath().c_str());
        editor.saveLevel();
        // Holding a reference keeps the first dialog's object alive for the comparison after the
        // second request.
        hx::Ref<openfl::FileReference> first = editor._file;
        editor.saveEvents();
        EXPECT_EQ(editor._file, first) << "the second save waits for the first dialog";
        awaitDialog();
    }
    EXPECT_TRUE(logged(LogFrontEnd::Level::Notice, "Successfully saved LEVEL DATA."));
    EXPECT_NE(files_test::readFile(savePath()).find("\"notes\""), std::string::npos) << "the chart, not the events";

    flixel::FlxG::log->clear();
    {
        files_test::ScopedEnv answer(openfl::FileDialog::answerVariable, "cancel");
        editor.saveLevel();
        awaitDialog();
    }
    EXPECT_FALSE(editor._file);
    EXPECT_TRUE(flixel::FlxG::log->lines().empty()) << "a cancel is silent";

    // A write that cannot land (the chosen name is a folder): the error line, and what was there
    // stays as it was.
    files_test::TempFolder taken;
    // Writing a file below chart.json makes chart.json itself a folder.
    files_test::writeFile(taken / "chart.json/kept.txt", "old text");
    {
        files_test::ScopedEnv answer(openfl::FileDialog::answerVariable, (taken / "chart.json").c_str());
        editor.saveLevel();
        awaitDialog();
    }
    EXPECT_TRUE(logged(LogFrontEnd::Level::Error, "Problem saving Level data"));
    // The log was emptied before the cancelled save and stayed empty, so a success line here could
    // come just from this save.
    EXPECT_FALSE(logged(LogFrontEnd::Level::Notice, "Successfully saved LEVEL DATA."));
    EXPECT_EQ(files_test::readFile(taken / "chart.json/kept.txt"), "old text");
    // A failure has to release the dialog as well, or the next save would go on waiting for it.
    EXPECT_FALSE(editor._file);
}

} // namespace
} // namespace editors_test
