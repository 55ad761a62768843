/*
 * Renders a magnified four-colour sprite through shader filters set on a camera and checks single
 * pixels of the result. The filters are built from generated source that fills one colour channel,
 * so each expected colour is the unfiltered one with that channel raised to full. Tests set the
 * filter list first, then draw a frame and read pixels, since a change shows in the next frame
 * drawn.
 */
#include "../flixel/sprite/SpriteScene.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "openfl/filters/ShaderFilter.hpp"

using namespace flixel;
using namespace sprite_tests;

namespace {

constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF, BLACK = 0xFF000000;
constexpr uint32_t YELLOW = 0xFFFFFF00, MAGENTA = 0xFFFF00FF;

// A filter that sets one channel of every pixel of the picture to full.
hx::Ref<openfl::ShaderFilter> fullChannel(int channel) {
    // The index is pasted in as a GLSL subscript: 0, 1 and 2 fill red, green and blue. Alpha is
    // written as 1.0 whatever the index, so 3 would change nothing but the alpha read from the
    // picture.
    std::string source = "#pragma header\nvoid main() {\n"
                         "    vec4 c = texture2D(bitmap, openfl_TextureCoordv);\n    c[";
    source += std::to_string(channel);
    source += "] = 1.0;\n    gl_FragColor = vec4(c.rgb, 1.0);\n}\n";
    return hx::make<openfl::ShaderFilter>(hx::make<FlxRuntimeShader>(source));
}

hx::Ref<hx::Array> filters(std::initializer_list<hx::Ref<openfl::ShaderFilter>> items) {
    auto a = hx::make<hx::Array>();
    for (const auto& f : items)
        a->push(hx::Dynamic(f));
    return a;
}

// A 2 × 2 picture (red, green / blue, white) shown 10× at (20, 20), so a flipped pass shows.
class CameraFilter : public SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        sprite = hx::make<FlxSprite>(20, 20);
        sprite->loadGraphic(hx::Dynamic(openfl::BitmapData::fromPixels(2, 2, {RED, GREEN, BLUE, WHITE})));
        sprite->scale->set(10, 10);
        // Has to follow the scale change: it refits the offset so the enlarged picture covers 20
        // to 40 on both axes, which puts the quarter centres at 25 and 35.
        sprite->updateHitbox();
    }
    hx::Ref<FlxSprite> sprite;
};

TEST_F(CameraFilter, AShaderFilterChangesTheWholeCamerasPicture) {
    FlxG::camera->setFilters(filters({fullChannel(2)}));
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(25, 25), MAGENTA)) << "red quarter, top left";
    EXPECT_TRUE(near(pixel(35, 25), 0xFF00FFFF)) << "green quarter";
    EXPECT_TRUE(near(pixel(25, 35), BLUE)) << "blue quarter";
    // No sprite covers this point, so black turning blue shows that the pass runs over the whole
    // view.
    EXPECT_TRUE(near(pixel(100, 100), BLUE)) << "background";

    // The filter list stays set; the flag alone must bring the plain colours back.
    FlxG::camera->filtersEnabled = false;
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(25, 25), RED));
    EXPECT_TRUE(near(pixel(100, 100), BLACK));
}

TEST_F(CameraFilter, AResizedCameraFiltersItsNewSize) {
    FlxG::camera->setFilters(filters({fullChannel(2)}));
    drawFrame({sprite.get()});
    // One frame has already been filtered at the full size, so the next one must not go on using
    // that size.
    FlxG::camera->setSize(W / 2, H / 2);
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(25, 25), MAGENTA));
    EXPECT_TRUE(near(pixel(W / 2 - 3, H / 2 - 3), BLUE)) << "inside the smaller view";
    EXPECT_TRUE(near(pixel(W / 2 + 3, H / 2 + 3), BLACK)) << "outside it";
}

TEST_F(CameraFilter, FiltersApplyInTurn) {
    // The second pass must read the first one's output: black becomes red, then yellow. Reading
    // the unfiltered picture instead would give green.
    FlxG::camera->setFilters(filters({fullChannel(0), fullChannel(1)}));
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(100, 100), YELLOW));
    EXPECT_TRUE(near(pixel(25, 35), WHITE)) << "blue quarter";
    FlxG::camera->setFilters(filters({fullChannel(0), fullChannel(1), fullChannel(2)}));
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(100, 100), WHITE));
}

TEST_F(CameraFilter, OnlyTheFilteredCameraChanges) {
    auto right = hx::make<FlxCamera>(W / 2, 0, W / 2, H);
    right->bgColor = 0xFF000000;
    // With false the camera is no default draw target, so the first sprite, which names no camera,
    // stays off it.
    FlxG::cameras->add(right, false);
    right->setFilters(filters({fullChannel(1)}));
    auto other = hx::make<FlxSprite>(20, 20);
    other->loadGraphic(hx::Dynamic(sprite->graphic));
    other->scale->set(10, 10);
    other->updateHitbox();
    other->set_camera(right);
    drawFrame({sprite.get(), other.get()});
    EXPECT_TRUE(near(pixel(25, 25), RED)) << "unfiltered camera";
    EXPECT_TRUE(near(pixel(60, 60), BLACK));
    EXPECT_TRUE(near(pixel(W / 2 + 25, 25), YELLOW)) << "filtered camera, red quarter";
    EXPECT_TRUE(near(pixel(W / 2 + 60, 60), GREEN)) << "filtered camera, background";
}

TEST_F(CameraFilter, AFilterWhoseShaderDoesNotBuildIsPassedOver) {
    auto broken = hx::make<openfl::ShaderFilter>(hx::make<FlxRuntimeShader>("void main() { broken }"));
    FlxG::camera->setFilters(filters({broken, fullChannel(2)}));
    // The failed build may print to stderr; the text is swallowed, not checked.
    testing::internal::CaptureStderr();
    drawFrame({sprite.get()});
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(near(pixel(25, 25), MAGENTA));
}

} // namespace
