#pragma once
// The player's settings record. Field names are also the main save slot's keys and the names
// scripts, option pages and ratings reach the fields by, so they are stored format.
#include "hx/Array.hpp"
#include "hx/Class.hpp"
#include "hx/Map.hpp"
#include "hx/String.hpp"

namespace backend {

class SaveVariables : public hx::Object {
    HX_CLASS(SaveVariables, hx::Object)
    // Values in field-list order; an absent or null one keeps its default. Given values are
    // converted as a write by name converts them.
    explicit SaveVariables(hx::Args values = {});

    bool botPlay = false;
    bool downScroll = false;
    bool middleScroll = false;
    bool opponentStrums = true;
    bool showFPS = true;
    bool flashing = true;
    bool autoPause = true;
    bool antialiasing = true;
    hx::String noteSkin = "Default";
    hx::String splashSkin = "Kavro";
    double splashAlpha = 0.6;
    bool lowQuality = false;
    bool shaders = true;
    bool cacheOnGPU = true;
    bool multicoreLoading = false;
    int loadingThreads;
    int framerate = 60;
    bool camZooms = true;
    bool hideHud = false;
    int noteOffset = 0;
    // Four lanes (left, down, up, right) of three ARGB colours: lane, highlight, outline.
    hx::Ref<hx::Array> arrowRGB;
    hx::Ref<hx::Array> arrowRGBPixel;
    bool ghostTapping = true;
    hx::String timeBarType = "Time Left";
    bool scoreZoom = true;
    bool noReset = false;
    double healthBarAlpha = 1.0;
    double hitsoundVolume = 0.0;
    hx::String pauseMusic = "Tea Time";
    bool checkForUpdates = true;
    bool comboStacking = true;
    hx::Ref<hx::StringMap> gameplaySettings;
    // Rating x, rating y, combo x, combo y.
    hx::Ref<hx::Array> comboOffset;
    int ratingOffset = 0;
    int sickWindow = 45;
    int goodWindow = 90;
    int badWindow = 135;
    double safeFrames = 10.0;
    bool guitarHeroSustains = true;
    bool discordRPC = true;

    // The forty field names in declared order, as Reflect.fields lists them.
    static const std::vector<std::string>& fieldList();
};

} // namespace backend
