/*
 * Checks that a group of sprites behaves like one sprite whose position and look carry over to its
 * members. Adding or inserting turns a member's position from relative to absolute by adding the
 * group's, and removing takes it off again. Later changes to the group are passed on as
 * differences or factors, so a member keeps its own share. The last test compares removing several
 * members in one pass with removing them one at a time.
 */
#include "SpriteScene.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Reflect.hpp"
#include "hx/Std.hpp"
#include "hx/Type.hpp"

#include <utility>
#include <vector>

using namespace flixel;
using namespace sprite_tests;

namespace {

class SpriteGroupScene : public SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        group = hx::make<FlxSpriteGroup>(100, 50);
        // Set before anything is added, so the members must take the alpha over on being added.
        group->set_alpha(0.5);
        a = hx::make<FlxSprite>(0, 0);
        a->makeGraphic(10, 10, 0xFFFF0000);
        b = hx::make<FlxSprite>(20, 5);
        b->makeGraphic(10, 20, 0xFF00FF00);
        // From here on the positions are absolute: a moves to (100, 50) and b to (120, 55).
        group->add(a);
        group->add(b);
    }
    hx::Ref<FlxSpriteGroup> group;
    hx::Ref<FlxSprite> a, b;
};

TEST_F(SpriteGroupScene, MembersArePlacedAndMovedRelativeToTheGroup) {
    EXPECT_DOUBLE_EQ(a->x, 100);
    EXPECT_DOUBLE_EQ(b->y, 55);
    // The members span 100..130 across and 50..75 down.
    EXPECT_DOUBLE_EQ(group->get_width(), 30) << "the members' bounding box";
    EXPECT_DOUBLE_EQ(group->get_height(), 25);

    // Moving the group from 100 to 40 shifts the members by -60, so b goes from 120 to 60 and
    // keeps its distance of 20.
    hx::Reflect::setProperty(hx::Dynamic(group), "x", hx::Dynamic(40.0));
    EXPECT_DOUBLE_EQ(a->x, 40);
    EXPECT_DOUBLE_EQ(b->x, 60);

    group->velocity->set(0, -100);
    // Half a second at -100 moves the group from 50 to 0, and a goes along.
    group->update(0.5);
    EXPECT_DOUBLE_EQ(a->y, 0) << "the group's motion carries its members";

    auto front = hx::make<FlxSprite>(1, 1);
    group->insert(0, front);
    EXPECT_EQ(group->group->indexOf(front.get()), 0);
    EXPECT_DOUBLE_EQ(front->x, 41) << "inserted members are placed like added ones";

    // The group stands at 40 by now, so 60 - 40 gives b its first position back. With true the
    // slot is taken out of the list, which leaves a and front.
    group->remove(b, true);
    EXPECT_DOUBLE_EQ(b->x, 20) << "a removed member's position is relative again";
    EXPECT_EQ(group->get_length(), 2);
}

TEST_F(SpriteGroupScene, LookPassesToMembers) {
    EXPECT_DOUBLE_EQ(a->alpha, 0.5);
    auto late = hx::make<FlxSprite>();
    late->set_alpha(0.5);
    group->add(late);
    EXPECT_DOUBLE_EQ(late->alpha, 0.25) << "alpha multiplies into members added later";
    // Going from 0.5 to 1 multiplies the members by 2, so the late one returns to its own 0.5 and
    // is not overwritten with 1.
    group->set_alpha(1);
    EXPECT_DOUBLE_EQ(a->alpha, 1);
    EXPECT_DOUBLE_EQ(late->alpha, 0.5);

    group->scale->set(2, 3);
    EXPECT_DOUBLE_EQ(b->scale->y, 3);
    // Writes to the group's point itself, not through a setter of the group, and the members must
    // still follow.
    hx::Reflect::setProperty(hx::Dynamic(group->scrollFactor), "x", hx::Dynamic(0.0));
    EXPECT_DOUBLE_EQ(a->scrollFactor->x, 0);
    group->set_color(0xFF808080);
    EXPECT_EQ(static_cast<uint32_t>(b->color), 0xFF808080u);
    group->set_visible(false);
    EXPECT_FALSE(a->visible);
    auto cams = hx::make<hx::Array>();
    cams->push(hx::Dynamic(FlxG::camera));
    group->set_cameras(cams);
    EXPECT_EQ(b->ownCameras(), cams);
}

TEST_F(SpriteGroupScene, DrawsItsMembersAndCountsAsASprite) {
    // Full alpha lets the members' colours be compared as they are; at 0.5 they would be mixed
    // with the black background.
    group->set_alpha(1);
    drawFrame({group.get()});
    EXPECT_TRUE(near(pixel(105, 55), 0xFFFF0000));
    EXPECT_TRUE(near(pixel(125, 70), 0xFF00FF00));
    EXPECT_TRUE(near(pixel(115, 55), 0xFF000000));

    hx::Class* sprite = hx::Type::resolveClass("flixel.FlxSprite");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(hx::Std::isOfType(hx::Dynamic(group), hx::Dynamic(sprite)));
    EXPECT_EQ(group->resolveGroup(), group->group.get());
}

} // namespace

// Removing several in one pass leaves what removing each with splice leaves: the order of the
// rest, a member listed twice going once per removal, each leaver placed back out of the group.
TEST_F(SpriteGroupScene, RemovingSeveralAtOnceMatchesOneByOne) {
    const auto built = [] {
        auto g = hx::make<FlxSpriteGroup>(100, 50);
        std::vector<hx::Ref<FlxSprite>> sprites;
        for (int i = 0; i < 4; ++i) sprites.push_back(g->add(hx::make<FlxSprite>(i * 10, 0)));
        // Pushed straight into the list and not through add, so the position is not shifted a
        // second time.
        g->members().push(sprites[1].get()); // as a script may list one twice
        g->members().push(nullptr);
        return std::make_pair(g, sprites);
    };
    // Two equal groups with sprites of their own, since one run of removals would spoil the
    // members for the other.
    const auto [oneByOne, first] = built();
    const auto [atOnce, second] = built();
    const auto leavers = [](const std::vector<hx::Ref<FlxSprite>>& s) {
        // Covers the awkward entries: a sprite removed twice, one that was never a member, and
        // null.
        return std::vector<hx::Ref<FlxSprite>>{s[1], s[3], s[1], hx::make<FlxSprite>(), nullptr};
    };
    for (const auto& sprite : leavers(first)) oneByOne->remove(sprite, true);
    atOnce->removeEach(leavers(second));

    ASSERT_EQ(atOnce->members().size(), oneByOne->members().size());
    // The sprites of the two groups are different objects, so they are matched by the order they
    // were made in, comparing place in the list and position.
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(atOnce->members().indexOf(second[i].get()), oneByOne->members().indexOf(first[i].get())) << i;
        EXPECT_DOUBLE_EQ(second[i]->x, first[i]->x) << i;
    }
    EXPECT_EQ(atOnce->members().indexOf(nullptr), oneByOne->members().indexOf(nullptr));
    // It stood at 100 + 30 inside the group.
    EXPECT_DOUBLE_EQ(second[3]->x, 30) << "back to its own place";
}
