#pragma once
// The shipped assets linked into a throw-away working folder, an empty mods root beside them,
// fresh settings, the controls and the game's screen; and a frame of a whole screen.
#include "ContentTree.hpp"
#include "SharedApplication.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "flixel/FlxBasic.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"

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
        gameScreen();
    }
    ContentTree tree;
};

// One 60 Hz frame of a screen: its update and its draw submission.
inline void frame(flixel::FlxBasic& screen) {
    screen.update(1 / 60.0);
    flixel::FlxG::cameras->lock();
    screen.draw();
    flixel::FlxG::cameras->render();
}

} // namespace bench
