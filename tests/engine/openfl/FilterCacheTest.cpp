// Filtered display objects and filtered cameras draw through an off-screen bitmap that is
// sized in the pixels it lands on and rebuilt, never stretched, once it is dropped or the
// size changes.
#include "../flixel/sprite/SpriteScene.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "hx/Reflect.hpp"
#include "openfl/display/Bitmap.hpp"
#include "openfl/filters/ShaderFilter.hpp"

using namespace flixel;
using namespace sprite_tests;

namespace {

// MAGENTA is RED after the blue filter, and BLUE is what the filter makes of black or empty
// pixels.
constexpr uint32_t RED = 0xFFFF0000, MAGENTA = 0xFFFF00FF, BLUE = 0xFF0000FF, BLACK = 0xFF000000;

// Sets the blue channel of every pixel to full.
hx::Ref<hx::Array> blueFilter() {
    // The shader writes alpha 1 whatever it reads, so empty parts of the cached picture turn solid
    // blue too. That makes the reach of the filter visible outside the drawn shapes.
    auto shader = hx::make<FlxRuntimeShader>("#pragma header\nvoid main() {\n"
                                             "    vec4 c = texture2D(bitmap, openfl_TextureCoordv);\n"
                                             "    gl_FragColor = vec4(c.r, c.g, 1.0, 1.0);\n}\n");
    auto list = hx::make<hx::Array>();
    list->push(hx::Dynamic(hx::make<openfl::ShaderFilter>(shader)));
    return list;
}

// The fixture adds a red square covering pixels 20 to 29 on both axes at scale 1, which the camera
// tests pass to drawFrame.
class FilterCache : public SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        sprite = hx::make<FlxSprite>(20, 20);
        sprite->makeGraphic(10, 10, FlxColor(RED));
    }
    // What the game's resize handler does to a flash sprite.
    static void dropCache(const hx::Ref<openfl::DisplayObject>& node) {
        // The cache is dropped by assigning null to both fields by name, so these tests also
        // depend on reflection routing the two names to the real cache.
        hx::Reflect::setProperty(hx::Dynamic(node), "__cacheBitmap", hx::Dynamic());
        hx::Reflect::setProperty(hx::Dynamic(node), "__cacheBitmapData", hx::Dynamic());
    }
    hx::Ref<FlxSprite> sprite;
};

TEST_F(FilterCache, AFilteredDisplayObjectDrawsThroughItsFilters) {
    // Scaled by 4 and moved to x = 4, the two source pixels cover x 4 to 7 in red and 8 to 11 in
    // green, for y 0 to 3. So (5, 1) is red, (9, 1) is green and (1, 1) lies outside the picture.
    auto picture = hx::make<openfl::Bitmap>(openfl::BitmapData::fromPixels(2, 1, {RED, 0xFF00FF00}));
    picture->x = 4;
    picture->scaleX = picture->scaleY = 4;
    root->addChild(picture);
    drawFrame({});
    EXPECT_FALSE(picture->hasCache()) << "no filters, no off-screen bitmap";
    EXPECT_TRUE(near(pixel(5, 1), RED));

    picture->filters = blueFilter();
    drawFrame({});
    ASSERT_TRUE(picture->hasCache());
    EXPECT_EQ(picture->get_cache()->get_width(), W) << "the target's size when off the stage";
    EXPECT_TRUE(near(pixel(5, 1), MAGENTA));
    EXPECT_TRUE(near(pixel(9, 1), 0xFF00FFFF));
    EXPECT_TRUE(near(pixel(1, 1), BLUE)) << "the filter sees the whole cached picture";

    // Read by name, the cache appears as a Bool and not as a bitmap object, while the data field
    // reads as null once dropped.
    EXPECT_TRUE(hx::Reflect::getProperty(hx::Dynamic(picture), "__cacheBitmap").isBool());
    dropCache(picture);
    EXPECT_FALSE(picture->hasCache());
    EXPECT_TRUE(hx::Reflect::getProperty(hx::Dynamic(picture), "__cacheBitmapData").isNull());
    drawFrame({});
    EXPECT_TRUE(picture->hasCache()) << "the next render rebuilds it";
    EXPECT_TRUE(near(pixel(5, 1), MAGENTA));
    root->removeChild(picture);
}

TEST_F(FilterCache, TheCamerasFlashSpriteTakesItsFiltersOnUpdate) {
    const hx::Ref<hx::Array> list = blueFilter();
    FlxG::camera->setFilters(list);
    // The flash sprite is checked only after an update, and an elapsed time of 0 is enough to hand
    // the list over. Turning filtersEnabled off clears the flash sprite's list at the next update,
    // without another setFilters call.
    FlxG::camera->update(0);
    EXPECT_EQ(FlxG::camera->flashSprite->filters, list);
    FlxG::camera->filtersEnabled = false;
    FlxG::camera->update(0);
    EXPECT_FALSE(FlxG::camera->flashSprite->filters);
}

// The game area drawn at a scale, as it is after the window is resized.
struct ResizeCase {
    double scale;
    int cacheWidth, cacheHeight;
    int probeX, probeY; // inside the red square, in target pixels
};

TEST_F(FilterCache, AFilteredCameraRebuildsItsTargetInWindowPixels) {
    FlxG::camera->setFilters(blueFilter());
    const hx::Ref<openfl::DisplayObject> flash = FlxG::camera->flashSprite;
    // The square's edges scale with root: at 0.5 it covers 10 to 14, so 12 is inside, and at 0.75
    // it covers 15 to 22.5, so 18 is inside. The last case grows the view back to full size and
    // probes 29, the square's last pixel, where a wrongly scaled picture is most likely to show.
    for (const ResizeCase& c : {ResizeCase{1, W, H, 25, 25}, ResizeCase{0.5, W / 2, H / 2, 12, 12},
                                ResizeCase{0.75, W * 3 / 4, H * 3 / 4, 18, 18}, ResizeCase{1, W, H, 29, 29}}) {
        SCOPED_TRACE(c.scale);
        root->scaleX = root->scaleY = c.scale;
        // Dropping first means that the cache found after the draw was built by that draw at the
        // current scale, not left from the previous case.
        dropCache(flash);
        EXPECT_FALSE(flash->hasCache());
        drawFrame({sprite.get()});
        ASSERT_TRUE(flash->hasCache());
        EXPECT_EQ(flash->get_cache()->get_width(), c.cacheWidth);
        EXPECT_EQ(flash->get_cache()->get_height(), c.cacheHeight);
        EXPECT_TRUE(near(pixel(c.probeX, c.probeY), MAGENTA));
        EXPECT_TRUE(near(pixel(c.cacheWidth - 2, c.cacheHeight - 2), BLUE)) << "filtered background";
        // At a scale below 1 the view ends before the target's far corner, so the filter must not
        // colour that corner. At scale 1 the same pixel belongs to the filtered background and is
        // blue.
        EXPECT_TRUE(near(pixel(W - 1, H - 1), c.scale < 1 ? BLACK : BLUE)) << "outside the scaled view";
    }
    root->scaleX = root->scaleY = 1;
}

TEST_F(FilterCache, TheTargetFollowsASizeChangeWithoutADrop) {
    FlxG::camera->setFilters(blueFilter());
    drawFrame({sprite.get()});
    // Nothing drops the cache between the two frames, so the changed scale alone has to trigger
    // the rebuild to W / 2.
    root->scaleX = root->scaleY = 0.5;
    drawFrame({sprite.get()});
    EXPECT_EQ(FlxG::camera->flashSprite->get_cache()->get_width(), W / 2);
    EXPECT_TRUE(near(pixel(12, 12), MAGENTA));
    root->scaleX = root->scaleY = 1;
}

TEST_F(FilterCache, DestroyingTheCameraDropsItsTarget) {
    auto camera = hx::make<FlxCamera>();
    // No filters are set on this camera, so the alpha of 0.5 is the reason it gets a cache.
    camera->alpha = 0.5;
    FlxG::cameras->add(camera, false);
    drawFrame({});
    EXPECT_TRUE(camera->flashSprite->hasCache()) << "a see-through camera needs a target too";
    // The false keeps remove from destroying the camera, which leaves the explicit destroy below
    // as the call being tested.
    FlxG::cameras->remove(camera, false);
    camera->destroy();
    // The check reads through the destroyed camera, so destroy has to leave flashSprite itself in
    // place and drop only its cache.
    EXPECT_FALSE(camera->flashSprite->hasCache());
}

} // namespace
