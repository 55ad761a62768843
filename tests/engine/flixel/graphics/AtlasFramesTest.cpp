/*
 * Checks the readers that turn Sparrow XML, packer text and TexturePacker JSON into frames on a
 * graphic, and the cutter that divides a graphic into tiles. A reader takes a graphic, or a string
 * that names one, together with a description, and gives null when either cannot be used. Tests
 * look frames up by name or index and compare the rectangle on the sheet, the trim offset and the
 * untrimmed size. The bitmap cache is shared by the whole engine, so the fixture resets it around
 * each test.
 */
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/graphics/frames/FlxTileFrames.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "openfl/display/BitmapData.hpp"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace flixel;

namespace {

class AtlasFrames : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::bitmap->reset();
        // The key lets a test name this graphic by the string "sheet" instead of passing the
        // object.
        sheet = FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(256, 128), false, "sheet");
    }
    void TearDown() override { FlxG::bitmap->reset(); }

    hx::Ref<FlxGraphic> sheet;
};

// Holds one trimmed, one whole and one turned entry. The first is walk0001, ahead of walk0000, so
// a reader that sorted by name would fail the index check.
const char* const sparrow = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="sheet.png">
  <SubTexture name="walk0001" x="10" y="20" width="30" height="40" frameX="-5" frameY="-6" frameWidth="50" frameHeight="60"/>
  <SubTexture name="walk0000" x="40" y="20" width="30" height="40"/>
  <SubTexture name="turned0000" x="100" y="0" width="40" height="20" rotated="true"/>
</TextureAtlas>)";

TEST_F(AtlasFrames, SparrowKeepsTrimOffsetsAndSourceSizes) {
    auto frames = FlxAtlasFrames::fromSparrow(hx::Dynamic(sheet), hx::Dynamic(sparrow));
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->get_numFrames(), 3);
    EXPECT_EQ(frames->get_parent(), sheet);

    FlxFrame* trimmed = frames->getByName("walk0001");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed, frames->getByIndex(0));
    EXPECT_DOUBLE_EQ(trimmed->frame.x, 10);
    EXPECT_DOUBLE_EQ(trimmed->frame.y, 20);
    EXPECT_DOUBLE_EQ(trimmed->frame.width, 30);
    EXPECT_DOUBLE_EQ(trimmed->frame.height, 40);
    // Sparrow writes the trim as a negative frame position, so -5 and -6 become offsets of 5 and 6
    // inside a 50 by 60 picture.
    EXPECT_DOUBLE_EQ(trimmed->offsetX, 5);
    EXPECT_DOUBLE_EQ(trimmed->offsetY, 6);
    EXPECT_DOUBLE_EQ(trimmed->sourceWidth, 50);
    EXPECT_DOUBLE_EQ(trimmed->sourceHeight, 60);

    FlxFrame* whole = frames->getByName("walk0000");
    // Without frame attributes the picture is untrimmed: its source size is the rectangle's and
    // its offset is zero.
    EXPECT_DOUBLE_EQ(whole->sourceWidth, 30);
    EXPECT_DOUBLE_EQ(whole->offsetX, 0);

    // Packed turned: the picture is 20 wide and 40 high.
    FlxFrame* turned = frames->getByName("turned0000");
    EXPECT_EQ(turned->angle, FlxFrameAngle::ANGLE_NEG_90);
    EXPECT_DOUBLE_EQ(turned->get_width(), 20);
    EXPECT_DOUBLE_EQ(turned->get_height(), 40);
    EXPECT_DOUBLE_EQ(turned->sourceWidth, 20);
    EXPECT_DOUBLE_EQ(turned->sourceHeight, 40);
    EXPECT_EQ(frames->getByName("missing"), nullptr);
}

TEST_F(AtlasFrames, OneDescriptionIsParsedOncePerGraphic) {
    auto first = FlxAtlasFrames::fromSparrow(hx::Dynamic(sheet), hx::Dynamic(sparrow));
    // Names the same graphic by its key, so the collection made by the first call must come back.
    auto again = FlxAtlasFrames::fromSparrow(hx::Dynamic("sheet"), hx::Dynamic(sparrow));
    EXPECT_EQ(first, again);
}

TEST_F(AtlasFrames, BadInputGivesNullWithoutThrowing) {
    struct Case {
        const char* what;
        hx::Dynamic graphic;
        hx::Dynamic description;
    };
    const Case cases[] = {
        {"no graphic", hx::Dynamic(), hx::Dynamic(sparrow)},
        {"missing image file", hx::Dynamic("no/such/image.png"), hx::Dynamic(sparrow)},
        {"unclosed XML", hx::Dynamic(sheet), hx::Dynamic("<TextureAtlas><SubTexture name=\"a\"")},
        {"not XML", hx::Dynamic(sheet), hx::Dynamic("just words")},
        {"no description", hx::Dynamic(sheet), hx::Dynamic()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts empty for each case. A reader that threw would leave it empty too, which is why
        // the absence of an exception is checked separately.
        hx::Ref<FlxAtlasFrames> frames;
        EXPECT_NO_THROW(frames = FlxAtlasFrames::fromSparrow(c.graphic, c.description));
        EXPECT_FALSE(frames);
    }
}

// A mod's description reaches the reader as text: the error names the sheet it describes, and
// where in the text the fault is.
TEST_F(AtlasFrames, ABrokenDescriptionGivenAsTextIsNamedByItsSheet) {
    auto modSheet = FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(8, 8), false, "mods/m/images/x.png");
    using Reader = hx::Ref<FlxAtlasFrames> (*)(const hx::Dynamic&, const hx::Dynamic&);
    // Each expected text stops where the parser's own wording or exact position begins. The JSON
    // one is given in full: in the second line the stray brace follows two spaces, the quoted
    // name, a colon and a space, which makes it column 8.
    const struct Case {
        Reader read;
        const char* text;
        const char* expected;
    } cases[] = {
        {FlxAtlasFrames::fromSparrow, "<TextureAtlas>\n  <SubTexture name=\"a\"\n",
         "could not read Sparrow atlas for mods/m/images/x.png: line 2, column "},
        {FlxAtlasFrames::fromSpriteSheetPacker, "nothing here",
         "could not read sprite-sheet packer atlas for mods/m/images/x.png: "},
        {FlxAtlasFrames::fromTexturePackerJson, "{\"frames\": {\n  \"a\": }",
         "could not read TexturePacker atlas for mods/m/images/x.png: JSON error at line 2, column 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Errors are written to standard error. Only one capture can be active at a time, so each
        // case collects its output before the next begins.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.read(hx::Dynamic(modSheet), hx::Dynamic(c.text)));
        const std::string traced = testing::internal::GetCapturedStderr();
        EXPECT_NE(traced.find(c.expected), std::string::npos) << traced;
        // The message must locate the fault without repeating the whole description.
        EXPECT_EQ(traced.find(c.text), std::string::npos) << traced;
    }
}

// Sizes of 1e30, NaN and infinities: the frames hold finite numbers a sprite can take as its
// size, whichever reader read them.
TEST_F(AtlasFrames, AbsurdNumbersGiveBoundedFrames) {
    using Reader = hx::Ref<FlxAtlasFrames> (*)(const hx::Dynamic&, const hx::Dynamic&);
    // Each format brings its own extremes: XML attributes can spell nan and inf, the packer text
    // has 1e400, which is beyond a double, and JSON has no such words and uses huge numbers
    // instead.
    const std::pair<Reader, const char*> cases[] = {
        {FlxAtlasFrames::fromSparrow, R"(<TextureAtlas>
            <SubTexture name="a" x="nan" y="-inf" width="1e30" height="inf" frameX="1e300" frameY="-1e300"
                        frameWidth="1e30" frameHeight="nan"/>
            <SubTexture name="b" x="0" y="0" width="-1e30" height="1e30" rotated="true"/>
         </TextureAtlas>)"},
        {FlxAtlasFrames::fromSpriteSheetPacker, "a = 1e30 -1e30 1e30 1e30\nb = 1e400 0 1e300 1e300\n"},
        {FlxAtlasFrames::fromTexturePackerJson,
         R"({"frames": {"a": {"frame": {"x": 1e308, "y": -1e308, "w": 1e308, "h": 1e30}, "rotated": true,
                              "sourceSize": {"w": 1e308, "h": -1e308}, "spriteSourceSize": {"x": 1e308, "y": 1e30}}}})"},
    };
    for (const auto& [read, text] : cases) {
        SCOPED_TRACE(text);
        // A sheet of its own: the sprite below takes each one with it when it goes.
        auto frames =
            read(hx::Dynamic(FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(8, 8), true)), hx::Dynamic(text));
        ASSERT_TRUE(frames);
        // Without a frame the loop below would check nothing and pass.
        ASSERT_GT(frames->get_numFrames(), 0);
        for (int i = 0; i < frames->get_numFrames(); ++i) {
            const FlxFrame* f = frames->getByIndex(i);
            for (const double v : {f->frame.x, f->frame.y, f->frame.width, f->frame.height, f->sourceWidth,
                                   f->sourceHeight, f->offsetX, f->offsetY}) {
                EXPECT_TRUE(std::isfinite(v));
                // Positions and offsets may be negative, so the limit applies to the magnitude.
                EXPECT_LE(std::fabs(v), FlxFrame::MAX_EXTENT);
            }
        }
        auto sprite = hx::make<FlxSprite>();
        // The sprite takes its own frame size from the collection, so the limit has to hold there
        // as well.
        sprite->set_frames(frames);
        EXPECT_LE(sprite->frameWidth, FlxFrame::MAX_EXTENT);
        EXPECT_LE(sprite->frameHeight, FlxFrame::MAX_EXTENT);
    }
}

// Reads the same file a second time with pugixml and uses that as the reference. Paths are
// relative, so the test must run from the directory that holds the assets.
TEST_F(AtlasFrames, BuiltInCharacterSheetLoadsEveryFrameExactly) {
    const char* xmlPath = "assets/shared/images/characters/BOYFRIEND.xml";
    auto frames =
        FlxAtlasFrames::fromSparrow(hx::Dynamic("assets/shared/images/characters/BOYFRIEND.png"), hx::Dynamic(xmlPath));
    ASSERT_TRUE(frames);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(xmlPath));
    int i = 0;
    for (pugi::xml_node sub : doc.document_element().children("SubTexture")) {
        SCOPED_TRACE(sub.attribute("name").as_string());
        // The entries are matched by position, which also checks that the reader keeps the file's
        // order and repeated names.
        FlxFrame* f = frames->getByIndex(i++);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name, sub.attribute("name").as_string());
        EXPECT_DOUBLE_EQ(f->frame.x, sub.attribute("x").as_double());
        EXPECT_DOUBLE_EQ(f->frame.y, sub.attribute("y").as_double());
        EXPECT_DOUBLE_EQ(f->frame.width, sub.attribute("width").as_double());
        EXPECT_DOUBLE_EQ(f->frame.height, sub.attribute("height").as_double());
        // A missing attribute reads as 0, which agrees with an untrimmed offset.
        EXPECT_DOUBLE_EQ(f->offsetX, -sub.attribute("frameX").as_double());
        EXPECT_DOUBLE_EQ(f->offsetY, -sub.attribute("frameY").as_double());
        // There is no such agreement for sizes: an entry without frameWidth would give 0 here but
        // its own width in the frame, so the sheet has to state both sizes on every entry.
        EXPECT_DOUBLE_EQ(f->sourceWidth, sub.attribute("frameWidth").as_double());
        EXPECT_DOUBLE_EQ(f->sourceHeight, sub.attribute("frameHeight").as_double());
    }
    // The index now equals the number of entries in the file, so extra frames are caught too.
    EXPECT_EQ(frames->get_numFrames(), i);
}

TEST_F(AtlasFrames, PackerTextReadsOneFramePerLine) {
    // The text mixes in a blank line, leading spaces, a name containing a space and a Windows line
    // ending; none of them may add a frame or end up in a name or number.
    auto frames = FlxAtlasFrames::fromSpriteSheetPacker(hx::Dynamic(sheet),
                                                        hx::Dynamic("arrow = 0 0 20 30\n\n  glow up = 20 5 10 12\r\n"));
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->get_numFrames(), 2);
    FlxFrame* glow = frames->getByName("glow up");
    ASSERT_NE(glow, nullptr);
    EXPECT_DOUBLE_EQ(glow->frame.x, 20);
    EXPECT_DOUBLE_EQ(glow->frame.y, 5);
    // This format carries no trim, so the source size is simply the rectangle's.
    EXPECT_DOUBLE_EQ(glow->sourceWidth, 10);
    EXPECT_DOUBLE_EQ(glow->sourceHeight, 12);
    EXPECT_FALSE(FlxAtlasFrames::fromSpriteSheetPacker(hx::Dynamic(sheet), hx::Dynamic("nothing here")));
}

TEST_F(AtlasFrames, TexturePackerJsonInHashAndArrayForms) {
    // In the hash form the key is the frame's name, while the array form gives it as filename.
    // Both describe a0 alike; only the hash has the turned b0, which leaves out its source sizes.
    const char* hash = R"({"frames": {
        "a0": {"frame": {"x": 1, "y": 2, "w": 10, "h": 20}, "rotated": false, "trimmed": true,
               "spriteSourceSize": {"x": 3, "y": 4, "w": 10, "h": 20}, "sourceSize": {"w": 16, "h": 28}},
        "b0": {"frame": {"x": 30, "y": 0, "w": 8, "h": 6}, "rotated": true}}})";
    const char* array = R"({"frames": [{"filename": "a0", "frame": {"x": 1, "y": 2, "w": 10, "h": 20},
        "spriteSourceSize": {"x": 3, "y": 4, "w": 10, "h": 20}, "sourceSize": {"w": 16, "h": 28}}]})";
    for (const char* text : {hash, array}) {
        auto frames = FlxAtlasFrames::fromTexturePackerJson(hx::Dynamic(sheet), hx::Dynamic(text));
        ASSERT_TRUE(frames);
        FlxFrame* a = frames->getByName("a0");
        ASSERT_NE(a, nullptr);
        EXPECT_DOUBLE_EQ(a->frame.x, 1);
        EXPECT_DOUBLE_EQ(a->frame.height, 20);
        // Unlike Sparrow, this format stores the trim as a positive offset, so 3 and 4 are kept as
        // they are.
        EXPECT_DOUBLE_EQ(a->offsetX, 3);
        EXPECT_DOUBLE_EQ(a->offsetY, 4);
        EXPECT_DOUBLE_EQ(a->sourceWidth, 16);
        EXPECT_DOUBLE_EQ(a->sourceHeight, 28);
    }
    auto frames = FlxAtlasFrames::fromTexturePackerJson(hx::Dynamic(sheet), hx::Dynamic(hash));
    FlxFrame* turned = frames->getByName("b0");
    // The description gives the upright size, 8 by 6, so the rectangle on the sheet is 6 wide.
    // Sparrow does the reverse and gives the size as packed.
    EXPECT_DOUBLE_EQ(turned->frame.width, 6); // lies turned on the sheet
    EXPECT_DOUBLE_EQ(turned->get_width(), 8);
    EXPECT_FALSE(FlxAtlasFrames::fromTexturePackerJson(hx::Dynamic(sheet), hx::Dynamic("{\"frames\": ")));
    // This is valid JSON, but without a frames entry there is nothing to build, so the result is
    // null as for the broken text above.
    EXPECT_FALSE(FlxAtlasFrames::fromTexturePackerJson(hx::Dynamic(sheet), hx::Dynamic("{\"meta\": {}}")));
}

TEST_F(AtlasFrames, TileFramesCutWholeCellsLeftToRightThenDown) {
    // The 56 columns and 28 rows left over are too small for a cell and are dropped.
    auto tiles = FlxTileFrames::fromGraphic(sheet, 100, 50); // 2 × 2 whole cells of 256 × 128
    ASSERT_TRUE(tiles);
    ASSERT_EQ(tiles->get_numFrames(), 4);
    EXPECT_DOUBLE_EQ(tiles->getByIndex(1)->frame.x, 100);
    EXPECT_DOUBLE_EQ(tiles->getByIndex(2)->frame.y, 50);
    // Asking again with the same cell size returns the collection already made.
    EXPECT_EQ(tiles, FlxTileFrames::fromGraphic(sheet, 100, 50));
    // A cell size of zero means the whole graphic as a single frame.
    auto whole = FlxTileFrames::fromGraphic(sheet, 0, 0);
    ASSERT_EQ(whole->get_numFrames(), 1);
    EXPECT_DOUBLE_EQ(whole->getByIndex(0)->sourceWidth, 256);
    EXPECT_FALSE(FlxTileFrames::fromGraphic(nullptr, 10, 10));
}

} // namespace
