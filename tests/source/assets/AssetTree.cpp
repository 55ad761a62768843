/*
 * Gives asset tests a temporary game folder to run in. Construction creates the folders, moves the
 * process into the tree and resets the static state of mods, paths, weeks, play state and engine
 * caches; destruction resets it again, moves back and deletes everything. The file helpers work
 * from the stored root, while the tested code reaches the same files through relative paths. Since
 * the working folder and the statics belong to the whole process, only one tree should be alive at
 * a time.
 */
#include "AssetTree.hpp"

#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/StageData.hpp"
#include "backend/WeekData.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "openfl/utils/Assets.hpp"
#include "states/PlayState.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assets_test {

namespace fs = std::filesystem;

namespace {

void resetStatics() {
    using backend::Mods;
    using backend::Paths;
    Mods::currentModDirectory = "";
    Mods::globalMods = {};
    Mods::updatedOnState = false;
    Paths::currentLevel = nullptr;
    Paths::currentTrackedAssets.clear();
    Paths::currentTrackedSounds.clear();
    Paths::localTrackedAssets = {};
    Paths::forgetMissingModFiles();
    // The menu music starts out excluded from clearing; the sound cache test relies on it.
    Paths::dumpExclusions = {"assets/shared/music/freakyMenu.ogg"};
    backend::WeekData::weeksLoaded->clear();
    backend::WeekData::weeksList = {};
    backend::StageData::forceNextDirectory = nullptr;
    states::PlayState::isStoryMode = false;
    states::PlayState::storyWeek = 0;
    states::PlayState::storyDifficulty = 1;
    states::PlayState::SONG = nullptr;
    flixel::FlxG::bitmap->reset();
    openfl::Assets::cache->clear();
}

} // namespace

// The old folder is read in the initialiser, before the body changes it.
AssetTree::AssetTree() : previous_(fs::current_path()) {
    // mkdtemp writes the chosen name over the X characters, so the string must be writable and
    // holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "kavro-assets-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    base_ = pattern;
    root_ = base_ / "game";
    fs::create_directories(root_);
    fs::create_directories(base_ / "data");
    ::setenv("XDG_DATA_HOME", (base_ / "data").c_str(), 1);
    fs::current_path(root_);
    resetStatics();
}

AssetTree::~AssetTree() {
    resetStatics();
    // The process leaves the tree before it is deleted.
    fs::current_path(previous_);
    // With an error code, remove_all reports a failed deletion without throwing, which would end
    // the program from a destructor.
    std::error_code ignored;
    fs::remove_all(base_, ignored);
}

fs::path AssetTree::write(const std::string& relative, const std::string& content) const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void AssetTree::copy(const std::string& fromRepository, const std::string& relative) const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    fs::copy_file(fs::path(KAVRO_SOURCE_DIR) / fromRepository, path, fs::copy_options::overwrite_existing);
}

void AssetTree::folder(const std::string& relative) const {
    fs::create_directories(root_ / relative);
}

void AssetTree::link(const std::string& relative, const fs::path& target) const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    fs::create_symlink(target, path);
}

std::string AssetTree::read(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool AssetTree::exists(const std::string& relative) const {
    return fs::exists(root_ / relative);
}

void AssetTree::useMods(const std::string& current, const std::vector<std::string>& globals) {
    backend::Mods::currentModDirectory = current;
    backend::Mods::globalMods = {};
    for (const std::string& g : globals)
        backend::Mods::globalMods.emplace_back(g);
}

} // namespace assets_test
