/*
 * Reaches the running play state by field and method name, and leads from a song back to the
 * menus. get, set and call each start from instance() and stop there when it gives null, so
 * callers need no check of their own. exitToMenu works on the static fields of PlayState instead,
 * which need no running instance.
 */
#include "substates/PlayStateLink.hpp"

#include "backend/DiscordClient.hpp"
#include "backend/Mods.hpp"
#include "backend/MusicBeatState.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Sys.hpp"
#include "hx/Type.hpp"
#include "states/PlayState.hpp"

namespace substates {

using states::PlayState;

hx::Dynamic PlayStateLink::instance() {
    return PlayState::instance ? hx::Dynamic(PlayState::instance) : hx::Dynamic();
}

hx::Dynamic PlayStateLink::get(std::string_view field) {
    const hx::Dynamic self = instance();
    return self.isNull() ? hx::Dynamic() : hx::Reflect::getProperty(self, field);
}

void PlayStateLink::set(std::string_view field, const hx::Dynamic& value) {
    const hx::Dynamic self = instance();
    if (!self.isNull()) hx::Reflect::setProperty(self, field, value);
}

hx::Dynamic PlayStateLink::call(std::string_view method, std::vector<hx::Dynamic> args) {
    const hx::Dynamic self = instance();
    if (self.isNull()) return {};
    // The method is read as a field first and then invoked with the same object as its receiver.
    return hx::Reflect::callMethod(self, hx::Reflect::field(self, method),
                                   hx::Dynamic(hx::make<hx::Array>(std::move(args))));
}

hx::Ref<flixel::FlxState> PlayStateLink::makeState(std::string_view className) {
    hx::Class* cls = hx::Type::resolveClass(className);
    if (!cls) {
        hx::Sys::println(hx::String("No state registered as ") + hx::String(std::string(className)));
        return nullptr;
    }
    return hx::Ref<flixel::FlxState>(hx::Type::createInstance(cls, hx::Dynamic(hx::make<hx::Array>())).as<flixel::FlxState>());
}

// Counters and mod change before the menu is constructed, so its constructor already runs with the
// new values. If no menu class is registered the switch is skipped, but the music still starts.
void PlayStateLink::exitToMenu() {
    backend::DiscordClient::resetClientID();
    PlayState::deathCounter = 0;
    PlayState::seenCutscene = false;
    PlayState::chartingMode = false;
    backend::Mods::loadTopMod();
    if (auto menu = makeState(PlayState::isStoryMode ? "states.StoryMenuState" : "states.FreeplayState"))
        backend::MusicBeatState::switchState(menu);
    flixel::FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music("freakyMenu")));
}

} // namespace substates
