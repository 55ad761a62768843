/*
 * Paints the sub-state's background colour over what is already drawn, then its members, and
 * passes a close request to the parent. The parent link is set by FlxState when it opens the
 * sub-state.
 */
#include "flixel/FlxSubState.hpp"

#include "flixel/FlxCamera.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/Quad.hpp"

namespace flixel {

FlxSubState::FlxSubState(FlxColor bgColor) : bgColor_(bgColor) {}

// Does nothing before the sub-state is opened, or once another has taken its place, so a late call
// cannot close the successor.
void FlxSubState::close() {
    FlxState* parent = parent_.get();
    if (parent && parent->get_subState().get() == this) parent->closeSubState();
}

void FlxSubState::draw() {
    if (bgColor_.get_alpha() > 0) {
        // One quad serves all the cameras: the colour is set once as multipliers, and only the
        // size changes per camera.
        openfl::Quad fill;
        fill.multiplier[0] = static_cast<float>(bgColor_.get_redFloat());
        fill.multiplier[1] = static_cast<float>(bgColor_.get_greenFloat());
        fill.multiplier[2] = static_cast<float>(bgColor_.get_blueFloat());
        fill.multiplier[3] = static_cast<float>(bgColor_.get_alphaFloat());
        hx::Ref<hx::Array> cameras = get_cameras();
        for (const hx::Dynamic& c : cameras->items) {
            FlxCamera* camera = hx::objectAs<FlxCamera>(c);
            if (!camera) continue;
            fill.sourceWidth = static_cast<float>(camera->width);
            fill.sourceHeight = static_cast<float>(camera->height);
            camera->drawQuad(fill);
        }
    }
    FlxState::draw();
}

HX_REGISTER {
    hx::bind<FlxSubState>("flixel.FlxSubState")
        .extends<FlxState>()
        .var("openCallback", &FlxSubState::openCallback)
        .var("closeCallback", &FlxSubState::closeCallback)
        .prop("parentState", [](FlxSubState& s) { return hx::Ref<FlxState>(s.get_parentState()); })
        .method("close", &FlxSubState::close)
        .constructor<FlxColor>(hx::arg("bgColor") = 0);
}

} // namespace flixel
