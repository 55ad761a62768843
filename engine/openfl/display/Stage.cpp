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
    renderer.clear(color | 0xFF000000);
    render(renderer, Matrix(), 1.0);
    renderer.flush();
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
