/*
 * Takes the program from launch to its first visible screen. create loads mods, sets engine
 * options, binds the save slot, loads settings and scores, hands on stored values and then
 * switches state by one saved flag. The key lists and the cursor graphic are static, so they can
 * be used without an instance.
 */
#include "Setup.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/Highscore.hpp"
#include "backend/Mods.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "states/BootFlashingState.hpp"
#include "states/TitleState.hpp"

using flixel::FlxKey;

namespace {

// Makes a new array at each call, so no two key lists share storage.
hx::Ref<hx::Array> keys(std::initializer_list<int> codes) {
    auto list = hx::make<hx::Array>();
    for (int code : codes)
        list->push(hx::Dynamic(code));
    return list;
}

} // namespace

hx::Ref<hx::Array> Setup::muteKeys = keys({FlxKey::ZERO});
// Two codes each, so the keypad key and the one on the main row both work.
hx::Ref<hx::Array> Setup::volumeDownKeys = keys({FlxKey::NUMPADMINUS, FlxKey::MINUS});
hx::Ref<hx::Array> Setup::volumeUpKeys = keys({FlxKey::NUMPADPLUS, FlxKey::PLUS});

hx::Ref<openfl::BitmapData> Setup::get_mouseGraphic() {
    // The local static loads the file at the first call only; a failed load is kept as well, so
    // later calls do not try again.
    static const hx::Ref<openfl::BitmapData> graphic = openfl::BitmapData::fromFile("assets/shared/images/mouse.png");
    return graphic;
}

void Setup::create() {
    using flixel::FlxG;
    FlxState::create();
    backend::Mods::pushGlobalMods();
    backend::Mods::loadTopMod();

    // With the fixed timestep off, elapsed follows the real length of each frame.
    FlxG::fixedTimestep = false;
    FlxG::game->focusLostFramerate = 60;
    FlxG::keys->preventDefaultKeys = keys({FlxKey::TAB});

    // Must come before the reads of FlxG::save->data below, which take their values from this
    // slot.
    FlxG::save->bind("vandro", backend::CoolUtil::getSavePath());
    backend::ClientPrefs::loadPrefs();
    backend::Highscore::load();

    const hx::Ref<hx::Anon>& saved = FlxG::save->data;
    if (saved) {
        // Only a stored true acts; false, a missing key or another type leaves the window as it
        // is.
        if (saved->get("fullscreen").isBool() && saved->get("fullscreen").asBool()) FlxG::set_fullscreen(true);
        // By name, as scripts reach it: start-up stays clear of the story menu's own type.
        const hx::Dynamic weeks = saved->get("weekCompleted");
        hx::Class* story = hx::Class::resolve("states.StoryMenuState");
        // Skipped when nothing is stored or the class is not found, so a null never replaces the
        // class's own value.
        if (!weeks.isNull() && story) story->setField("weekCompleted", weeks, true);
    }

    // A missing record, a missing key and a value that is not a bool all count as unconfirmed and
    // lead to the boot warning.
    const hx::Dynamic confirmed = saved ? saved->get("shitCheck") : hx::Dynamic();
    if (confirmed.isBool() && confirmed.asBool())
        FlxG::switchState(hx::make<states::TitleState>());
    else
        FlxG::switchState(hx::make<states::BootFlashingState>());
}

HX_REGISTER {
    hx::bind<Setup>("Setup")
        .extends<flixel::FlxState>()
        .staticVar("muteKeys", &Setup::muteKeys)
        .staticVar("volumeDownKeys", &Setup::volumeDownKeys)
        .staticVar("volumeUpKeys", &Setup::volumeUpKeys)
        .staticProp("mouseGraphic", &Setup::get_mouseGraphic);
}
