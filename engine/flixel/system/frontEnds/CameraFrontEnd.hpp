#pragma once
// FlxG.cameras: the camera list in draw order (the last on top) and which cameras are the
// default draw targets of objects without a camera list of their own.
#include "flixel/FlxCamera.hpp"

namespace openfl {
class DisplayObjectContainer;
}

namespace flixel {

class CameraFrontEnd : public hx::Object {
    HX_CLASS(CameraFrontEnd, hx::Object)
    CameraFrontEnd();

    // Every camera, in draw order. Both lists are shared with scripts, which may reorder them
    // but not replace them, and take only cameras.
    hx::Ref<hx::Array> list;
    // The default draw targets, in draw order.
    hx::Ref<hx::Array> defaults;

    // Puts the camera on top; a camera already in the list stays where it is.
    hx::Ref<FlxCamera> add(hx::Ref<FlxCamera> camera, bool defaultDrawTarget = true);
    // Takes the camera out of the list (destroying it unless told not to).
    void remove(hx::Ref<FlxCamera> camera, bool destroy = true);
    // Drops every camera and installs one (a new full-size camera when null) as FlxG.camera,
    // the only default draw target.
    void reset(hx::Ref<FlxCamera> newCamera = nullptr);
    void setDefaultDrawTarget(hx::Ref<FlxCamera> camera, bool value);

    // The background every camera clears to: reading gives the default camera's, setting
    // sets every camera's.
    FlxColor get_bgColor() const;
    FlxColor set_bgColor(FlxColor value);

    // Draws with whatever holds the cameras' flash sprites (FlxGame attaches itself once).
    void attach(openfl::DisplayObjectContainer* parent);

    void update(double elapsed);
    // Start of draw: every camera forgets last frame's quads.
    void lock();
    // End of draw: the flash and fade overlays go on top of each camera's quads.
    void render();
    // Nothing to release: the quads stay until the display list has rendered them.
    void unlock();

private:
    // Weak: what held the cameras may go first (a test's display list, a closed game).
    hx::Weak<openfl::DisplayObjectContainer> parent_;
};

} // namespace flixel
