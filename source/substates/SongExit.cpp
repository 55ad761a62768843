/*
 * Leaves a song for the menu it was started from, creating that menu through the class registry so
 * that no menu header is needed here. toMenu() puts the run's static state and the mod back first,
 * and only then has makeState() construct the menu.
 */
#include "substates/SongExit.hpp"

#include "backend/DiscordClient.hpp"
#include "backend/Mods.hpp"
#include "backend/MusicBeatState.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Array.hpp"
#include "hx/Sys.hpp"
#include "hx/Type.hpp"
#include "states/PlayState.hpp"

namespace substates {

using states::PlayState;

hx::Ref<flixel::FlxState> SongExit::makeState(std::string_view className) {
    hx::Class* cls = hx::Type::resolveClass(className);
    if (!cls) {
        hx::Sys::println(hx::String("No state registered as ") + hx::String(std::string(className)));
        return nullptr;
    }
    return hx::Ref<flixel::FlxState>(
        hx::Type::createInstance(cls, hx::Dynamic(hx::make<hx::Array>())).as<flixel::FlxState>());
}

void SongExit::toMenu() {
    backend::DiscordClient::resetClientID();
    PlayState::deathCounter = 0;
    PlayState::seenCutscene = false;
    PlayState::chartingMode = false;
    backend::Mods::loadTopMod();
    // A null from makeState() skips the switch, but the menu music is started either way.
    if (auto menu = makeState(PlayState::isStoryMode ? "states.StoryMenuState" : "states.FreeplayState"))
        backend::MusicBeatState::switchState(menu);
    flixel::FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music("freakyMenu")));
}

} // namespace substates
