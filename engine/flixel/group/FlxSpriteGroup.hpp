#pragma once
// A sprite whose members move with it: members are placed relative to the group, and the
// group's position, angle, alpha, colour, visibility, cameras, scroll factor, scale, flips and
// smoothing carry to every member (members added later take them on when added). Its width
// and height are the members' bounding box. It draws only its members.
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"

#include <functional>
#include <span>

namespace flixel {

class FlxSpriteGroup : public FlxSprite {
    HX_CLASS(FlxSpriteGroup, FlxSprite)
    // `memberTest`: a typed sprite group's, so only its type may join.
    explicit FlxSpriteGroup(double x = 0, double y = 0, int maxSize = 0,
                            hx::Array::ElementTest memberTest = &hx::holdsInstance<FlxSprite>);
    ~FlxSpriteGroup() override;

    // The members proper.
    hx::Ref<FlxTypedGroup<FlxSprite>> group;
    hx::ArrayOf<FlxBasic>& members() { return group->members; }
    int get_length() const { return group->get_length(); }
    int get_maxSize() const { return group->maxSize; }
    int set_maxSize(int value) { return group->maxSize = value; }

    // The sprite joins at the group's offset (its x, y are taken as relative).
    hx::Ref<FlxSprite> add(hx::Ref<FlxSprite> sprite);
    // add for a sprite just made, into a group known to have no empty slot (see FlxGroup::addFresh).
    hx::Ref<FlxSprite> addFresh(hx::Ref<FlxSprite> sprite);
    hx::Ref<FlxSprite> insert(int position, hx::Ref<FlxSprite> sprite);
    // The sprite leaves with its world position, and follows the default cameras again.
    hx::Ref<FlxSprite> remove(hx::Ref<FlxSprite> sprite, bool splice = false);
    // remove(sprite, true) for each, in one pass over the group.
    void removeEach(std::span<const hx::Ref<FlxSprite>> sprites);
    // Removes every member without destroying them.
    void clear();
    // A dead member of that class revived, else a new one added (see FlxGroup::recycle).
    hx::Ref<FlxSprite> recycle(const hx::Class* cls = nullptr, const hx::Dynamic& factory = hx::Dynamic());
    void forEach(const std::function<void(FlxSprite*)>& f);
    void forEachAlive(const std::function<void(FlxSprite*)>& f);

    double set_x(double value) override;
    double set_y(double value) override;
    double set_angle(double value) override;
    double get_width() override;
    double get_height() override;
    double set_alpha(double value) override;
    FlxColor set_color(FlxColor value) override;
    bool set_flipX(bool value) override;
    bool set_flipY(bool value) override;
    bool set_antialiasing(bool value) override;
    bool set_visible(bool value) override;
    bool set_active(bool value) override;
    bool set_exists(bool value) override;
    bool set_alive(bool value) override;
    hx::Ref<hx::Array> set_cameras(hx::Ref<hx::Array> value) override;
    hx::Ref<FlxCamera> set_camera(hx::Ref<FlxCamera> value) override;
    FlxGroup* resolveGroup() override { return group.get(); }

    // Members, then the group's own motion (which moves the members).
    void update(double elapsed) override;
    void draw() override;
    void kill() override;
    void revive() override;
    void destroy() override;

protected:
    // Where a sprite is placed as it joins or leaves: for subclasses that change many members
    // in one pass, where add and remove would search the group for each.
    void joinGroup(FlxSprite& sprite);
    void leaveGroup(FlxSprite& sprite);

private:
    template <class F> void eachSprite(F&& f) {
        for (FlxBasic* m : group->members)
            if (m) f(static_cast<FlxSprite&>(*m));
    }
};

} // namespace flixel
