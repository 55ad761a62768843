// Health icons: the image looked up by character name, two frames cut from it, offsets that
// centre a frame on a 150 × 150 box, mirroring, smoothing and following.
#include "PngFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "objects/HealthIcon.hpp"
#include "tests/engine/Headless.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

using objects::HealthIcon;
using objects_test::writePng;

namespace {

class HealthIconTest : public testing::Test {
protected:
    void SetUp() override {
        testing_engine::application();
        backend::ClientPrefs::data->cacheOnGPU = false;
        // These tests change the shared settings object itself, so the value is kept here and
        // written back in TearDown.
        antialiasing = backend::ClientPrefs::data->antialiasing;
    }
    void TearDown() override {
        backend::ClientPrefs::data->cacheOnGPU = true;
        backend::ClientPrefs::data->antialiasing = antialiasing;
    }
    // The caller gives the full file name, with or without the "icon-" prefix, since the lookup
    // tests need both kinds.
    void icon(const std::string& file, int width, int height) {
        writePng(tree.root() / "assets/shared/images/icons" / (file + ".png"), width, height);
    }
    assets_test::AssetTree tree;
    bool antialiasing = true;
};

TEST_F(HealthIconTest, FramesAreHalvesOfTheImageCentredOnTheBox) {
    struct Case {
        int width, height;
        // A frame is half the image width, rounded down, and its offset is (side - 150) / 2: 360 ×
        // 180 gives frames of 180 and an offset of 15, while 200 × 100 gives 100 and -25. At 301
        // the odd column is dropped, leaving 150.
        double frameSide, offsetX, offsetY;
    } cases[] = {{300, 150, 150, 0, 0}, {360, 180, 180, 15, 15}, {301, 150, 150, 0, 0}, {200, 100, 100, -25, -25}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        // The picture is written first because the local variable on the next line hides the
        // helper of the same name, and because the constructor loads the image.
        icon(std::string("icon-").append(name), c.width, c.height);
        auto icon = hx::make<HealthIcon>(name);
        SCOPED_TRACE(name);
        EXPECT_EQ(icon->frameWidth, c.frameSide);
        EXPECT_EQ(icon->frameHeight, c.height);
        EXPECT_EQ(icon->get_numFrames(), 2);
        EXPECT_EQ(icon->iconOffsets->get(0).asFloat(), c.offsetX);
        EXPECT_EQ(icon->iconOffsets->get(1).asFloat(), c.offsetY);
        EXPECT_EQ(icon->offset->x, c.offsetX);
        EXPECT_EQ(icon->offset->y, c.offsetY);
        // Scaling keeps the offsets.
        icon->scale->set(1.2, 1.2);
        // A plain FlxSprite would work out a new offset here, (180 - 216) / 2 = -18 for the 180
        // frame at scale 1.2. The icon has to put its own 15 back.
        icon->updateHitbox();
        EXPECT_EQ(icon->offset->x, c.offsetX);
        EXPECT_DOUBLE_EQ(icon->get_width(), c.frameSide * 1.2);
    }
}

TEST_F(HealthIconTest, TheImageIsLookedUpByNameThenIconNameThenTheFace) {
    // Each picture has a different width, so the frame width tells which file was loaded: "both"
    // exists with and without the prefix, and 150 rather than 180 shows that the plain name wins.
    icon("both", 300, 150);
    icon("icon-both", 360, 180);
    icon("icon-prefixed", 200, 100);
    icon("icon-face", 100, 50);
    // This picture lies one folder above the icons and would give a frame width of 200. The names
    // that point at it must give the face's 50 instead.
    writePng(tree.root() / "assets/shared/images/outside.png", 400, 200);
    struct Case {
        const char* name;
        int frameWidth;
    } cases[] = {{"both", 150}, {"prefixed", 100}, {"nobody", 50}, {"../outside", 50}, {"../../outside", 50}};
    for (const Case& c : cases) {
        auto icon = hx::make<HealthIcon>(c.name);
        EXPECT_EQ(icon->frameWidth, c.frameWidth) << c.name;
        // The icon reports the name it was asked for even when the face is shown.
        EXPECT_EQ(icon->getCharacter().view(), c.name);
    }
}

TEST_F(HealthIconTest, TheUserPicksTheFrameThroughTheAnimation) {
    icon("icon-dad", 300, 150);
    auto icon = hx::make<HealthIcon>("dad");
    ASSERT_TRUE(icon->animation->get_curAnim());
    EXPECT_EQ(icon->animation->get_curAnim()->name.view(), "dad");
    EXPECT_EQ(icon->animation->get_frameIndex(), 0);
    icon->update(1.0); // frame rate 0: the icon never moves on by itself
    EXPECT_EQ(icon->animation->get_frameIndex(), 0);
    // The two halves are frames of one animation, so changing the icon's look means setting the
    // frame by hand; the update that follows must leave it there.
    icon->animation->get_curAnim()->set_curFrame(1);
    EXPECT_EQ(icon->animation->get_frameIndex(), 1);
    icon->update(1.0);
    EXPECT_EQ(icon->animation->get_frameIndex(), 1);
}

TEST_F(HealthIconTest, ThePlayersIconIsMirrored) {
    icon("icon-bf", 300, 150);
    // The mirroring is stored in the animation, so it is read there and not from the sprite's own
    // flipX.
    EXPECT_FALSE(hx::make<HealthIcon>("bf", false)->animation->get_curAnim()->flipX);
    EXPECT_TRUE(hx::make<HealthIcon>("bf", true)->animation->get_curAnim()->flipX);
}

TEST_F(HealthIconTest, PixelIconsAreNeverSmoothed) {
    icon("icon-bf", 300, 150);
    icon("icon-bf-pixel", 300, 150);
    struct Case {
        const char* name;
        bool setting, smoothed;
    } cases[] = {{"bf", true, true}, {"bf", false, false}, {"bf-pixel", true, false}, {"bf-pixel", false, false}};
    for (const Case& c : cases) {
        // The setting is read while the icon is built, so it is changed before each one is made. A
        // name ending in "-pixel" stays unsmoothed whatever the setting says.
        backend::ClientPrefs::data->antialiasing = c.setting;
        EXPECT_EQ(hx::make<HealthIcon>(c.name)->antialiasing, c.smoothed) << c.name << " " << c.setting;
    }
}

TEST_F(HealthIconTest, TheSameNameLoadsNothingAgain) {
    icon("icon-bf", 300, 150);
    icon("icon-dad", 360, 180);
    auto icon = hx::make<HealthIcon>("bf");
    auto frames = icon->frames;
    icon->changeIcon("bf");
    // Equal handles mean the frames were kept, not loaded a second time into an equal set.
    EXPECT_EQ(icon->frames, frames);
    icon->changeIcon("dad");
    EXPECT_EQ(icon->frameWidth, 180);
    EXPECT_EQ(icon->getCharacter().view(), "dad");

    // Built with the empty name, the icon has no picture at all.
    auto empty = hx::make<HealthIcon>("");
    EXPECT_FALSE(empty->graphic);
    // The flag follows from the name alone: no picture exists for bf-old in this test.
    EXPECT_TRUE(hx::make<HealthIcon>("bf-old")->isOldIcon);
}

TEST_F(HealthIconTest, WithoutEvenTheFaceTheIconDrawsNothing) {
    auto icon = hx::make<HealthIcon>("nobody");
    EXPECT_FALSE(icon->graphic);
    EXPECT_FALSE(icon->frame);
    icon->update(1.0 / 60);
    // Update and draw have to cope with a null graphic and a null frame.
    icon->draw();
    // A later character with an image still loads.
    this->icon("icon-bf", 300, 150);
    icon->changeIcon("bf");
    EXPECT_EQ(icon->frameWidth, 150);
}

TEST_F(HealthIconTest, ATrackingIconSitsBesideItsSprite) {
    icon("icon-bf", 300, 150);
    auto icon = hx::make<HealthIcon>("bf");
    auto tracked = hx::make<flixel::FlxSprite>(100, 200);
    tracked->makeGraphic(50, 10);
    icon->sprTracker = tracked;
    icon->update(1.0 / 60);
    // The icon stands 12 to the right of the tracked sprite's edge and 30 above its top: 100 + 50
    // + 12 = 162 and 200 - 30 = 170.
    EXPECT_EQ(icon->x, 162);
    EXPECT_EQ(icon->y, 170);
    EXPECT_EQ(icon->scrollFactor->x, 0);
}

} // namespace

namespace {

TEST_F(HealthIconTest, ScriptsBuildIconsByClassName) {
    icon("icon-dad", 360, 180);
    hx::Class* cls = hx::Type::resolveClass("objects.HealthIcon");
    ASSERT_TRUE(cls);
    // The arguments are those of the constructor in order, the name and then the player flag.
    const hx::Dynamic args[] = {hx::Dynamic("dad"), true};
    hx::Dynamic made = hx::Type::createInstance(cls, hx::Args(args));
    EXPECT_EQ(hx::Reflect::field(made, "char").asString().view(), "dad");
    EXPECT_EQ(hx::Reflect::field(made, "isPlayer").asBool(), true);
    auto* offsets = hx::Reflect::field(made, "iconOffsets").as<hx::Array>();
    ASSERT_TRUE(offsets);
    // The image is 360 × 180, so the offset is (180 - 150) / 2 = 15.
    EXPECT_EQ(offsets->get(0).asFloat(), 15);
    // The list is the icon's own: an element a script changes is the one the hit box uses.
    offsets->set(0, 40);
    // The method is called by name with an empty argument list, as a script would, and must take
    // the 40 from the changed list instead of working out 15 again.
    hx::Reflect::callMethod(made, hx::Reflect::field(made, "updateHitbox"), hx::Dynamic(hx::make<hx::Array>()));
    EXPECT_EQ(made.as<objects::HealthIcon>()->offset->x, 40);
}

} // namespace
