/*
 * Checks the helpers that size, centre and load frames for a sprite, called directly and by name
 * as a script would. The helpers return the sprite they were given, so calls can be chained. Frame
 * loading runs against a temporary mods folder, which needs the working directory, the current mod
 * and the remembered missing files switched together and restored afterwards.
 */
#include "utilities/SpriteAdditions.hpp"

#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFrame.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Sys.hpp"
#include "openfl/display/BitmapData.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using flixel::FlxAxes;
using flixel::FlxSprite;
using utilities::SpriteAdditions;

namespace {

hx::Ref<FlxSprite> block(int w, int h) {
    auto s = hx::make<FlxSprite>();
    s->makeGraphic(w, h);
    return s;
}

TEST(SpriteAdditions, MakeScaledGraphic) {
    auto s = hx::make<FlxSprite>();
    EXPECT_EQ(SpriteAdditions::makeScaledGraphic(*s, 300, 20), s.get());
    // The picture stays one pixel and the scale does the stretching; width and height match only
    // because the hitbox is updated as well.
    EXPECT_EQ(s->frameWidth, 1);
    EXPECT_EQ(s->frameHeight, 1);
    EXPECT_DOUBLE_EQ(s->scale->x, 300);
    EXPECT_DOUBLE_EQ(s->scale->y, 20);
    EXPECT_DOUBLE_EQ(s->width, 300);
    EXPECT_DOUBLE_EQ(s->height, 20);
    EXPECT_EQ(s->get_pixels()->getPixel32(0, 0), 0xFFFFFFFFu) << "white by default";

    SpriteAdditions::makeScaledGraphic(*s, 10, 5, flixel::FlxColor::RED, true);
    // The pixel is packed as alpha, red, green, blue, so this is opaque red.
    EXPECT_EQ(s->get_pixels()->getPixel32(0, 0), 0xFFFF0000u);
}

TEST(SpriteAdditions, CenterOnObject) {
    auto other = block(100, 60);
    other->setPosition(10, 30);
    struct Case {
        int size;
        int axes;
        double x, y;
    } cases[] = {
        {0, FlxAxes::XY, 10, 30}, // same size: exactly on the other
        {1, FlxAxes::XY, 30, 45}, {1, FlxAxes::X, 30, -1}, {1, FlxAxes::Y, -1, 45}, {1, FlxAxes::NONE, -1, -1},
    };
    // The 60 × 30 sprite lands at x = 10 + (100 - 60) / 2 = 30 and y = 30 + (60 - 30) / 2 = 45.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << "/" << c.axes);
        auto s = c.size == 0 ? block(100, 60) : block(60, 30);
        // No expected centre is -1, so an axis that was left out shows up as an untouched -1.
        s->setPosition(-1, -1);
        EXPECT_EQ(SpriteAdditions::centerOnObject(*s, *other, c.axes), s.get());
        EXPECT_DOUBLE_EQ(s->x, c.x);
        EXPECT_DOUBLE_EQ(s->y, c.y);
    }
}

TEST(SpriteAdditions, CenterOnObjectUsesTheScaledHitbox) {
    auto other = block(100, 100);
    auto s = block(10, 10);
    s->scale->set(4, 2);
    // Setting the scale alone leaves width and height at 10. After this call they are 40 and 20,
    // so centring gives (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40; without it x would be 45.
    s->updateHitbox();
    SpriteAdditions::centerOnObject(*s, *other);
    EXPECT_DOUBLE_EQ(s->x, 30);
    EXPECT_DOUBLE_EQ(s->y, 40);
}

TEST(SpriteAdditions, ReachedByNameOnSpritesAndChained) {
    auto s = hx::make<FlxSprite>();
    hx::Dynamic self(s);
    // Only the two sizes are passed, so the call by name has to fill in the optional arguments
    // itself.
    hx::Dynamic size[] = {hx::Dynamic(40), hx::Dynamic(20)};
    const hx::Dynamic back = hx::callMember(self, "makeScaledGraphic", size);
    EXPECT_EQ(back.as<FlxSprite>(), s.get()) << "the sprite comes back for chaining";
    auto other = block(100, 100);
    hx::Dynamic target[] = {hx::Dynamic(other)};
    hx::callMember(back, "centerOnObject", target);
    EXPECT_DOUBLE_EQ(s->x, 30);
    EXPECT_DOUBLE_EQ(s->y, 40);
    EXPECT_TRUE(hx::Reflect::hasField(self, "loadSparrowFrames"));
}

// A working folder of its own: the image and its description in a mod, and one more image in
// the mods root whose description only that mod has.
class SpriteAdditionsFolder : public testing::Test {
protected:
    void SetUp() override {
        const std::string mods = folder / "mods";
        std::filesystem::create_directories(mods + "/images");
        std::filesystem::create_directories(mods + "/sidemod/images");
        std::filesystem::copy_file(std::string(KAVRO_SOURCE_DIR) + "/assets/shared/images/timeBar.png",
                                   mods + "/sidemod/images/bar.png");
        std::filesystem::copy_file(std::string(KAVRO_SOURCE_DIR) + "/assets/shared/images/timeBar.png",
                                   mods + "/images/rootbar.png");
        // Both descriptions go into the mod, so bar has its picture beside it while the picture of
        // rootbar lies in mods/images, away from its description.
        for (const char* name : {"bar", "rootbar"})
            files_test::writeFile(mods + "/sidemod/images/" + name + ".xml",
                                  "<TextureAtlas>"
                                  "<SubTexture name=\"fill0000\" x=\"0\" y=\"0\" width=\"20\" height=\"10\"/>"
                                  "<SubTexture name=\"fill0001\" x=\"20\" y=\"0\" width=\"30\" height=\"10\"/>"
                                  "</TextureAtlas>");
        hx::Sys::setCwd(hx::String(folder.path()));
        backend::Mods::currentModDirectory = "sidemod";
        // What the look-ups learnt holds for one working folder.
        backend::Paths::forgetMissingModFiles();
    }
    void TearDown() override {
        // The look-ups are forgotten last, once the old mod and folder are back, so no miss
        // recorded in the temporary folder outlives the test.
        backend::Mods::currentModDirectory = mod;
        hx::Sys::setCwd(cwd);
        backend::Paths::forgetMissingModFiles();
    }

    files_test::TempFolder folder;
    // These initialisers run at construction, before SetUp() changes anything, and so hold the
    // values that TearDown() puts back.
    hx::String cwd = hx::Sys::getCwd();
    hx::String mod = backend::Mods::currentModDirectory;
};

TEST_F(SpriteAdditionsFolder, LoadSparrowFramesUsesTheModsDescription) {
    auto s = hx::make<FlxSprite>();
    EXPECT_EQ(SpriteAdditions::loadSparrowFrames(*s, "bar"), s.get());
    ASSERT_TRUE(s->frames);
    ASSERT_EQ(s->get_numFrames(), 2);
    EXPECT_EQ(s->frames->getByIndex(1)->name.str(), "fill0001");
    // The second frame is 30 wide, so 20 can only come from the first.
    EXPECT_EQ(s->frameWidth, 20) << "the size follows the first frame";
    EXPECT_DOUBLE_EQ(s->width, 20);
}

// A picture and a description from different folders are never paired: the mods
// root's picture has no description beside it.
TEST_F(SpriteAdditionsFolder, LoadSparrowFramesNeverPairsFolders) {
    auto s = hx::make<FlxSprite>();
    // The sprite is still returned; the failure shows only in its frames staying unset.
    EXPECT_EQ(SpriteAdditions::loadSparrowFrames(*s, "rootbar"), s.get());
    EXPECT_FALSE(s->frames);
}

} // namespace
