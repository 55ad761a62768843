#pragma once
// The shipped assets linked into a throw-away working folder with an empty mods folder, fresh
// settings and controls, and the game's screen space.
#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/SaveVariables.hpp"

#include "ContentTree.hpp"
#include "SharedApplication.hpp"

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

} // namespace bench
