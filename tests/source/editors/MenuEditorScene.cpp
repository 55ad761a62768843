/*
 * Gives editor tests a working folder with countable menu sounds, scripted dialog answers and
 * watched volume keys. SetUp lets MenuScene prepare the folder first, then reshapes the sounds and
 * swaps two global ClientPrefs functions, which TearDown puts back before the base class cleans
 * up. Input is injected into the harness and takes effect when a frame runs, so the typing and key
 * helpers end with one. A file choice travels through an environment variable: answer() sets it
 * before the click, and finishDialogs() then runs frames until no dialog is pending.
 */
#include "MenuEditorScene.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "openfl/net/FileReference.hpp"
#include "states/editors/WeekEditorState.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace editors_test {

namespace fs = std::filesystem;
using flixel::FlxG;
using states::editors::WeekEditorState;

void MenuEditorScene::SetUp() {
    MenuScene::SetUp();
    // The counted menu sounds as a long track: the shipped ones can end within one slow frame,
    // before a test has counted them.
    const fs::path sounds = "assets/shared/sounds";
    // read_symlink throws unless the folder is a link, so MenuScene::SetUp has to leave one here.
    // The remove below takes away the link alone, and the shipped folder stays as it was.
    const fs::path shipped = fs::read_symlink(sounds);
    fs::remove(sounds);
    fs::create_directory(sounds);
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        fs::create_symlink(entry.path(), sounds / entry.path().filename());
    for (const char* key : {"scrollMenu", "cancelMenu"}) {
        const fs::path file = sounds / (std::string(key) + ".ogg");
        // The loop above has already linked the shipped sound under this name, and create_symlink
        // fails on a name that exists.
        fs::remove(file);
        fs::create_symlink(shipped.parent_path() / "music" / "Creditstheme.ogg", file);
    }
    FlxG::log->clear();
    WeekEditorState::weekFileName = "week1";
    WeekEditorState::loadedWeek = nullptr;
    answer("cancel");
    getKeys_ = backend::ClientPrefs::getSetupVolumeKeys;
    setKeys_ = backend::ClientPrefs::setSoundVolumeKeys;
    backend::ClientPrefs::getSetupVolumeKeys = [] {
        return backend::ClientPrefs::VolumeKeys{hx::make<hx::Array>(), hx::make<hx::Array>(),
                                                hx::Array::of(std::vector<int>{flixel::FlxKey::PLUS})};
    };
    // The keys count as on when the up list holds at least one key; a null or empty list means
    // off. The lambda captures this, so TearDown must replace it before the fixture is destroyed.
    backend::ClientPrefs::setSoundVolumeKeys = [this](const backend::ClientPrefs::VolumeKeys& keys) {
        volumeKeysOn_ = keys.up && keys.up->get_length() > 0;
    };
}

void MenuEditorScene::TearDown() {
    finishDialogs();
    WeekEditorState::dialog.detach();
    WeekEditorState::dialog.forget();
    WeekEditorState::loadedWeek = nullptr;
    answer_.reset();
    backend::ClientPrefs::getSetupVolumeKeys = getKeys_;
    backend::ClientPrefs::setSoundVolumeKeys = setKeys_;
    MenuScene::TearDown();
}

void MenuEditorScene::typeInto(flixel::FlxInputText& field, const std::string& text) {
    field.set_hasFocus(true);
    if (text.empty()) {
        // Clearing is a key of its own: an empty insert changes nothing.
        field.set_text(" ");
        // BACKSPACE deletes to the left of the caret, so the caret has to stand behind the space.
        field.set_caretIndex(1);
        harness->inject(input_test::keyDown(SDL_SCANCODE_BACKSPACE));
        harness->run(1);
        harness->inject(input_test::keyUp(SDL_SCANCODE_BACKSPACE));
    } else {
        field.set_text("");
        field.set_caretIndex(0);
        lime::Event typed;
        typed.type = lime::EventType::TextInput;
        typed.text = text;
        harness->inject(typed);
    }
    harness->run(1);
}

void MenuEditorScene::keyDown(SDL_Scancode key) {
    harness->inject(input_test::keyDown(key));
    harness->run(1);
}

void MenuEditorScene::keyUp(SDL_Scancode key) {
    harness->inject(input_test::keyUp(key));
    harness->run(1);
}

void MenuEditorScene::answer(const std::string& fileOrCancel) {
    // Assignment alone would build the new scoped variable first and destroy the old one after it,
    // so whatever the old one puts back would land on top of the new answer.
    answer_.reset();
    const std::string value = fileOrCancel == "cancel" ? fileOrCancel : absolute(fileOrCancel);
    answer_ = std::make_unique<files_test::ScopedEnv>(openfl::FileDialog::answerVariable, value.c_str());
}

std::string MenuEditorScene::finishDialogs() {
    // gtest allows one stdout capture at a time, so a caller must not hold its own around this
    // call.
    testing::internal::CaptureStdout();
    // Gives up after 5000 rounds, at least five seconds of sleeping, instead of hanging the test
    // run.
    for (int i = 0; i < 5000 && openfl::FileReference::pendingCount() > 0; ++i) {
        if (harness) harness->run(1);
        else openfl::FileReference::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (harness) harness->run(1);
    std::string traced = testing::internal::GetCapturedStdout();
    // Checked after the capture has ended, because gtest prints failures to stdout and the capture
    // would swallow the message.
    EXPECT_EQ(openfl::FileReference::pendingCount(), 0) << "a dialog never reported";
    return traced;
}

std::string MenuEditorScene::clickThroughDialog(int x, int y, const std::string& fileOrCancel) {
    answer(fileOrCancel);
    click(x, y);
    return finishDialogs();
}

std::string MenuEditorScene::read(const std::string& relative) const {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(absolute(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string MenuEditorScene::fixture(const std::string& name) {
    std::ifstream in(std::string(KAVRO_SOURCE_DIR) + "/tests/fixtures/editors/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string MenuEditorScene::absolute(const std::string& relative) {
    // A path that is already absolute comes back unchanged, since operator/ then drops its left
    // side.
    return (std::filesystem::current_path() / relative).string();
}

int MenuEditorScene::sounding(const char* key) {
    const hx::Ref<openfl::Sound> wanted = backend::Paths::sound(key);
    int count = 0;
    FlxG::sound->list->forEach([&](flixel::FlxSound* sound) {
        if (sound->alive && sound->sound() == wanted) ++count;
    });
    return count;
}

std::vector<std::string> MenuEditorScene::logged(flixel::LogFrontEnd::Level level) {
    std::vector<std::string> lines;
    for (const auto& line : FlxG::log->lines())
        if (line.level == level) lines.push_back(line.text);
    return lines;
}

} // namespace editors_test
