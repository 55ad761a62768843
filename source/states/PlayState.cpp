#include "states/PlayState.hpp"

#include "flixel/FlxObject.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"

namespace states {

namespace {

hx::Ref<hx::Array> defaultRatings() {
    const std::pair<const char*, double> rows[] = {{"You Suck!", 0.2}, {"Shit", 0.4},     {"Bad", 0.5},  {"Bruh", 0.6},
                                                   {"Meh", 0.69},      {"Nice", 0.7},     {"Good", 0.8}, {"Great", 0.9},
                                                   {"Sick!", 1.0},     {"Perfect!!", 1.0}};
    auto list = hx::make<hx::Array>();
    for (const auto& [name, limit] : rows)
        list->push(hx::make<hx::Array>(std::vector<hx::Dynamic>{name, limit}));
    return list;
}

} // namespace

int PlayState::STRUM_X = 42;
int PlayState::STRUM_X_MIDDLESCROLL = -278;
double PlayState::daPixelZoom = 6;
hx::Ref<hx::Array> PlayState::ratingStuff = defaultRatings();
hx::String PlayState::curStage = "";
hx::String PlayState::stageUI = "normal";
hx::Ref<hx::Anon> PlayState::SONG;
bool PlayState::isStoryMode = false;
int PlayState::storyWeek = 0;
std::vector<hx::String> PlayState::storyPlaylist;
int PlayState::storyDifficulty = 1;
bool PlayState::changedDifficulty = false;
bool PlayState::chartingMode = false;
int PlayState::campaignScore = 0;
int PlayState::campaignMisses = 0;
int PlayState::deathCounter = 0;
bool PlayState::seenCutscene = false;
double PlayState::startOnTime = 0;
bool PlayState::gorblefakeStart = false;
hx::Ref<flixel::FlxObject> PlayState::prevCamFollow;
PlayState* PlayState::instance = nullptr;

hx::Dynamic PlayState::chartField(std::string_view name) {
    return SONG ? SONG->get(name) : hx::Dynamic();
}

bool PlayState::get_isPixelStage() {
    // Every note built asks: compare in place rather than making texts.
    if (stageUI.isNull()) hx::throwNullReference();
    return stageUI.view() == "pixel" || stageUI.view().ends_with("-pixel");
}

HX_REGISTER {
    hx::bind<PlayState>("states.PlayState")
        .extends<flixel::FlxState>()
        .staticVar("STRUM_X", &PlayState::STRUM_X)
        .staticVar("STRUM_X_MIDDLESCROLL", &PlayState::STRUM_X_MIDDLESCROLL)
        .staticVar("daPixelZoom", &PlayState::daPixelZoom)
        .staticVar("ratingStuff", &PlayState::ratingStuff)
        .staticVar("curStage", &PlayState::curStage)
        .staticVar("stageUI", &PlayState::stageUI)
        .staticProp("isPixelStage", &PlayState::get_isPixelStage)
        .staticMethod("get_isPixelStage", &PlayState::get_isPixelStage)
        .staticVar("SONG", &PlayState::SONG)
        .staticVar("isStoryMode", &PlayState::isStoryMode)
        .staticVar("storyWeek", &PlayState::storyWeek)
        .staticVar("storyPlaylist", &PlayState::storyPlaylist)
        .staticVar("storyDifficulty", &PlayState::storyDifficulty)
        .staticVar("changedDifficulty", &PlayState::changedDifficulty)
        .staticVar("chartingMode", &PlayState::chartingMode)
        .staticVar("campaignScore", &PlayState::campaignScore)
        .staticVar("campaignMisses", &PlayState::campaignMisses)
        .staticVar("deathCounter", &PlayState::deathCounter)
        .staticVar("seenCutscene", &PlayState::seenCutscene)
        .staticVar("startOnTime", &PlayState::startOnTime)
        .staticVar("gorblefakeStart", &PlayState::gorblefakeStart)
        .staticVar("prevCamFollow", &PlayState::prevCamFollow)
        .staticVar("instance", &PlayState::instance)
        .var("songSpeed", &PlayState::songSpeed)
        .var("playbackRate", &PlayState::playbackRate);
}

} // namespace states
