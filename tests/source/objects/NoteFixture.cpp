/*
 * Gives note tests a controlled world: it saves the global settings, chart, stage style and clock
 * values, replaces them with known ones and writes tiny skins into a temporary content tree. Notes
 * read these globals, so SetUp has to run before a note is built. TearDown stops leftover tweens,
 * timers and sounds, clears the shared note state and then puts the saved values back. The two
 * helpers build on that state: one makes a linked sustain chain, the other fills the chart slot.
 */
#include "NoteFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/NoteTypesConfig.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "flixel/util/FlxTimerManager.hpp"
#include "hx/Anon.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/PlayState.hpp"

#include "PngFixture.hpp"

#include <sstream>
#include <vector>

namespace note_test {

using backend::Conductor;
using objects_test::writePng;
using states::PlayState;

namespace {

const char* const COLORS[] = {"purple", "blue", "green", "red"};

std::string normalAtlas() {
    std::ostringstream xml;
    xml << R"(<?xml version="1.0" encoding="utf-8"?><TextureAtlas imagePath="NOTE_assets.png">)";
    // The 0000 suffix is the frame number, so each prefix gives an animation of a single frame.
    auto frame = [&](const std::string& name, int x, int w, int h) {
        xml << R"(<SubTexture name=")" << name << R"(0000" x=")" << x << R"(" y="0" width=")" << w << R"(" height=")"
            << h << R"("/>)";
    };
    // The four colours share the same two regions of the sheet and differ only in name; the hold
    // piece and the hold end use one rectangle.
    for (const char* c : COLORS) {
        frame(c, 0, NOTE_FRAME, NOTE_FRAME);
        frame(std::string(c) + " hold piece", NOTE_FRAME, HOLD_FRAME_W, HOLD_FRAME_H);
        frame(std::string(c) + " hold end", NOTE_FRAME, HOLD_FRAME_W, HOLD_FRAME_H);
    }
    xml << "</TextureAtlas>";
    return xml.str();
}

} // namespace

void NoteScene::SetUp() {
    SpriteScene::SetUp();
    tree = std::make_unique<assets_test::AssetTree>();
    // The old settings object is kept and a new one put in its place, so changes made by a test
    // never touch the saved one.
    settings_ = backend::ClientPrefs::data;
    backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
    song_ = PlayState::SONG;
    PlayState::SONG = nullptr;
    stageUI_ = PlayState::stageUI;
    PlayState::stageUI = "normal";
    bpm_ = Conductor::bpm;
    Conductor::set_bpm(100);
    safeZone_ = Conductor::safeZoneOffset;
    Conductor::safeZoneOffset = 100;
    Conductor::songPosition = 0;
    objects::Note::globalRgbShaders.clear();
    objects::Note::_lastValidChecked = nullptr;
    backend::NoteTypesConfig::clearNoteTypesData();

    const auto images = tree->root() / "assets/shared/images";
    // The sheet is 40 × 40: white in the top left 20 × 20, transparent below that, and red over
    // the whole right half.
    writePng(images / "noteSkins/NOTE_assets.png", NOTE_FRAME + HOLD_FRAME_W, HOLD_FRAME_H,
             [](int x, int y) -> uint32_t {
                 if (x >= NOTE_FRAME) return 0xFFFF0000;
                 return y < NOTE_FRAME ? 0xFFFFFFFF : 0;
             });
    tree->write("assets/shared/images/noteSkins/NOTE_assets.xml", normalAtlas());
    writePng(images / "pixelUI/noteSkins/NOTE_assets.png", PIXEL_CELL * 4, PIXEL_CELL * 5);
    writePng(images / "pixelUI/noteSkins/NOTE_assetsENDS.png", PIXEL_END_W * 4, PIXEL_END_H * 2, 0xFFFF0000);
}

void NoteScene::TearDown() {
    // No game runs here to end what the notes, pop-ups and tracks started.
    flixel::FlxTween::globalManager->clear();
    flixel::FlxTimer::globalManager->clear();
    flixel::FlxG::sound->destroy();
    objects::Note::globalRgbShaders.clear();
    objects::Note::_lastValidChecked = nullptr;
    backend::NoteTypesConfig::clearNoteTypesData();
    Conductor::songPosition = 0;
    Conductor::safeZoneOffset = safeZone_;
    Conductor::set_bpm(bpm_);
    PlayState::stageUI = stageUI_;
    PlayState::SONG = song_;
    backend::ClientPrefs::data = settings_;
    // The content tree goes before the base scene is torn down, the reverse of the order in SetUp.
    tree.reset();
    SpriteScene::TearDown();
}

std::vector<hx::Ref<objects::Note>> NoteScene::chain(double time, int lane, int pieces, hx::Dynamic createdFrom) {
    // The head has no previous note. Each piece takes the last one as its previous, one
    // stepCrochet later, so zero pieces gives the head alone.
    std::vector<hx::Ref<objects::Note>> notes{hx::make<objects::Note>(time, lane, nullptr, false, false, createdFrom)};
    for (int i = 0; i < pieces; ++i)
        notes.push_back(hx::make<objects::Note>(time + Conductor::stepCrochet * (i + 1), lane, notes.back(), true,
                                                false, createdFrom));
    return notes;
}

// Replaces the whole chart, so fields from an earlier call do not linger.
void NoteScene::useChart(std::initializer_list<std::pair<std::string, hx::Dynamic>> fields) {
    PlayState::SONG = hx::make<hx::Anon>(fields);
}

} // namespace note_test
