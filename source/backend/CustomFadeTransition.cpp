/*
 * Plays a screen fade as a substate: a black block and a gradient edge slide down the view
 * together. create sizes both for the camera's zoom and places them, and update moves the
 * gradient, attaches the block to it and watches for the end. isTransIn decides whether the block
 * leads and uncovers the view or follows and covers it. At the end the substate closes and then
 * runs the shared static finishCallback.
 */
#include "backend/CustomFadeTransition.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/util/FlxGradient.hpp"
#include "hx/Bind.hpp"

#include <algorithm>

namespace backend {

using flixel::FlxG;

std::function<void()> CustomFadeTransition::finishCallback;

namespace {

constexpr flixel::FlxColor transparent = 0x00000000;
constexpr flixel::FlxColor opaque = 0xFF000000;
// The block reaches this far past the view, so no gap opens behind the edge.
constexpr int blockOverhang = 400;

// A zero scroll factor keeps the sprite still while the camera scrolls. Call it after
// updateHitbox, since centring needs the scaled width: a 2560 wide sprite in a 1280 wide game
// starts at x = -640.
void pinToView(flixel::FlxSprite& sprite) {
    sprite.scrollFactor->set(0, 0);
    sprite.set_x((FlxG::width - sprite.get_width()) * 0.5);
}

} // namespace

CustomFadeTransition::CustomFadeTransition(double duration, bool isTransIn)
    : isTransIn(isTransIn), duration(duration) {}

// The lower limit of 0.001 keeps the divisions in create finite and their results within int: a
// width of 1280 becomes at most 1280000. Without a camera the zoom counts as 1.
double CustomFadeTransition::zoom() const {
    const hx::Ref<flixel::FlxCamera> camera = const_cast<CustomFadeTransition*>(this)->get_camera();
    return std::max(camera ? camera->zoom : 1.0, 0.001);
}

void CustomFadeTransition::create() {
    const hx::Ref<hx::Array>& list = FlxG::cameras->list;
    // The last camera draws over the others, so the fade covers them too. It is set before zoom()
    // is asked, so that the sizes fit this camera.
    if (list && list->get_length() > 0)
        set_cameras(hx::make<hx::Array>(std::vector<hx::Dynamic>{list->get(list->get_length() - 1)}));
    const double z = zoom();
    // A camera zoomed out to 0.5 shows twice the width and height, so the sprites grow to match.
    const int width = static_cast<int>(FlxG::width / z);
    const int height = static_cast<int>(FlxG::height / z);

    const std::vector<flixel::FlxColor> colors = isTransIn ? std::vector<flixel::FlxColor>{transparent, opaque}
                                                           : std::vector<flixel::FlxColor>{opaque, transparent};
    // One pixel wide and stretched sideways, as the colours change only from top to bottom.
    transGradient = flixel::FlxGradient::createGradientFlxSprite(1, height, colors);
    transGradient->scale->x = width;
    transGradient->updateHitbox();
    pinToView(*transGradient);
    add(transGradient);

    transBlack = hx::make<flixel::FlxSprite>();
    transBlack->makeGraphic(1, 1, opaque);
    transBlack->scale->set(width, height + blockOverhang);
    transBlack->updateHitbox();
    pinToView(*transBlack);
    add(transBlack);

    // The gradient begins above the view in both directions. This needs the block's final height,
    // so it comes after the block's updateHitbox.
    if (isTransIn) transGradient->set_y(transBlack->y - transBlack->get_height());
    else transGradient->set_y(-transGradient->get_height());
    MusicBeatSubstate::create();
}

void CustomFadeTransition::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    // Read again each frame, so the speed and the end point follow a zoom that changes during the
    // fade.
    const double z = zoom();
    // At zoom 1 with a 720 high view, end is 770 and the speed is 1490 pixels per duration; a
    // covering fade goes from -720 to 770, which takes exactly that time.
    const double travel = FlxG::height * z;
    const double end = transGradient->get_height() + 50 * z;
    // No time to spend: the fade is over at once.
    if (duration > 0) transGradient->set_y(transGradient->y + (travel + end) * elapsed / duration);
    else transGradient->set_y(end);
    // Placed after the gradient has moved, so the two edges meet in every frame.
    if (isTransIn) transBlack->set_y(transGradient->y + transGradient->get_height());
    else transBlack->set_y(transGradient->y - transBlack->get_height());
    if (transGradient->y < end) return;
    close();
    // A copy: the callback may open a new fade, which writes the slot while this one runs.
    if (const std::function<void()> callback = finishCallback) callback();
    finishCallback = nullptr;
}

HX_REGISTER {
    using C = CustomFadeTransition;
    hx::bind<C>("backend.CustomFadeTransition")
        .extends<MusicBeatSubstate>()
        .var("isTransIn", &C::isTransIn)
        .var("transBlack", &C::transBlack)
        .var("transGradient", &C::transGradient)
        .var("duration", &C::duration)
        .staticVar("finishCallback", &C::finishCallback)
        .method("update", &C::update, hx::arg("elapsed"))
        .method("create", &C::create)
        .constructor<double, bool>(hx::arg("duration"), hx::arg("isTransIn"));
}

} // namespace backend
