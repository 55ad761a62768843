/*
 * Sets up songs and charts on disk for the chart editor's tests and drives the editor through
 * opening, play-testing and saving. Tracks and charts go under mods/, and useChart() leaves the
 * parsed chart in PlayState::SONG, so it belongs before open(). Play-testing and saving work on
 * the running editor and need open() first. The song clock and the editor's static fields outlive
 * a test, so they are reset or put back around each one.
 */
#include "ChartEditorScene.hpp"

#include "backend/Conductor.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "backend/Song.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "hx/Class.hpp"
#include "openfl/net/FileDialog.hpp"
#include "openfl/net/FileReference.hpp"
#include "states/PlayState.hpp"
#include "tests/engine/media/SoundFixtures.hpp"

#include <sndfile.h>

#include <filesystem>

namespace editors_test {

using states::editors::ChartingState;

void ChartEditorScene::SetUp() {
    MenuScene::SetUp();
    bpm_ = backend::Conductor::bpm;
    safeZone_ = backend::Conductor::safeZoneOffset;
    position_ = backend::Conductor::songPosition;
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
    // The saved values go back after the base scene has closed, so nothing done during its closing
    // can overwrite them.
    backend::Conductor::set_bpm(bpm_);
    backend::Conductor::safeZoneOffset = safeZone_;
    backend::Conductor::songPosition = position_;
    backend::Conductor::bpmChangeMap.clear();
}

void ChartEditorScene::writeTrack(const std::string& song, const std::string& file, double ms) {
    const std::filesystem::path path = std::filesystem::path("mods/songs") / song / (file + ".ogg");
    std::filesystem::create_directories(path.parent_path());
    // Two seconds, for example, make 2 * RATE frames. Each frame holds two samples, and a new
    // vector is all zeros, so the track is silent stereo of the wanted length.
    const auto frames = static_cast<size_t>(ms / 1000 * tone::RATE);
    backend::Paths::forgetMissingModFiles();
    ASSERT_TRUE(tone::write(path.string(), SF_FORMAT_OGG | SF_FORMAT_VORBIS, std::vector<int16_t>(frames * 2), 2));
}

void ChartEditorScene::useChart(const std::string& song, const std::string& json) {
    write("mods/data/" + song + "/" + song + ".json", json);
    // Another test's working folder had other files at these paths.
    backend::Paths::forgetMissingModFiles();
    states::PlayState::SONG = backend::Song::loadFromJson(hx::String(song), hx::String(song));
}

ChartingState& ChartEditorScene::open() {
    flixel::FlxTransitionableState::skipNextTransIn = true;
    // The state is made through its registered class name, so opening also depends on that
    // registration.
    hx::Class* cls = hx::Class::resolve("states.editors.ChartingState");
    start(cls->construct({}).as<flixel::FlxState>());
    settle();
    return *editor();
}

states::editors::EditorPlayState& ChartEditorScene::playtest() {
    ChartingState& state = *editor();
    flixel::FlxSound& music = *flixel::FlxG::sound->music;
    music.stop();
    for (flixel::FlxSound* voice : {state.vocals.get(), state.opponentVocals.get()}) {
        voice->pause();
        voice->set_volume(0);
    }
    state.autosaveSong();
    // Position and end callback are noted on the editor before the play-test opens, while they are
    // still the editor's own.
    state.playtesting = true;
    state.playtestingTime = backend::Conductor::songPosition;
    state.playtestingOnComplete = music.onComplete;
    auto sub = hx::make<states::editors::EditorPlayState>(state.playbackSpeed);
    // Open now, as the editor's own ESCAPE opens it within its frame: the editor does not run
    // another frame of its keys under a play-test that is only requested.
    state.openSubState(sub);
    state.resetSubState();
    return *sub;
}

// Null both when nothing is open over the editor and when it is something else, such as the
// prompt.
states::editors::EditorPlayState* ChartEditorScene::playtestOpen() const {
    return dynamic_cast<states::editors::EditorPlayState*>(editor()->get_subState().get());
}

void ChartEditorScene::hideShippedSong(const std::string& song) const {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(KAVRO_SOURCE_DIR) / "assets" / "songs";
    // Removes a link without touching its target; a folder with contents would make this throw. A
    // real folder then takes its place, with a link to each shipped song but the hidden one.
    fs::remove("assets/songs");
    fs::create_directory("assets/songs");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != song) fs::create_directory_symlink(entry.path(), fs::path("assets/songs") / entry.path().filename());
    // Nor kept from an earlier test of this run.
    backend::Paths::currentTrackedSounds.clear();
    backend::Paths::forgetMissingModFiles();
}

std::string ChartEditorScene::saveThroughDialog(void (ChartingState::*save)()) {
    // A file from an earlier save must not be mistaken for this one's result.
    std::filesystem::remove(savePath());
    // Must live until the wait below ends, since the dialog reads its answer on another thread.
    files_test::ScopedEnv answer(openfl::FileDialog::answerVariable, savePath().c_str());
    (editor()->*save)();
    // The dialog answers on its own thread; its result arrives with a later frame.
    for (int i = 0; i < 10000 && editor()->_file; ++i)
        frames(1);
    EXPECT_FALSE(editor()->_file) << "the dialog's result came back";
    return files_test::readFile(savePath());
}


} // namespace editors_test
