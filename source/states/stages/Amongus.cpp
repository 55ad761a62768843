/*
 * Builds the scenery in create, starts its motion in createPost and sends the HUD figure away from
 * stepHit. The beam and figure are kept as members because later calls tween them, while the
 * backdrop and legs are only added. Sprites are added back to front, so the order of the add calls
 * decides what covers what.
 */
#include "states/stages/Amongus.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/tweens/FlxEase.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Anon.hpp"
#include "backend/MusicBeatState.hpp"
#include "hx/Bind.hpp"
#include "objects/Character.hpp"

namespace states::stages {

using flixel::FlxG;

namespace {

const char* const images = "iloveamongus/rendersnlogos/";

// Tweens a single property, looked up by its name at run time, so a misspelt field is not caught
// by the compiler. A null ease means linear motion in Flixel.
void tweenTo(const hx::Ref<objects::BGSprite>& sprite, const char* field, double value, double duration,
             flixel::EaseFunction ease) {
    flixel::TweenOptions options;
    options.ease = ease;
    auto values = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{field, value}});
    flixel::FlxTween::tween(hx::Dynamic(sprite), hx::Dynamic(values), duration, options);
}

} // namespace

void Amongus::create() {
    // Built by name on another state, there is no game camera to hide.
    const hx::Ref<flixel::FlxCamera> game = get_camGame();
    if (game) game->set_visible(false);
    const double zoom = game ? game->zoom : 1;

    // Covers three screens each way, starting one zoomed screen up and left: 1280 wide at zoom 1,
    // it spans x from -1280 to 2560.
    auto backdrop = hx::make<flixel::FlxSprite>(-FlxG::width * zoom, -FlxG::height * zoom);
    backdrop->makeGraphic(FlxG::width * 3, FlxG::height * 3, flixel::FlxColor::WHITE);
    backdrop->scrollFactor->set(0, 0);
    add(backdrop);

    beam = hx::make<objects::BGSprite>(hx::String(images) + "line", 170, 1800);
    beam->scrollFactor->set(1, 1);
    add(beam);

    auto legs = hx::make<objects::BGSprite>(hx::String(images) + "walkinglegs", 750, 1690, 1, 1,
                                            std::vector<hx::String>{"walk", "walk"}, true);
    legs->animation->play("walk");
    add(legs);

    amongus = hx::make<objects::BGSprite>(hx::String(images) + "amongus", 1550, 250, 1, 1,
                                          std::vector<hx::String>{"iloveamongus", "amongus"}, true);
    amongus->scale->set(2, 2);
    add(amongus);
    // On the HUD camera the figure does not depend on the game camera, which is hidden above.
    amongus->set_cameras(hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(get_camHUD())}));
}

void Amongus::createPost() {
    if (const hx::Ref<objects::Character> dad = get_dad()) dad->set_visible(false);
    // From 170 to -700 is 870 pixels in 10 seconds, a steady 87 a second.
    tweenTo(beam, "x", -700, 10, nullptr);
    tweenTo(amongus, "x", 850, 1.75, flixel::FlxEase::circOut);
    tweenTo(amongus, "alpha", 1, 2, flixel::FlxEase::quadOut);
}

void Amongus::stepHit() {
    // An exact match starts the exit tweens once instead of on every later step. The figure
    // returns to x 1550, where create placed it.
    if (curStep != 32) return;
    tweenTo(amongus, "x", 1550, 2, flixel::FlxEase::quadIn);
    tweenTo(amongus, "alpha", 0, 2, flixel::FlxEase::quadOut);
}

HX_REGISTER {
    using S = Amongus;
    hx::bind<S>("states.stages.Amongus")
        .extends<backend::BaseStage>()
        .factory([] { return backend::BaseStage::build<S>(); })
        .var("amongus", &S::amongus)
        .var("beam", &S::beam)
        .method("create", &S::create)
        .method("createPost", &S::createPost)
        .method("stepHit", &S::stepHit);
}

} // namespace states::stages
