#pragma once
// Characters from files the test writes: a throw-away content tree with a tiny frame sheet per
// character (every frame cut from the same 2 × 2 picture; only the frame counts matter), the
// character files beside it, fresh settings, and the statics a character reads put back.
#include "backend/SaveVariables.hpp"
#include "objects/Character.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace character_test {

// One animation of a character file, and how many frames its prefix has in the sheet.
struct Anim {
    std::string anim;
    int frames = 2;
    std::string offsets = "[0, 0]";
    bool loop = false;
};

// Idle, the four sing poses and their misses.
std::vector<Anim> singer();
// danceLeft/danceRight instead of idle, and the four sing poses.
std::vector<Anim> dancer();

class CharacterScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The character file "characters/<name>.json" with `anims` (each played from the prefix
    // "<anim> frame") and the further top-level keys `fields`, and its image "characters/<name>".
    // Graphics are cached by key: one name, one sheet per test.
    void writeCharacter(const std::string& name, const std::vector<Anim>& anims,
                        const std::string& fields = R"("flip_x": false, "scale": 1, "sing_duration": 4)") const;
    static std::string fileText(const std::vector<Anim>& anims, const std::string& image, const std::string& fields);

    // Built, added to a state and run by the real loop.
    hx::Ref<objects::Character> spawn(const std::string& name, bool isPlayer = false);
    void run(int frames, double elapsed = 1.0 / 60);
    testing_engine::SceneHarness& scene() { return *scene_; }

    std::unique_ptr<assets_test::AssetTree> tree;

private:
    std::unique_ptr<testing_engine::SceneHarness> scene_;
    hx::Ref<flixel::FlxState> state_;
    hx::Ref<backend::SaveVariables> settings_;
    hx::String defaultCharacter_;
    double bpm_ = 0;
};

// The current animation's name, printable.
std::string nameOf(const objects::Character& character);

} // namespace character_test
