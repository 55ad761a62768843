/*
 * Shows a chart loading error over a dimmed screen and brings the menu's camera and music back to
 * normal. The constructor builds everything once and hides it; show then fills in the text through
 * describe, centres it and reveals the group.
 */
#include "objects/ChartErrorNotice.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxTextBorderStyle.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Bind.hpp"
#include "hx/Sys.hpp"

namespace objects {

using flixel::FlxG;

ChartErrorNotice::ChartErrorNotice() : text(hx::make<flixel::FlxText>(50, 0, FlxG::width - 100, "", 24)) {
    auto backdrop = hx::make<flixel::FlxSprite>();
    backdrop->makeGraphic(1, 1, flixel::FlxColor::BLACK);
    // One black pixel is stretched over the screen; updateHitbox then realigns it, as scaling
    // alone would leave it centred on its original spot.
    backdrop->scale->set(FlxG::width, FlxG::height);
    backdrop->updateHitbox();
    add(backdrop);
    text->setFormat(backend::Paths::font("vcr.ttf"), 24, flixel::FlxColor::WHITE, "center",
                    flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    add(text);
    scrollFactor->set(0, 0);
    // Applied to the backdrop alone, so the text stays fully opaque.
    backdrop->set_alpha(0.6);
    set_visible(false);
}

hx::String ChartErrorNotice::describe(const hx::String& error) {
    for (std::string_view prefix : {"[file_contents,assets/shared/data/", "[file_contents,assets/data/"}) {
        const std::string_view message = error.view();
        // Needs text beyond the prefix, or the length computed below would wrap around. The last
        // character, the closing bracket, is cut: "[file_contents,assets/data/tea/tea.json]"
        // becomes "Missing file: tea/tea.json".
        if (message.starts_with(prefix) && message.size() > prefix.size())
            return hx::String("Missing file: ") +
                   hx::String(std::string(message.substr(prefix.size(), message.size() - prefix.size() - 1)));
    }
    return error;
}

void ChartErrorNotice::show(const hx::String& error) {
    hx::Sys::println(hx::String("ERROR! ") + error);
    text->set_text(hx::String("ERROR WHILE LOADING CHART:\n") + describe(error));
    // The height depends on the text just set, so centring comes after it: 120 high on a 720
    // screen gives 300.
    text->set_y((FlxG::height - text->get_height()) / 2);
    set_visible(true);
    // The menu's way out has been turned back: the screen and the music as they were.
    flixel::FlxCamera& camera = *FlxG::camera;
    // Running tweens go first, or they would overwrite the zoom and angle restored below.
    flixel::FlxTween::cancelTweensOf(hx::Dynamic(FlxG::camera));
    camera.stopFade();
    camera.set_zoom(flixel::FlxCamera::defaultZoom);
    camera.set_angle(0);
    if (FlxG::sound->music) {
        flixel::FlxTween::cancelTweensOf(hx::Dynamic(FlxG::sound->music));
        FlxG::sound->music->set_pitch(1);
    }
    FlxG::sound->play(hx::Dynamic(backend::Paths::sound("cancelMenu")));
}

HX_REGISTER {
    hx::bind<ChartErrorNotice>("objects.ChartErrorNotice")
        .extends<flixel::FlxSpriteGroup>()
        .var("text", &ChartErrorNotice::text)
        .staticMethod("describe", &ChartErrorNotice::describe, hx::arg("error"))
        .method("show", &ChartErrorNotice::show, hx::arg("error"))
        .constructor<>();
}

} // namespace objects
