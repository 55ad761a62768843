#pragma once
// Stage files and what they decide for the next play state.
#include "backend/SongChart.hpp"
#include "hx/String.hpp"

namespace backend {

// A stage file as parsed: readers treat each absent field as its default (see `dummy`).
using StageDefinition = hx::Anon;

class StageData {
public:
    // The asset folder the last stage file named, for the next hand-over only (null: none).
    static hx::String forceNextDirectory;

    // The stage file, a mod's copy first; null when there is none. Lenient JSON.
    static hx::Ref<StageDefinition> getStageFile(const hx::String& stage);
    // The stage a stage file would describe if it named everything; new lists on every call.
    static hx::Ref<StageDefinition> dummy();
    // Records the folder of the chart's stage in forceNextDirectory.
    static void loadDirectory(const hx::Ref<SongChart>& SONG);
    // The built-in stage of a shipped song id; "stage" for any other.
    static hx::String vanillaSongStage(const hx::String& songName);
};

} // namespace backend
