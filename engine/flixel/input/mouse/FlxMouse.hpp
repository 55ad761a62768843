#pragma once
// FlxG.mouse: the pointer in game coordinates (the window's letterboxed, scaled game area),
// in camera and world coordinates, its three buttons, the wheel and an optional cursor picture
// drawn over everything.
#include "flixel/input/FlxInput.hpp"
#include "flixel/system/frontEnds/InputFrontEnd.hpp"
#include "hx/Dynamic.hpp"

namespace openfl {
class Bitmap;
}

namespace flixel {

class FlxBasic;
class FlxCamera;
class FlxPoint;

class FlxMouse : public hx::Object, public IFlxInputManager {
    HX_CLASS(FlxMouse, hx::Object)
    FlxMouse();
    ~FlxMouse() override;

    // While false, buttons read released and the wheel 0; the position still follows.
    bool enabled = true;

    // The world position under the default camera (scroll and zoom), refreshed every frame.
    double x = 0;
    double y = 0;
    // The position in the game area, in game pixels.
    double screenX = 0;
    double screenY = 0;
    // Game-area movement since the previous frame.
    double deltaScreenX = 0;
    double deltaScreenY = 0;
    bool justMoved = false;
    // Signed whole wheel steps this frame (up is positive).
    int wheel = 0;

    // The pointer in a camera's view (world less scroll), the default camera when null.
    hx::Ref<FlxPoint> getScreenPosition(hx::Ref<FlxCamera> camera = nullptr, hx::Ref<FlxPoint> point = nullptr) const;
    hx::Ref<FlxPoint> getWorldPosition(hx::Ref<FlxCamera> camera = nullptr, hx::Ref<FlxPoint> point = nullptr) const;
    // Against the hit box of an object, or of any member of a group, as seen through `camera`
    // (the object's own camera when null).
    bool overlaps(hx::Ref<FlxBasic> objectOrGroup, hx::Ref<FlxCamera> camera = nullptr) const;

    bool get_pressed() const { return enabled && left_.pressed(); }
    bool get_justPressed() const { return enabled && left_.justPressed(); }
    bool get_justReleased() const { return enabled && left_.justReleased(); }
    bool get_pressedRight() const { return enabled && right_.pressed(); }
    bool get_justPressedRight() const { return enabled && right_.justPressed(); }
    bool get_justReleasedRight() const { return enabled && right_.justReleased(); }
    bool get_pressedMiddle() const { return enabled && middle_.pressed(); }
    bool get_justPressedMiddle() const { return enabled && middle_.justPressed(); }
    bool get_justReleasedMiddle() const { return enabled && middle_.justReleased(); }
    // Engine milliseconds (lime::TimeSource::ticks) of the left button's last press.
    uint32_t lastPressTimestamp() const { return left_.pressTimestamp; }

    // Shows or hides the cursor picture (the system cursor is the platform's).
    bool visible = true;
    bool set_visible(bool value);
    // While true, the picture loaded is not drawn.
    bool useSystemCursor = false;
    bool set_useSystemCursor(bool value);
    // The cursor picture: a BitmapData, a FlxGraphic or an image path; null removes it.
    // Offsets are in picture pixels before scaling.
    void load(const hx::Dynamic& graphic = nullptr, double scale = 1, int xOffset = 0, int yOffset = 0);
    void unload();
    bool hasCursor() const { return cursor_ != nullptr; }

    void handleEvent(const lime::Event& event) override;
    void update() override;
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override;

private:
    FlxInput* buttonOf(int sdlButton);
    void moveTo(int windowX, int windowY);
    void updateWorld();
    void placeCursor();

    FlxInput left_;
    FlxInput right_;
    FlxInput middle_;
    int windowX_ = 0;
    int windowY_ = 0;
    double lastScreenX_ = 0;
    double lastScreenY_ = 0;
    double wheelSteps_ = 0; // the fraction of a step still owed
    hx::Ref<openfl::Bitmap> cursor_;
    double cursorScale_ = 1;
    int cursorOffsetX_ = 0;
    int cursorOffsetY_ = 0;
};

} // namespace flixel
