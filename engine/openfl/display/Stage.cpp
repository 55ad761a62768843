/*
 * Turns window events into stage state and script events, and draws each frame in two passes.
 * render walks the list while deferOverlay collects the nodes that ask to wait; those are then
 * drawn over the rest.
 */
#include "openfl/display/Stage.hpp"

#include "hx/Bind.hpp"

#include "lime/app/Event.hpp"
#include "openfl/display/OpenGLRenderer.hpp"

namespace openfl {

Stage::Stage(int width, int height, uint32_t color) : color(color), stageWidth_(width), stageHeight_(height) {
    // The stage is on itself, so children added to it reach the stage at once.
    DisplayObject::setStage(this);
}

void Stage::handleEvent(const lime::Event& event) {
    switch (event.type) {
    case lime::EventType::WindowResize:
        // An unchanged size dispatches nothing. A new one is stored before the dispatch, so
        // listeners read the new values.
        if (event.x == stageWidth_ && event.y == stageHeight_) return;
        stageWidth_ = event.x;
        stageHeight_ = event.y;
        dispatchEvent(hx::make<Event>(Event::RESIZE));
        break;
    case lime::EventType::FocusGained:
        focused_ = true;
        dispatchEvent(hx::make<Event>(Event::ACTIVATE));
        break;
    case lime::EventType::FocusLost:
        focused_ = false;
        dispatchEvent(hx::make<Event>(Event::DEACTIVATE));
        break;
    default:
        break;
    }
}

void Stage::renderFrame(OpenGLRenderer& renderer) {
    renderer.bindTarget(nullptr, stageWidth_, stageHeight_);
    renderer.clearClip();
    // Forces the top byte to full: 0x112233 clears as 0xFF112233.
    renderer.clear(color | 0xFF000000);
    overlays_.clear();
    collecting_ = true;
    render(renderer, Matrix(), 1.0);
    // Must be off before the second pass, or a node could defer itself again and grow the list
    // being looped over.
    collecting_ = false;
    renderer.clearClip();
    for (const Deferred& d : overlays_)
        d.node->render(renderer, d.parentMatrix, d.parentAlpha);
    overlays_.clear();
    renderer.flush();
}

bool Stage::deferOverlay(DisplayObject& node, const Matrix& parentMatrix, double parentAlpha) {
    if (!collecting_) return false;
    // The entry holds a reference to the node and its own copy of the matrix until the second
    // pass.
    overlays_.push_back({hx::Ref<DisplayObject>(&node), parentMatrix, parentAlpha});
    return true;
}

HX_REGISTER {
    hx::bind<Stage>("openfl.display.Stage")
        .extends<DisplayObjectContainer>()
        .prop("stageWidth", &Stage::get_stageWidth)
        .prop("stageHeight", &Stage::get_stageHeight)
        .var("align", &Stage::align)
        .var("scaleMode", &Stage::scaleMode)
        .var("color", &Stage::color);
}

} // namespace openfl
