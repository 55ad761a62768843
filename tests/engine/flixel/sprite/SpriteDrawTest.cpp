/*
 * Draws sprites through a camera into an off-screen target and judges them by single pixels read
 * back, so a change of look is tested by what reaches the screen. The usual path is to build a
 * sprite, hand it to drawFrame, and compare pixel() with an expected ARGB colour within the
 * tolerance of near. The black camera background set up by SpriteScene is what a spot with nothing
 * on it reads as, so a BLACK expectation means "not covered". Where batching or skipped drawing
 * matters, the quads queued on the camera or the renderer's draw calls are counted as well.
 */
#include "SpriteScene.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "openfl/display/GLProgram.hpp"
#include "openfl/display/ProgramSource.hpp"
#include "openfl/geom/ColorTransform.hpp"

#include <functional>
#include <string>

using namespace flixel;
using namespace sprite_tests;

namespace {

constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF, BLACK = 0xFF000000;

// A 2 × 2 picture (red, green / blue, white) shown 10× at (40, 40): its quarters are read
// back at their centres.
class SpriteDraw : public SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        sprite = hx::make<FlxSprite>(40, 40);
        sprite->loadGraphic(hx::Dynamic(openfl::BitmapData::fromPixels(2, 2, {RED, GREEN, BLUE, WHITE})));
        // The scale has to be set before updateHitbox, which derives size and offset from it. With
        // a 2 pixel frame at 10× the hit box is 20 wide and the offset is -(20 - 2) / 2 = -9,
        // which makes up for scaling about the centre, so the picture covers 40..60 instead of
        // starting left of 40.
        sprite->scale->set(10, 10);
        sprite->updateHitbox();
    }
    void expectQuarters(uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight) {
        EXPECT_TRUE(near(pixel(45, 45), topLeft)) << "top left";
        EXPECT_TRUE(near(pixel(55, 45), topRight)) << "top right";
        EXPECT_TRUE(near(pixel(45, 55), bottomLeft)) << "bottom left";
        EXPECT_TRUE(near(pixel(55, 55), bottomRight)) << "bottom right";
    }
    hx::Ref<FlxSprite> sprite;
};

// Alpha 0.5 is seen over the black background, so a full channel of 255 comes back as about 128
// (0x80). The tint 0x808080 gives the same numbers by multiplying the channels, and its alpha byte
// of 0 must not make the sprite vanish.
TEST_F(SpriteDraw, LookChangesWhatIsReadBack) {
    struct Case {
        const char* name;
        std::function<void(FlxSprite&)> change;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain", [](FlxSprite&) {}, RED, GREEN, BLUE, WHITE},
        {"flipX", [](FlxSprite& s) { s.set_flipX(true); }, GREEN, RED, WHITE, BLUE},
        {"flipY", [](FlxSprite& s) { s.set_flipY(true); }, BLUE, WHITE, RED, GREEN},
        {"angle 90 turns clockwise about the origin", [](FlxSprite& s) { s.set_angle(90); }, BLUE, RED, WHITE,
         GREEN},
        {"alpha", [](FlxSprite& s) { s.set_alpha(0.5); }, 0xFF800000, 0xFF008000, 0xFF000080, 0xFF808080},
        {"tint ignores its alpha byte", [](FlxSprite& s) { s.set_color(0x00808080); }, 0xFF800000, 0xFF008000,
         0xFF000080, 0xFF808080},
        {"colour offsets",
         [](FlxSprite& s) {
             // The offset adds full red to every quarter and the multiplier of 0 takes the blue
             // out: green turns yellow, blue turns red and white turns yellow.
             s.colorTransform->redOffset = 255;
             s.colorTransform->blueMultiplier = 0;
         },
         RED, 0xFFFFFF00, 0xFFFF0000, 0xFFFFFF00},
        {"clip keeps the left column", [](FlxSprite& s) { s.set_clipRect(hx::make<FlxRect>(0, 0, 1, 2)); }, RED,
         BLACK, BLUE, BLACK},
        {"offset is subtracted", [](FlxSprite& s) { s.offset->set(s.offset->x + 10, s.offset->y + 10); }, WHITE,
         BLACK, BLACK, BLACK},
        {"invisible", [](FlxSprite& s) { s.set_visible(false); }, BLACK, BLACK, BLACK, BLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the scene and the sprite anew, so that a case starts from the plain look and
        // changes do not add up from one case to the next.
        SetUp();
        c.change(*sprite);
        drawFrame({sprite.get()});
        // In the offset case the picture moves 10 pixels up and left to 30..50. The point (45, 45)
        // then lies in its bottom right quarter, which is white, and the other three points lie
        // outside it. The clip rectangle is in unscaled frame pixels: a width of 1 keeps 40..50 on
        // screen.
        expectQuarters(c.topLeft, c.topRight, c.bottomLeft, c.bottomRight);
    }
}

TEST_F(SpriteDraw, ScaleAboutTheOriginWithoutHitboxUpdate) {
    // A 20 × 20 solid at (20, 20), doubled about its centre: 10..50 on both axes.
    auto solid = hx::make<FlxSprite>(20, 20);
    solid->makeGraphic(20, 20, RED);
    solid->scale->set(2, 2);
    drawFrame({solid.get()});
    // The probes lie one or two pixels inside and outside the expected edges at 10 and 50, so a
    // wrong pivot or a missing scale shows at once.
    EXPECT_TRUE(near(pixel(11, 11), RED));
    EXPECT_TRUE(near(pixel(48, 48), RED));
    EXPECT_TRUE(near(pixel(8, 30), BLACK));
    EXPECT_TRUE(near(pixel(52, 30), BLACK));
}

TEST_F(SpriteDraw, CameraScrollScrollFactorAndZoom) {
    auto solid = hx::make<FlxSprite>(70, 50);
    solid->makeGraphic(10, 10, GREEN);
    FlxCamera& camera = *FlxG::camera;

    // The solid covers 70..80 in the world, and a scroll of 10 shows it at 60..70.
    camera.scroll->set(10, 0);
    drawFrame({solid.get()});
    EXPECT_TRUE(near(pixel(61, 55), GREEN)) << "moves against the scroll";
    EXPECT_TRUE(near(pixel(71, 55), BLACK));

    // The camera is still scrolled by 10 here, so returning to 70..80 can only come from the
    // scroll factor.
    solid->scrollFactor->set(0, 0);
    drawFrame({solid.get()});
    EXPECT_TRUE(near(pixel(71, 55), GREEN)) << "a scroll factor of 0 stays on screen";

    // Zoom 2 about the view centre (80, 60): 70..80 shows at 60..80, also at scroll factor 0.
    camera.set_zoom(2);
    drawFrame({solid.get()});
    // Vertically, 50..60 is spread about 60 to 40..60, hence the probes at 41 and 59.
    EXPECT_TRUE(near(pixel(61, 41), GREEN));
    EXPECT_TRUE(near(pixel(79, 59), GREEN));
    EXPECT_TRUE(near(pixel(58, 41), BLACK));
}

TEST_F(SpriteDraw, ATrimmedFrameDrawsWhereItStoodBeforeTrimming) {
    auto graphic = FlxGraphic::fromBitmapData(openfl::BitmapData::fromPixels(2, 2, {RED, RED, RED, RED}));
    auto frames = hx::make<FlxFramesCollection>(graphic);
    // The frame uses the whole 2 × 2 picture but stands for a 4 × 4 one in which it sat 2 pixels
    // from the left and top. At 10× the sprite covers 40..80 and the red part only 60..80; the
    // trimmed margin stays empty.
    frames->addAtlasFrame(0, 0, 2, 2, 4, 4, 2, 2, hx::String("trimmed"));
    auto trimmed = hx::make<FlxSprite>(40, 40);
    trimmed->set_frames(frames);
    EXPECT_EQ(trimmed->frameWidth, 4) << "the untrimmed size";
    trimmed->scale->set(10, 10);
    // Needs the frames to be set first, since the hit box is computed from the untrimmed frame
    // size of 4 and not from the 2 pixels stored.
    trimmed->updateHitbox();
    drawFrame({trimmed.get()});
    EXPECT_TRUE(near(pixel(65, 65), RED));
    EXPECT_TRUE(near(pixel(78, 78), RED));
    EXPECT_TRUE(near(pixel(55, 65), BLACK));
    EXPECT_TRUE(near(pixel(65, 55), BLACK));
}

TEST_F(SpriteDraw, AnOversizeSolidIsAStretchedPixel) {
    auto column = hx::make<FlxSprite>(10, -19950);
    // The solid reaches from -19950 to 50, so only its last 50 rows are on screen. The sprite
    // reports the full 20000 as its height while the bitmap behind it stays within MAX_SOLID_SIDE.
    column->makeGraphic(20, 20000, GREEN);
    EXPECT_EQ(column->frameHeight, 20000);
    EXPECT_DOUBLE_EQ(column->height, 20000);
    EXPECT_LE(column->get_pixels()->get_height(), FlxSprite::MAX_SOLID_SIDE);
    drawFrame({column.get()});
    EXPECT_TRUE(near(pixel(15, 10), GREEN));
    EXPECT_TRUE(near(pixel(15, 49), GREEN));
    EXPECT_TRUE(near(pixel(15, 51), BLACK));
    EXPECT_TRUE(near(pixel(31, 10), BLACK));
}

TEST_F(SpriteDraw, SpritesWithoutAPictureDrawNothing) {
    // Three ways to have no picture: never loaded, loaded from a path that does not exist, and
    // destroyed after having one. Drawing must cope with each of them.
    auto empty = hx::make<FlxSprite>(10, 10);
    auto missing = hx::make<FlxSprite>(10, 10);
    missing->loadGraphic(hx::Dynamic("no/such/picture.png"));
    EXPECT_FALSE(missing->graphic);
    auto destroyed = hx::make<FlxSprite>(10, 10);
    destroyed->makeGraphic(10, 10, RED);
    destroyed->destroy();
    drawFrame({empty.get(), missing.get(), destroyed.get()});
    EXPECT_TRUE(near(pixel(15, 15), BLACK));
    // The count tells more than the black pixel does, as a queued quad could also come out black
    // or transparent.
    EXPECT_EQ(FlxG::camera->queuedQuads(), 0u);
}

// A shader object as the later shader classes will be: it owns a program that paints the
// picture's alpha in blue.
class BlueShader : public hx::Object, public openfl::ProgramSource {
public:
    // The fragment input openfl_TextureCoordv has to match an output of the default vertex source
    // by name, or the program does not link.
    openfl::GLProgram program{openfl::OpenGLRenderer::defaultVertexSource(), R"(#version 330 core
in vec2 openfl_TextureCoordv;
uniform sampler2D bitmap;
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 1.0, 1.0) * texture(bitmap, openfl_TextureCoordv).a; }
)"};
    // Gives null while the program is not valid. The pointer refers to a member, so this object
    // must stay alive as long as the program is in use.
    openfl::GLProgram* glProgram() override { return program.valid() ? &program : nullptr; }
};

TEST_F(SpriteDraw, AShaderObjectDrawsWithItsProgram) {
    auto shader = hx::make<BlueShader>();
    ASSERT_TRUE(shader->program.valid()) << shader->program.log();
    sprite->shader = shader;
    drawFrame({sprite.get()});
    // All four pixels of the picture are opaque, so painting alpha in blue makes every quarter the
    // same.
    expectQuarters(BLUE, BLUE, BLUE, BLUE);
    sprite->shader = hx::make<hx::Object>(); // not a program source: drawn as usual
    drawFrame({sprite.get()});
    expectQuarters(RED, GREEN, BLUE, WHITE);
}

TEST_F(SpriteDraw, ManySpritesOfOnePictureAreOneDrawCall) {
    std::vector<hx::Ref<FlxSprite>> many;
    FlxG::camera->bgColor = 0; // no background quad
    for (int i = 0; i < 50; ++i) {
        many.push_back(hx::make<FlxSprite>(i * 3, i * 2));
        // Takes the picture over from the fixture's sprite; quads can share a draw call only while
        // they use the same texture.
        many.back()->loadGraphicFromSprite(sprite);
    }
    FlxG::cameras->lock();
    for (auto& s : many) s->draw();
    FlxG::cameras->render();
    renderer->bindTarget(target.get());
    // The steps of drawFrame are written out here. The counter is reset just before rendering so
    // that it covers this frame alone, and flush has to come before it is read, or a batch still
    // waiting would be missed.
    renderer->resetDrawCalls();
    root->render(*renderer, openfl::Matrix(), 1);
    renderer->flush();
    EXPECT_EQ(renderer->get_drawCalls(), 1);
    EXPECT_EQ(FlxG::camera->queuedQuads(), 50u);
}

} // namespace
