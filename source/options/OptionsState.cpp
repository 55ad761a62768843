#include "options/OptionsState.hpp"

#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "backend/StageData.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "objects/Alphabet.hpp"
#include "states/LoadingState.hpp"
#include "states/MainQUIB.hpp"
#include "states/PlayState.hpp"
#include "substates/SongExit.hpp"

namespace options {

using flixel::FlxG;

bool OptionsState::onPlayState = false;
int OptionsState::curSelected = 0;

OptionsState::OptionsState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

void OptionsState::create() {
    auto title = hx::make<objects::Alphabet>(0, 0, "Options", true);
    title->screenCenter();
    add(title);
    MusicBeatState::create();
}

void OptionsState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (!get_controls()->get_BACK()) return;
    FlxG::sound->play(hx::Dynamic(backend::Paths::sound("cancelMenu")));
    if (!onPlayState) {
        MusicBeatState::switchState(hx::make<states::MainQUIB>());
        return;
    }
    backend::StageData::loadDirectory(states::PlayState::SONG);
    if (auto play = substates::SongExit::makeState("states.PlayState"))
        FlxG::switchState(states::LoadingState::getNextState(play, false));
    if (FlxG::sound->music) FlxG::sound->music->set_volume(0);
}

HX_REGISTER {
    using S = OptionsState;
    hx::bind<S>("options.OptionsState")
        .extends<backend::MusicBeatState>()
        .staticVar("onPlayState", &S::onPlayState)
        .staticVar("curSelected", &S::curSelected)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr);
}

} // namespace options
