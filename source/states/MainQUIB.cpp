/*
 * A mouse-driven menu of three animated buttons around a logo that starts a song. update finds
 * what was clicked and passes a button's list position to hey, which turns its name into a
 * destination number for switchS; the logo leads to loadSong instead. Both routes run through
 * timers and a fade to black before changing state. The pointer's visibility doubles as the input
 * lock: it is hidden when a route starts and shown again if the song's chart fails to load.
 */
#include "states/MainQUIB.hpp"

#include "Setup.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Difficulty.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Highscore.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/StringTools.hpp"
#include "options/OptionsState.hpp"
#include "states/CreditsState.hpp"
#include "states/FreeplayState.hpp"
#include "states/MenuEffects.hpp"
#include "states/PlayState.hpp"
#include "substates/SongExit.hpp"

#include <cmath>

namespace states {

using backend::Paths;
using flixel::FlxEase;
using flixel::FlxG;
using flixel::FlxTween;

namespace {

// The animation prefix is the name in capitals, so "credits" plays "CREDITS", looping at 12 frames
// a second.
hx::Ref<flixel::FlxSprite> menuPicture(double x, double y, const hx::String& name) {
    auto sprite = hx::make<flixel::FlxSprite>(x, y);
    sprite->set_antialiasing(backend::ClientPrefs::data->antialiasing);
    sprite->set_frames(Paths::getSparrowAtlas(hx::String("cool menu/") + name));
    sprite->animation->addByPrefix("idle", name == "quib26" ? hx::String("QUIB26") : name.toUpperCase(),
                                   12, true);
    sprite->animation->play("idle");
    // Drawn smaller about its centre; the hit box keeps the full frame.
    sprite->setGraphicSize(static_cast<int>(sprite->frameWidth * 0.7));
    return sprite;
}

} // namespace

// The order matters: create places the buttons by position in this list, and hey looks the name up
// by the same position.
MainQUIB::MainQUIB(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), myStupidFuckMenus{"freeplay", "credits", "settings"} {}

void MainQUIB::create() {
    backend::DiscordClient::changePresence("QUIB 26 - MAIN MENU");
    backend::Mods::loadTopMod();
    backend::Difficulty::resetList();

    menuItems = hx::make<flixel::FlxTypedGroup<flixel::FlxSprite>>();
    for (size_t i = 0; i < myStupidFuckMenus.size(); ++i) {
        // The middle button sits low at (455, 455), while the outer two share the row at 65, with
        // x at 0 and 2 * 420 = 840.
        const double x = i == 1 ? 455 : static_cast<double>(i) * 420;
        const double y = i == 1 ? 455 : 65;
        auto item = menuPicture(x, y, myStupidFuckMenus[i]);
        // The ID carries the list position from the sprite to the click handling in update.
        item->ID = static_cast<int>(i);
        menuItems->add(item);
    }
    add(menuItems);
    evilTV = menuPicture(465, 91, "quib26");
    add(evilTV);
    // Added after the buttons and the logo so that it draws over them.
    errorNotice = hx::make<objects::ChartErrorNotice>();
    add(errorNotice);

    FlxG::mouse->set_visible(true);
    FlxG::mouse->load(hx::Dynamic(Setup::get_mouseGraphic()), 0.1);
    MusicBeatState::create();
}

void MainQUIB::update(double elapsed) {
    // firstJustPressed gives -1 when no key went down, so any key press closes the notice, while a
    // mouse click leaves it up.
    if (errorNotice->visible && FlxG::keys->firstJustPressed() >= 0) errorNotice->set_visible(false);
    // With the pointer hidden, clicks, hover dimming and camera drift all stop, which keeps a
    // second click from starting another route during the delays.
    if (FlxG::mouse->visible) {
        cameraMovement(elapsed);
        // One action a click: the first button under the pointer, else the logo.
        int clicked = -1;
        menuItems->forEach([&](flixel::FlxSprite* item) {
            if (!FlxG::mouse->overlaps(item)) {
                item->set_alpha(1);
                return;
            }
            item->set_alpha(0.5);
            // -1 stands for no click because 0 is a valid ID. Testing for it keeps the first
            // button when two overlap under the pointer, and the loop still runs on to set the
            // others' alpha.
            if (FlxG::mouse->get_justPressed() && clicked < 0) clicked = item->ID;
        });
        if (clicked >= 0) {
            hey(clicked);
        } else if (FlxG::mouse->overlaps(evilTV) && FlxG::mouse->get_justPressed()) {
            backend::DiscordClient::changePresence("QUIB 26 - WHAT'S THIS?");
            FlxG::mouse->set_visible(false);
            // The music slides to pitch 0 within 1 second, well before the song loads: the timer
            // waits 5 seconds and the fade takes 2 more.
            if (FlxG::sound->music)
                FlxTween::tween(hx::Dynamic(FlxG::sound->music), menuEffects::values({{"volume", 10}, {"pitch", 0}}),
                                1, menuEffects::eased(FlxEase::quadOut));
            menuEffects::zoomBy(0.4, 1);
            hx::make<flixel::FlxTimer>()->start(5, [this](flixel::FlxTimer*) {
                FlxG::camera->fade(0xFF000000, 2, false, [this] { loadSong("gorblefake"); });
            });
        }
    }
    MusicBeatState::update(elapsed);
}

// Leans the camera towards the pointer. At a game width of 1280, the right edge gives (1280 - 640)
// / 40 = 16 pixels and the centre gives 0.
void MainQUIB::cameraMovement(double elapsed) {
    const double targetX = (FlxG::mouse->screenX - FlxG::width * 0.5) / 40;
    const double targetY = (FlxG::mouse->screenY - FlxG::height * 0.5) / 40;
    // The exponential makes the easing independent of frame rate: two short frames move as far as
    // one of their combined length. At 1/60 of a second it covers about 3.3% of the gap, and at 0
    // none.
    const double factor = 1 - std::exp(-2 * elapsed);
    flixel::FlxPoint& scroll = *FlxG::camera->scroll;
    scroll.x += (targetX - scroll.x) * factor;
    scroll.y += (targetY - scroll.y) * factor;
}

// Destination numbers are not list positions: freeplay is at 0 but goes to 1, credits at 1 goes to
// 2, settings at 2 goes to 3. An id out of range or an unknown name does nothing.
void MainQUIB::hey(int id) {
    const hx::Ref<hx::Anon> record = backend::Highscore::getSongData("gorblefake", 1);
    if (id < 0 || id >= static_cast<int>(myStupidFuckMenus.size())) return;
    const hx::String& name = myStupidFuckMenus[id];
    if (name == "credits") {
        switchS(2);
    } else if (name == "freeplay") {
        // Freeplay opens once "gorblefake" has a score above 0 at difficulty index 1; until then
        // the click just plays the cancel sound and the pointer stays active.
        if (record->get("songScore").asFloat() > 0) switchS(1);
        else FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
    } else if (name == "settings") {
        switchS(3);
    }
}

// The switch comes 2.5 seconds after the click: 1 second of waiting, 0.5 after the zoom starts,
// then a 1 second fade. The nested callbacks copy id and do not hold the menu.
void MainQUIB::switchS(int id) {
    FlxG::mouse->set_visible(false);
    FlxG::sound->play(hx::Dynamic(Paths::sound("confirmMenu")));
    hx::make<flixel::FlxTimer>()->start(1, [id](flixel::FlxTimer*) {
        menuEffects::zoomBy(0.7, 2);
        hx::make<flixel::FlxTimer>()->start(0.5, [id](flixel::FlxTimer*) {
            FlxG::camera->fade(0xFF000000, 1, false, [id] {
                if (id == 1) {
                    MusicBeatState::switchState(hx::make<FreeplayState>());
                } else if (id == 2) {
                    // Credits is the one destination that fades the menu music out; the other two
                    // leave it playing.
                    if (FlxG::sound->music) FlxG::sound->music->fadeOut(0.3, 0);
                    MusicBeatState::switchState(hx::make<CreditsState>());
                } else if (id == 3) {
                    MusicBeatState::switchState(hx::make<options::OptionsState>());
                    options::OptionsState::onPlayState = false;
                    // SONG is static and can still hold an earlier song, so its two skin fields
                    // and the stage UI are reset before the options open. Without a song there is
                    // nothing to write to.
                    if (PlayState::SONG) {
                        PlayState::SONG->set("arrowSkin", hx::Dynamic(hx::String("")));
                        PlayState::SONG->set("splashSkin", hx::Dynamic(hx::String("")));
                        PlayState::stageUI = "normal";
                    }
                }
            });
        });
    });
}

void MainQUIB::loadSong(const hx::String& song) {
    try {
        // If the load throws, the assignment never happens and SONG keeps its previous value. The
        // catch then shows the message and brings back the pointer, which makes the menu take
        // clicks again.
        PlayState::SONG = backend::Song::loadFromJson(song, song);
    } catch (const hx::Exception& e) {
        errorNotice->show(hx::String(e.what()));
        FlxG::mouse->set_visible(true);
        return;
    }
    // Set after the chart is in, so a failed load leaves both flags as they were.
    PlayState::isStoryMode = false;
    PlayState::gorblefakeStart = true;
    // The play state is made by its registered name. A null result leaves this menu in place, and
    // the switch goes straight through FlxG, as the screen has already faded to black.
    if (auto play = substates::SongExit::makeState("states.PlayState")) FlxG::switchState(play);
}

// The names given here are the ones scripts see, so renaming a member in C++ must leave these
// strings alone.
HX_REGISTER {
    using S = MainQUIB;
    hx::bind<S>("states.MainQUIB")
        .extends<backend::MusicBeatState>()
        .var("myStupidFuckMenus", &S::myStupidFuckMenus)
        .var("menuItems", &S::menuItems)
        .var("evilTV", &S::evilTV)
        .method("cameraMovement", &S::cameraMovement, hx::arg("elapsed"))
        .method("hey", &S::hey, hx::arg("id"))
        .method("switchS", &S::switchS, hx::arg("id"))
        .method("loadSong", &S::loadSong, hx::arg("song"))
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr);
}

} // namespace states
