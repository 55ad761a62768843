/*
 * Checks the save, browse and load flow of FileReference without a person at a dialog. An
 * environment variable can supply the answer directly; without it, the code searches PATH for
 * zenity or kdialog, which the tests replace with scripts or leave out. Results are delivered only
 * while pump() runs, so each test starts a dialog, calls finish() on its Recorder and then
 * compares the recorded events.
 */
#include "openfl/net/FileReference.hpp"
#include "hx/Function.hpp"
#include "openfl/net/FileFilter.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using files_test::readFile;
using files_test::ScopedEnv;
using files_test::TempFolder;
using files_test::writeFile;
using openfl::FileReference;

namespace {

// Records each event the reference sends, with what the listener could see at that moment.
struct Recorder {
    hx::Ref<FileReference> file = hx::make<FileReference>();
    std::vector<std::string> events;
    std::string fileAtSelect; // the chosen file's content when "select" arrived
    std::vector<hx::Dynamic> listeners;

    Recorder() {
        for (const char* type : {"select", "cancel", "ioError", "complete"}) {
            // The listeners capture this, so a Recorder must stay at one address; type points to a
            // string literal and outlives the loop.
            hx::Dynamic listener = hx::function([this, type](hx::Args) -> hx::Dynamic {
                events.emplace_back(type);
                // Reading the file inside the handler is what proves that a save had already
                // reached the disk when "select" was sent.
                if (std::string_view(type) == "select") fileAtSelect = readFile(file->get___path().str());
                return {};
            });
            file->addEventListener(type, listener);
            listeners.push_back(listener);
        }
    }

    // Pumps until every dialog has reported; bounded, so a lost result fails instead of hanging.
    void finish() {
        // 5000 rounds of at least 1 ms give a lost result about five seconds before the check
        // below fails.
        for (int i = 0; i < 5000 && FileReference::pendingCount() > 0; ++i) {
            FileReference::pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more pump after the count reaches zero, so that a surplus event would still be
        // recorded before the caller compares.
        FileReference::pump();
        EXPECT_EQ(FileReference::pendingCount(), 0);
    }
};

hx::Ref<hx::Array> jsonFilter() {
    auto filters = hx::make<hx::Array>();
    filters->push(hx::make<openfl::FileFilter>("JSON", "json"));
    return filters;
}

} // namespace

TEST(FileReferenceTest, AnsweredSaveWritesTheTextBeforeSelect) {
    TempFolder folder;
    const std::string target = folder / "chart.json";
    ScopedEnv answer(openfl::FileDialog::answerVariable, target.c_str());
    Recorder r;
    // The accented letter and the CRLF would show any re-encoding or newline translation.
    const std::string text = "{\"song\": \"tést\"}\r\n";
    r.file->save(hx::String(text), "tutorial.json");
    EXPECT_TRUE(r.events.empty()); // results arrive through the pump only
    r.finish();
    EXPECT_EQ(r.events, std::vector<std::string>{"select"});
    EXPECT_EQ(r.fileAtSelect, text);
    // The name follows the file that was chosen, not the "tutorial.json" that was suggested.
    EXPECT_EQ(r.file->name, "chart.json");
}

TEST(FileReferenceTest, AnsweredBrowseSelectsTheFileAndLoadReadsIt) {
    TempFolder folder;
    const std::string chosen = folder / "week1.json";
    writeFile(chosen, "{\"weekName\": \"x\"}");
    ScopedEnv answer(openfl::FileDialog::answerVariable, chosen.c_str());
    Recorder r;
    ASSERT_TRUE(r.file->browse(jsonFilter()));
    EXPECT_FALSE(r.file->browse(jsonFilter())); // one dialog per reference at a time
    r.finish();
    EXPECT_EQ(r.events, std::vector<std::string>{"select"});
    EXPECT_EQ(r.file->name, "week1.json");
    EXPECT_EQ(r.file->get___path().str(), chosen);
    r.file->load();
    r.finish();
    // The list keeps growing across both steps, so this also shows that load() sends no second
    // "select".
    EXPECT_EQ(r.events, (std::vector<std::string>{"select", "complete"}));
    EXPECT_EQ(r.file->data, "{\"weekName\": \"x\"}");
}

TEST(FileReferenceTest, EachFailureEndsTheDialogWithItsOneEvent) {
    TempFolder folder;
    TempFolder emptyPath; // a PATH where neither zenity nor kdialog is found
    struct Case {
        const char* what;
        std::string answer; // empty: no test answer, the real chooser is looked for
        bool save;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"cancelled save", "cancel", true, "cancel"},
        {"cancelled browse", "cancel", false, "cancel"},
        {"save into a missing folder", folder / "missing/chart.json", true, "ioError"},
        {"no chooser installed, save", "", true, "ioError"},
        {"no chooser installed, browse", "", false, "ioError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "cancel" as the answer stands for a dismissed dialog, and any other text is taken as the
        // chosen path. A null leaves no answer, so the search on PATH goes ahead.
        ScopedEnv answer(openfl::FileDialog::answerVariable, c.answer.empty() ? nullptr : c.answer.c_str());
        ScopedEnv path("PATH", emptyPath.path().c_str());
        // Keeps the current display or falls back to :0, so the outcome does not depend on whether
        // the machine running the tests has one.
        ScopedEnv display("DISPLAY", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ":0");
        Recorder r;
        if (c.save)
            r.file->save(hx::String("text"), "chart.json");
        else
            r.file->browse(jsonFilter());
        r.finish();
        // Comparing the whole list rules out extra events: a save that cannot be written reports
        // "ioError" alone, without a "select" before it.
        EXPECT_EQ(r.events, std::vector<std::string>{c.expected});
    }
}

namespace {

// A stand-in chooser on PATH, in shell builtins only: it records its argument vector, one per
// line, prints `pick` and exits with `code`, as the real tools do.
void fakeTool(const TempFolder& bin, const char* name, const std::string& pick, int code) {
    const std::string script = bin / name;
    // PATH holds only the folder of the script, so external commands such as cat would not be
    // found. $0 is the script's own path, which puts the record beside it as "zenity.args".
    std::string text = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
    if (!pick.empty()) {
        // The path is kept in a file of its own, so quotes in it, as in "it's a chart.json", need
        // no shell escaping.
        writeFile(script + ".pick", pick + "\n");
        text += "while IFS= read -r line; do printf '%s\\n' \"$line\"; done < \"$0.pick\"\n";
    }
    ((text += "exit ") += std::to_string(code)) += '\n';
    writeFile(script, text);
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

} // namespace

// File names with spaces and an apostrophe show that the arguments are passed as a vector: had a
// shell split them, "my song's chart.json" would not come out on a single line.
TEST(FileReferenceTest, TheDesktopChooserGetsOneArgumentPerOption) {
    TempFolder bin;
    TempFolder folder;
    const std::string target = folder / "it's a chart.json";
    ScopedEnv answer(openfl::FileDialog::answerVariable, nullptr);
    ScopedEnv path("PATH", bin.path().c_str());
    ScopedEnv display("DISPLAY", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ":0");

    fakeTool(bin, "zenity", target, 0);
    Recorder save;
    save.file->save(hx::String("data"), "my song's chart.json");
    save.finish();
    EXPECT_EQ(save.events, std::vector<std::string>{"select"});
    EXPECT_EQ(save.fileAtSelect, "data");
    // The save call passes no filter, yet a JSON filter is expected among the arguments.
    EXPECT_EQ(readFile(bin / "zenity.args"), "--file-selection\n--save\n--confirm-overwrite\n"
                                             "--filename=my song's chart.json\n--file-filter=JSON | *.json\n");

    std::filesystem::remove(bin / "zenity"); // kdialog is the fallback
    fakeTool(bin, "kdialog", target, 0);
    Recorder browse;
    browse.file->browse(jsonFilter());
    browse.finish();
    EXPECT_EQ(browse.events, std::vector<std::string>{"select"});
    EXPECT_EQ(browse.file->name, "it's a chart.json");
    // kdialog takes a start folder, here ".", and then patterns before the label, the reverse of
    // zenity's order.
    EXPECT_EQ(readFile(bin / "kdialog.args"), "--getopenfilename\n.\n*.json |JSON\n");
}

TEST(FileReferenceTest, TheChoosersExitCodeDecidesTheEvent) {
    TempFolder bin;
    ScopedEnv answer(openfl::FileDialog::answerVariable, nullptr);
    ScopedEnv path("PATH", bin.path().c_str());
    ScopedEnv display("DISPLAY", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ":0");
    // Code 1 is the user's cancel, while any other failure, here 5, is an error. Exit 0 promises a
    // path, so printing none is an error as well and not a cancel.
    const std::vector<std::pair<int, const char*>> cases = {{1, "cancel"}, {5, "ioError"}, {0, "ioError"}};
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        fakeTool(bin, "zenity", "", code); // exit 0 without a path is no selection either
        Recorder r;
        r.file->browse(nullptr);
        r.finish();
        EXPECT_EQ(r.events, std::vector<std::string>{expected});
    }
}

// A bare extension gets "*." in front; a list that already holds patterns is split at the
// semicolons and otherwise left alone.
TEST(FileFilterTest, ExtensionsBecomeGlobPatterns) {
    EXPECT_EQ(openfl::FileFilter("JSON", "json").patterns(), std::vector<std::string>{"*.json"});
    EXPECT_EQ(openfl::FileFilter("Images", "*.png;*.jpg").patterns(), (std::vector<std::string>{"*.png", "*.jpg"}));
}
