#pragma once
// The root of the display list, the size of the window's client area. Window events reach
// it through handleEvent; key events are dispatched by the input layer once its own key
// state is updated, so "keyDown" listeners see the new state.
#include "hx/Class.hpp"
#include "openfl/display/DisplayObjectContainer.hpp"

#include <cstdint>
#include <vector>

namespace lime {
struct Event;
}

namespace openfl {

class Stage : public DisplayObjectContainer {
    HX_CLASS(Stage, DisplayObjectContainer)
    Stage(int width, int height, uint32_t color = 0xFF000000);

    int get_stageWidth() const { return stageWidth_; }
    int get_stageHeight() const { return stageHeight_; }
    // "tl" and "noScale": the engine scales its game area itself.
    hx::String align = "tl";
    hx::String scaleMode = "noScale";
    uint32_t color;
    bool get_focused() const { return focused_; }

    // Resize sets the size and dispatches "resize"; focus changes dispatch "activate"/"deactivate".
    void handleEvent(const lime::Event& event);
    // Draws the whole list into the window's back buffer, cleared to `color` first, the
    // overlay nodes last.
    void renderFrame(OpenGLRenderer& renderer);
    // While renderFrame walks the list: keeps an overlay node met there to draw after the rest
    // and returns true. Otherwise false, and the node draws where it is.
    bool deferOverlay(DisplayObject& node, const Matrix& parentMatrix, double parentAlpha);

private:
    struct Deferred {
        hx::Ref<DisplayObject> node;
        Matrix parentMatrix;
        double parentAlpha;
    };
    std::vector<Deferred> overlays_;
    bool collecting_ = false;
    int stageWidth_;
    int stageHeight_;
    bool focused_ = true;
};

} // namespace openfl
