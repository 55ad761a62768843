/*
 * Draws quads through the GL renderer into the window or an off-screen target and compares single
 * pixels with worked-out colours. Quads wait in a batch until something forces them out: an
 * explicit flush, a pixel read-back, or a change of state that one batch cannot hold. Many tests
 * therefore count draw calls as well as colours. The fixture binds the window at a fixed size and
 * clears it to black before each test.
 */
#include "Headless.hpp"
#include "SolidQuad.hpp"

#include "hx/Exception.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace openfl;
using renderer_test::solid;

namespace {

// Size of the area bound for each test; the screenshot must have the same size, and the large
// batch test fills whole rows of it.
constexpr int W = 320;
constexpr int H = 200;

// Channel-wise comparison with room for rounding in the GPU's arithmetic.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // Each byte is compared on its own as a signed int, so a difference of one in a low channel
    // cannot borrow from the next and the subtraction may go below zero.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 255), e = static_cast<int>(expected >> shift & 255);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// Shows the whole bitmap with its corner at (x, y) and an even scale: a 2 × 2 picture at scale 10
// covers 20 × 20 pixels. The quad keeps only a raw pointer, so the bitmap must live until the
// batch is drawn.
Quad picture(BitmapData& bitmap, float x, float y, float scale) {
    Quad q;
    q.bitmap = &bitmap;
    q.sourceWidth = static_cast<float>(bitmap.get_width());
    q.sourceHeight = static_cast<float>(bitmap.get_height());
    q.a = q.d = scale;
    q.tx = x;
    q.ty = y;
    return q;
}

class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        // The GL context has to exist before the renderer is made.
        testing_engine::application();
        renderer = std::make_unique<OpenGLRenderer>();
        renderer->bindTarget(nullptr, W, H);
        renderer->clear(0xFF000000);
    }
    // Reads one pixel of the bound target. Quads still waiting in the batch have to be drawn
    // before the read, so tests can call this straight after draw.
    uint32_t pixel(int x, int y) { return renderer->readPixels(x, y, 1, 1)->getPixel32(0, 0); }

    std::unique_ptr<OpenGLRenderer> renderer;
};

TEST_F(Renderer, ClearsAndDrawsSolidQuadsWhereTheyAre) {
    renderer->clear(0xFF102030);
    renderer->draw(solid(10, 20, 30, 40, 0xFF8000));
    // The quad covers columns 10 to 39 and rows 20 to 59. The first and last pixels are checked,
    // then the neighbours just past the right, bottom and left edges.
    EXPECT_TRUE(near(pixel(10, 20), 0xFFFF8000));
    EXPECT_TRUE(near(pixel(39, 59), 0xFFFF8000));
    EXPECT_TRUE(near(pixel(40, 59), 0xFF102030));
    EXPECT_TRUE(near(pixel(39, 60), 0xFF102030));
    EXPECT_TRUE(near(pixel(9, 20), 0xFF102030));
}

TEST_F(Renderer, BlendModesCombineWithWhatIsUnder) {
    struct Case {
        BlendMode blend;
        uint32_t over;
        float alpha;
        uint32_t expected; // over a 0x404040 base
    } cases[] = {
        {BlendMode::NORMAL, 0xFF0000, 0.5f, 0xFFA02020}, {BlendMode::ADD, 0x204060, 1, 0xFF6080A0},
        {BlendMode::MULTIPLY, 0x808080, 1, 0xFF202020},  {BlendMode::SCREEN, 0x808080, 1, 0xFFA0A0A0},
        {BlendMode::SUBTRACT, 0x102030, 1, 0xFF302010},  {BlendMode::DARKEN, 0x80FF20, 1, 0xFF404020},
        {BlendMode::LIGHTEN, 0x80FF20, 1, 0xFF80FF40},   {BlendMode::ADD, 0xFFFFFF, 0.25f, 0xFF808080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(blendModeToString(c.blend)));
        renderer->clear(0xFF000000);
        renderer->draw(solid(0, 0, 50, 50, 0x404040));
        renderer->draw(solid(10, 10, 20, 20, c.over, c.alpha, c.blend));
        EXPECT_TRUE(near(pixel(15, 15), c.expected));
        // The base quad reaches (5, 5) but the blended one starts at 10, so this pixel must still
        // be plain base colour.
        EXPECT_TRUE(near(pixel(5, 5), 0xFF404040)) << "drawn outside its quad";
    }
}

TEST_F(Renderer, TexturedQuadShowsThePictureUpTheRightWay) {
    hx::Ref<BitmapData> bitmap = BitmapData::fromFile("tests/fixtures/engine/quad.png");
    ASSERT_TRUE(bitmap);
    renderer->clear(0xFF000000);
    renderer->draw(picture(*bitmap, 100, 50, 10));
    // Each source pixel becomes a 10 × 10 block, and the reads hit the block centres. A vertical
    // flip would swap red and blue.
    EXPECT_TRUE(near(pixel(105, 55), 0xFFFF0000));
    EXPECT_TRUE(near(pixel(115, 55), 0xFF00FF00));
    EXPECT_TRUE(near(pixel(105, 65), 0xFF0000FF));
    EXPECT_TRUE(near(pixel(115, 65), 0xFF808080)) << "half-transparent white over black";
    EXPECT_TRUE(near(pixel(121, 55), 0xFF000000));
}

TEST_F(Renderer, ColourTransformMultipliesThenOffsets) {
    hx::Ref<BitmapData> white = hx::make<BitmapData>(4, 4, true, 0xFFFFFFFF);
    Quad q = picture(*white, 0, 0, 5);
    q.multiplier[0] = 0.5f;
    q.multiplier[2] = 0;
    q.offset[2] = 64;
    q.offset[1] = -255;
    renderer->draw(q);
    // Red is 255 × 0.5, about 128; green is 255 - 255 = 0; blue is 255 × 0 + 64 = 64. Offsets are
    // on the 0 to 255 scale, multipliers on 0 to 1.
    EXPECT_TRUE(near(pixel(10, 10), 0xFF800040));
}

TEST_F(Renderer, QuadsInOneBatchKeepTheirOwnColours) {
    // Runs of equal colours, and colours differing only in the offset, side by side in a batch.
    hx::Ref<BitmapData> white = hx::make<BitmapData>(4, 4, true, 0xFFFFFFFF);
    struct Case {
        float redMultiplier;
        float blueOffset;
        uint32_t expected;
    } cases[] = {
        {1, 0, 0xFFFFFFFF}, {0.5f, 0, 0xFF80FFFF}, {0.5f, 0, 0xFF80FFFF},
        {0.5f, -128, 0xFF80FF7F}, {1, -128, 0xFFFFFF7F}, {1, 0, 0xFFFFFFFF},
    };
    renderer->resetDrawCalls();
    for (int i = 0; i < 6; ++i) {
        // Each quad is 8 pixels wide on a 10 pixel step, so the read at + 4 hits its middle and no
        // neighbour.
        Quad q = picture(*white, static_cast<float>(i * 10), 0, 2);
        q.multiplier[0] = cases[i].redMultiplier;
        q.offset[2] = cases[i].blueOffset;
        renderer->draw(q);
    }
    renderer->flush();
    // Colour values travel with each quad, so six different ones still need a single draw call.
    // With an offset of -128, blue becomes 255 - 128 = 7F.
    EXPECT_EQ(renderer->get_drawCalls(), 1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(near(pixel(i * 10 + 4, 4), cases[i].expected));
    }
}

TEST_F(Renderer, BatchOfPlainAndFadedQuadsShowsEachAsItIs) {
    // A batch drawn without colour steps must not lose a faded quad anywhere in it.
    hx::Ref<BitmapData> halfRed = hx::make<BitmapData>(4, 4, true, 0x80FF0000);
    struct Case {
        const char* name;
        // The faded quad is tried at both ends, since a decision taken from only the first or only
        // the last quad would pass one case and fail the other.
        float alphas[3];
    } cases[] = {{"all plain", {1, 1, 1}}, {"faded last", {1, 1, 0.5f}}, {"faded first", {0.5f, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->clear(0xFF000000);
        renderer->resetDrawCalls();
        for (int i = 0; i < 3; ++i) {
            Quad q = picture(*halfRed, static_cast<float>(i * 10), 0, 2);
            q.multiplier[3] = c.alphas[i];
            renderer->draw(q);
        }
        renderer->flush();
        EXPECT_EQ(renderer->get_drawCalls(), 1);
        for (int i = 0; i < 3; ++i) {
            // 0.502 is the bitmap's own alpha, 0x80 / 255. Over black, red is 128 for a plain quad
            // and 64 at alpha 0.5.
            const auto red = static_cast<uint32_t>(std::lround(255 * 0.502 * c.alphas[i]));
            EXPECT_TRUE(near(pixel(i * 10 + 4, 4), 0xFF000000 | red << 16)) << i;
        }
    }
}

TEST_F(Renderer, TargetColourAboveItsAlphaIsClippedEvenInAPlainBatch) {
    // A shader may leave colour where a target is transparent; drawing the target must not add it.
    GLProgram glow(OpenGLRenderer::defaultVertexSource(), R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 0.0, 0.0); }
)");
    ASSERT_TRUE(glow.valid()) << glow.log();
    RenderTarget target(4, 4);
    renderer->bindTarget(&target);
    renderer->clear(0x00000000);
    Quad q = solid(0, 0, 4, 4, 0xFFFFFF);
    q.program = &glow;
    renderer->draw(q);
    renderer->bindTarget(nullptr, W, H);
    renderer->clear(0xFF000000);
    // The glow shader writes full red with zero alpha. With premultiplied blending that red would
    // be added to the background, so it has to be limited to the alpha, here 0, and black stays
    // black.
    renderer->draw(picture(*target.bitmapData(), 0, 0, 5));
    EXPECT_TRUE(near(pixel(10, 10), 0xFF000000));
}

TEST_F(Renderer, WritesToPixelsReachTheScreenAtTheNextDraw) {
    hx::Ref<BitmapData> bitmap = hx::make<BitmapData>(2, 1, true, 0xFFFF0000);
    renderer->draw(picture(*bitmap, 0, 0, 10));
    EXPECT_TRUE(near(pixel(15, 5), 0xFFFF0000));
    // Writing a pixel changes only the CPU copy; the next draw that uses the bitmap has to upload
    // it again.
    bitmap->setPixel32(1, 0, 0xFF00FF00);
    renderer->draw(picture(*bitmap, 0, 10, 10));
    EXPECT_TRUE(near(pixel(15, 15), 0xFF00FF00));
    EXPECT_TRUE(near(pixel(5, 15), 0xFFFF0000));

    // Changed again while a quad of it waits in the batch: that quad keeps the old picture.
    renderer->draw(picture(*bitmap, 0, 20, 10));
    // Both quads use one texture, so the waiting quad must be drawn before the new pixels are
    // uploaded; otherwise both would show blue.
    bitmap->setPixel32(1, 0, 0xFF0000FF);
    renderer->draw(picture(*bitmap, 0, 30, 10));
    EXPECT_TRUE(near(pixel(15, 25), 0xFF00FF00));
    EXPECT_TRUE(near(pixel(15, 35), 0xFF0000FF));
}

TEST_F(Renderer, PictureWhoseCpuCopyWasDroppedStillDraws) {
    hx::Ref<BitmapData> bitmap = hx::make<BitmapData>(2, 2, true, 0xFF0000FF);
    // Nothing has been uploaded yet, so dropping the copy now would lose the picture. The request
    // is held until the draw has put the pixels on the GPU.
    bitmap->disposeImage();
    EXPECT_TRUE(bitmap->get_readable()) << "pixels go only once they are on the GPU";
    renderer->draw(picture(*bitmap, 0, 0, 10));
    EXPECT_FALSE(bitmap->get_readable());
    // This differs from a disposed picture, where a read returns 0: here the picture still exists
    // and has a size, so returning a colour would mislead the caller.
    EXPECT_THROW(bitmap->getPixel32(0, 0), hx::Exception) << "a GPU-only picture has no pixels to read";
    EXPECT_TRUE(near(pixel(5, 5), 0xFF0000FF));
}

TEST_F(Renderer, RenderTargetDrawnScaledKeepsItsOrientation) {
    RenderTarget target(4, 4);
    renderer->bindTarget(&target);
    renderer->clear(0x00000000);
    // Three of the four 2 × 2 quarters are painted, each in its own colour, so a flip or mirror on
    // either axis shows up. The fourth stays transparent.
    renderer->draw(solid(0, 0, 2, 2, 0xFF0000));
    renderer->draw(solid(2, 0, 2, 2, 0x00FF00));
    renderer->draw(solid(0, 2, 2, 2, 0x0000FF));
    EXPECT_TRUE(near(renderer->readPixels(0, 0, 1, 1)->getPixel32(0, 0), 0xFFFF0000));
    EXPECT_TRUE(near(renderer->readPixels(3, 3, 1, 1)->getPixel32(0, 0), 0x00000000));

    renderer->bindTarget(nullptr, W, H);
    renderer->clear(0xFF404040);
    renderer->draw(picture(*target.bitmapData(), 20, 20, 10));
    // At scale 10 from (20, 20) the target covers 20 to 59, and each quarter is 20 pixels wide.
    // Column 61 lies just outside.
    EXPECT_TRUE(near(pixel(25, 25), 0xFFFF0000));
    EXPECT_TRUE(near(pixel(45, 25), 0xFF00FF00));
    EXPECT_TRUE(near(pixel(25, 45), 0xFF0000FF));
    EXPECT_TRUE(near(pixel(45, 45), 0xFF404040)) << "the target's clear colour is transparent";
    EXPECT_TRUE(near(pixel(61, 25), 0xFF404040));
}

TEST_F(Renderer, RenderTargetIsRebuiltOnlyWhenItsSizeChanges) {
    RenderTarget target(8, 8);
    const BitmapData* first = target.bitmapData().get();
    // resize reports whether it rebuilt anything. At an unchanged size it must keep the same
    // bitmap object, so references held elsewhere stay valid.
    EXPECT_FALSE(target.resize(8, 8));
    EXPECT_EQ(target.bitmapData().get(), first);
    EXPECT_TRUE(target.resize(16, 4));
    EXPECT_EQ(target.bitmapData()->get_width(), 16);
    EXPECT_EQ(target.bitmapData()->get_height(), 4);

    renderer->bindTarget(&target);
    renderer->clear(0xFFFFFFFF);
    renderer->draw(solid(12, 0, 4, 4, 0x00FF00));
    // Column 13 exists only at the new width, and row 3 is the last of the new height, so this
    // read shows that drawing uses the new size and not the old 8 × 8.
    EXPECT_TRUE(near(renderer->readPixels(13, 3, 1, 1)->getPixel32(0, 0), 0xFF00FF00));
}

TEST_F(Renderer, ClipLimitsDrawingToItsRectangle) {
    renderer->setClip(10, 10, 10, 10);
    renderer->draw(solid(0, 0, 50, 50, 0xFFFFFF));
    // The clip is lifted before any pixel is read. The waiting quad must still be drawn with the
    // clip that was set when it was submitted, so a clip change cannot simply carry the batch
    // over.
    renderer->clearClip();
    EXPECT_TRUE(near(pixel(15, 15), 0xFFFFFFFF));
    EXPECT_TRUE(near(pixel(5, 15), 0xFF000000));
    EXPECT_TRUE(near(pixel(15, 25), 0xFF000000));
}

TEST_F(Renderer, BatchesUntilTextureBlendOrSmoothingChanges) {
    hx::Ref<BitmapData> a = hx::make<BitmapData>(2, 2, true, 0xFFFF0000);
    hx::Ref<BitmapData> b = hx::make<BitmapData>(2, 2, true, 0xFF00FF00);
    struct Case {
        const char* name;
        std::function<void(Quad&, int)> vary;
        int calls;
    } cases[] = {
        {"one texture", [](Quad&, int) {}, 1},
        {"alternating textures", [&](Quad& q, int i) { q.bitmap = i % 2 ? b.get() : a.get(); }, 200},
        {"blend changes once", [](Quad& q, int i) { q.blend = i < 100 ? BlendMode::NORMAL : BlendMode::ADD; }, 2},
        {"colour and place vary",
         [](Quad& q, int i) {
             // Colour and position are per-quad data, so varying them must not split the batch.
             q.multiplier[1] = static_cast<float>(i) / 200.0f;
             q.tx = static_cast<float>(i);
         },
         1},
        {"smoothing changes once", [](Quad& q, int i) { q.smoothing = i >= 150; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->resetDrawCalls();
        for (int i = 0; i < 200; ++i) {
            Quad q = picture(*a, static_cast<float>(i % 50), 0, 1);
            c.vary(q, i);
            renderer->draw(q);
        }
        renderer->flush();
        EXPECT_EQ(renderer->get_drawCalls(), c.calls);
    }
}

TEST_F(Renderer, ManyQuadsInOneBatchAllLand) {
    // More quads than the first index buffer covers, so the buffers grow mid-frame.
    hx::Ref<BitmapData> bitmap = hx::make<BitmapData>(1, 1, true, 0xFFFFFFFF);
    renderer->resetDrawCalls();
    // 3200 quads of one pixel each fill rows 0 to 9: i % W is the column and i / W, an integer
    // division, the row.
    for (int i = 0; i < W * 10; ++i)
        renderer->draw(picture(*bitmap, static_cast<float>(i % W), static_cast<float>(i / W), 1));
    renderer->flush();
    EXPECT_EQ(renderer->get_drawCalls(), 1);
    EXPECT_TRUE(near(pixel(0, 0), 0xFFFFFFFF));
    // The very last quad, so a batch cut short while growing would leave this pixel black. Row 10
    // must stay untouched.
    EXPECT_TRUE(near(pixel(W - 1, 9), 0xFFFFFFFF));
    EXPECT_TRUE(near(pixel(W - 1, 10), 0xFF000000));
}

TEST_F(Renderer, CustomProgramReplacesTheDefault) {
    // Colours are premultiplied, so inverting means alpha minus colour: opaque white gives 1 - 1 =
    // 0, which is black with alpha 1.
    GLProgram invert(OpenGLRenderer::defaultVertexSource(), R"(#version 330 core
in vec2 openfl_TextureCoordv;
uniform sampler2D bitmap;
out vec4 fragColor;
void main() { vec4 c = texture(bitmap, openfl_TextureCoordv); fragColor = vec4(c.a - c.rgb, c.a); }
)");
    ASSERT_TRUE(invert.valid()) << invert.log();
    Quad q = solid(0, 0, 10, 10, 0xFFFFFF);
    q.program = &invert;
    renderer->draw(q);
    // Carries no program of its own, so it must go back to the default one and come out white.
    renderer->draw(solid(10, 0, 10, 10, 0xFFFFFF));
    EXPECT_TRUE(near(pixel(5, 5), 0xFF000000));
    EXPECT_TRUE(near(pixel(15, 5), 0xFFFFFFFF));

    GLProgram broken(OpenGLRenderer::defaultVertexSource(), "#version 330 core\nvoid main() { nonsense; }\n");
    EXPECT_FALSE(broken.valid());
    // The log names the failing shader stage, so an error can be traced to the fragment source and
    // not the vertex source.
    EXPECT_NE(broken.log().find("fragment"), std::string::npos);
    q.program = &broken;
    renderer->draw(q); // draws nothing, breaks nothing
    // Still the black left by the inverting quad. Had the default program been used in place of
    // the broken one, it would be white.
    EXPECT_TRUE(near(pixel(5, 5), 0xFF000000));
}

TEST_F(Renderer, ScreenshotIsAPngOfTheTarget) {
    renderer->draw(solid(0, 0, 10, 10, 0x336699));
    const std::string path = ::testing::TempDir() + "renderer_screenshot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    hx::Ref<BitmapData> shot = BitmapData::fromFile(path);
    // Removed before the assertions, so a failed check does not leave the file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->get_width(), W);
    EXPECT_EQ(shot->get_height(), H);
    // Row 5 lies in the quad and row 15 below it; an image saved upside down would show black at
    // both.
    EXPECT_TRUE(near(shot->getPixel32(5, 5), 0xFF336699));
    EXPECT_TRUE(near(shot->getPixel32(5, 15), 0xFF000000));
}

} // namespace
