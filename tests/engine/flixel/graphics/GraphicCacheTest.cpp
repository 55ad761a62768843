/*
 * Exercises the shared cache behind FlxG::bitmap through the graphics it hands out. A graphic
 * enters under a key, either given or worked out from its bitmap or its size and colour, and a
 * later request that matches gets the same object back. It leaves when its use count falls to
 * zero, when the cache is swept or when its key is removed, and persist and destroyOnNoUse each
 * hold off some of these. The cache is global state, so the tests start from an empty one.
 */
#include "flixel/FlxG.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

using namespace flixel;

namespace {

// Resets on both sides of a test: before, because other suites in the same program may have left
// graphics behind, and after, so that counts and keys elsewhere are not disturbed.
class GraphicCache : public ::testing::Test {
protected:
    void SetUp() override { FlxG::bitmap->reset(); }
    void TearDown() override { FlxG::bitmap->reset(); }
    // Asks for a non-unique graphic, so calling it twice with one key would return the first
    // graphic and drop the second bitmap.
    static hx::Ref<FlxGraphic> cached(const char* key) {
        return FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(4, 4), false, key);
    }
};

TEST_F(GraphicCache, OneKeyGivesOneGraphic) {
    auto bitmap = hx::make<openfl::BitmapData>(4, 4);
    auto a = FlxGraphic::fromBitmapData(bitmap, false, "pic");
    EXPECT_EQ(FlxG::bitmap->get("pic"), a);
    EXPECT_EQ(FlxGraphic::fromBitmapData(bitmap, false, "pic"), a);
    EXPECT_EQ(FlxGraphic::fromBitmapData(bitmap), a); // found by its bitmap
    // The key decides, whatever the bitmap.
    EXPECT_EQ(FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(2, 2), false, "pic"), a);
    // Asking for a unique graphic under a taken key yields a new key and a copy of the pixels, so
    // the count rises to 2.
    auto unique = FlxGraphic::fromBitmapData(bitmap, true, "pic");
    EXPECT_NE(unique, a);
    EXPECT_NE(unique->key, a->key);
    EXPECT_EQ(FlxG::bitmap->count(), 2);
    // Paints the copy green; the source must still read opaque white, the colour this bitmap has
    // when no fill is given.
    unique->get_bitmap()->setPixel32(0, 0, 0xFF00FF00);
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST_F(GraphicCache, RectanglesAreSharedPerSizeAndColourUnlessUnique) {
    auto white = FlxGraphic::fromRectangle(10, 10, 0xFFFFFFFF);
    EXPECT_EQ(FlxGraphic::fromRectangle(10, 10, 0xFFFFFFFF), white);
    EXPECT_NE(FlxGraphic::fromRectangle(10, 10, 0xFF000000), white);
    EXPECT_NE(FlxGraphic::fromRectangle(10, 12, 0xFFFFFFFF), white);
    auto own = FlxGraphic::fromRectangle(10, 10, 0xFFFFFFFF, true);
    EXPECT_NE(own, white);
    own->get_bitmap()->setPixel32(0, 0, 0xFF00FF00);
    EXPECT_EQ(white->get_bitmap()->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST_F(GraphicCache, UnusedGraphicLeavesTheCacheUnlessKept) {
    auto loose = cached("loose");
    auto persistent = cached("persistent");
    persistent->persist = true;
    auto kept = cached("kept");
    kept->set_destroyOnNoUse(false);
    // One use taken and given back brings the count to zero, which is the moment a graphic is
    // released; merely having a count of zero after creation does not do it.
    for (const auto& g : {loose, persistent, kept}) {
        g->incrementUseCount();
        g->decrementUseCount();
    }
    EXPECT_FALSE(FlxG::bitmap->checkCache("loose"));
    EXPECT_TRUE(loose->get_isDestroyed());
    // The test still holds a reference, so the object outlives its eviction but has let go of its
    // bitmap.
    EXPECT_FALSE(loose->get_bitmap());
    EXPECT_TRUE(FlxG::bitmap->checkCache("persistent"));
    EXPECT_TRUE(FlxG::bitmap->checkCache("kept"));
    // Allowing it again releases an unused graphic at once.
    kept->set_destroyOnNoUse(true);
    EXPECT_FALSE(FlxG::bitmap->checkCache("kept"));
}

TEST_F(GraphicCache, ClearCacheSparesPersistentGraphics) {
    auto persistent = cached("persistent");
    persistent->persist = true;
    auto used = cached("used");
    used->incrementUseCount();
    cached("plain");
    EXPECT_EQ(FlxG::bitmap->keys(), (std::vector<hx::String>{"persistent", "used", "plain"}));
    // A full clear ignores the use count: "used" goes although someone still counts on it, and
    // persist alone saves a graphic here.
    FlxG::bitmap->clearCache();
    EXPECT_EQ(FlxG::bitmap->keys(), std::vector<hx::String>{"persistent"});
    EXPECT_TRUE(used->get_isDestroyed());
    EXPECT_FALSE(persistent->get_isDestroyed());
    // Removal by key overrides persist as well.
    FlxG::bitmap->removeByKey("persistent");
    EXPECT_EQ(FlxG::bitmap->count(), 0);
    EXPECT_TRUE(persistent->get_isDestroyed());
}

TEST_F(GraphicCache, ClearUnusedKeepsGraphicsInUse) {
    auto used = cached("used");
    used->incrementUseCount();
    auto idle = cached("idle");
    idle->set_destroyOnNoUse(false);
    // This sweep looks at the use count, so "idle" goes even though destroyOnNoUse is false.
    FlxG::bitmap->clearUnused();
    EXPECT_EQ(FlxG::bitmap->keys(), std::vector<hx::String>{"used"});
}

TEST_F(GraphicCache, ScriptsSeeTheCacheAsAMap) {
    auto a = cached("a");
    auto map = FlxG::bitmap->get__cache();
    EXPECT_EQ(map->count(), 1);
    EXPECT_EQ(map->get("a").as<FlxGraphic>(), a.get());
}

TEST_F(GraphicCache, MissingImageFileGivesNull) {
    EXPECT_FALSE(FlxGraphic::fromAssetKey("no/such/picture.png"));
    // A failed load must not leave an empty entry behind, hence the count of 0 below.
    EXPECT_FALSE(FlxG::bitmap->add(hx::Dynamic("no/such/picture.png")));
    EXPECT_EQ(FlxG::bitmap->count(), 0);
}

} // namespace
