// Texts as sprites: metrics straight after a change, one layout for many changes, border
// styles, colour, fallback fonts, repainting only when something changed, and access by name.
#include "../Headless.hpp"

#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "hscript/Script.hpp"
#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/geom/ColorTransform.hpp"

#include <gtest/gtest.h>

using namespace flixel;

namespace {

// Opaque colours with alpha in the top byte, the layout getPixel32 returns.
constexpr uint32_t RED = 0xFFFF0000, LIME = 0xFF00FF00;

// A fieldWidth of 0 lets the text size itself; any other value fixes the width, as the wrapping
// test shows.
hx::Ref<FlxText> text(const char* content, int size = 24, double fieldWidth = 0) {
    return hx::make<FlxText>(0, 0, fieldWidth, content, size);
}

TEST(FlxText, MetricsAreRightStraightAfterAChange) {
    auto t = text("Score: 0", 16);
    const double shortWidth = t->get_width(), oneLine = t->get_height();
    // frameWidth is a plain field that lays nothing out. It is current here because the getters
    // above have already forced the layout. The 4 is the field's two-pixel gutter on both sides.
    EXPECT_EQ(t->frameWidth, t->get_textWidth() + 4);
    EXPECT_EQ(t->get_width(), t->frameWidth);
    EXPECT_EQ(t->get_height(), t->frameHeight);
    EXPECT_EQ(t->get_fieldWidth(), t->get_width());
    EXPECT_TRUE(t->get_autoSize());

    t->set_text("Score: 123456 | Misses: 7");
    EXPECT_GT(t->get_width(), shortWidth);
    EXPECT_EQ(t->frameWidth, static_cast<int>(t->get_width()));
    EXPECT_EQ(t->get_height(), oneLine);
    // A trailing line break counts as a second, empty line.
    t->set_text("Score: 0\n");
    EXPECT_GT(t->get_height(), oneLine);
    // Two lines at twice the size come to roughly four times the first height, so the bound below
    // leaves plenty of room for rounding and gutters.
    t->set_size(32);
    EXPECT_GT(t->get_height(), 2 * oneLine);
    // The centre stays the pivot of scale.
    EXPECT_DOUBLE_EQ(t->origin->x, t->frameWidth / 2.0);

    auto plain = text("Bold words", 24), bold = text("Bold words", 24);
    bold->set_bold(true);
    EXPECT_GT(bold->get_width(), plain->get_width());
}

TEST(FlxText, AFieldWidthFixesTheWidthAndWraps) {
    auto t = text("the quick brown fox jumps over the lazy dog", 16, 120);
    EXPECT_EQ(t->get_width(), 120);
    EXPECT_FALSE(t->get_autoSize());
    const double wrapped = t->get_height();
    // Without wrapping the sentence is a single line, so the field gets lower while its width
    // stays fixed.
    t->set_wordWrap(false);
    EXPECT_LT(t->get_height(), wrapped);
    t->set_wordWrap(true);
    t->set_fieldWidth(0);
    EXPECT_TRUE(t->get_autoSize());
    EXPECT_GT(t->get_width(), 120);
    // Switching auto size off freezes the width of the moment as the field width.
    t->set_autoSize(false);
    EXPECT_EQ(t->get_fieldWidth(), t->frameWidth);
    // Less than one line at size 16: a set height is taken as it is and not raised to fit the
    // text.
    t->set_fieldHeight(10);
    EXPECT_EQ(t->get_height(), 10);
}

TEST(FlxText, ChangesWaitForOneLayoutAtTheFirstReadOrTheDraw) {
    auto t = text("0", 16);
    // Read from the field on purpose. A getter after the changes below would run the pending
    // layout and hide what is being tested.
    const int before = t->frameWidth;
    for (const char* content : {"a much longer line of text", "x", "Score: 12345"})
        t->set_text(content);
    // Nothing laid out yet: the stored size is the old one.
    EXPECT_EQ(t->frameWidth, before);
    auto last = text("Score: 12345", 16);
    t->drawFrame();
    EXPECT_EQ(t->frameWidth, last->get_width());
    EXPECT_EQ(t->get_height(), last->get_height());
    // The reference had its final text from the start, so equal pixels prove that none of the
    // three intermediate contents left a trace.
    last->drawFrame();
    EXPECT_EQ(t->get_pixels()->pixels(), last->get_pixels()->pixels());

    // Every helper that reads the frame size lays the text out first.
    struct Case {
        const char* name;
        void (*read)(FlxText&);
    } cases[] = {
        {"updateHitbox", [](FlxText& x) { x.updateHitbox(); }},
        {"centerOrigin", [](FlxText& x) { x.centerOrigin(); }},
        {"screenCenter", [](FlxText& x) { x.screenCenter(); }},
        {"getGraphicMidpoint", [](FlxText& x) { x.getGraphicMidpoint(); }},
        {"setGraphicSize", [](FlxText& x) { x.setGraphicSize(100); }},
        {"textWidth", [](FlxText& x) { x.get_textWidth(); }},
    };
    for (const Case& c : cases) {
        // A new text for every case: once one helper has laid a text out, the next would pass
        // without doing anything.
        auto fresh = text("0", 16);
        fresh->set_text("Score: 12345");
        c.read(*fresh);
        EXPECT_EQ(fresh->frameWidth, last->frameWidth) << c.name;
    }

    // A hit box set after a change is kept: the layout comes before it.
    t->set_text("0");
    // If the layout were still pending here, it would run at the draw and replace 300 with the
    // width of the text.
    t->set_width(300);
    t->drawFrame();
    EXPECT_EQ(t->get_width(), 300);
}

// A mostly opaque pixel whose red clearly beats its green: border, with a red border
// around lime glyphs.
bool isBorder(uint32_t p) {
    // Opaque red passes, as 255 > 2 * 0. Lime fails with 0 > 510, and so does white with 255 >
    // 510. An even blend of red and lime, about 128 each, also fails, so soft edges between glyph
    // and border are mostly left out.
    return (p >> 24) > 128 && (p >> 16 & 255) > 2 * (p >> 8 & 255);
}

int borderPixels(const openfl::BitmapData& pixels) {
    int count = 0;
    for (uint32_t p : pixels.pixels())
        count += isBorder(p);
    return count;
}

TEST(FlxText, BorderStylesPaintAroundTheGlyphs) {
    auto plain = text("I", 32);
    plain->set_color(LIME);
    plain->drawFrame(true);
    const hx::Ref<openfl::BitmapData> glyph = plain->get_pixels();

    // The leftmost and rightmost columns the glyph covers, on its middle row.
    const int row = glyph->get_height() / 2;
    // Both start outside the row on the wrong side. If no column is covered, left stays at the
    // width and right at -1, and the assertion below stops the test before either is used as a
    // coordinate.
    int left = glyph->get_width(), right = -1;
    for (int x = 0; x < glyph->get_width(); ++x)
        if ((glyph->getPixel32(x, row) >> 24) > 128) left = std::min(left, x), right = std::max(right, x);
    ASSERT_LT(left, right);
    EXPECT_EQ(glyph->getPixel32((left + right) / 2, row), LIME);

    // The sides on which a border is expected, next to the glyph's middle row. A shadow with its
    // default offset falls to the right only.
    struct Case {
        FlxTextBorderStyle style;
        bool leftSide, rightSide;
    } cases[] = {{FlxTextBorderStyle::NONE, false, false},
                 {FlxTextBorderStyle::SHADOW, false, true},
                 {FlxTextBorderStyle::OUTLINE, true, true},
                 {FlxTextBorderStyle::OUTLINE_FAST, true, true}};
    // Indexed by the value of the style, so the four styles must keep the values 0 to 3.
    int counts[4] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        auto t = text("I", 32);
        t->setFormat(nullptr, 32, LIME, "left", c.style, RED);
        t->set_borderSize(2);
        t->drawFrame();
        const hx::Ref<openfl::BitmapData> pixels = t->get_pixels();
        counts[static_cast<int>(c.style)] = borderPixels(*pixels);
        EXPECT_EQ(borderPixels(*pixels) > 0, c.leftSide || c.rightSide);
        // The probes lie two pixels outside the glyph, matching the border size. The row and
        // columns were measured on the text without a border, so this also relies on a border not
        // moving the glyph inside its frame.
        EXPECT_EQ(isBorder(pixels->getPixel32(left - 2, row)), c.leftSide);
        EXPECT_EQ(isBorder(pixels->getPixel32(right + 2, row)), c.rightSide);
        // The glyph itself keeps the text colour; the border is not tinted by it.
        EXPECT_EQ(pixels->getPixel32((left + right) / 2, row), LIME);
        // Colour is painted into the bitmap instead of being applied as a tint. A lime tint would
        // have a red multiplier of 0 and turn the red border black.
        EXPECT_DOUBLE_EQ(t->colorTransform->greenMultiplier, 1.0);
        EXPECT_DOUBLE_EQ(t->colorTransform->redMultiplier, 1.0);
    }
    // The fast outline covers fewer pixels; this is the one check that tells the two outlines
    // apart.
    EXPECT_GT(counts[static_cast<int>(FlxTextBorderStyle::OUTLINE)],
              counts[static_cast<int>(FlxTextBorderStyle::OUTLINE_FAST)]);
}

TEST(FlxText, ShadowFollowsItsOffset) {
    auto t = text("I", 32);
    t->setFormat(nullptr, 32, LIME, "left", FlxTextBorderStyle::SHADOW, RED);
    // A negative x throws the shadow to the left, the opposite of the default side, so red has to
    // appear before lime when the row is scanned from the left.
    t->shadowOffset->set(-1, 0);
    t->set_borderSize(2);
    t->drawFrame(true);
    const hx::Ref<openfl::BitmapData> pixels = t->get_pixels();
    const int row = pixels->get_height() / 2;
    // -1 means not found. A missing glyph fails too, since no found red column is less than -1.
    int firstRed = -1, firstLime = -1;
    for (int x = 0; x < pixels->get_width(); ++x) {
        if (firstRed < 0 && pixels->getPixel32(x, row) == RED) firstRed = x;
        if (firstLime < 0 && pixels->getPixel32(x, row) == LIME) firstLime = x;
    }
    ASSERT_GE(firstRed, 0);
    EXPECT_LT(firstRed, firstLime);
}

TEST(FlxText, AMissingFontFallsBackAndStillDraws) {
    ::testing::internal::CaptureStderr();
    // Capturing has begun already and ends after the draw, so the message is caught whether the
    // font is looked up when it is set or when it is painted.
    auto t = text("Hello", 24);
    t->set_font("fonts/missing-for-text.ttf");
    t->drawFrame();
    const std::string trace = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(trace.find("missing-for-text.ttf"), std::string::npos);
    // The name asked for is kept, even though another font does the drawing.
    EXPECT_EQ(t->get_font().str(), "fonts/missing-for-text.ttf");
    int lit = 0;
    for (uint32_t p : t->get_pixels()->pixels())
        lit += (p >> 24) > 0;
    EXPECT_GT(lit, 20);
    EXPECT_GT(t->get_textWidth(), 0);
}

TEST(FlxText, RepaintsOnlyWhenSomethingChanged) {
    // The texture uploads below need the graphics context that the application brings up.
    testing_engine::application();
    auto t = text("FPS: 60", 16);
    t->drawFrame();
    const hx::Ref<openfl::BitmapData> bitmap = t->get_pixels();
    // Uploading clears needsUpload(), which turns the flag into a detector: it is set again only
    // if the bitmap is repainted. Each later step uploads once more before making its change.
    bitmap->getTexture();
    // Setting the values the text already has, white being its default colour, must not cause a
    // repaint.
    t->set_text("FPS: 60");
    t->set_color(FlxColor::WHITE);
    t->drawFrame();
    EXPECT_FALSE(bitmap->needsUpload());

    // Same size, new text: the same bitmap, repainted.
    t->set_text("FPS: 59");
    t->drawFrame();
    EXPECT_TRUE(bitmap->needsUpload());
    EXPECT_EQ(t->get_pixels(), bitmap);
    bitmap->getTexture();
    // The border colour counts as a change even though no border style is set here.
    t->set_borderColor(RED);
    t->drawFrame();
    EXPECT_TRUE(bitmap->needsUpload());
}

// Builds an object the way a script does: the class is looked up by name and the arguments travel
// boxed in an array.
hx::Dynamic create(const char* name, std::initializer_list<hx::Dynamic> args) {
    hx::Ref<hx::Array> list = hx::make<hx::Array>();
    for (const auto& a : args)
        list->push(a);
    return hx::Type::createInstance(hx::Type::resolveClass(name), hx::Dynamic(list));
}

TEST(FlxText, ScriptsReachItByName) {
    hx::Dynamic t = create("flixel.text.FlxText", {10, 20, 0, "Hi", 16});
    ASSERT_TRUE(t.is<FlxText>());
    EXPECT_EQ(hx::Reflect::getProperty(t, "x").asFloat(), 10.0);
    hx::Class* styles = hx::Type::resolveEnum("flixel.text.FlxTextBorderStyle");
    ASSERT_TRUE(styles);
    hx::Dynamic outline = hx::Type::createEnum(*styles, "OUTLINE", hx::Dynamic());
    hx::Dynamic call = hx::Reflect::field(t, "setFormat");
    hx::Ref<hx::Array> args = hx::make<hx::Array>();
    // The order is font, size, colour, alignment, border style, border colour. Script integers are
    // signed 32-bit, so -1 is opaque white and opaque black has to be cast, becoming -16777216.
    for (hx::Dynamic a : {hx::Dynamic("vcr.ttf"), hx::Dynamic(32), hx::Dynamic(-1), hx::Dynamic("center"), outline,
                          hx::Dynamic(static_cast<int32_t>(0xFF000000))})
        args->push(a);
    hx::Reflect::callMethod(t, call, hx::Dynamic(args));
    // From here on this local hides the text() helper, which is why the next text is made with
    // hx::make.
    auto* text = t.as<FlxText>();
    EXPECT_EQ(text->get_size(), 32);
    EXPECT_EQ(text->get_alignment().str(), "center");
    EXPECT_EQ(text->get_borderStyle(), FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(static_cast<uint32_t>(text->get_borderColor()), 0xFF000000u);

    // What a script reads right after a change is the new size.
    auto fitted = hx::make<FlxText>(0, 0, 0, "Hi there,\nlonger", 32);
    // Same font and size as t but no outline, yet the sizes are expected to match: a border adds
    // nothing to the measured size.
    fitted->setFormat("vcr.ttf", 32);
    const double before = hx::Reflect::getProperty(t, "width").asFloat();
    hx::Reflect::setProperty(t, "text", "Hi there,\nlonger");
    EXPECT_GT(hx::Reflect::getProperty(t, "width").asFloat(), before);
    for (const char* name : {"width", "height", "frameWidth", "frameHeight", "textWidth", "fieldWidth"}) {
        // Going back to the short text first leaves a layout pending for every name. Otherwise the
        // first property read would lay the text out for all the others.
        hx::Reflect::setProperty(t, "text", "Hi");
        hx::Reflect::setProperty(t, "text", "Hi there,\nlonger");
        EXPECT_EQ(hx::Reflect::getProperty(t, name).asFloat(), hx::Reflect::getProperty(hx::Dynamic(fitted), name).asFloat())
            << name;
    }
    // The same rule inside one script call, where the assignment is followed at once by the reads.
    hscript::Script script("function sizeAfter(t, s) { t.text = s; return [t.width, t.height]; }");
    const hx::Dynamic sizeArgs[] = {t, hx::Dynamic("Hi there,\nlonger")};
    hx::Ref<hx::Array> size(script.call("sizeAfter", sizeArgs)->returnValue.as<hx::Array>());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->get(0).asFloat(), fitted->get_width());
    EXPECT_EQ(size->get(1).asFloat(), fitted->get_height());
    hx::Reflect::setProperty(t, "text", "Hi");
    EXPECT_EQ(hx::Reflect::getProperty(t, "pixels").as<openfl::BitmapData>()->get_width(), text->frameWidth);
    hx::Reflect::setProperty(t, "borderSize", 2.4);
    EXPECT_DOUBLE_EQ(text->get_borderSize(), 2.4);
    // Enum values made by name arrive as the C++ enum, so both sides share one set of styles.
    hx::Reflect::setProperty(t, "borderStyle", hx::Type::createEnum(*styles, "OUTLINE_FAST", hx::Dynamic()));
    EXPECT_EQ(text->get_borderStyle(), FlxTextBorderStyle::OUTLINE_FAST);
    EXPECT_EQ(
        hx::Reflect::field(hx::Dynamic(hx::Type::resolveClass("flixel.text.FlxTextAlign")), "RIGHT").asString().str(),
        "right");
}

} // namespace
