#pragma once
// The base of everything the engine updates and draws. A killed object neither updates nor
// draws; an inactive one still draws; an invisible one still updates.
#include "hx/Array.hpp"
#include "hx/Class.hpp"

namespace flixel {

class FlxCamera;
class FlxGroup;

class FlxBasic : public hx::Object {
    HX_CLASS(FlxBasic, hx::Object)
    FlxBasic();
    ~FlxBasic() override;

    int ID = -1;
    bool active = true;
    bool alive = true;
    bool exists = true;
    bool visible = true;

    virtual void update(double elapsed);
    virtual void draw();
    // alive and exists false.
    virtual void kill();
    // alive and exists true.
    virtual void revive();
    // Releases what the object holds; it is not drawn or updated afterwards.
    virtual void destroy();

    virtual bool set_visible(bool value);
    virtual bool set_active(bool value);
    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);

    // The cameras this object draws on: its own list, or while it has none the default list.
    // Both are shared with scripts and hold only cameras (and null): setting a list holding
    // anything else throws "Invalid Cast".
    virtual hx::Ref<hx::Array> get_cameras();
    virtual hx::Ref<hx::Array> set_cameras(hx::Ref<hx::Array> value);
    // The first of get_cameras(); setting it gives the object a list of that one camera.
    virtual hx::Ref<FlxCamera> get_camera();
    virtual hx::Ref<FlxCamera> set_camera(hx::Ref<FlxCamera> value);
    // The group an overlap test walks for this object: a group answers itself, a sprite group
    // the group of its members; other objects null.
    virtual FlxGroup* resolveGroup() { return nullptr; }

    // The own list only (null when the object follows the defaults).
    const hx::Ref<hx::Array>& ownCameras() const { return cameras_; }

    // Used by objects without their own list. The camera front end sets it to its default
    // cameras; a group swaps in its own list while its members draw.
    static hx::Ref<hx::Array> defaultCameras;
    // An empty list that takes only cameras.
    static hx::Ref<hx::Array> newCameraList();

private:
    hx::Ref<hx::Array> cameras_;
};

} // namespace flixel
