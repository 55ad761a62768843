/*
 * Builds a vertical button menu from a list of option names and runs it by keyboard. Each name
 * selects a button's atlas and animation prefixes, and accept compares it to decide where to go.
 * changeItem keeps the highlighted button, curSelected and the camera target together, so create
 * calls it once after the buttons exist. While selectedSomethin is set, update ignores keys, which
 * covers the time a chosen button flickers before the switch. curSelected is static, so the menu
 * reopens on the last choice.
 */
#include "states/MainMenuState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/effects/FlxFlicker.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/text/FlxTextBorderStyle.hpp"
#include "flixel/util/FlxAxes.hpp"
#include "hx/Bind.hpp"
#include "hx/Map.hpp"
#include "lime/app/Application.hpp"
#include "states/FreeplayState.hpp"
#include "states/MenuEffects.hpp"
#include "states/StoryMenuState.hpp"
#include "states/TitleState.hpp"
#include "states/editors/MasterEditorMenu.hpp"

#include <algorithm>

namespace states {

using backend::Paths;
using flixel::FlxG;

hx::String MainMenuState::kavroEngineVersion = "0.7.3";
int MainMenuState::curSelected = 0;

namespace {

// The picture is enlarged by 1.175, so a width of 1280 becomes 1504, leaving a margin for the
// camera to scroll over. The hit box is updated before centring, because screenCenter works from
// its size; centring also replaces the starting position.
hx::Ref<flixel::FlxSprite> backdrop(const char* key, double yScroll) {
    auto sprite = hx::make<flixel::FlxSprite>(-80, 0, hx::Dynamic(Paths::image(key)));
    sprite->set_antialiasing(backend::ClientPrefs::data->antialiasing);
    sprite->scrollFactor->set(0, yScroll);
    sprite->setGraphicSize(static_cast<int>(sprite->get_width() * 1.175));
    sprite->updateHitbox();
    sprite->screenCenter();
    return sprite;
}

// Yields the text "null" when there is no application or its version is not a string, so the
// version line always has something to print.
hx::String gameVersion() {
    const lime::Application* app = lime::Application::current();
    const hx::Dynamic version = app ? app->get_meta()->get("version") : hx::Dynamic();
    return version.isString() ? version.asString() : hx::String("null");
}

// A scroll factor of 0 pins the line to the screen while the camera follows the buttons.
hx::Ref<flixel::FlxText> versionLine(double y, const hx::String& text) {
    auto line = hx::make<flixel::FlxText>(12, y, 0, text, 12);
    line->scrollFactor->set(0, 0);
    line->setFormat("VCR OSD Mono", 16, flixel::FlxColor::WHITE, "left", flixel::FlxTextBorderStyle::OUTLINE,
                    flixel::FlxColor::BLACK);
    return line;
}

} // namespace

MainMenuState::MainMenuState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), optionShit{"story_mode"} {}

void MainMenuState::create() {
    backend::Mods::pushGlobalMods();
    backend::Mods::loadTopMod();
    backend::DiscordClient::changePresence("In the Menus");
    persistentUpdate = persistentDraw = true;

    const int n = static_cast<int>(optionShit.size());
    // Longer lists scroll the background less: 4 entries give 0.25, 6 give 0.15, and from 7 on it
    // stays at 0.1. The single entry here gives 0.4.
    const double yScroll = std::max(0.25 - (n - 4) * 0.05, 0.1);
    add(backdrop("menuBG", yScroll));
    camFollow = hx::make<flixel::FlxObject>(0, 0, 1, 1);
    add(camFollow);
    // Lies exactly over the first backdrop, with the same scroll factor, and stays hidden until
    // accept flickers it.
    magenta = backdrop("menuDesat", yScroll);
    magenta->set_visible(false);
    magenta->set_color(0xFFFD719B);
    add(magenta);

    menuItems = hx::make<flixel::FlxTypedGroup<flixel::FlxSprite>>();
    add(menuItems);
    for (int i = 0; i < n; ++i) {
        const hx::String& key = optionShit[i];
        // Up to 4 entries start at 108; each further one moves the whole column up 80, so 5 start
        // at 28 and 6 at -52. Rows are 140 apart.
        const double offset = 108 - (std::max(n, 4) - 4) * 80;
        auto item = hx::make<flixel::FlxSprite>(0, i * 140 + offset);
        item->set_antialiasing(backend::ClientPrefs::data->antialiasing);
        item->set_frames(Paths::getSparrowAtlas(hx::String("mainmenu/menu_") + key));
        item->animation->addByPrefix("idle", key + " basic", 24);
        item->animation->addByPrefix("selected", key + " white", 24);
        item->animation->play("idle");
        menuItems->add(item);
        // Below 6 entries the buttons do not scroll at all. With 6 the factor is 2 * 0.135 = 0.27,
        // which lets the camera reach the ends of the column.
        item->scrollFactor->set(0, n >= 6 ? (n - 4) * 0.135 : 0);
        item->updateHitbox();
        item->screenCenter(flixel::FlxAxes::X);
    }

    add(versionLine(FlxG::height - 44, hx::String("Kavro Engine v") + kavroEngineVersion));
    add(versionLine(FlxG::height - 24, hx::String("Vandro v") + gameVersion()));

    // Needs the filled group, since it touches the current button straight away. It highlights
    // that button and places camFollow before the camera starts to follow it.
    changeItem();
    MusicBeatState::create();
    FlxG::camera->follow(camFollow, flixel::FlxCameraFollowStyle::LOCKON, 9);
}

void MainMenuState::update(double elapsed) {
    // Raises the volume by 0.5 a second until it reaches 0.8, about 1.6 seconds from silence. The
    // freeplay vocals rise at the same rate, and just while the music is still below that mark.
    if (FlxG::sound->music && FlxG::sound->music->get_volume() < 0.8) {
        FlxG::sound->music->set_volume(FlxG::sound->music->get_volume() + 0.5 * elapsed);
        if (FreeplayState::vocals)
            FreeplayState::vocals->set_volume(FreeplayState::vocals->get_volume() + 0.5 * elapsed);
    }
    if (!selectedSomethin) {
        backend::Controls& controls = *get_controls();
        // Every action of the frame acts: the checks do not look at each other.
        if (controls.get_UI_UP_P()) changeItem(-1);
        if (controls.get_UI_DOWN_P()) changeItem(1);
        if (controls.get_BACK()) {
            selectedSomethin = true;
            FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
            MusicBeatState::switchState(hx::make<TitleState>());
        }
        if (controls.get_ACCEPT()) accept();
        if (controls.justPressed("debug_1")) {
            selectedSomethin = true;
            MusicBeatState::switchState(hx::make<editors::MasterEditorMenu>());
        }
    }
    MusicBeatState::update(elapsed);
}

// Locks the keys first, then fades the other buttons out in 0.4 seconds while the chosen one
// flickers for 1 second, so the fades are over before the screen changes.
void MainMenuState::accept() {
    selectedSomethin = true;
    if (backend::ClientPrefs::data->flashing) flixel::FlxFlicker::flicker(magenta, 1.1, 0.15, false);
    int index = 0;
    menuItems->forEach([&index](flixel::FlxSprite* item) {
        // forEach hands over the sprite alone, so a running index finds the chosen button, which
        // is left out of the fade.
        if (index++ == curSelected) return;
        flixel::FlxTween::tween(hx::Dynamic(item), menuEffects::values({{"alpha", 0}}), 0.4,
                                menuEffects::eased(flixel::FlxEase::quadOut, 0, [item](flixel::FlxTween*) { item->kill(); }));
    });
    // Decided now and copied into the callback, so the outcome does not depend on curSelected a
    // second later.
    const bool storyMode = optionShit[curSelected] == "story_mode";
    flixel::FlxFlicker::flicker(menuItems->memberAt(curSelected), 1, 0.06, false, true, [this, storyMode](hx::Ref<flixel::FlxFlicker>) {
        if (storyMode) MusicBeatState::switchState(hx::make<StoryMenuState>());
        // Nothing to open: the menu takes keys again.
        else selectedSomethin = false;
    });
}

// Moves the highlight by change; 0 just refreshes it. curSelected must already index a button,
// because the old one is set back to idle before the index moves.
void MainMenuState::changeItem(int change) {
    FlxG::sound->play(hx::Dynamic(Paths::sound("scrollMenu")));
    const int count = static_cast<int>(menuItems->members.size());
    flixel::FlxSprite* item = menuItems->memberAt(curSelected);
    item->animation->play("idle");
    item->updateHitbox();
    item->screenCenter(flixel::FlxAxes::X);
    curSelected += change;
    // Wraps by jumping to the opposite end, not by remainder: with 3 buttons, 2 + 1 gives 0 and 0
    // - 1 gives 2. With a single button both directions come back to 0.
    if (curSelected >= count) curSelected = 0;
    else if (curSelected < 0) curSelected = count - 1;
    item = menuItems->memberAt(curSelected);
    item->animation->play("selected");
    // The hit box keeps its idle size, so the offsets are recomputed to centre the selected frames
    // within it.
    item->centerOffsets();
    item->screenCenter(flixel::FlxAxes::X);
    const hx::Ref<flixel::FlxPoint> mid = item->getGraphicMidpoint();
    // Above 4 entries the camera aims higher by 8 pixels per entry, 40 for 5 entries; shorter
    // lists aim at the button's middle.
    camFollow->setPosition(mid->x, mid->y - (count > 4 ? count * 8 : 0));
}

// The default of 0 for change is repeated because a method pointer does not carry it.
HX_REGISTER {
    using S = MainMenuState;
    hx::bind<S>("states.MainMenuState")
        .extends<backend::MusicBeatState>()
        .staticVar("kavroEngineVersion", &S::kavroEngineVersion)
        .staticVar("curSelected", &S::curSelected)
        .var("menuItems", &S::menuItems)
        .var("optionShit", &S::optionShit)
        .var("magenta", &S::magenta)
        .var("camFollow", &S::camFollow)
        .var("selectedSomethin", &S::selectedSomethin)
        .method("changeItem", &S::changeItem, hx::arg("change") = 0)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("TransIn") = nullptr, hx::arg("TransOut") = nullptr);
}

} // namespace states
