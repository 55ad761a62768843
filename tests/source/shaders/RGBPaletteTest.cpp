// Lane palettes: their uniforms, sharing and copy on first change, the shared slot list, the
// recoloured pixels and how sprites sharing a palette batch.
#include "tests/source/objects/NoteFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "objects/Note.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/PlayState.hpp"

#include <cmath>
#include <limits>

using backend::ClientPrefs;
using objects::Note;
using shaders::RGBPalette;
using shaders::RGBShaderReference;
using sprite_tests::near;

namespace {

// Reads the values from the shader parameter itself, not from the palette's fields, so a setter
// that stores a colour without passing it on fails here. The parameter is dereferenced unchecked:
// name must be one the shader has.
std::vector<double> uniform(const RGBPalette& p, const char* name) {
    std::vector<double> out;
    for (const hx::Dynamic& v : p.shader->parameter(name)->value->items)
        out.push_back(v.asFloat());
    return out;
}

hx::Ref<flixel::FlxSprite> sprite(double x = 0) {
    auto s = hx::make<flixel::FlxSprite>(x, 0);
    s->makeGraphic(4, 4, flixel::FlxColor::WHITE);
    return s;
}

// GoogleTest names a suite after its fixture class, so this empty subclass and PalettePixels below
// report as two suites over the same setup.
class Palette : public note_test::NoteScene {};

// Colours are 0xAARRGGBB and each uniform holds red, green and blue divided by 255, without alpha:
// 0xFF336699 becomes 0.2, 0.4, 0.6.
TEST_F(Palette, UniformsFollowTheColoursAndBoundedStrength) {
    auto p = hx::make<RGBPalette>();
    EXPECT_EQ(uniform(*p, "r"), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(uniform(*p, "mult"), std::vector<double>{1});
    // Goes through reflection, as a script's assignment does. It has to end in the setter, or the
    // field would change and the uniform would keep the old green.
    hx::Reflect::setProperty(hx::Dynamic(p), "g", 0xFF336699);
    EXPECT_EQ(p->g, 0xFF336699u);
    EXPECT_EQ(uniform(*p, "g"), (std::vector<double>{0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0}));
    // Back to the first colour, then the same one again: the uniform keeps up with each.
    p->set_g(0xFF00FF00);
    p->set_g(0xFF00FF00);
    EXPECT_EQ(uniform(*p, "g"), (std::vector<double>{0, 1, 0}));
    const auto given = hx::make<RGBPalette>(0xFF000000, 0xFFFFFFFF, 0xFF0000FF, 0.5);
    EXPECT_EQ(uniform(*given, "r"), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(uniform(*given, "g"), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(uniform(*given, "b"), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(uniform(*given, "mult"), std::vector<double>{0.5});
    struct Case {
        double set, stored;
    } cases[] = {{1.5, 1}, {-0.2, 0}, {0.25, 0.25}};
    // Strength is held to 0..1, and both setters return what was stored, not what was passed: 1.5
    // gives 1, -0.2 gives 0, and 0.25 passes unchanged.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(p->set_mult(c.set), c.stored);
        EXPECT_EQ(uniform(*p, "mult"), std::vector<double>{c.stored});
        auto ref = hx::make<RGBShaderReference>(sprite().get(), hx::make<RGBPalette>());
        EXPECT_DOUBLE_EQ(ref->set_mult(c.set), c.stored);
        EXPECT_DOUBLE_EQ(ref->mult, c.stored);
    }
}

// Building a reference puts the palette's shader on the sprite, so two sprites built on one
// palette hold the same shader object. The copy must replace both the reference's parent and its
// own sprite's shader, and leave the other sprite alone.
TEST_F(Palette, AReferenceCopiesOnItsFirstDifferingChange) {
    auto shared = Note::initializeGlobalRGBShader(0);
    auto a = sprite(), b = sprite();
    auto refA = hx::make<RGBShaderReference>(a.get(), shared);
    auto refB = hx::make<RGBShaderReference>(b.get(), shared);
    EXPECT_EQ(a->shader.get(), shared->shader.get());

    refA->set_r(shared->r);
    EXPECT_TRUE(refA->allowNew) << "the shared value makes no copy";
    EXPECT_EQ(refA->parent, shared);

    refA->set_r(0xFF112233);
    EXPECT_FALSE(refA->allowNew);
    // Kept so that the green change below can be shown to write into this same copy instead of
    // making a second one.
    const auto own = refA->parent;
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->shader.get(), own->shader.get());
    EXPECT_EQ(own->r, 0xFF112233u);
    EXPECT_EQ(own->g, shared->g) << "the copy starts from the shared colours";
    refA->set_g(0xFF445566);
    EXPECT_EQ(refA->parent, own) << "one copy only";
    EXPECT_NE(shared->r, 0xFF112233u);
    EXPECT_EQ(b->shader.get(), shared->shader.get());
    EXPECT_EQ(refB->r, shared->r);

    // NaN strength differs from any stored one.
    auto refC = hx::make<RGBShaderReference>(sprite().get(), shared);
    refC->set_mult(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(refC->parent, shared);
}

// With allowNew off before the first change, the write lands in the shared palette. Both sprites
// hold that palette's shader, so both change colour without either reference being touched again.
TEST_F(Palette, ClearingAllowNewRecoloursEverySharer) {
    auto shared = Note::initializeGlobalRGBShader(1);
    auto a = sprite(), b = sprite();
    auto refA = hx::make<RGBShaderReference>(a.get(), shared);
    // The reference itself is dropped at once; what counts is the shader its constructor left on
    // the sprite, which is checked below.
    hx::make<RGBShaderReference>(b.get(), shared);
    hx::Reflect::setProperty(hx::Dynamic(refA), "allowNew", false);
    refA->set_b(0xFF000001);
    EXPECT_EQ(refA->parent, shared);
    EXPECT_EQ(shared->b, 0xFF000001u);
    EXPECT_EQ(b->shader.get(), shared->shader.get());
    refA->cloneOriginal();
    EXPECT_EQ(refA->parent, shared) << "nothing once copying is off";
}

TEST_F(Palette, DisablingTakesTheShaderOffAndEnablingPutsTheCurrentOneBack) {
    auto s = sprite();
    auto ref = hx::make<RGBShaderReference>(s.get(), Note::initializeGlobalRGBShader(2));
    hx::Reflect::setProperty(hx::Dynamic(ref), "enabled", false);
    EXPECT_FALSE(s->shader);
    // allowNew is still on here, so this makes a copy even though the reference is disabled, and
    // the sprite gets a shader again.
    ref->cloneOriginal();
    EXPECT_EQ(s->shader.get(), ref->parent->shader.get()) << "a copy always goes on the sprite";
    // The copy put a shader back on the sprite, so it is taken off again first. Enabling must then
    // fetch it from the present parent; a shader remembered from construction would be that of the
    // lane palette.
    ref->set_enabled(false);
    ref->set_enabled(true);
    EXPECT_EQ(s->shader.get(), ref->parent->shader.get());
}

TEST_F(Palette, LanePalettesAreMadeOnceFromTheSettingsInForce) {
    auto first = Note::initializeGlobalRGBShader(3);
    // Asking for lane 3 grows the list to 3 + 1 slots, of which 0 to 2 hold null. Code that walks
    // the list has to expect empty entries.
    EXPECT_EQ(Note::globalRgbShaders.size(), 4u);
    EXPECT_FALSE(Note::globalRgbShaders[0]) << "other slots stay empty until asked for";
    EXPECT_EQ(Note::initializeGlobalRGBShader(3), first);
    EXPECT_EQ(first->r, 0xFFF9393Fu);

    // Scripts empty the list by assigning a new one; the next request builds from the settings.
    hx::Reflect::setProperty(hx::Dynamic(hx::Type::resolveClass("objects.Note")), "globalRgbShaders",
                             hx::make<hx::Array>());
    EXPECT_TRUE(Note::globalRgbShaders.empty());
    // The stage style is read when a palette is built, so it has to be set before the request. Had
    // slot 3 still been filled, the earlier palette would have come back with its old colours.
    states::PlayState::stageUI = "pixel";
    auto pixel = Note::initializeGlobalRGBShader(3);
    EXPECT_NE(pixel, first);
    EXPECT_EQ(pixel->r, 0xFFFF884Eu);
    EXPECT_EQ(pixel->b, 0xFF6C0000u);
}

TEST_F(Palette, ScriptsClearingAPaletteGetAnErrorNotACrash) {
    auto s = sprite();
    EXPECT_THROW(hx::make<RGBShaderReference>(s.get(), nullptr), hx::Exception);
    auto ref = hx::make<RGBShaderReference>(s.get(), hx::make<RGBPalette>());
    // allowNew is still on, so a differing red needs the original palette to copy from; with that
    // gone the setter throws.
    hx::Reflect::setProperty(hx::Dynamic(ref), "_original", hx::Dynamic());
    EXPECT_THROW(hx::Reflect::setProperty(hx::Dynamic(ref), "r", 0xFF102030), hx::Exception);
    // Switching copying off sends the next write straight to the parent, which reaches the second
    // missing object.
    hx::Reflect::setProperty(hx::Dynamic(ref), "allowNew", false);
    hx::Reflect::setProperty(hx::Dynamic(ref), "parent", hx::Dynamic());
    EXPECT_THROW(hx::Reflect::setProperty(hx::Dynamic(ref), "mult", 0.5), hx::Exception);
    auto palette = hx::make<RGBPalette>();
    palette->shader = nullptr;
    EXPECT_THROW(palette->set_g(0xFF000000), hx::Exception);
    // Writing back the value already stored throws as well: the setters reach for the shader even
    // when nothing changes.
    EXPECT_THROW(palette->set_r(palette->r), hx::Exception);
    EXPECT_THROW(palette->set_mult(palette->mult), hx::Exception);
}

class PalettePixels : public note_test::NoteScene {};

// Each texel channel weighs one palette colour; the sum is capped and then mixed with the texel by
// mult. White gives red 0x33 + 0x80 + 0 = 0xB3 and green 0x66 + 0x40 + 0xA0, capped to 0xFF. Half
// strength on red gives (0xFF + 0x33) / 2 = 0x99. The transparent texel reads back as opaque black
// because the backdrop shows through.
TEST_F(PalettePixels, KeyedChannelsTakeThePaletteColours) {
    struct Case {
        const char* name;
        uint32_t texel;
        double mult;
        uint32_t expected;
        bool transform = true;
    } cases[] = {
        {"red channel", 0xFFFF0000, 1, 0xFF336699},
        {"green channel", 0xFF00FF00, 1, 0xFF804020},
        {"white sums and caps", 0xFFFFFFFF, 1, 0xFFB3FFB9},
        {"strength 0 keeps the texel", 0xFF00FF00, 0, 0xFF00FF00},
        {"half strength", 0xFFFF0000, 0.5, 0xFF99334C},
        {"transparent stays transparent", 0x00000000, 1, 0xFF000000},
        {"no transform keeps the texel", 0xFFFF0000, 1, 0xFFFF0000, false},
    };
    auto palette = hx::make<RGBPalette>();
    palette->set_r(0xFF336699);
    palette->set_g(0xFF804020);
    palette->set_b(0xFF00A000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One palette serves every row, so strength and hasTransform are both set on each pass;
        // otherwise the 0 from the fourth row would carry into those after it.
        palette->set_mult(c.mult);
        palette->shader->parameter("hasTransform")->value = hx::Array::of<bool>({c.transform});
        auto s = hx::make<flixel::FlxSprite>(10, 10);
        s->loadGraphic(hx::Dynamic(openfl::BitmapData::fromPixels(4, 4, std::vector<uint32_t>(16, c.texel))));
        s->shader = palette->shader;
        drawFrame({s.get()});
        EXPECT_TRUE(near(pixel(11, 11), c.expected)) << palette->shader->get_log();
    }
}

TEST_F(PalettePixels, SpritesSharingAPaletteDrawInOneCallWithItsValues) {
    auto shared = Note::initializeGlobalRGBShader(0);
    std::vector<hx::Ref<flixel::FlxSprite>> sprites;
    std::vector<hx::Ref<RGBShaderReference>> refs;
    // One bitmap for all three sprites, so only the shader can split the batch. Its texels are
    // pure red, so at full strength a drawn pixel shows exactly the palette's r.
    auto graphic = openfl::BitmapData::fromPixels(4, 4, std::vector<uint32_t>(16, 0xFFFF0000));
    for (int i = 0; i < 3; ++i) {
        auto s = hx::make<flixel::FlxSprite>(10 + 20 * i, 10);
        s->loadGraphic(hx::Dynamic(graphic));
        refs.push_back(hx::make<RGBShaderReference>(s.get(), shared));
        sprites.push_back(s);
    }
    drawFrame({});
    // An empty frame has draw calls of its own, so the sprites are counted on top of this number.
    const int background = renderer->get_drawCalls();
    drawFrame({sprites[0].get(), sprites[1].get(), sprites[2].get()});
    EXPECT_EQ(renderer->get_drawCalls(), background + 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(near(pixel(11 + 20 * i, 11), shared->r | 0xFF000000u));

    // Recolouring one sprite gives it a shader of its own, so a batch of its own.
    refs[1]->set_r(0xFF00FF00);
    drawFrame({sprites[0].get(), sprites[1].get(), sprites[2].get()});
    // Three calls, not two: sprites 0 and 2 still share a palette, but sprite 1 is drawn between
    // them, and draw order has to hold.
    EXPECT_EQ(renderer->get_drawCalls(), background + 3);
    EXPECT_TRUE(near(pixel(31, 11), 0xFF00FF00));
    EXPECT_TRUE(near(pixel(51, 11), shared->r | 0xFF000000u));
}

} // namespace
