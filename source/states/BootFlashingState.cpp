/*
 * Shows a warning whose parts appear on timers, and lets the player go on once the last part is
 * visible. The create method builds the texts and pictures and starts the tweens, and the final
 * tween opens the input gate allowedToSelect. From then on update waits for accept, saves the
 * confirmation, closes the gate and fades to the title screen. Two clocks run beside this in
 * update: a smooth one slants the logo, and a once-a-second one slants the other picture at
 * random.
 */
#include "states/BootFlashingState.hpp"

#include "Main.hpp"
#include "ShakingText.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "debug/FPSCounter.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxSave.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "states/MenuEffects.hpp"
#include "states/TitleState.hpp"

#include <cmath>
#include <numbers>

namespace states {

using backend::Paths;
using flixel::FlxEase;
using flixel::FlxG;
using flixel::FlxTween;

namespace {

// The field is as wide as the game, so a long line wraps at that width; callers shift it from the
// origin afterwards.
hx::Ref<flixel::FlxText> bodyText(const char* text, int size) {
    auto field = hx::make<flixel::FlxText>(0, 0, FlxG::width, text);
    field->setFormat(Paths::font("flashing.ttf"), size, flixel::FlxColor::WHITE, "left");
    return field;
}

} // namespace

// Entries 0 and 2 are read by create, so the list needs at least three entries before the state
// starts.
BootFlashingState::BootFlashingState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      txt{"WARNING", "", "PRESS ENTER TO CONTINUE"} {}

void BootFlashingState::create() {
    FlxG::mouse->set_visible(false);
    // The counter may not exist, hence the test. It comes back in the fade's callback, and there
    // according to the player's showFPS setting, not unconditionally.
    if (Main::fpsVar) Main::fpsVar->visible = false;

    auto headline = hx::make<ShakingText>(0, 0, txt[0], 100);
    headline->set_color(0xFFFF0000);
    headline->set_x(headline->x + 10);
    headline->set_y(headline->y + 70);
    headline->set_alpha(0);
    add(headline);

    auto body = bodyText("This mod contains\npossibly flashing lights\nand quick changing colors,\nso be warned!", 70);
    body->set_y(body->y + 265);
    body->set_x(body->x + 20);
    body->set_alpha(0);
    add(body);

    auto note = bodyText("(This mod is BEST EXPERIENCED with shaders enabled and GPU caching, fyi!)", 25);
    note->set_y(note->y + 600);
    note->set_x(note->x + 20);
    note->set_alpha(0);
    add(note);

    auto prompt = hx::make<ShakingText>(0, 0, txt[2], 70);
    prompt->set_color(flixel::FlxColor::WHITE);
    prompt->set_x(prompt->x + 10);
    prompt->set_y(prompt->y + 640);
    prompt->set_alpha(0);
    add(prompt);

    logo = hx::make<flixel::FlxSkewedSprite>(0, 0, hx::Dynamic(Paths::image("flashLogo")));
    logo->set_y(headline->y - 180);
    logo->set_x(headline->x + 960);
    add(logo);

    guys = hx::make<flixel::FlxSkewedSprite>(0, 0, hx::Dynamic(Paths::image("flashArt")));
    // Placed relative to the note, which stands at (20, 600): this picture starts at (1220, 510),
    // tilted by 50 degrees, and the five-second timer slides it to (840, 370) and turns it
    // upright.
    guys->set_y(note->y - 90);
    guys->set_x(note->x + 1200);
    guys->set_angle(50);
    guys->scale->set(0.75, 0.75);
    add(guys);

    // The body's fade is chained to the headline's, so it begins after that one has finished, not
    // alongside it.
    hx::Ref<FlxTween> headlineIn = FlxTween::tween(hx::Dynamic(headline), menuEffects::values({{"alpha", 1}}), 2, menuEffects::eased(FlxEase::quadInOut, 1));
    headlineIn->then(FlxTween::tween(hx::Dynamic(body), menuEffects::values({{"alpha", 1}}), 2, menuEffects::eased(FlxEase::quadInOut, 2)));

    // The targets are worked out when the timer fires, from where the headline and note are then.
    // The captured references keep both texts reachable after create has returned.
    hx::make<flixel::FlxTimer>()->start(5, [this, headline, note](flixel::FlxTimer*) {
        FlxTween::tween(hx::Dynamic(logo), menuEffects::values({{"y", headline->y - 50}}), 2, menuEffects::eased(FlxEase::quadInOut));
        FlxTween::tween(hx::Dynamic(guys), menuEffects::values({{"x", note->x + 820}, {"y", note->y - 230}, {"angle", 0}}), 2,
                        menuEffects::eased(FlxEase::quadInOut));
    });
    // Input opens when the prompt's fade completes, about 14 seconds after create: 12 for the
    // timer and 2 for the tween.
    hx::make<flixel::FlxTimer>()->start(12, [this, note, prompt](flixel::FlxTimer*) {
        FlxTween::tween(hx::Dynamic(note), menuEffects::values({{"alpha", 0.7}}), 2, menuEffects::eased(FlxEase::quadInOut));
        FlxTween::tween(hx::Dynamic(prompt), menuEffects::values({{"alpha", 1}}), 2,
                        menuEffects::eased(FlxEase::quadInOut, 0, [this](FlxTween*) { allowedToSelect = true; }));
    });

    MusicBeatState::create();
}

void BootFlashingState::update(double elapsed) {
    MusicBeatState::update(elapsed);

    tmr += elapsed;
    // Swings between 1 and 0 with a period of 5.2 seconds, and the next line maps that to a skew
    // from 1 to -1: 1 at time 0, 0 at 1.3 seconds, -1 at 2.6.
    const double wobble = std::cos(tmr / 2.6 * std::numbers::pi) * 0.5 + 0.5;
    logo->skew->set(wobble * 2 - 1, wobble * 2 - 1);

    _intervalTimer += elapsed;
    // Subtracting instead of resetting keeps the remainder, and the loop catches up after a long
    // frame: 2.3 seconds on the timer give two calls and leave 0.3.
    while (_intervalTimer >= 1) {
        _intervalTimer -= 1;
        if (ignoreInterval) return;
        onInterval();
    }

    if (!allowedToSelect || !get_controls()->get_ACCEPT()) return;
    FlxG::sound->play(hx::Dynamic(Paths::sound("confirmMenu")));
    // Recorded on confirmation, before the title screen is reached.
    FlxG::save->data->set("shitCheck", hx::Dynamic(true));
    // Written now: a game closed during the fade must not ask again.
    FlxG::save->flush();
    // Closes the gate for the two seconds of the fade; a second press would otherwise play the
    // sound and start the fade again.
    allowedToSelect = false;
    FlxG::camera->fade(0xFF000000, 2, false, [] {
        if (Main::fpsVar) Main::fpsVar->visible = backend::ClientPrefs::data->showFPS;
        FlxG::switchState(hx::make<TitleState>());
    });
}

// Needs guys, so create must have run before the first interval passes.
void BootFlashingState::onInterval() {
    guys->skew->x = FlxG::random->float_(-1, 1);
    guys->skew->y = FlxG::random->float_(-1, 1);
}

HX_REGISTER {
    using S = BootFlashingState;
    hx::bind<S>("states.BootFlashingState")
        .extends<backend::MusicBeatState>()
        .var("allowedToSelect", &S::allowedToSelect)
        .var("txt", &S::txt)
        .var("logo", &S::logo)
        .var("guys", &S::guys)
        .var("tmr", &S::tmr)
        .var("ignoreInterval", &S::ignoreInterval)
        .var("_intervalTimer", &S::_intervalTimer)
        .method("onInterval", &S::onInterval)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("TransIn") = nullptr, hx::arg("TransOut") = nullptr);
}

} // namespace states
