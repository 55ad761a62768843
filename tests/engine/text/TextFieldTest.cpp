// The display-list text field: sizing, restyling, script access, and what it draws.
#include "../Headless.hpp"

#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/text/TextField.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace openfl;

namespace {

// A field that follows its text: with LEFT auto size, x stays put and the box grows to the right
// and downwards.
hx::Ref<TextField> field(const char* text, double size = 16, const char* font = "assets/fonts/flashing.ttf") {
    auto f = hx::make<TextField>();
    f->set_defaultTextFormat(hx::make<TextFormat>(font, size, 0xFFFFFF));
    f->set_autoSize(AutoSize::LEFT);
    f->set_text(text);
    return f;
}

TEST(TextField, AutoSizeFitsTheTextAtOnce) {
    auto f = field("60 FPS");
    // The box is the text plus a gutter on both sides of each axis.
    EXPECT_EQ(f->get_width(), f->get_textWidth() + 2 * TextField::GUTTER);
    EXPECT_EQ(f->get_height(), f->get_textHeight() + 2 * TextField::GUTTER);
    const double oneLine = f->get_height();
    f->set_text("60 FPS\nMemory: 12MB");
    EXPECT_GT(f->get_height(), oneLine);

    // Growing from the centre or the right edge keeps that point still.
    struct Case {
        // The anchor is the fraction of the width that must not move. The box starts at x 50 and
        // is 300 wide, so CENTER keeps 50 + 150 = 200 and RIGHT keeps 350. A text 30 wide would
        // therefore put a centred field at x 185.
        AutoSize mode;
        double anchor; // 0 left, 0.5 centre, 1 right
    } cases[] = {{AutoSize::CENTER, 0.5}, {AutoSize::RIGHT, 1}};
    for (const Case& c : cases) {
        auto g = hx::make<TextField>();
        // The width is set before auto size is switched on, as it defines the point that has to
        // stay still.
        g->set_width(300);
        g->x = 50;
        g->set_autoSize(c.mode);
        g->set_text("abc");
        EXPECT_NEAR(g->x + g->get_width() * c.anchor, 50 + 300 * c.anchor, 0.5);
    }
}

TEST(TextField, FormatChangesRestyleTheText) {
    auto f = field("Hello");
    const int small = f->get_textWidth();
    auto format = f->get_defaultTextFormat();
    format->size = 32;
    EXPECT_EQ(f->get_textWidth(), small); // a copy: nothing changes until it is set
    f->set_defaultTextFormat(format);
    EXPECT_GT(f->get_textWidth(), small);
    // The font object follows the new format too, not just the measurements.
    EXPECT_EQ(f->font()->get_size(), 32);
}

// Goes through the class registry by name, as a script would, with no arguments by default.
hx::Dynamic create(const char* name, std::initializer_list<hx::Dynamic> args = {}) {
    hx::Ref<hx::Array> list = hx::make<hx::Array>();
    for (const auto& a : args)
        list->push(a);
    return hx::Type::createInstance(hx::Type::resolveClass(name), hx::Dynamic(list));
}

TEST(TextField, ScriptsReachItByName) {
    hx::Dynamic f = create("openfl.text.TextField");
    ASSERT_TRUE(f.is<TextField>());
    // The bare file name is expected to resolve to the path under assets/fonts that is checked
    // below.
    hx::Dynamic format = create("openfl.text.TextFormat", {"flashing.ttf", 14});
    hx::Reflect::setProperty(f, "defaultTextFormat", format);
    hx::Reflect::setProperty(f, "autoSize", "left");
    hx::Reflect::setProperty(f, "text", "FPS: 60");
    hx::Reflect::setProperty(f, "textColor", static_cast<int32_t>(0xFFFFFFFF));
    EXPECT_GT(hx::Reflect::getProperty(f, "textWidth").asInt(), 0);
    EXPECT_EQ(hx::Reflect::getProperty(f, "text").toString().str(), "FPS: 60");
    EXPECT_EQ(hx::Reflect::getProperty(f, "autoSize").toString().str(), "left");
    EXPECT_EQ(f.as<TextField>()->font()->get_path(), "assets/fonts/flashing.ttf");
    EXPECT_EQ(hx::Reflect::field(hx::Dynamic(hx::Type::resolveClass("openfl.text.TextFormatAlign")), "CENTER")
                  .toString()
                  .str(),
              "center");
}

// Drawn into the window's back buffer and read back.
class DrawnTextField : public ::testing::Test {
protected:
    static constexpr int W = 320, H = 120;
    void SetUp() override {
        // The application comes first, since the renderer needs its graphics context. The null
        // target then stands for the window's own buffer.
        testing_engine::application();
        renderer = std::make_unique<OpenGLRenderer>();
        renderer->bindTarget(nullptr, W, H);
        renderer->clear(0xFF000000);
    }
    // Pixels brighter than the background inside [x0, x1) × [y0, y1).
    int lit(const BitmapData& pixels, int x0, int y0, int x1, int y1) {
        // Alpha is masked off because the cleared background is opaque black; any trace of colour
        // counts as lit.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((pixels.getPixel32(x, y) & 0xFFFFFF) != 0) ++count;
        return count;
    }
    std::unique_ptr<OpenGLRenderer> renderer;
};

TEST_F(DrawnTextField, ShowsTextWhereItIsAndNothingElsewhere) {
    // The second font does not exist, so the fallback has to draw in the right place as well.
    for (const char* font : {"assets/fonts/flashing.ttf", "fonts/missing-for-field.ttf"}) {
        SCOPED_TRACE(font);
        // Both fonts draw into the same target, so pixels of the first would otherwise be counted
        // for the second.
        renderer->clear(0xFF000000);
        ::testing::internal::CaptureStderr();
        // The capture around this line only keeps the missing font's message out of the test
        // output.
        auto f = field("HELLO", 24, font);
        ::testing::internal::GetCapturedStderr();
        f->x = 20;
        f->y = 30;
        f->render(*renderer, Matrix(), 1);
        hx::Ref<BitmapData> pixels = renderer->readPixels(0, 0, W, H);
        const int x1 = 20 + static_cast<int>(f->get_width()), y1 = 30 + static_cast<int>(f->get_height());
        EXPECT_GT(lit(*pixels, 20, 30, x1, y1), 50);
        // Equal counts for the box and the whole target mean that nothing was lit outside the box.
        EXPECT_EQ(lit(*pixels, 0, 0, W, H), lit(*pixels, 20, 30, x1, y1));
        // The glyphs are white: their fully covered pixels are.
        bool white = false;
        // Edge pixels are blends with black, so one pure white pixel is enough, and the search
        // stops there.
        for (int y = 30; y < y1 && !white; ++y)
            for (int x = 20; x < x1 && !white; ++x)
                white = pixels->getPixel32(x, y) == 0xFFFFFFFF;
        EXPECT_TRUE(white);
    }
}

TEST_F(DrawnTextField, InvisibleOrTransparentDrawsNothing) {
    auto f = field("HELLO", 24);
    f->visible = false;
    f->render(*renderer, Matrix(), 1);
    // Made visible again so that zero alpha alone has to suppress the second draw. The target is
    // not cleared in between, so one read-back covers both.
    f->visible = true;
    f->set_alpha(0);
    f->render(*renderer, Matrix(), 1);
    hx::Ref<BitmapData> pixels = renderer->readPixels(0, 0, W, H);
    EXPECT_EQ(lit(*pixels, 0, 0, W, H), 0);
}

} // namespace
