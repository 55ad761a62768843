#pragma once
// A working folder and data folder of the test's own for the start-up chain, which writes the
// mod list into the working folder and binds the save slots: the built-in asset folders the
// test names are linked in, and the splash is made to play again. The helpers step whatever
// game is current, frame by frame.
#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Mods.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/system/FlxSplash.hpp"
#include "flixel/util/FlxSave.hpp"
#include "lime/app/Event.hpp"
#include "tests/engine/Headless.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace startup_test {

class StartupSandbox : public ::testing::Test {
protected:
    // Links assets/<name> for each name (all of assets/ for "*"), then enters the folder.
    void enter(std::initializer_list<const char*> assetFolders) {
        namespace fs = std::filesystem;
        const fs::path assets = fs::path(KAVRO_SOURCE_DIR) / "assets";
        const fs::path work = work_.path();
        fs::create_directories(work / "mods");
        for (const char* name : assetFolders) {
            if (std::string_view(name) == "*") {
                fs::create_directory_symlink(assets, work / "assets");
            } else {
                fs::create_directories(work / "assets");
                fs::create_directory_symlink(assets / name, work / "assets" / name);
            }
        }
        fs::current_path(work_.path());
    }

    const std::string& workPath() const { return work_.path(); }

    void SetUp() override {
        flixel::system::FlxSplash::nextState = hx::Dynamic();
        backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
        // Main makes it before any screen reads the keys.
        if (!backend::Controls::instance) backend::Controls::instance = hx::make<backend::Controls>();
        backend::Mods::updatedOnState = false;
        backend::Mods::currentModDirectory = "";
    }
    void TearDown() override {
        flixel::FlxG::save->erase();
        flixel::FlxG::save->destroy();
        std::filesystem::current_path(home_);
        backend::ClientPrefs::data = settings_;
        backend::Mods::updatedOnState = false;
        backend::Mods::currentModDirectory = "";
        flixel::system::FlxSplash::nextState = hx::Dynamic();
        flixel::FlxG::mouse->set_visible(mouseVisible_); // the splash hides it for good
    }

    static lime::Event key(lime::EventType type, int code) {
        lime::Event event;
        event.type = type;
        event.scancode = flixel::FlxKey::toScancode(code);
        return event;
    }
    // Steps whatever game is current, with a fixed elapsed time and no real-time waits.
    static void run(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            flixel::FlxG::game->frame(1000.0 / 60, false);
    }
    // A press within one step, released in the next.
    static void press(int code) {
        testing_engine::application().events().push(key(lime::EventType::KeyDown, code));
        run();
        testing_engine::application().events().push(key(lime::EventType::KeyUp, code));
    }
    // Frames until `done` holds, at most `limit` of them.
    static bool runUntil(const std::function<bool()>& done, int limit = 240) {
        for (int i = 0; i < limit && !done(); ++i)
            run();
        return done();
    }
    template <class T> static bool isCurrent() { return dynamic_cast<T*>(flixel::FlxG::game->get_state()) != nullptr; }

private:
    std::filesystem::path home_ = std::filesystem::current_path();
    files_test::TempFolder work_;
    files_test::TempFolder data_;
    files_test::ScopedEnv dataHome_{"XDG_DATA_HOME", data_.path().c_str()};
    hx::Ref<backend::SaveVariables> settings_ = backend::ClientPrefs::data;
    bool mouseVisible_ = flixel::FlxG::mouse->visible;
};

} // namespace startup_test
