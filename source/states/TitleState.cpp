#include "states/TitleState.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Bind.hpp"

namespace states {

void TitleState::create() {
    MusicBeatState::create();
    auto title = hx::make<flixel::FlxText>(0, 0, flixel::FlxG::width, "QUIB26", 64);
    title->set_alignment("center");
    title->screenCenter();
    add(title);
}

HX_REGISTER {
    hx::bind<TitleState>("states.TitleState").extends<backend::MusicBeatState>();
}

} // namespace states
