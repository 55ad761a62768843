#include "ChartEditorScene.hpp"

#include "backend/Song.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "hx/Class.hpp"
#include "states/PlayState.hpp"
#include "tests/engine/media/SoundFixtures.hpp"

#include <sndfile.h>

#include <filesystem>

namespace editors_test {

using states::editors::ChartingState;

void ChartEditorScene::SetUp() {
    MenuScene::SetUp();
    ChartingState::curSec = 0;
    ChartingState::lastSong = "";
    ChartingState::vortex = false;
    ChartingState::curQuant = 3;
    ChartingState::quantization = 16;
}

void ChartEditorScene::TearDown() {
    ChartingState::curSec = 0;
    ChartingState::lastSong = "";
    MenuScene::TearDown();
}

void ChartEditorScene::writeTrack(const std::string& song, const std::string& file, double ms) {
    const std::filesystem::path path = std::filesystem::path("mods/songs") / song / (file + ".ogg");
    std::filesystem::create_directories(path.parent_path());
    const auto frames = static_cast<size_t>(ms / 1000 * tone::RATE);
    ASSERT_TRUE(tone::write(path.string(), SF_FORMAT_OGG | SF_FORMAT_VORBIS, std::vector<int16_t>(frames * 2), 2));
}

void ChartEditorScene::useChart(const std::string& song, const std::string& json) {
    write("mods/data/" + song + "/" + song + ".json", json);
    states::PlayState::SONG = backend::Song::loadFromJson(hx::String(song), hx::String(song));
}

ChartingState& ChartEditorScene::open() {
    flixel::FlxTransitionableState::skipNextTransIn = true;
    hx::Class* cls = hx::Class::resolve("states.editors.ChartingState");
    start(cls->construct({}).as<flixel::FlxState>());
    settle();
    return *editor();
}

void ChartEditorScene::listBuiltInTypes() {
    editor()->curNoteTypes = ChartingState::noteTypeList;
}

} // namespace editors_test
