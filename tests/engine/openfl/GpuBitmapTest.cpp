// Pictures that live on the GPU only: they draw like any other, and touching their pixels is
// a clear error rather than a silent zero or a crash.
#include "../flixel/sprite/SpriteScene.hpp"

#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "openfl/display/Quad.hpp"
#include "openfl/geom/Point.hpp"
#include "openfl/geom/Rectangle.hpp"

#include <functional>
#include <string>

using namespace sprite_tests;
using openfl::BitmapData;

namespace {

constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00;

// The fixture makes GPU-only pictures and draws them straight through the renderer, without a
// display object or camera in between.
class GpuBitmap : public SpriteScene {
protected:
    // A 2 × 1 picture (red, green) moved onto the GPU, as the image cache does it.
    static hx::Ref<BitmapData> onGpu() {
        hx::Ref<BitmapData> decoded = BitmapData::fromPixels(2, 1, {RED, GREEN});
        const unsigned texture = decoded->createRectangleTexture();
        hx::Ref<BitmapData> out = BitmapData::fromTexture(texture, 2, 1);
        // The decoded copy goes once its texture has been wrapped by the second BitmapData. Its
        // disposal must leave that texture alone, since the tests draw from it afterwards.
        decoded->dispose();
        return out;
    }
    void drawScaled(BitmapData& bitmap) {
        renderer->bindTarget(target.get());
        renderer->clear(0xFF000000);
        openfl::Quad quad;
        // The quad holds a plain pointer, so the bitmap has to stay alive until the flush.
        quad.bitmap = &bitmap;
        quad.sourceWidth = 2;
        quad.sourceHeight = 1;
        // A scale of 10 turns the 2 × 1 picture into 20 × 10 pixels: red for x 0 to 9 and green
        // for x 10 to 19.
        quad.a = quad.d = 10;
        renderer->draw(quad);
        // The flush sends the queued quad to the target, so it has to come before the pixels are
        // read back.
        renderer->flush();
    }
};

TEST_F(GpuBitmap, DrawsFromItsTextureWithNoPixelsLeft) {
    hx::Ref<BitmapData> bitmap = onGpu();
    EXPECT_TRUE(bitmap->get_gpuOnly());
    EXPECT_FALSE(bitmap->get_readable());
    EXPECT_TRUE(bitmap->pixels().empty());
    EXPECT_EQ(bitmap->get_width(), 2);
    drawScaled(*bitmap);
    EXPECT_TRUE(near(pixel(5, 5), RED));
    EXPECT_TRUE(near(pixel(15, 5), GREEN));
}

TEST_F(GpuBitmap, PixelAccessThrowsNamingTheCall) {
    hx::Ref<BitmapData> bitmap = onGpu();
    hx::Ref<BitmapData> readable = hx::make<BitmapData>(2, 2);
    // Each call is paired with the name its error must contain. getPixel and setPixel are reported
    // under their 32-bit forms, and getPixel(5, 5) must throw although it lies outside the 2 × 1
    // picture. In copyPixels it is the source that has no pixels, while the destination is
    // readable.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"BitmapData.getPixel32", [&] { bitmap->getPixel32(0, 0); }},
        {"BitmapData.getPixel32", [&] { bitmap->getPixel(5, 5); }},
        {"BitmapData.setPixel32", [&] { bitmap->setPixel(0, 0, 0xFF); }},
        {"BitmapData.fillRect", [&] { bitmap->fillRect(openfl::Rectangle(0, 0, 1, 1), 0); }},
        {"BitmapData.copyPixels",
         [&] { readable->copyPixels(*bitmap, openfl::Rectangle(0, 0, 2, 1), openfl::Point(0, 0)); }},
        {"BitmapData.getPixel32",
         [&] {
             // The same call made by name must let the exception through with its message intact.
             const hx::Dynamic at[] = {0, 0};
             hx::callMember(hx::Dynamic(bitmap), "getPixel32", hx::Args(at, 2));
         }},
    };
    for (const auto& [operation, call] : cases) {
        SCOPED_TRACE(operation);
        try {
            call();
            // This is reached only if the call did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const hx::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(operation), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("GPU"), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(hx::Reflect::getProperty(hx::Dynamic(bitmap), "readable").asBool());
}

TEST_F(GpuBitmap, DisposedPicturesStayQuiet) {
    hx::Ref<BitmapData> bitmap = onGpu();
    bitmap->dispose();
    // Disposal ends the GPU-only state, so a pixel read now gives 0 where it threw before, and an
    // upload gives texture 0.
    EXPECT_FALSE(bitmap->get_gpuOnly());
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0u);
    EXPECT_EQ(bitmap->createRectangleTexture(), 0u) << "nothing to upload";
}

TEST_F(GpuBitmap, RenderTargetsAreGpuOnly) {
    EXPECT_TRUE(target->bitmapData()->get_gpuOnly());
    EXPECT_THROW(target->bitmapData()->getPixel32(0, 0), hx::Exception);
    EXPECT_EQ(renderer->readPixels(0, 0, 1, 1)->get_width(), 1) << "a target is read through the renderer";
}

} // namespace
