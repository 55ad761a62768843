/*
 * Checks sample pixels of the cross-shaped cursor, and that the class can be found by its full
 * name and created through hx::Type as scripts do.
 */
#include "flixel/system/debug/interaction/tools/GraphicCursorCross.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using flixel::GraphicCursorCross;

namespace {

TEST(GraphicCursorCross, IsACrossWithARimOnClearGround) {
    GraphicCursorCross cross;
    ASSERT_EQ(cross.get_width(), GraphicCursorCross::SIZE);
    ASSERT_EQ(cross.get_height(), GraphicCursorCross::SIZE);
    // The arms run along row and column mid out to the edges. The rim lies one pixel beside an
    // arm, and two pixels away, as at (mid + 2, mid + 2), the bitmap is clear.
    const int mid = GraphicCursorCross::SIZE / 2, last = GraphicCursorCross::SIZE - 1;
    const struct {
        int x, y;
        uint32_t color;
    } cases[] = {
        {mid, mid, GraphicCursorCross::LINE},
        {mid, 0, GraphicCursorCross::LINE},
        {last, mid, GraphicCursorCross::LINE},
        {mid + 1, 0, GraphicCursorCross::RIM},
        {0, mid - 1, GraphicCursorCross::RIM},
        {0, 0, 0},
        {last, last, 0},
        {mid + 2, mid + 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cross.getPixel32(c.x, c.y), c.color) << c.x << "," << c.y;
}

TEST(GraphicCursorCross, ScriptsBuildItAsABitmap) {
    hx::Class* cls = hx::Type::resolveClass("flixel.system.debug.interaction.tools.GraphicCursorCross");
    ASSERT_TRUE(cls);
    // The zeros do not set the size: the bitmap made from them is still SIZE wide.
    hx::Dynamic args[] = {hx::Dynamic(0), hx::Dynamic(0)};
    hx::Dynamic made = hx::Type::createInstance(cls, hx::Args(args, 2));
    auto* bitmap = made.as<openfl::BitmapData>();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->get_width(), GraphicCursorCross::SIZE);
}

} // namespace
