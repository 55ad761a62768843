#include "states/BootFlashingState.hpp"

#include "Main.hpp"
#include "backend/ClientPrefs.hpp"
#include "debug/FPSCounter.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyList.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "states/TitleState.hpp"

namespace states {

using flixel::FlxG;
using flixel::FlxKey;

void BootFlashingState::create() {
    MusicBeatState::create();
    // The warning takes its answer while it is still fading in.
    persistentUpdate = true;
    // The warning stands alone on the screen.
    if (Main::fpsVar) Main::fpsVar->visible = false;
    auto warning = hx::make<flixel::FlxText>(0, 0, FlxG::width,
                                             "This game contains flashing lights.\n\nPress ENTER to continue.", 32);
    warning->set_alignment("center");
    warning->screenCenter();
    add(warning);
}

void BootFlashingState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (leaving_ || !FlxG::keys->justPressed->check(FlxKey::ENTER)) return;
    leaving_ = true;
    FlxG::save->data->set("shitCheck", hx::Dynamic(true));
    FlxG::save->flush();
    if (Main::fpsVar) Main::fpsVar->visible = backend::ClientPrefs::data->showFPS;
    FlxG::switchState(hx::make<TitleState>());
}

HX_REGISTER {
    hx::bind<BootFlashingState>("states.BootFlashingState").extends<backend::MusicBeatState>();
}

} // namespace states
