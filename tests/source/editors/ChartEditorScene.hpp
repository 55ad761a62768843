#pragma once
// The chart editor over the real content in a working folder of its own: songs written into
// its mods folder with silent tracks of a chosen length, the chart placed in the play state's
// slot, and the editor entered through the registry by its dotted name.
#include "tests/source/menus/MenuScene.hpp"

#include "states/editors/ChartingState.hpp"
#include "states/editors/EditorPlayState.hpp"

#include <string>

namespace editors_test {

class ChartEditorScene : public menus_test::MenuScene {
protected:
    void SetUp() override;
    void TearDown() override;

    // A silent track of `ms` milliseconds at mods/songs/<song>/<file>.ogg.
    void writeTrack(const std::string& song, const std::string& file, double ms);
    // The chart text as mods/data/<song>/<song>.json, loaded into the play state's slot.
    void useChart(const std::string& song, const std::string& json);
    // Enters the editor by name and lets its fade in finish.
    states::editors::ChartingState& open();
    states::editors::ChartingState* editor() const { return current<states::editors::ChartingState>(); }
    // What the editor's play-test key does: the tracks stopped and silenced, the autosave, the
    // position and the music's end callback kept, the play-test opened at the editor's rate. It
    // opens with the next frame.
    states::editors::EditorPlayState& playtest();
    states::editors::EditorPlayState* playtestOpen() const;
    // The shipped song's folder taken out of the working tree, so its tracks are not found.
    void hideShippedSong(const std::string& song) const;
    // Runs `save` with the dialog answered by a file of this test's own, and the frames until
    // its result came back; the file's bytes ("" when nothing was written).
    std::string saveThroughDialog(void (states::editors::ChartingState::*save)());
    std::string savePath() const { return saved_ / "chosen.json"; }

private:
    files_test::TempFolder saved_;
    // The song clock as the test found it: the editor and its play-test set it.
    double bpm_ = 0, safeZone_ = 0, position_ = 0;
};

} // namespace editors_test
