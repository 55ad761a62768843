// Clipping through the stencil buffer: mask writers mark pixels without drawing colour, mask
// testers draw only on the latest mask, and masks stay apart however many a frame draws.
#include "Headless.hpp"
#include "SolidQuad.hpp"

#include "openfl/display/BitmapData.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace openfl;

namespace {

constexpr int W = 64;
constexpr int H = 16;

Quad solid(float x, float width, uint32_t rgb, Quad::Stencil stencil = Quad::Stencil::NONE, uint32_t mask = 0) {
    Quad q = renderer_test::solid(x, 0, width, H, rgb);
    q.stencil = stencil;
    q.mask = mask;
    return q;
}

Quad writer(float x, float width, uint32_t mask) {
    return solid(x, width, 0xFFFFFF, Quad::Stencil::WRITE_MASK, mask);
}

Quad tester(uint32_t rgb) {
    return solid(0, W, rgb, Quad::Stencil::TEST_MASK);
}

class Stencil : public ::testing::Test {
protected:
    void SetUp() override {
        testing_engine::application();
        renderer = std::make_unique<OpenGLRenderer>();
        target = std::make_unique<RenderTarget>(W, H);
        renderer->bindTarget(target.get());
        renderer->clear(0xFF000000);
    }
    uint32_t pixel(int x) { return renderer->readPixels(x, 8, 1, 1)->getPixel32(0, 0) & 0xFFFFFF; }

    std::unique_ptr<OpenGLRenderer> renderer;
    std::unique_ptr<RenderTarget> target;
};

TEST_F(Stencil, TestersDrawOnlyOnTheLatestMask) {
    // One mask of two writers with a gap between; the writers draw no colour.
    renderer->draw(writer(0, 16, 1));
    renderer->draw(writer(32, 16, 1));
    renderer->draw(tester(0xFF0000));
    // A second mask: the first one's pixels are no longer on it.
    renderer->draw(writer(16, 16, 2));
    renderer->draw(tester(0x00FF00));
    // After a tester, writers with the same id start afresh too.
    renderer->draw(writer(48, 16, 2));
    renderer->draw(tester(0x0000FF));
    renderer->draw(solid(56, 8, 0xFFFFFF)); // plain quads ignore the stencil
    const struct {
        int x;
        uint32_t expected;
    } probes[] = {{8, 0xFF0000}, {24, 0x00FF00}, {40, 0xFF0000}, {52, 0x0000FF}, {60, 0xFFFFFF}};
    for (const auto& p : probes)
        EXPECT_EQ(pixel(p.x), p.expected) << "at " << p.x;
}

TEST_F(Stencil, BatchesAreOnePerMaskAndColourPass) {
    renderer->resetDrawCalls();
    for (int i = 0; i < 4; ++i)
        renderer->draw(writer(static_cast<float>(i * 16), 8, 7));
    for (int i = 0; i < 4; ++i)
        renderer->draw(tester(0xFF0000));
    renderer->flush();
    EXPECT_EQ(renderer->get_drawCalls(), 2);
}

TEST_F(Stencil, MasksStayApartAcrossTargets) {
    renderer->draw(writer(0, 16, 1));
    renderer->draw(tester(0xFF0000));
    // Another target cleared in between (a camera's, say) leaves this one's masks in place.
    RenderTarget other(W, H);
    renderer->bindTarget(&other);
    renderer->clear(0);
    renderer->bindTarget(target.get());
    renderer->draw(writer(32, 16, 3));
    renderer->draw(tester(0x00FF00));
    EXPECT_EQ(pixel(8), 0xFF0000u);
    EXPECT_EQ(pixel(40), 0x00FF00u);
}

TEST_F(Stencil, MasksStayApartPastTheStencilRange) {
    // Far more masks than stencil values: each tester still sees only its own mask.
    for (uint32_t i = 0; i < 600; ++i) {
        renderer->draw(writer(static_cast<float>(i % 4 * 16), 16, i + 1));
        renderer->draw(tester(i % 2 ? 0x00FF00 : 0xFF0000));
    }
    // The last four masks (596 … 599) painted red, green, red, green over the four slots.
    const uint32_t expected[] = {0xFF0000, 0x00FF00, 0xFF0000, 0x00FF00};
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(pixel(slot * 16 + 8), expected[slot]) << "slot " << slot;
    // A clear wipes the masks.
    renderer->clear(0xFF000000);
    renderer->draw(writer(0, 16, 1));
    renderer->draw(tester(0x0000FF));
    EXPECT_EQ(pixel(8), 0x0000FFu);
    EXPECT_EQ(pixel(40), 0x000000u);
}

} // namespace
