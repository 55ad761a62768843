#pragma once
// The shipped assets linked into a throw-away working folder, an empty mods root beside them,
// fresh settings (and a save slot's record when none is bound), the controls and the game's screen.
#include "ContentTree.hpp"
#include "ScreenFrame.hpp"
#include "SharedApplication.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/SaveVariables.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Anon.hpp"

#include <filesystem>

namespace bench {

struct ShippedContent {
    ShippedContent() {
        std::filesystem::create_directory_symlink(std::filesystem::path(KAVRO_SOURCE_DIR) / "assets",
                                                  tree.root() / "assets");
        std::filesystem::create_directories(tree.root() / "mods");
        backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
        backend::ClientPrefs::data->cacheOnGPU = false;
        if (!backend::Controls::instance) backend::Controls::instance = hx::make<backend::Controls>();
        // The editors keep their own settings in the save slot, which the game binds at start.
        if (!flixel::FlxG::save->data) flixel::FlxG::save->data = hx::make<hx::Anon>();
        gameScreen();
    }
    ContentTree tree;
};

} // namespace bench
