#pragma once
// Notes over a throw-away content tree with tiny note skins: the normal atlas (white note
// frames, red sustain frames of 20 × 40) and the pixel sheets; fresh settings; the clock, the
// chart slot, the stage style and the shared lane palettes put back afterwards. Derives from the
// sprite scene, so a test can draw notes and read pixels back.
#include "hx/Anon.hpp"
#include "objects/Note.hpp"
#include "tests/engine/flixel/sprite/SpriteScene.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <memory>
#include <string>

namespace backend {
class SaveVariables;
}

namespace note_test {

// The normal skin's frame sizes.
constexpr int NOTE_FRAME = 20;
constexpr int HOLD_FRAME_W = 20;
constexpr int HOLD_FRAME_H = 40;
// The pixel sheets' cells: notes 4 × 4 (a 4 × 5 grid), sustain ends 7 × 6 (a 4 × 2 grid).
constexpr int PIXEL_CELL = 4;
constexpr int PIXEL_END_W = 7;
constexpr int PIXEL_END_H = 6;

class NoteScene : public sprite_tests::SpriteScene {
protected:
    void SetUp() override;
    void TearDown() override;

    // A head note and `pieces` sustain pieces after it, each built on the one before.
    std::vector<hx::Ref<objects::Note>> chain(double time, int lane, int pieces, hx::Dynamic createdFrom = nullptr);
    // A chart without the fields a test does not give.
    static void useChart(std::initializer_list<std::pair<std::string, hx::Dynamic>> fields);

    std::unique_ptr<assets_test::AssetTree> tree;

private:
    hx::Ref<backend::SaveVariables> settings_;
    hx::Ref<hx::Anon> song_;
    hx::String stageUI_;
    double bpm_ = 0;
    double safeZone_ = 0;
};

} // namespace note_test
