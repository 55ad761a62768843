#pragma once
// The menus over the real content, run by the real game loop: the built-in assets linked into
// a working folder of the test's own (with a mods folder the test may fill), a save slot in a
// data folder of its own, fresh settings, scores and menu statics, and keys and mouse clicks
// injected frame by frame.
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/FlxState.hpp"
#include "tests/engine/files/TempFolder.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace menus_test {

class MenuScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void start(hx::Ref<flixel::FlxState> state);
    // Frames until the current state's fade-in (or any sub-state) has closed.
    void settle();
    void frames(int count, double elapsed = 1.0 / 60);
    // Seconds of 0.1 s frames.
    void seconds(double time);
    // Down for one frame, released in the next.
    void press(SDL_Scancode key);
    void moveMouse(int x, int y);
    void click(int x, int y);
    // Writes a file (parents made) under the working folder.
    void write(const std::string& relative, const std::string& content) const;
    void dropShippedWeeks() const;
    // A score record for the song at difficulty index 1.
    static void storeScore(const std::string& song, int score, int fc = 0);

    template <class T> T* current() const { return dynamic_cast<T*>(flixel::FlxG::game->get_state()); }

    std::unique_ptr<testing_engine::SceneHarness> harness;

private:
    std::filesystem::path home_ = std::filesystem::current_path();
    files_test::TempFolder work_;
    files_test::TempFolder data_;
    std::unique_ptr<files_test::ScopedEnv> dataHome_;
};

} // namespace menus_test
