#pragma once
// A small world for sprite and camera tests: a game area of W × H drawn into an off-screen
// target through the cameras' flash sprites, the way the game draws, and read back.
#include "../../Headless.hpp"

#include "flixel/FlxBasic.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"
#include "openfl/display/Sprite.hpp"
#include "openfl/geom/Matrix.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace sprite_tests {

constexpr int W = 160;
constexpr int H = 120;

// Channel-wise comparison with room for the GPU's rounding.
inline ::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 255), e = static_cast<int>(expected >> shift & 255);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

class SpriteScene : public ::testing::Test {
protected:
    void SetUp() override {
        testing_engine::application();
        renderer = std::make_unique<openfl::OpenGLRenderer>();
        target = std::make_unique<openfl::RenderTarget>(W, H);
        savedWidth = flixel::FlxG::width;
        savedHeight = flixel::FlxG::height;
        flixel::FlxG::width = W;
        flixel::FlxG::height = H;
        root = hx::make<openfl::Sprite>();
        flixel::FlxG::cameras->attach(root.get());
        flixel::FlxG::cameras->reset();
        flixel::FlxG::camera->bgColor = 0xFF000000;
    }
    void TearDown() override {
        flixel::FlxG::width = savedWidth;
        flixel::FlxG::height = savedHeight;
        flixel::FlxG::cameras->attach(nullptr);
        flixel::FlxG::cameras->reset();
    }

    // One frame's draw: the cameras lock, the objects draw, the cameras render.
    void drawFrame(std::initializer_list<flixel::FlxBasic*> objects) {
        flixel::FlxG::cameras->lock();
        for (flixel::FlxBasic* o : objects) o->draw();
        flixel::FlxG::cameras->render();
        renderer->bindTarget(target.get());
        renderer->clear(0xFF000000);
        renderer->resetDrawCalls();
        root->render(*renderer, openfl::Matrix(), 1);
        renderer->flush();
        flixel::FlxG::cameras->unlock();
    }
    uint32_t pixel(int x, int y) { return renderer->readPixels(x, y, 1, 1)->getPixel32(0, 0); }

    std::unique_ptr<openfl::OpenGLRenderer> renderer;
    std::unique_ptr<openfl::RenderTarget> target;
    hx::Ref<openfl::Sprite> root;
    int savedWidth = 0;
    int savedHeight = 0;
};

} // namespace sprite_tests
