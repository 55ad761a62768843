#pragma once
// A content tree holding the game's real letter atlas (and the other menu atlases), for the
// bitmap-font text and the widgets drawn with it.
#include "backend/ClientPrefs.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "tests/engine/Headless.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

namespace objects_test {

class AlphabetFixture : public testing::Test {
protected:
    void SetUp() override {
        testing_engine::application();
        backend::ClientPrefs::data->cacheOnGPU = false;
        // The wrap limit and the menus' layout read the game size.
        savedSize = {flixel::FlxG::width, flixel::FlxG::height};
        flixel::FlxG::width = 1280;
        flixel::FlxG::height = 720;
        for (const char* name : {"alphabet", "checkboxanim", "quib26mouse"})
            for (const char* ext : {".png", ".xml"}) {
                const std::string file = std::string("assets/shared/images/") + name + ext;
                tree.copy(file, file);
            }
    }
    void TearDown() override {
        // No frame runs here to end the sounds the widgets played.
        flixel::FlxG::sound->destroy();
        backend::ClientPrefs::data->cacheOnGPU = true;
        flixel::FlxG::width = savedSize.first;
        flixel::FlxG::height = savedSize.second;
    }
    std::pair<int, int> savedSize;
    assets_test::AssetTree tree;
};

} // namespace objects_test
