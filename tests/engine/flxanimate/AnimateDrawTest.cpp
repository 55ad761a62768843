// What the fixture's symbols look like on screen, read back pixel by pixel, in both key forms.
#include "AtlasScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"

namespace animate_tests {
namespace {

class AnimateDraw : public AtlasScene {};

struct Probe {
    const char* symbol;
    int x, y;
    uint32_t expected;
};

class AnimateKeyForms : public AtlasScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(AnimateKeyForms, SymbolsDrawAsComposed) {
    auto sprite = load(GetParam());
    const Probe probes[] = {
        // main: the Pair symbol; its first layer (nested Box, red) lies over the second (white)
        {nullptr, 14, 8, 0xFFFFFFFF},
        {nullptr, 24, 8, 0xFFFF0000},
        {nullptr, 40, 8, 0xFF000000},
        // tint of 0.5 toward blue over the Box held on its second frame (green)
        {"Tinted", 8, 8, 0xFF008080},
        {"Bright", 8, 8, 0xFFFF8080},
        {"Advanced", 8, 8, 0xFF006400},
        {"Faded", 8, 8, 0xFF800000},
        // the rotated piece turns back: blue on its left, white on its right, 16 high
        {"Turned", 8, 8, 0xFF0000FF},
        {"Turned", 24, 8, 0xFFFFFFFF},
        {"Turned", 8, 20, 0xFF000000},
        // the matrix scales by (2, 0.5) and moves by (4, 2)
        {"Stretched", 34, 6, 0xFFFF0000},
        {"Stretched", 2, 6, 0xFF000000},
        {"Stretched", 20, 12, 0xFF000000},
        // red and green side by side, masked to the white piece's 8..24; the mask is not drawn
        {"Masked", 4, 8, 0xFF000000},
        {"Masked", 12, 8, 0xFFFF0000},
        {"Masked", 20, 8, 0xFF00FF00},
        {"Masked", 28, 8, 0xFF000000},
        // a mask of two pieces with a gap between: both clipped layers show through the pieces
        // only, the upper one over the lower; the unclipped layer draws in full
        {"Holes", 8, 8, 0xFFFF0000},
        {"Holes", 24, 8, 0xFF000000},
        {"Holes", 40, 8, 0xFF00FF00},
        {"Holes", 8, 24, 0xFF00FF00},
        // the instance of itself is left out
        {"Loop", 8, 8, 0xFFFF0000},
        {"Loop", 24, 8, 0xFF000000},
        // a white glow around the red box, under it
        {"Glowing", 8, 8, 0xFFFF0000},
        {"Glowing", 17, 8, 0xFF494949},
        {"Glowing", 8, 17, 0xFF494949},
        {"Glowing", 24, 8, 0xFF000000},
        // a blur of 8: four pixels each way fade the box's edge
        {"Blurred", 24, 24, 0xFFFF0000},
        {"Blurred", 14, 24, 0xFF550000}, // three of the nine pixels averaged are red
        {"Blurred", 10, 24, 0xFF000000},
        // no saturation: red turns to its luminance
        {"Grey", 8, 8, 0xFF363636},
        {"Grey", 15, 15, 0xFF363636},
        {"Grey", 17, 8, 0xFF000000},
        // the glow of an instance under a mask stays inside the mask
        {"MaskedGlow", 8, 8, 0xFFFF0000},
        {"MaskedGlow", 17, 8, 0xFF000000},
        // a glowing instance inside a greyed one: the box greys, the white glow stays
        {"GreyGlow", 8, 8, 0xFF363636},
        {"GreyGlow", 17, 8, 0xFF494949},
        // light from the top left: lit there, shaded at the bottom right, plain in between
        {"Beveled", 17, 17, 0xFFFFF7F5},
        {"Beveled", 30, 30, 0xFF0A0000},
        {"Beveled", 24, 24, 0xFFFF0000},
        // a filter the player cannot draw, and one far larger than the view: drawn plain
        {"Shadowed", 8, 8, 0xFFFF0000},
        {"Huge", 24, 24, 0xFFFF0000},
        {"Huge", 12, 24, 0xFF000000},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.symbol ? p.symbol : "main");
        show(*sprite, p.symbol);
        EXPECT_TRUE(near(pixel(p.x, p.y), p.expected)) << "at " << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(ShortAndLongKeys, AnimateKeyForms, ::testing::Values("Animation.json", "AnimationLong.json"));

TEST_F(AnimateDraw, NestedGraphicsFollowTheirParentsFrame) {
    auto sprite = load();
    struct Step {
        const char* symbol;
        int frame;
        uint32_t expected;
    } steps[] = {
        {"Pair", 1, 0xFF00FF00},
        {"Pair", 2, 0xFFFF0000}, // looped: Box's two frames again
        {"Once", 1, 0xFF00FF00},
        {"Once", 3, 0xFF00FF00}, // played once: held on the last
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.symbol);
        sprite->anim->play(hx::String(s.symbol), true);
        sprite->anim->set_curFrame(s.frame);
        drawFrame({sprite.get()});
        const int x = std::string(s.symbol) == "Pair" ? 24 : 8;
        EXPECT_TRUE(near(pixel(x, 8), s.expected)) << "frame " << s.frame;
    }
}

TEST_F(AnimateDraw, MovieClipsRunOnTheirOwnClock) {
    auto sprite = load();
    show(*sprite, "Clip");
    EXPECT_TRUE(near(pixel(8, 8), 0xFFFF0000));
    sprite->update(1.0 / 24);
    EXPECT_EQ(sprite->anim->get_curFrame(), 0); // the one-frame parent stays put
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(8, 8), 0xFF00FF00));
}

TEST_F(AnimateDraw, SpriteLookAppliesToTheWholeSymbol) {
    auto sprite = load();
    sprite->set_x(40);
    show(*sprite, "Turned");
    EXPECT_TRUE(near(pixel(30, 8), 0xFF000000));
    // mirrored about the transformation point (8, 8): the white half swings to the left
    sprite->set_flipX(true);
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(30, 8), 0xFFFFFFFF));
    EXPECT_TRUE(near(pixel(44, 8), 0xFF0000FF));

    sprite->set_flipX(false);
    sprite->set_x(0);
    sprite->set_alpha(0.5);
    sprite->anim->addBySymbol(hx::String("shifted"), hx::String("Box"), 24, true, 40, 0);
    show(*sprite, "shifted");
    EXPECT_TRUE(near(pixel(8, 8), 0xFF000000));
    EXPECT_TRUE(near(pixel(48, 8), 0xFF800000));
}

TEST_F(AnimateDraw, ResolutionShrinksThePieces) {
    auto sprite = hx::make<flxanimate::FlxAnimate>();
    sprite->showPivot = false;
    sprite->loadAtlasEx(
        hx::Dynamic(hx::String(std::string(FIXTURES) + "spritemap.png")),
        hx::String(R"({"ATLAS":{"SPRITES":[{"SPRITE":{"name":"red","x":0,"y":0,"w":16,"h":16}}]},
                                      "meta":{"resolution":"2"}})"),
        hx::String(R"({"AN":{"SN":"m","TL":{"L":[{"LN":"a","FR":[{"I":0,"DU":1,"E":[{"ASI":{"N":"red"}}]}]}]}}})"));
    show(*sprite, "m");
    EXPECT_TRUE(near(pixel(6, 6), 0xFFFF0000));
    EXPECT_TRUE(near(pixel(10, 10), 0xFF000000));
}

TEST_F(AnimateDraw, MasksOfTwoSpritesStayApart) {
    auto first = load();
    auto second = load();
    second->set_x(8);
    first->anim->play(hx::String("Holes"));
    second->anim->play(hx::String("Holes"));
    drawFrame({first.get(), second.get()});
    // x = 36 lies in the first sprite's mask (green on it) and in the gap of the second's
    EXPECT_TRUE(near(pixel(36, 8), 0xFF00FF00));
    EXPECT_TRUE(near(pixel(12, 8), 0xFFFF0000));
}

TEST_F(AnimateDraw, FiltersNotDrawnAreTracedOnce) {
    flixel::FlxG::log->clear();
    auto sprite = load();
    show(*sprite, "Huge");
    show(*sprite, "Huge");
    show(*sprite, "Shadowed");
    int unknown = 0, skipped = 0;
    for (const auto& line : flixel::FlxG::log->lines()) {
        unknown += line.text.find(R"(filter "DSF" is not drawn)") != std::string::npos;
        skipped += line.text.find("filters skipped") != std::string::npos;
    }
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(skipped, 1);
}

TEST_F(AnimateDraw, FilteredPicturesOfOneFrameStayApart) {
    // Two filtered instances in one frame, each drawn from a picture of its own.
    auto grey = load();
    auto glowing = load();
    glowing->set_y(40);
    grey->anim->play(hx::String("Grey"));
    glowing->anim->play(hx::String("Glowing"));
    for (int frame = 0; frame < 2; ++frame) {
        drawFrame({grey.get(), glowing.get()});
        EXPECT_TRUE(near(pixel(8, 8), 0xFF363636));
        EXPECT_TRUE(near(pixel(8, 48), 0xFFFF0000));
        EXPECT_TRUE(near(pixel(17, 48), 0xFF494949));
    }
}

TEST_F(AnimateDraw, PivotMarkerShowsOnlyWhenAsked) {
    auto sprite = load();
    sprite->set_x(40);
    sprite->set_y(40);
    show(*sprite, "Box");
    EXPECT_TRUE(near(pixel(48, 48), 0xFFFF0000));
    sprite->showPivot = true;
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(48, 48), 0xFFFF00FF));
}

TEST_F(AnimateDraw, PiecesOfOneSheetShareADrawCall) {
    flixel::FlxSprite plain(0, 0, hx::Dynamic(hx::String(std::string(FIXTURES) + "spritemap.png")));
    drawFrame({&plain});
    const int oneSprite = renderer->get_drawCalls();

    auto sprite = load();
    show(*sprite, nullptr); // two pieces, one sheet
    EXPECT_EQ(renderer->get_drawCalls(), oneSprite);

    auto split = hx::make<flxanimate::FlxAnimate>();
    split->showPivot = false;
    split->loadAtlas(hx::String(std::string(FIXTURES) + "numbered"));
    split->anim->addBySymbol(hx::String("both"), hx::String("Pair"));
    split->anim->play(hx::String("both"));
    split->anim->set_curFrame(0);
    drawFrame({split.get(), sprite.get()}); // the second sprite's sheet differs from the first's last
    EXPECT_EQ(renderer->get_drawCalls(), oneSprite + 2);

    show(*sprite, "Holes"); // the free layer, then the mask, then both layers it clips
    EXPECT_EQ(renderer->get_drawCalls(), oneSprite + 2);
}

} // namespace
} // namespace animate_tests
