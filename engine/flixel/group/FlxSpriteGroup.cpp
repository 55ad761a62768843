/*
 * Keeps an inner group of sprites in step with one outer sprite. Adding turns a sprite's relative
 * position into a world position, after which the setters pass changes on: position and angle as
 * differences, alpha as a ratio, and colour, flips and flags as plain values. Scale and scroll
 * factor are points changed in place, so callbacks on them carry their values instead of setters.
 * Updating, drawing and life cycle calls go to the inner group, which must exist before any of
 * this runs.
 */
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedSpriteGroup.hpp"

#include "flixel/math/FlxCallbackPoint.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace flixel {

FlxSpriteGroup::FlxSpriteGroup(double x, double y, int maxSize, hx::Array::ElementTest memberTest)
    : FlxSprite(x, y), group(hx::make<FlxTypedGroup<FlxSprite>>(maxSize, memberTest)) {
    // A write such as `scale.x = 2` reaches no setter of the group, so the point itself reports
    // it. The callback captures `this`, which is why the destructor has to disconnect it.
    scale = hx::make<FlxCallbackPoint>([this](FlxPoint& p) {
        eachSprite([&](FlxSprite& s) { s.scale->set(p.x, p.y); });
    });
    // Set while the inner group is still empty, so there is no member for the callback to touch.
    scale->set(1, 1);
    scrollFactor = hx::make<FlxCallbackPoint>([this](FlxPoint& p) {
        eachSprite([&](FlxSprite& s) { s.scrollFactor->set(p.x, p.y); });
    });
    scrollFactor->set(1, 1);
}

FlxSpriteGroup::~FlxSpriteGroup() {
    // The points may outlive the group (tweens hold them): they must stop reaching it.
    for (FlxPoint* p : {scale.get(), scrollFactor.get()})
        if (auto* watched = dynamic_cast<FlxCallbackPoint*>(p)) watched->callback = nullptr;
}

// For a group at (100, 50) with alpha 0.5, a sprite at (10, 5) with alpha 0.8 ends at (110, 55)
// with alpha 0.4. The scroll factor is replaced rather than combined, and cameras are handed over
// only when the group has its own.
void FlxSpriteGroup::joinGroup(FlxSprite& sprite) {
    sprite.set_x(sprite.x + x);
    sprite.set_y(sprite.y + y);
    sprite.set_alpha(sprite.alpha * alpha);
    sprite.scrollFactor->set(scrollFactor->x, scrollFactor->y);
    if (ownCameras()) sprite.set_cameras(ownCameras());
}

// Takes off the offset joinGroup put on: at a group x of 100, a member at 110 goes back to 10.
// Alpha and scroll factor keep the values they had in the group.
void FlxSpriteGroup::leaveGroup(FlxSprite& sprite) {
    sprite.set_x(sprite.x - x);
    sprite.set_y(sprite.y - y);
    sprite.set_cameras(nullptr);
}

hx::Ref<FlxSprite> FlxSpriteGroup::add(hx::Ref<FlxSprite> sprite) {
    // A sprite that is already a member must stop here, before joinGroup, or its offset would be
    // added twice: 10 would become 110 and then 210.
    if (!sprite || group->indexOf(sprite.get()) >= 0) return sprite;
    group->members.check(sprite.get()); // before the sprite is placed
    joinGroup(*sprite);
    group->add(sprite);
    return sprite;
}

// Skips the membership search, so the caller must know the sprite is new; one that already belongs
// would be offset again.
hx::Ref<FlxSprite> FlxSpriteGroup::addFresh(hx::Ref<FlxSprite> sprite) {
    if (!sprite) return sprite;
    group->members.check(sprite.get());
    joinGroup(*sprite);
    group->addFresh(sprite);
    return sprite;
}

hx::Ref<FlxSprite> FlxSpriteGroup::insert(int position, hx::Ref<FlxSprite> sprite) {
    if (!sprite || group->indexOf(sprite.get()) >= 0) return sprite;
    group->members.check(sprite.get());
    joinGroup(*sprite);
    // The position is passed on as given: the inner group resolves negative and oversized values
    // and fills an empty slot there.
    group->insert(position, sprite);
    return sprite;
}

hx::Ref<FlxSprite> FlxSpriteGroup::remove(hx::Ref<FlxSprite> sprite, bool splice) {
    // Membership is settled first so that a sprite from elsewhere is not moved or stripped of its
    // cameras.
    if (!sprite || group->indexOf(sprite.get()) < 0) return nullptr;
    leaveGroup(*sprite);
    return group->remove(sprite, splice);
}

void FlxSpriteGroup::removeEach(std::span<const hx::Ref<FlxSprite>> sprites) {
    // A count each: a member a script listed twice goes once per removal, as with remove.
    std::unordered_map<const FlxBasic*, int> leaving;
    // Counting first makes the whole removal one walk of the list with a hash lookup per member,
    // instead of a search per sprite. Null entries are dropped here.
    for (const hx::Ref<FlxSprite>& sprite : sprites)
        if (sprite) ++leaving[sprite.get()];
    std::erase_if(group->members->items, [&](const hx::Dynamic& member) {
        FlxBasic* basic = hx::ArrayOf<FlxBasic>::itemAt(member);
        const auto it = basic ? leaving.find(basic) : leaving.end();
        // Sprites that are not members are never met in this walk, so they stay where they are.
        // Once a sprite's count is used up, further slots holding it are kept.
        if (it == leaving.end() || it->second == 0) return false;
        --it->second;
        leaveGroup(static_cast<FlxSprite&>(*basic));
        return true;
    });
}

void FlxSpriteGroup::clear() { group->clear(); }

hx::Ref<FlxSprite> FlxSpriteGroup::recycle(const hx::Class* cls, const hx::Dynamic& factory) {
    const size_t before = group->members.size();
    hx::Ref<FlxBasic> got = group->FlxGroup::recycle(cls, factory);
    auto* sprite = dynamic_cast<FlxSprite*>(got.get());
    // A new member came in through the plain group: place it like any added sprite.
    if (sprite && group->members.size() > before) joinGroup(*sprite);
    return hx::Ref<FlxSprite>(sprite);
}

void FlxSpriteGroup::forEach(const std::function<void(FlxSprite*)>& f) {
    eachSprite([&](FlxSprite& s) { f(&s); });
}

void FlxSpriteGroup::forEachAlive(const std::function<void(FlxSprite*)>& f) {
    eachSprite([&](FlxSprite& s) {
        if (s.exists && s.alive) f(&s);
    });
}

double FlxSpriteGroup::set_x(double value) {
    // Members are shifted by the difference, which preserves their placement: moving the group
    // from 100 to 130 takes a member from 110 to 140. The shift uses the member's own set_x, so a
    // nested group carries it further down.
    const double dx = value - x;
    x = value;
    if (dx != 0) eachSprite([&](FlxSprite& s) { s.set_x(s.x + dx); });
    return value;
}

double FlxSpriteGroup::set_y(double value) {
    const double dy = value - y;
    y = value;
    if (dy != 0) eachSprite([&](FlxSprite& s) { s.set_y(s.y + dy); });
    return value;
}

double FlxSpriteGroup::set_angle(double value) {
    const double da = value - angle;
    angle = value;
    // Each member turns by the same amount about itself; its position is not swung around the
    // group.
    if (da != 0) eachSprite([&](FlxSprite& s) { s.set_angle(s.angle + da); });
    return value;
}

double FlxSpriteGroup::get_width() {
    // The inverted infinite bounds make the first member set both sides, and leave right below
    // left when there are none, giving 0. Members at x 10 with width 20 and x 50 with width 30
    // give 80 - 10 = 70.
    double left = std::numeric_limits<double>::infinity(), right = -left;
    eachSprite([&](FlxSprite& s) {
        left = std::min(left, s.x);
        right = std::max(right, s.x + s.get_width());
    });
    return right > left ? right - left : 0;
}

double FlxSpriteGroup::get_height() {
    double top = std::numeric_limits<double>::infinity(), bottom = -top;
    eachSprite([&](FlxSprite& s) {
        top = std::min(top, s.y);
        bottom = std::max(bottom, s.y + s.get_height());
    });
    return bottom > top ? bottom - top : 0;
}

double FlxSpriteGroup::set_alpha(double value) {
    // Clamped before the comparison, so asking for 1.5 when alpha is already 1 does nothing.
    value = std::clamp(value, 0.0, 1.0);
    if (value == alpha) return alpha;
    // Members keep their own alpha relative to the group's; from 0 they all take the new value.
    const double factor = alpha > 0 ? value / alpha : 0;
    // Going from 0.5 to 1 gives a factor of 2, and a member at 0.4 becomes 0.8. The group's own
    // alpha is stored only afterwards, because this loop still reads the old one. Passing through
    // 0 loses the members' differences.
    eachSprite([&](FlxSprite& s) { s.set_alpha(alpha > 0 ? s.alpha * factor : value); });
    return FlxSprite::set_alpha(value);
}

FlxColor FlxSpriteGroup::set_color(FlxColor value) {
    // Replaces each member's colour instead of blending with it, and runs even when the group's
    // colour is unchanged.
    eachSprite([&](FlxSprite& s) { s.set_color(value); });
    return FlxSprite::set_color(value);
}

bool FlxSpriteGroup::set_flipX(bool value) {
    eachSprite([&](FlxSprite& s) { s.set_flipX(value); });
    return flipX = value;
}

bool FlxSpriteGroup::set_flipY(bool value) {
    eachSprite([&](FlxSprite& s) { s.set_flipY(value); });
    return flipY = value;
}

bool FlxSpriteGroup::set_antialiasing(bool value) {
    eachSprite([&](FlxSprite& s) { s.set_antialiasing(value); });
    return antialiasing = value;
}

bool FlxSpriteGroup::set_visible(bool value) {
    // Overwrites the members' own flags: one hidden by itself shows again when the group is made
    // visible. The active, exists and alive setters below work the same way.
    eachSprite([&](FlxSprite& s) { s.set_visible(value); });
    return FlxSprite::set_visible(value);
}

bool FlxSpriteGroup::set_active(bool value) {
    eachSprite([&](FlxSprite& s) { s.set_active(value); });
    return FlxSprite::set_active(value);
}

bool FlxSpriteGroup::set_exists(bool value) {
    eachSprite([&](FlxSprite& s) { s.set_exists(value); });
    return FlxSprite::set_exists(value);
}

bool FlxSpriteGroup::set_alive(bool value) {
    eachSprite([&](FlxSprite& s) { s.set_alive(value); });
    return FlxSprite::set_alive(value);
}

hx::Ref<hx::Array> FlxSpriteGroup::set_cameras(hx::Ref<hx::Array> value) {
    // Members come first because the last line moves `value` away.
    eachSprite([&](FlxSprite& s) { s.set_cameras(value); });
    return FlxSprite::set_cameras(std::move(value));
}

hx::Ref<FlxCamera> FlxSpriteGroup::set_camera(hx::Ref<FlxCamera> value) {
    // The base runs first here, since the members are given the camera list that this call leaves
    // on the group.
    hx::Ref<FlxCamera> result = FlxSprite::set_camera(std::move(value));
    eachSprite([&](FlxSprite& s) { s.set_cameras(ownCameras()); });
    return result;
}

void FlxSpriteGroup::update(double elapsed) {
    // Members update before the group moves, so a shift from the group's motion is added on top of
    // their own movement for the frame.
    group->update(elapsed);
    if (moves) updateMotion(elapsed);
}

// The base draw is not called, so a graphic set on the group itself does not appear.
void FlxSpriteGroup::draw() { group->draw(); }

void FlxSpriteGroup::kill() {
    FlxSprite::kill();
    group->kill();
}

void FlxSpriteGroup::revive() {
    FlxSprite::revive();
    group->revive();
}

void FlxSpriteGroup::destroy() {
    // Empties the inner list first, so setters that run during the base destroy find no members to
    // pass values to.
    group->destroy();
    FlxSprite::destroy();
}

HX_REGISTER {
    hx::bind<FlxSpriteGroup>("flixel.group.FlxSpriteGroup")
        .extends<FlxSprite>()
        .var("group", &FlxSpriteGroup::group)
        .prop("members", [](FlxSpriteGroup& g) { return g.group->get_members(); })
        .prop("length", &FlxSpriteGroup::get_length)
        .prop("maxSize", &FlxSpriteGroup::get_maxSize, &FlxSpriteGroup::set_maxSize)
        .method("add", &FlxSpriteGroup::add, hx::arg("sprite"))
        .method("insert", &FlxSpriteGroup::insert, hx::arg("position"), hx::arg("sprite"))
        .method("remove", &FlxSpriteGroup::remove, hx::arg("sprite"), hx::arg("splice") = false)
        .method("clear", &FlxSpriteGroup::clear)
        .method("recycle",
                [](FlxSpriteGroup& g, hx::Class* cls, const hx::Dynamic& factory) { return g.recycle(cls, factory); },
                hx::arg("objectClass") = nullptr, hx::arg("objectFactory") = nullptr)
        .method("forEach",
                [](FlxSpriteGroup& g, std::function<void(hx::Ref<FlxSprite>)> f) {
                    // Wraps the raw pointer in a reference, which holds the sprite while the
                    // script function runs.
                    g.forEach([&](FlxSprite* s) { f(hx::Ref<FlxSprite>(s)); });
                },
                hx::arg("function"))
        .method("forEachAlive",
                [](FlxSpriteGroup& g, std::function<void(hx::Ref<FlxSprite>)> f) {
                    g.forEachAlive([&](FlxSprite* s) { f(hx::Ref<FlxSprite>(s)); });
                },
                hx::arg("function"))
        .method("indexOf", [](FlxSpriteGroup& g, FlxBasic* object) { return g.group->indexOf(object); },
                hx::arg("object"))
        .constructor<double, double, int>(hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("maxSize") = 0);
    // Scripts name the generic class too: a new one holds sprites, and every sprite group,
    // whatever its members' type, is one.
    hx::bind<FlxTypedSpriteGroup<FlxSprite>>("flixel.group.FlxTypedSpriteGroup")
        .extends<FlxSpriteGroup>()
        .instanceTest([](const hx::Dynamic& value) { return value.is<FlxSpriteGroup>(); })
        .constructor<double, double, int>(hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("maxSize") = 0);
}

} // namespace flixel
