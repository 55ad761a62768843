/*
 * Runs the title screen in two stages: create reads the title record and the saved values, then
 * startIntro, at once or a second later, builds the sprites. Until that second stage the sprite
 * members are null, which is why beatHit tests them. The static initialized tells the first visit
 * from later ones. An accept leaves for MainQUIB only once skippedIntro is set, which a press, the
 * first counted beat or a repeat visit does.
 */
#include "states/TitleState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Controls.hpp"
#include "backend/Highscore.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyList.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Map.hpp"
#include "hx/Std.hpp"
#include "states/MainQUIB.hpp"
#include "states/StoryMenuState.hpp"

namespace states {

using backend::ClientPrefs;
using backend::Paths;
using flixel::FlxG;

bool TitleState::initialized = false;
bool TitleState::closedState = false;

namespace {

// A file that is missing or does not parse reads as an empty record.
hx::Ref<hx::Anon> readTitleFile() {
    const hx::String text = Paths::getTextFromFile("images/gfDanceTitle.json");
    if (!text.isNull()) {
        try {
            // A root that is not an object, such as a list, gives a null record here and falls
            // through to the empty one, so startIntro can use titleJSON without a check.
            if (auto record = hx::Ref<hx::Anon>(hx::Json::parse(text.view(), true).as<hx::Anon>())) return record;
        } catch (const hx::Exception&) {
        }
    }
    return hx::make<hx::Anon>();
}

// Both ends are included: range(15, 29) gives fifteen numbers, and a from above to gives an empty
// list.
std::vector<int> range(int from, int to) {
    std::vector<int> list;
    for (int i = from; i <= to; ++i) list.push_back(i);
    return list;
}

} // namespace

TitleState::TitleState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

// A null titleJSON is allowed and reads as 0. A number written as text, such as "102", is neither
// a bool nor a number and also ends as 0.
double TitleState::field(std::string_view name) const {
    const hx::Dynamic value = titleJSON ? titleJSON->get(name) : hx::Dynamic();
    if (value.isBool()) return value.asBool() ? 1 : 0;
    if (value.isInt() || value.isFloat()) return value.asFloat();
    return 0;
}

void TitleState::create() {
    Paths::clearStoredMemory();
    MusicBeatState::create();
    backend::Highscore::load();
    titleJSON = readTitleFile();

    const hx::Ref<hx::Anon> saved = FlxG::save ? FlxG::save->data : nullptr;
    if (!initialized) {
        // The type is tested before the value is read, so a missing or non-boolean entry leaves
        // the window as it is. Later visits skip this and keep whatever mode the player has chosen
        // since.
        if (saved && saved->get("fullscreen").isBool() && saved->get("fullscreen").asBool())
            FlxG::set_fullscreen(true);
        persistentUpdate = true;
        persistentDraw = true;
    }
    if (saved) {
        // The menu then refers to the same map object as the save data. A save without such a map
        // leaves the current one in place.
        if (auto weeks = hx::Ref<hx::StringMap>(saved->get("weekCompleted").as<hx::StringMap>()))
            StoryMenuState::weekCompleted = weeks;
    }
    FlxG::mouse->set_visible(false);

    // On the first visit update and beatHit already run during this one-second wait, before there
    // are any sprites.
    if (initialized) startIntro();
    else hx::make<flixel::FlxTimer>()->start(1, [this](flixel::FlxTimer*) { startIntro(); });
}

void TitleState::startIntro() {
    // Music starts silent and rises to 0.7 over four seconds. Music that is already playing is
    // left untouched, and later visits never restart it.
    if (!initialized && !(FlxG::sound->music && FlxG::sound->music->get_playing())) {
        FlxG::sound->playMusic(hx::Dynamic(Paths::music("freakyMenu")), 0);
        FlxG::sound->music->fadeIn(4, 0, 0.7);
    }
    // A tempo of 0 or below never reaches a beat.
    backend::Conductor::set_bpm(std::max(0.0, field("bpm")));
    persistentUpdate = true;
    FlxG::camera->flash(0xFF000000, 0.3);

    const bool smooth = ClientPrefs::data->antialiasing;
    auto bg = hx::make<flixel::FlxSprite>(0, 0);
    bg->set_antialiasing(smooth);
    // A null value, an empty text and "none" all lead to a black fill of the game's size; anything
    // else is used as an image key.
    const hx::Dynamic background = titleJSON->get("backgroundSprite");
    const hx::String key = background.isNull() ? hx::String("") : hx::Std::string(background);
    if (!key.empty() && key != "none") bg->loadGraphic(hx::Dynamic(Paths::image(key)));
    else bg->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
    add(bg);

    // The file's position is shifted 40 left and 50 up: titlex 100 and titley 60 put the logo at
    // 60, 10.
    logoBl = hx::make<flixel::FlxSprite>(field("titlex") - 40, field("titley") - 50);
    logoBl->scale->set(0.8, 0.8);
    logoBl->set_antialiasing(smooth);
    logoBl->set_frames(Paths::getSparrowAtlas("logoBumpin"));
    logoBl->animation->addByPrefix("bump", "logoBumpin", 24, false);
    logoBl->animation->play("bump");
    // Comes after the scale and the frames because the hitbox is computed from both.
    logoBl->updateHitbox();

    gfDance = hx::make<flixel::FlxSprite>(field("gfx"), field("gfy"));
    gfDance->set_antialiasing(smooth);
    gfDance->set_frames(Paths::getSparrowAtlas("gfDanceTitle"));
    // The left dance opens on frame 30 and goes on with 0 to 14, the right one takes 15 to 29.
    // Neither loops, so each holds its last frame until a beat starts the other.
    std::vector<int> left = {30};
    for (int i : range(0, 14)) left.push_back(i);
    gfDance->animation->addByIndices("danceLeft", "gfDance", left, "", 24, false);
    gfDance->animation->addByIndices("danceRight", "gfDance", range(15, 29), "", 24, false);
    // Drawing follows the order of adding, so the logo lies over the dancer.
    add(gfDance);
    add(logoBl);

    titleText = hx::make<flixel::FlxSprite>(field("startx"), field("starty"));
    titleText->set_frames(Paths::getSparrowAtlas("titleEnter"));
    // Two naming schemes are accepted. Frames under either ENTER prefix select "ENTER IDLE"; a
    // sheet without them, or no frames at all, selects the older long prefix.
    const auto* banner = titleText->frames.get();
    const bool newNames =
        banner && (!banner->findByPrefix("ENTER IDLE").empty() || !banner->findByPrefix("ENTER FREEZE").empty());
    titleText->animation->addByPrefix("idle", newNames ? "ENTER IDLE" : "Press Enter to Begin", 24);
    titleText->animation->play("idle");
    titleText->updateHitbox();
    add(titleText);

    // Set only after the sprites exist, so presses during the first wait do nothing. A repeat
    // visit skips the intro here and takes an accept straight away.
    if (initialized) skipIntro();
    else initialized = true;
    Paths::clearUnusedMemory();
}

void TitleState::skipIntro() {
    skippedIntro = true;
}

void TitleState::update(double elapsed) {
    // Done before the base update, so that it works with this frame's music time. Without music
    // the position keeps its last value.
    if (FlxG::sound->music) backend::Conductor::songPosition = FlxG::sound->music->get_time();
    const bool pressed = FlxG::keys->justPressed->check(flixel::FlxKey::ENTER) || get_controls()->get_ACCEPT();
    // A press before skippedIntro is set falls to the branch below and only skips the intro, so
    // leaving takes another press. The transitioning flag blocks repeats during the second before
    // the switch.
    if (initialized && !transitioning && skippedIntro && pressed) {
        FlxG::camera->flash(flixel::FlxColor::WHITE, 1);
        FlxG::sound->play(hx::Dynamic(Paths::sound("confirmMenu")));
        transitioning = true;
        // The callback captures nothing, so it does not depend on this state's members.
        hx::make<flixel::FlxTimer>()->start(
            1, [](flixel::FlxTimer*) { MusicBeatState::switchState(hx::make<MainQUIB>()); });
        closedState = true;
    } else if (initialized && pressed && !skippedIntro) {
        skipIntro();
    }
    MusicBeatState::update(elapsed);
}

void TitleState::beatHit() {
    MusicBeatState::beatHit();
    if (logoBl) logoBl->animation->play("bump", true);
    if (gfDance) {
        // Flipped before use: from the initial false, the first beat plays danceRight and the
        // second danceLeft.
        danceLeft = !danceLeft;
        gfDance->animation->play(danceLeft ? "danceRight" : "danceLeft");
    }
    // The first counted beat ends the intro; later ones only raise the counter. The static
    // closedState is not reset here, so after one accept the counting stays off for later visits,
    // which skip the intro in startIntro instead.
    if (!closedState && ++sickBeats == 1) skipIntro();
}

HX_REGISTER {
    using S = TitleState;
    hx::bind<S>("states.TitleState")
        .extends<backend::MusicBeatState>()
        .staticVar("initialized", &S::initialized)
        .staticVar("closedState", &S::closedState)
        .var("titleJSON", &S::titleJSON)
        .var("logoBl", &S::logoBl)
        .var("gfDance", &S::gfDance)
        .var("danceLeft", &S::danceLeft)
        .var("titleText", &S::titleText)
        .var("transitioning", &S::transitioning)
        .var("sickBeats", &S::sickBeats)
        .var("skippedIntro", &S::skippedIntro)
        .method("startIntro", &S::startIntro)
        .method("skipIntro", &S::skipIntro)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr);
}

} // namespace states
