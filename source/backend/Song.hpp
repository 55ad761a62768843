#pragma once
// The chart loader, and the song record scripts may build by name.
#include "backend/SongChart.hpp"
#include "hx/Class.hpp"

namespace backend {

class Song : public hx::Object {
    HX_CLASS(Song, hx::Object)
    Song(const hx::String& song, const hx::Ref<hx::Array>& notes, double bpm);

    hx::String song;
    hx::Ref<hx::Array> notes;
    hx::Ref<hx::Array> events;
    double bpm = 0;
    bool needsVoices = true;
    hx::String arrowSkin;
    hx::String splashSkin;
    hx::String gameOverChar;
    hx::String gameOverSound;
    hx::String gameOverLoop;
    hx::String gameOverEnd;
    bool disableNoteRGB = false;
    double speed = 1;
    hx::String stage;
    hx::String player1 = "bf";
    hx::String player2 = "dad";
    hx::String gfVersion = "gf";

    // "data/<folder>/<name>.json", a mod's copy first. Every failure throws; there is no
    // partial result.
    static hx::Ref<SongChart> loadFromJson(const hx::String& jsonInput, const hx::String& folder);
    // Strict parse; the top-level "song" member, or null when there is none.
    static hx::Ref<SongChart> parseJSONshit(const hx::String& rawJson);
    // Brings an older chart up to the current layout, in place.
    static void onLoadJson(const hx::Ref<SongChart>& songJson);
};

} // namespace backend
