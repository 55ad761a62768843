/*
 * Lets the player browse songs by thumbnail, shows the saved result for the selected one and loads
 * it for play. The create method builds the list and the widgets, and changeSelection then keeps
 * thumbnail, score and mod directory in step with the static index current. Input passes through
 * browse while the gate fuckkkk is up; prepload lowers it, plays the exit effects and hands over
 * to load. A random countdown also sends a walking figure across the screen, and clicking it leads
 * through the same prepload and load path to a fixed song.
 */
#include "states/FreeplayState.hpp"

#include "Misc.hpp"
#include "Setup.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Difficulty.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Highscore.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "backend/WeekData.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/display/FlxBackdrop.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyList.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Array.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Std.hpp"
#include "hx/Sys.hpp"
#include "openfl/display/BitmapData.hpp"
#include "states/LoadingState.hpp"
#include "states/MainQUIB.hpp"
#include "states/MenuEffects.hpp"
#include "states/PlayState.hpp"
#include "substates/SongExit.hpp"

#include <cmath>

namespace states {

using backend::Paths;
using flixel::FlxEase;
using flixel::FlxG;
using flixel::FlxTween;

// Static, so the selection outlasts the state and is still there on the next visit.
int FreeplayState::current = 0;
hx::Ref<flixel::FlxSound> FreeplayState::vocals;

namespace {

// Almost transparent but not 0; showThumbnail sets the visible flag beside it.
constexpr double HIDDEN = 1e-9;

// The faint alpha of an unselected thumbnail leaves it invisible, so it is not drawn either: a
// hundred songs would otherwise send a hundred quads a frame.
void showThumbnail(flixel::FlxSprite& thumbnail, bool shown) {
    thumbnail.set_alpha(shown ? 1 : HIDDEN);
    thumbnail.set_visible(shown);
}

bool smooth() {
    return backend::ClientPrefs::data->antialiasing;
}

hx::String textOf(const hx::Ref<hx::Anon>& entry, std::string_view field) {
    return hx::Std::string(entry->get(field));
}

// Centred by its unscaled size: scaling later keeps the picture about the same centre.
void centre(flixel::FlxSprite& sprite) {
    sprite.set_x((FlxG::width - sprite.get_width()) / 2);
    sprite.set_y((FlxG::height - sprite.get_height()) / 2);
}

// A thumbnail-sized picture: 0.7 of its width, centred.
hx::Ref<flixel::FlxSprite> framed(const hx::String& key) {
    auto sprite = hx::make<flixel::FlxSprite>(0, 0, hx::Dynamic(Paths::image(key)));
    // One argument keeps the proportions: a picture 1000 wide becomes 700 wide. The hit box is not
    // updated, which centre relies on.
    sprite->setGraphicSize(static_cast<int>(sprite->get_width() * 0.7));
    centre(*sprite);
    return sprite;
}

hx::Ref<flixel::FlxSprite> atlasSprite(const hx::String& key, double scale) {
    auto sprite = hx::make<flixel::FlxSprite>();
    sprite->set_frames(Paths::getSparrowAtlas(key));
    // Setting the scale leaves the hit box at the frame's own size, so positions given by callers
    // refer to the unscaled box.
    sprite->scale->set(scale, scale);
    sprite->set_antialiasing(smooth());
    return sprite;
}

bool clicked(const hx::Ref<flixel::FlxSprite>& sprite) {
    // True just in the frame in which the button goes down, so holding it does not repeat the
    // action.
    return FlxG::mouse->overlaps(sprite) && FlxG::mouse->get_justPressed();
}

void pointer(const hx::Dynamic& picture, double scale) {
    FlxG::mouse->set_visible(true);
    FlxG::mouse->load(picture, scale);
}

int newDelay() {
    // Seconds until the walking figure appears, both ends included.
    return FlxG::random->int_(10, 200);
}

} // namespace

FreeplayState::FreeplayState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), timer(newDelay()) {}

// Sprites are drawn in the order they are added, so the thumbnails from generateSongList lie over
// the background and under the frame, arrows and vignette. The selection is applied near the end
// because it touches the thumbnails, the check mark, the token, the unknown picture and the score
// text, which must exist by then.
void FreeplayState::create() {
    Paths::clearStoredMemory();
    backend::DiscordClient::changePresence("QUIB 26 - FREEPLAY OF GOODIES");
    // Scores are read at the second entry of the default list.
    backend::Difficulty::resetList();

    coolwiggle = hx::make<shaders::WiggleEffect>();
    coolwiggle->set_effectType(shaders::WiggleEffectType::HEAT_WAVE_HORIZONTAL);
    // The wave moves along x by up to 0.2 of the texture's width. With frequency 1 the picture
    // spans one radian, so it mostly slides as a whole: at time 0 the left edge moves by 0 and the
    // right edge by 0.2 * sin(1), about 0.17.
    coolwiggle->set_waveAmplitude(0.2);
    coolwiggle->set_waveFrequency(1);
    coolwiggle->set_waveSpeed(1);

    auto background = hx::make<flixel::FlxBackdrop>(hx::Dynamic(Paths::image("freeplay/background")), 0x01);
    background->setGraphicSize(static_cast<int>(background->get_width() * 0.5));
    centre(*background);
    background->velocity->x = -15;
    background->scrollFactor->set(0, 0);
    background->set_antialiasing(smooth());
    add(background);

    generateSongList();

    unknown = framed("freeplay/thumbnails/unknown");
    unknown->set_antialiasing(smooth());
    // The sprite uses the effect's own shader object, so the coolwiggle update made in each normal
    // frame is what animates it.
    unknown->shader = coolwiggle->shader;
    add(unknown);
    framey = framed("freeplay/frame");
    add(framey);
    arrow = hx::make<flixel::FlxSprite>(0, 0, hx::Dynamic(Paths::image("freeplay/arrow")));
    centre(*arrow);
    // The arrows sit 540 to either side of the centre, and their resting scale of 0.5 is the one
    // changeSelection returns them to.
    arrow->set_x(arrow->x + 540);
    arrow->scale->set(0.5, 0.5);
    add(arrow);
    arrow2 = hx::make<flixel::FlxSprite>(0, 0, hx::Dynamic(Paths::image("freeplay/arrow")));
    centre(*arrow2);
    arrow2->set_x(arrow2->x - 540);
    arrow2->scale->set(0.5, 0.5);
    arrow2->set_flipX(true);
    add(arrow2);
    auto vignette = hx::make<flixel::FlxSprite>(0, 0, hx::Dynamic(Paths::image("freeplay/vignette")));
    vignette->scrollFactor->set(0, 0);
    centre(*vignette);
    add(vignette);

    makeShit();

    scoreText = hx::make<flixel::FlxText>(FlxG::width - 1250, 650, 0, "", 60);
    scoreText->setFormat(Paths::font("Shag-Lounge.otf"), 60, flixel::FlxColor::WHITE, "left");
    scoreText->set_antialiasing(smooth());
    add(scoreText);

    errorNotice = hx::make<objects::ChartErrorNotice>();
    add(errorNotice);

    pointer(hx::Dynamic(Setup::get_mouseGraphic()), 0.1);
    // The list may have shrunk since the last visit.
    if (current >= static_cast<int>(songs.size())) current = 0;
    changeSelection();

    MusicBeatState::create();
    Paths::clearUnusedMemory();
}

// Entries are appended to songs without clearing it first, so this is meant to run once per state;
// a second call would list the songs twice.
void FreeplayState::generateSongList() {
    PlayState::isStoryMode = false;
    backend::WeekData::reloadWeekFiles(false);
    for (const hx::String& id : backend::WeekData::weeksList) {
        auto week = hx::Ref<backend::WeekData>(backend::WeekData::weeksLoaded->get(std::string(id.view())).as<backend::WeekData>());
        // A week that is named in the list but has no loaded data is skipped.
        if (!week) continue;
        // Has to come before the rows are read, because each entry stores the mod directory
        // current at that moment as its folder.
        backend::WeekData::setDirectoryFromWeek(week);
        for (const hx::Dynamic& item : week->songs->items) {
            auto* row = item.as<hx::Array>();
            // Rows that are no array or are empty have no name to show. In the others, position 0
            // is the song name and position 1 is kept as week.
            if (!row || row->get_length() == 0) continue;
            const hx::String name = hx::Std::string(row->get(0));
            // These two songs stay out of the list until their flags in Misc are set. As the list
            // is built in create, a flag set later shows on the next visit.
            if (name == "oneshot" && !Misc::get_isOneshotUnlocked()) continue;
            if (name == "web-crasher" && !Misc::get_isWebCrashed()) continue;
            songs.push_back(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
                {"SN", name},
                {"week", row->get(1)},
                {"folder", backend::Mods::currentModDirectory}}));
        }
    }
    // The loop leaves the mod directory on the last week it handled, so it is set anew before the
    // thumbnails are looked up.
    backend::Mods::loadTopMod();

    songIMGs = hx::make<flixel::FlxTypedGroup<flixel::FlxSprite>>();
    // Adds one thumbnail per song in the same order, so member i of songIMGs belongs to songs[i].
    // The selection code uses one index for both; filtering or sorting one of them alone would
    // show the wrong picture.
    for (const hx::Ref<hx::Anon>& entry : songs) {
        auto thumbnail = framed(hx::String("freeplay/thumbnails/") + textOf(entry, "SN"));
        showThumbnail(*thumbnail, false);
        thumbnail->set_antialiasing(smooth());
        songIMGs->add(thumbnail);
    }
    add(songIMGs);
}

// Runs after generateSongList, since it reads the first thumbnail's x. With no songs that position
// falls back to 0, as there is no member to read.
void FreeplayState::makeShit() {
    // Placed from the first thumbnail whatever is selected.
    const double firstX = songs.empty() ? 0 : songIMGs->memberAt(0)->x;
    check = atlasSprite("freeplay/checkmarkFREEPLAY", 0.5);
    check->set_x(firstX + 125);
    check->set_y(-20);
    // These short names are the ones updateShit plays, so the two places have to change together.
    check->animation->addByPrefix("n", "notplay", 1, true);
    check->animation->addByPrefix("p", "played", 1, true);
    add(check);
    token = atlasSprite("freeplay/wintokenFREEPLAY", 0.6);
    token->set_x(firstX + 250);
    token->set_y(-10);
    token->animation->addByPrefix("c", "clear", 16, true);
    token->animation->addByPrefix("fc", "fc", 1, false);
    token->animation->addByPrefix("gfc", "gfc", 1, false);
    token->animation->addByPrefix("pfc", "pfc", 16, true);
    add(token);
}

// Moves the selection by change and refreshes what depends on it. A change of 0 is a silent
// refresh, as create uses it; dir picks the arrow that flinches, and anything but left or right
// moves neither.
void FreeplayState::changeSelection(int change, const hx::String& dir) {
    if (change != 0) FlxG::sound->play(hx::Dynamic(Paths::sound("scrollMenu")));
    const int count = static_cast<int>(songs.size());
    if (count > 0) {
        // The old thumbnail is hidden before the index moves. With a single song the same one is
        // hidden and shown again.
        showThumbnail(*songIMGs->memberAt(current), false);
        // The remainder of a negative number is negative or zero in C++, so count is added before
        // the second remainder. With 5 songs, stepping back from 0 gives -1, then 4; stepping on
        // from 4 gives 5, then 0.
        current = ((current + change) % count + count) % count;
        showThumbnail(*songIMGs->memberAt(current), true);
        // Follows the selection, so that files looked up from here on come from the song's own mod
        // folder.
        backend::Mods::currentModDirectory = textOf(songs[current], "folder");
    }
    if (dir == "left" || dir == "right") {
        // The timer holds the arrow itself, so a press in the other direction within 0.07 seconds
        // does not stop this one from springing back.
        hx::Ref<flixel::FlxSprite> flinched = dir == "left" ? arrow2 : arrow;
        flinched->scale->set(0.48, 0.48);
        hx::make<flixel::FlxTimer>()->start(0.07, [flinched](flixel::FlxTimer*) { flinched->scale->set(0.5, 0.5); });
    }
    updateShit();
    scoreThing();
}

void FreeplayState::updateShit() {
    // With an empty list songs[current] would be out of range, so the widgets are put into a
    // neutral state and the lookup is skipped.
    if (songs.empty()) {
        scoreText->set_text("Score: 0");
        gold = false;
        for (auto* sprite : {check.get(), token.get(), unknown.get()}) sprite->set_visible(false);
        return;
    }
    // Difficulty 1 is used here, in the chart name and in storyDifficulty; the three must agree,
    // or the score shown would belong to another chart.
    const hx::Ref<hx::Anon> record = backend::Highscore::getSongData(textOf(songs[current], "SN"), 1);
    const int score = static_cast<int>(record->get("songScore").asFloat());
    scoreText->set_text(hx::String("Score: ") + hx::Std::string(hx::Dynamic(score)));
    gold = false;
    // A score of 0 or less counts as not played: no token, and the wavering unknown picture covers
    // the thumbnail. That picture's visibility is read again by prepload.
    if (score <= 0) {
        check->animation->play("n");
        token->set_visible(false);
        unknown->set_visible(true);
        return;
    }
    check->animation->play("p");
    token->set_visible(true);
    unknown->set_visible(false);
    const hx::Dynamic fc = record->get("songFC");
    // Anything but a number counts as 0 and gives the plain clear token. Codes 1, 2 and 3 give fc,
    // gfc and pfc, and 3 also turns the frame gold in update.
    const int code = fc.isNumber() ? static_cast<int>(fc.asFloat()) : 0;
    gold = code == 3;
    token->animation->play(code == 1 ? "fc" : code == 2 ? "gfc" : code == 3 ? "pfc" : "c");
}

void FreeplayState::scoreThing() {
    // Quick scrolling calls this before the last 0.2-second tween has ended. The old one is
    // cancelled so that two tweens do not drive the same scale, and the completion callback drops
    // the reference once it is done.
    if (scoretwn) scoretwn->cancel();
    scoreText->scale->set(1.075, 1.075);
    scoretwn = FlxTween::tween(hx::Dynamic(scoreText->scale), menuEffects::values({{"x", 1}, {"y", 1}}), 0.2,
                               menuEffects::eased(FlxEase::quadInOut, 0, [this](FlxTween*) { scoretwn = nullptr; }));
}

void FreeplayState::update(double elapsed) {
    if (FlxG::keys->justPressed->check(flixel::FlxKey::FOUR)) {
        // The 4 key rebuilds the whole state, reading the song list afresh, and the rest of this
        // frame is skipped.
        FlxG::switchState(hx::make<FreeplayState>());
        return;
    }
    // firstJustPressed gives -1 when no key went down, so any new key press dismisses the notice.
    // The same press still reaches browse below.
    if (errorNotice->visible && FlxG::keys->firstJustPressed() >= 0) errorNotice->set_visible(false);
    coolwiggle->update(elapsed);
    framey->set_color(gold ? 0xFFF4C52C : 0xFFFFFFFF);
    // While the gate is down, input and the countdown rest, but the wave, the frame colour and the
    // camera jolts go on.
    if (fuckkkk) browse(elapsed);
    MusicBeatState::update(elapsed);
    _intervalTimer += elapsed;
    // Leftover time is kept, so a frame that takes 3.2 seconds gives three jolts and 0.2 to carry
    // over.
    while (_intervalTimer >= 1) {
        _intervalTimer -= 1;
        onInterval();
    }
}

void FreeplayState::browse(double elapsed) {
    backend::Controls& controls = *get_controls();
    // While the figure is on screen, selection and the back key are blocked; accept further down
    // still works.
    if (!pride) {
        if (controls.get_UI_LEFT_P() || clicked(arrow2)) changeSelection(-1, "left");
        if (controls.get_UI_RIGHT_P() || clicked(arrow)) changeSelection(1, "right");
        if (controls.get_BACK()) {
            FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
            FlxG::switchState(hx::make<MainQUIB>());
            return;
        }
    }
    // The countdown runs until the crash flag is set in Misc, and pauses while a figure is
    // walking. The next delay is drawn as soon as one appears, but starts to count after pEnd has
    // removed it.
    if (!Misc::get_isWebCrashed()) {
        if (!pride) {
            timer -= elapsed;
            if (timer <= 0) {
                prideGo();
                timer = newDelay();
            }
        }
        const int second = static_cast<int>(std::floor(timer));
        // Prints the remaining whole seconds once per change, not once per frame.
        if (second != tracedSecond_) {
            tracedSecond_ = second;
            hx::Sys::println(hx::Std::string(hx::Dynamic(second)));
        }
    }
    if (controls.get_ACCEPT()) {
        if (songs.empty()) FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
        else prepload();
    }
    // The gate is tested again because accept, just above, may have lowered it in this same frame;
    // a click could otherwise start a second load.
    if (pride && fuckkkk) walkerFrame();
}

void FreeplayState::walkerFrame() {
    // Repeated in every frame of the walk, so a switch back to full screen is undone at once.
    if (FlxG::get_fullscreen()) FlxG::set_fullscreen(false);
    if (clicked(pride)) {
        clickWalker();
        return;
    }
    // Animation frames can differ in size, so the click area is refitted as the figure walks.
    pride->updateHitbox();
}

// Lowers the gate first, which stops further input and also makes pEnd ignore this figure. The
// walk is cancelled so that it stays where it was clicked, then it shrinks on both axes with
// separate timings. After 4.2 seconds the special song is loaded through prepload.
void FreeplayState::clickWalker() {
    fuckkkk = false;
    pride->animation->play("click", true);
    if (FlxG::sound->music) FlxG::sound->music->stop();
    FlxG::sound->play(hx::Dynamic(Paths::sound("pop")));
    if (prideTween) prideTween->cancel();
    FlxTween::tween(hx::Dynamic(pride), menuEffects::values({{"scale.x", 0.01}}), 3,
                    menuEffects::eased(FlxEase::quadInOut, 2));
    FlxTween::tween(hx::Dynamic(pride), menuEffects::values({{"scale.y", 0.01}}), 1.6,
                    menuEffects::eased(FlxEase::quadInOut, 3));
    hx::make<flixel::FlxTimer>()->start(4.2, [this](flixel::FlxTimer*) { prepload(true); });
}

// Creates the figure on a randomly chosen side and walks it across in 9.5 seconds. Setting pride
// is what blocks the menu keys in browse, until pEnd clears it.
void FreeplayState::prideGo() {
    FlxG::sound->playMusic(hx::Dynamic(Paths::music("pridejingle")));
    pointer(hx::Dynamic(openfl::BitmapData::fromFile("assets/shared/images/freeplay/CURSORx2.png")), 0.5);
    const double side = FlxG::random->float_(0, 100);
    pride = atlasSprite("freeplay/pride", 1);
    pride->animation->addByPrefix("click", "pride_clicked", 24, false);
    pride->animation->addByPrefix("i", "pride_walk", 24, true);
    pride->animation->play("i");
    pride->set_y((FlxG::height - pride->get_height()) / 2);
    double target = FlxG::width + 25;
    // At a width of 1280 the left-facing case runs from 1380 to -1020, and the other from -1060 to
    // 1305, so both begin and end outside the visible area or at its edge.
    if (side < 50) {
        pride->set_flipX(true);
        pride->set_x(FlxG::width + 100);
        target = FlxG::width - 2300;
    } else {
        pride->set_x(pride->x - 1060);
    }
    prideTween = FlxTween::tween(hx::Dynamic(pride), menuEffects::values({{"x", target}}), 9.5,
                                 menuEffects::eased(nullptr, 0, [this](FlxTween*) { pEnd(); }));
    pride->updateHitbox();
    add(pride);
}

void FreeplayState::pEnd() {
    // Does nothing if the gate is down, as after a click or an accept, so that the menu music does
    // not start over a song change in progress. Otherwise the figure is removed, and clearing
    // pride gives the menu keys and the countdown back.
    if (!pride || !prideTween || !fuckkkk) return;
    remove(pride);
    pride = nullptr;
    prideTween = nullptr;
    pointer(hx::Dynamic(Setup::get_mouseGraphic()), 0.1);
    FlxG::sound->playMusic(hx::Dynamic(Paths::music("freakyMenu")));
}

// Plays the exit effects and calls load about 3 seconds later: 1 for the fade and 2 for the timer
// started when the fade ends. The gate is lowered at the start, so a second accept cannot queue
// another load.
void FreeplayState::prepload(bool crasher) {
    fuckkkk = false;
    if (FlxG::sound->music)
        FlxTween::tween(hx::Dynamic(FlxG::sound->music), menuEffects::values({{"pitch", 0}}), 1,
                        menuEffects::eased(FlxEase::quadOut));
    menuEffects::zoomBy(0.8, 1);
    // The unknown picture is visible for a song without a score, so the camera's extra 60-degree
    // turn goes with unplayed songs.
    if (unknown->visible)
        FlxTween::tween(hx::Dynamic(FlxG::camera), menuEffects::values({{"angle", FlxG::camera->angle + 60}}), 1,
                        menuEffects::eased(FlxEase::sineInOut, 0.43));
    FlxG::camera->fade(0xFF000000, 1, false, [this, crasher] {
        hx::make<flixel::FlxTimer>()->start(2, [this, crasher](flixel::FlxTimer*) { load(crasher); });
    });
}

// With crasher set, the fixed song name is used for both folder and chart, and the selection is
// not read. Otherwise the name comes from the selected entry and the chart name is formed for
// difficulty 1.
void FreeplayState::load(bool crasher) {
    hx::Ref<backend::SongChart> chart;
    const hx::String song = crasher ? hx::String("web-crasher") : Paths::formatToSongPath(textOf(songs[current], "SN"));
    try {
        chart = backend::Song::loadFromJson(crasher ? song : backend::Highscore::formatSong(song, 1), song);
    } catch (const hx::Exception& e) {
        // PlayState::SONG is assigned after the try block, so a failed load leaves the earlier
        // chart in place. The message goes to the notice, and the gate is raised for another
        // choice.
        errorNotice->show(hx::String(e.what()));
        fuckkkk = true;
        return;
    }
    PlayState::SONG = chart;
    PlayState::isStoryMode = false;
    // The state is created by name and may come back null, so both paths test it before switching.
    auto play = substates::SongExit::makeState("states.PlayState");
    // This path switches without LoadingState and returns early; clickWalker has already stopped
    // the music.
    if (crasher) {
        if (play) MusicBeatState::switchState(play);
        return;
    }
    if (FlxG::sound->music) {
        FlxG::sound->music->stop();
        FlxG::sound->music->set_volume(0);
    }
    PlayState::storyDifficulty = 1;
    if (play) FlxG::switchState(LoadingState::getNextState(play, false));
    destroyFreeplayVocals();
}

void FreeplayState::onInterval() {
    // Background and vignette have a scroll factor of 0 and stay still, while sprites that follow
    // the camera jump by up to 0.8 sideways and 0.9 up or down.
    FlxG::camera->scroll->set(FlxG::random->float_(-0.8, 0.8), FlxG::random->float_(-0.9, 0.9));
}

void FreeplayState::destroy() {
    MusicBeatState::destroy();
    // Puts autoPause back to the player's own setting when the state goes away.
    FlxG::autoPause = backend::ClientPrefs::data->autoPause;
}

// Static, so it can be called without a menu instance. Clearing the reference makes a second call
// harmless, as the stop and destroy calls are then skipped.
void FreeplayState::destroyFreeplayVocals() {
    if (vocals) {
        vocals->stop();
        vocals->destroy();
    }
    vocals = nullptr;
}

// The defaults given here let callers by name leave out arguments: changeSelection then acts as a
// silent refresh, and prepload and load take the selected song.
HX_REGISTER {
    using S = FreeplayState;
    hx::bind<S>("states.FreeplayState")
        .extends<backend::MusicBeatState>()
        .var("songs", &S::songs)
        .var("songIMGs", &S::songIMGs)
        .var("framey", &S::framey)
        .var("check", &S::check)
        .var("token", &S::token)
        .var("scoreText", &S::scoreText)
        .var("lerpScore", &S::lerpScore)
        .var("intendedScore", &S::intendedScore)
        .var("arrow", &S::arrow)
        .var("arrow2", &S::arrow2)
        .var("fuckkkk", &S::fuckkkk)
        .var("unknown", &S::unknown)
        .var("gold", &S::gold)
        .var("coolwiggle", &S::coolwiggle)
        .var("pride", &S::pride)
        .var("prideTween", &S::prideTween)
        .var("_intervalTimer", &S::_intervalTimer)
        .var("timer", &S::timer)
        .var("scoretwn", &S::scoretwn)
        .staticVar("current", &S::current)
        .staticVar("vocals", &S::vocals)
        .method("generateSongList", &S::generateSongList)
        .method("makeShit", &S::makeShit)
        .method("changeSelection", &S::changeSelection, hx::arg("change") = 0, hx::arg("dir") = nullptr)
        .method("updateShit", &S::updateShit)
        .method("scoreThing", &S::scoreThing)
        .method("prepload", &S::prepload, hx::arg("crasher") = false)
        .method("load", &S::load, hx::arg("crasher") = false)
        .method("onInterval", &S::onInterval)
        .method("prideGo", &S::prideGo)
        .method("pEnd", &S::pEnd)
        .staticMethod("destroyFreeplayVocals", &S::destroyFreeplayVocals)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("TransIn") = nullptr, hx::arg("TransOut") = nullptr);
}

} // namespace states
