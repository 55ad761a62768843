#pragma once
// The play state. What lives here so far is what outlives any one play: the chart to play,
// the story run, the stage's UI style, the receptor layout and the live instance.
#include "flixel/FlxState.hpp"
#include "hx/Anon.hpp"
#include "hx/Array.hpp"

#include <vector>

namespace flixel {
class FlxObject;
}

namespace states {

class PlayState : public flixel::FlxState {
    HX_CLASS(PlayState, flixel::FlxState)

    static int STRUM_X;
    static int STRUM_X_MIDDLESCROLL;
    static double daPixelZoom;
    // [name, limit] rows by accuracy; the last row names an accuracy of exactly 1.
    static hx::Ref<hx::Array> ratingStuff;
    static hx::String curStage;
    static hx::String stageUI;
    // "pixel", or any style ending in "-pixel".
    static bool get_isPixelStage();

    static hx::Ref<hx::Anon> SONG;
    // A field of SONG; null when there is no chart.
    static hx::Dynamic chartField(std::string_view name);
    static bool isStoryMode;
    static int storyWeek;
    static std::vector<hx::String> storyPlaylist;
    static int storyDifficulty;
    static bool changedDifficulty;
    static bool chartingMode;
    static int campaignScore;
    static int campaignMisses;
    static int deathCounter;
    static bool seenCutscene;
    static double startOnTime;
    static bool gorblefakeStart;
    static hx::Ref<flixel::FlxObject> prevCamFollow;
    static PlayState* instance;

    // Song speed and playback rate of this play; notes and characters read them.
    double songSpeed = 1;
    double playbackRate = 1;
};

} // namespace states
