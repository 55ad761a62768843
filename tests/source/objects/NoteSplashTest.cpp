/*
 * Exercises note splashes from setup to removal: which texture is loaded, which variants can play,
 * where the palette, alpha and smoothing come from, and how the result looks when drawn. Most
 * tests write an atlas or change a global first and then call setupNoteSplash, which reads those
 * values at that moment. Textures are told apart by their number of variants, since the default
 * one has two and the replacements one. Tuning results sit in a static store, so a test that
 * rewrites files between cases clears it first.
 */
#include "NoteSplashFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "shaders/RGBPalette.hpp"

#include <set>
#include <string>

using backend::ClientPrefs;
using objects::Note;
using objects::NoteSplash;
using splash_test::NoteSplashScene;
using states::PlayState;

namespace {

TEST_F(NoteSplashScene, ASplashPlaysKillsItselfAndIsRecycled) {
    flixel::FlxTypedGroup<NoteSplash> group;
    hx::Ref<NoteSplash> splash = group.recycle();
    splash->setupNoteSplash(200, 300, 3);
    // The splash is placed up and left of the given point: with a swagWidth of 112, x is 200 -
    // 106.4 = 93.6 and y is 300 - 112 = 188.
    EXPECT_DOUBLE_EQ(splash->x, 200 - Note::swagWidth * 0.95);
    EXPECT_DOUBLE_EQ(splash->y, 300 - Note::swagWidth);
    EXPECT_TRUE(splash->animation->get_name().view().starts_with("note3-"));

    int frames = 0;
    // The cap turns a splash that never ends into a failed check instead of an endless loop.
    while (splash->exists && frames < 120) {
        group.update(1.0 / 60);
        ++frames;
    }
    EXPECT_FALSE(splash->exists);
    // Even at 22 fps one frame lasts about 0.045 s, which is some three updates of 1/60 s, so ten
    // leaves room.
    EXPECT_LT(frames, 10) << "one frame at 22..26 fps";

    // Recycling has to revive the dead splash rather than add another, or the group would grow
    // with every hit.
    hx::Ref<NoteSplash> again = group.recycle();
    EXPECT_EQ(again.get(), splash.get());
    EXPECT_TRUE(again->exists);
    EXPECT_EQ(group.members.size(), 1u);
}

TEST_F(NoteSplashScene, AtlasReloadsOnlyWhenTheTextureChanges) {
    writeSplash("otherSplash", splash_test::splashFrames("note splash", 1));
    auto splash = setUpSplash();
    // The address of the frame collection serves as its identity: the same address means that the
    // atlas was not loaded again.
    const auto* first = splash->frames.get();
    splash->setupNoteSplash(0, 0, 1);
    EXPECT_EQ(splash->frames.get(), first);

    auto note = hx::make<Note>(0, 1);
    note->noteSplashData->texture = "otherSplash";
    splash->setupNoteSplash(0, 0, 1, note);
    EXPECT_NE(splash->frames.get(), first);
    EXPECT_EQ(splash->_textureLoaded.str(), "otherSplash");
    EXPECT_EQ(splash->maxAnims, 1);
}

TEST_F(NoteSplashScene, TextureChoiceAndFallbacks) {
    writeSplash("noteSplashes/noteSplashes-blue", splash_test::splashFrames("note splash", 1));
    writeSplash("chartSplash", splash_test::splashFrames("note splash", 1));
    struct Case {
        const char* name;
        const char* chartSkin;
        const char* noteTexture; // null: no note
        const char* setting;
        // The name that was asked for, which stays recorded even when it is empty or no such
        // texture exists.
        const char* requested;
        // The name whose atlas was found in the end, after any fallback.
        const char* loaded;
    } cases[] = {
        {"default", nullptr, nullptr, "Kavro", "noteSplashes/noteSplashes", "noteSplashes/noteSplashes"},
        {"chart skin", "chartSplash", nullptr, "Kavro", "chartSplash", "chartSplash"},
        {"empty chart skin is ignored", "", nullptr, "Kavro", "noteSplashes/noteSplashes", "noteSplashes/noteSplashes"},
        {"settings postfix", nullptr, nullptr, "Blue", "noteSplashes/noteSplashes-blue",
         "noteSplashes/noteSplashes-blue"},
        {"note texture wins over the chart", "chartSplash", "noteSplashes/noteSplashes", "Kavro",
         "noteSplashes/noteSplashes", "noteSplashes/noteSplashes"},
        {"empty note texture falls back with the postfix", nullptr, "", "Blue", "", "noteSplashes/noteSplashes-blue"},
        {"missing texture and postfix fall back to the plain default", nullptr, "missing", "Green", "missing",
         "noteSplashes/noteSplashes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is present in the chart either way and holds null in the cases without a skin,
        // so a null must behave like no choice at all.
        useChart({{"splashSkin", c.chartSkin ? hx::Dynamic(c.chartSkin) : hx::Dynamic()}});
        ClientPrefs::data->splashSkin = c.setting;
        hx::Ref<Note> note;
        if (c.noteTexture) {
            note = hx::make<Note>(0, 0);
            note->noteSplashData->texture = c.noteTexture;
        }
        auto splash = setUpSplash(0, note);
        EXPECT_EQ(splash->_textureLoaded.str(), c.requested);
        EXPECT_EQ(splash->_configLoaded.str(), c.loaded);
        // The default atlas has two variants and the others one, so this count confirms which
        // atlas was really read.
        EXPECT_EQ(splash->maxAnims, c.loaded == std::string("noteSplashes/noteSplashes") ? 2 : 1);
    }
}

TEST_F(NoteSplashScene, OnlyCompleteVariantsArePlayed) {
    // Three variants with lane 2 missing from the last. A variant counts only when all four lanes
    // are found, which leaves two.
    writeSplash("noteSplashes/noteSplashes", splash_test::splashFrames("note splash", 3, 2));
    auto splash = setUpSplash();
    EXPECT_EQ(splash->maxAnims, 2);
    EXPECT_TRUE(splash->animation->exists("note0-3")) << "found lanes of the incomplete variant stay";
    std::set<std::string> played;
    // The variant is drawn at random on each setup. Sixty draws make it very unlikely that one of
    // the two never turns up, while a third name would show that the incomplete variant can be
    // drawn.
    for (int i = 0; i < 60; ++i) {
        splash->setupNoteSplash(0, 0, 0);
        played.insert(splash->animation->get_name().str());
    }
    EXPECT_EQ(played, (std::set<std::string>{"note0-1", "note0-2"}));
}

TEST_F(NoteSplashScene, TuningPrefixNamesTheFrames) {
    writeSplash("noteSplashes/noteSplashes", splash_test::splashFrames("burst", 1));
    struct Case {
        const char* tuning;
        int maxAnims;
    } cases[] = {{"burst\n24 24", 1}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tuning);
        // Without this the second case could meet the tuning kept from the first, as both use the
        // same texture name.
        NoteSplash::configs->clear();
        writeTuning("noteSplashes/noteSplashes", c.tuning);
        EXPECT_EQ(setUpSplash()->maxAnims, c.maxAnims);
    }
}

TEST_F(NoteSplashScene, ASplashWithoutAnyVariantTimesOut) {
    writeSplash("noteSplashes/noteSplashes", {"something else"});
    auto splash = setUpSplash(2);
    EXPECT_EQ(splash->maxAnims, 0);
    EXPECT_FALSE(splash->animation->get_curAnim());
    // The limit is buggedKillTime, 0.5 s. The first step reaches 0.3 and leaves the splash alive,
    // the second reaches 0.6 and kills it. With no animation to end, this timer is what removes
    // it.
    splash->update(0.3);
    EXPECT_TRUE(splash->alive);
    splash->update(0.3);
    EXPECT_FALSE(splash->alive);
}

// Without a complete variant the draw from 1..0 gives 1 (a lane found of the incomplete
// variant plays) or 0 (nothing plays).
TEST_F(NoteSplashScene, WithoutACompleteVariantTheVariantIsStillDrawn) {
    // The single variant lacks lane 1, so it is incomplete and maxAnims is 0, yet lane 0 was found
    // and can play.
    writeSplash("noteSplashes/noteSplashes", splash_test::splashFrames("note splash", 1, 1));
    std::set<std::string> played;
    // Forty fresh splashes give both outcomes ample chance to appear.
    for (int i = 0; i < 40; ++i) {
        auto splash = setUpSplash(0);
        ASSERT_EQ(splash->maxAnims, 0);
        played.insert(splash->animation->get_curAnim() ? splash->animation->get_name().str() : "none");
    }
    EXPECT_EQ(played, (std::set<std::string>{"note0-1", "none"}));
}

TEST_F(NoteSplashScene, PaletteSourceFollowsTheNoteAndTheChart) {
    const hx::Ref<shaders::RGBPalette> lane2 = Note::initializeGlobalRGBShader(2);
    // A red that differs from the note's own colour below, so the value in the uniform tells which
    // palette was used: 0x33 / 255 is 0.2 and 0x12 / 255 about 0.07.
    lane2->set_r(0xFF336699);
    struct Case {
        const char* name;
        bool withNote, useRGBShader, useGlobalShader, chartDisables;
        int direction;
        double red, mult;
    } cases[] = {
        {"no note: the lane's shared palette", false, true, true, false, 2, 0x33 / 255.0, 1},
        {"note on the shared palette", true, true, true, false, 2, 0x33 / 255.0, 1},
        {"note's own colour", true, true, false, false, 2, 0x12 / 255.0, 1},
        {"note without palette", true, false, false, false, 2, 0, 0},
        {"chart without palette", false, true, true, true, 2, 0, 0},
        {"lane without a palette", false, true, true, false, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useChart({{"disableNoteRGB", c.chartDisables}});
        hx::Ref<Note> note;
        if (c.withNote) {
            note = hx::make<Note>(0, 2);
            note->noteSplashData->useRGBShader = c.useRGBShader;
            note->noteSplashData->useGlobalShader = c.useGlobalShader;
            // Set for all note cases, but it may show only where useGlobalShader is off.
            note->noteSplashData->r = 0xFF123456;
        }
        auto splash = setUpSplash(c.direction, note);
        EXPECT_EQ(splash->shader.get(), splash->rgbShader->shader.get());
        EXPECT_NEAR(uniform(*splash, "mult"), c.mult, 1e-9);
        // With a mult of zero the palette has no effect, so its colour is not compared.
        if (c.mult > 0) {
            EXPECT_NEAR(uniform(*splash, "r", 0), c.red, 1e-9);
        }
    }
    EXPECT_EQ(lane2->r, flixel::FlxColor(0xFF336699)) << "a note's own colour never reaches the shared palette";
}

TEST_F(NoteSplashScene, AlphaAndSmoothing) {
    ClientPrefs::data->splashAlpha = 0.4;
    // Without a note the alpha comes from the settings; with one, the note's own value replaces
    // it.
    EXPECT_DOUBLE_EQ(setUpSplash()->alpha, 0.4);

    auto note = hx::make<Note>(0, 0);
    note->noteSplashData->a = 0.9;
    note->noteSplashData->antialiasing = true;
    auto splash = setUpSplash(0, note);
    EXPECT_DOUBLE_EQ(splash->alpha, 0.9);
    EXPECT_TRUE(splash->antialiasing);

    // Smoothing needs three things at once: the note data asks for it, the stage is not a pixel
    // one and the setting allows it. Each is tested with the others in favour.
    PlayState::stageUI = "pixel";
    splash->setupNoteSplash(0, 0, 0, note);
    EXPECT_FALSE(splash->antialiasing);
    // Back to the normal style, so that the setting alone can turn smoothing off in the last
    // check.
    PlayState::stageUI = "normal";
    ClientPrefs::data->antialiasing = false;
    splash->setupNoteSplash(0, 0, 0, note);
    EXPECT_FALSE(splash->antialiasing);
}

// Texel columns 0 and 6 are red, the rest green: blocks of six texels show only red.
uint32_t stripes(int x, int) {
    return x % 6 == 0 ? 0xFFFF0000 : 0xFF00FF00;
}

TEST_F(NoteSplashScene, PixelStagesDrawTheSplashInBlocksOfSixTexels) {
    constexpr int SIZE = 12;
    strum_test::writeAtlas(*tree, "noteSplashes/noteSplashes", splash_test::splashFrames("note splash", 1), SIZE,
                           stripes);
    // Switches the recolouring off, so the texture's red and green reach the screen unchanged.
    useChart({{"disableNoteRGB", true}});
    ClientPrefs::data->splashAlpha = 1;
    for (bool pixelStage : {false, true}) {
        SCOPED_TRACE(pixelStage);
        PlayState::stageUI = pixelStage ? "pixel" : "normal";
        NoteSplash::configs->clear();
        auto splash = setUpSplash();
        EXPECT_DOUBLE_EQ(uniform(*splash, "uBlocksize", 0), pixelStage ? PlayState::daPixelZoom : 1);
        // Smoothing would blend neighbouring columns and blur the stripes.
        splash->set_antialiasing(false);
        splash->setPosition(40, 40);
        // With no offset, texel x is drawn at screen column 40 + x, and row 45 lies inside the 12
        // px height.
        splash->offset->set(0, 0);
        drawFrame({splash.get()});
        for (int x = 0; x < SIZE; ++x) {
            // On a pixel stage a block shows the colour of its first column: columns 0 to 5 take
            // column 0 and columns 6 to 11 take column 6, both red. On a normal stage columns 1 to
            // 5 and 7 to 11 stay green.
            const uint32_t expected = pixelStage || x % 6 == 0 ? 0xFFFF0000 : 0xFF00FF00;
            EXPECT_TRUE(sprite_tests::near(pixel(40 + x, 45), expected)) << "texel " << x;
        }
    }
}

// The postfix is a dash and the setting in lower case, trimmed at the end and with inner spaces as
// underscores. "Kavro" stands for the plain texture and gives none.
TEST_F(NoteSplashScene, SplashSkinPostfix) {
    struct Case {
        const char* setting;
        const char* postfix;
    } cases[] = {{"Kavro", ""}, {"My Skin ", "-my_skin"}, {"Vanilla", "-vanilla"}};
    for (const Case& c : cases) {
        ClientPrefs::data->splashSkin = c.setting;
        EXPECT_EQ(NoteSplash::getSplashSkinPostfix().str(), c.postfix) << c.setting;
    }
}

TEST_F(NoteSplashScene, ScriptsReachTheSplashByName) {
    hx::Class* cls = hx::Type::resolveClass("objects.NoteSplash");
    ASSERT_TRUE(cls);
    hx::Dynamic splash = hx::Type::createInstance(cls, hx::make<hx::Array>());
    // The arguments are x, y and direction, without a note, so the note parameter must be optional
    // for scripts too.
    hx::Reflect::callMethod(splash, hx::Reflect::field(splash, "setupNoteSplash"),
                            hx::make<hx::Array>(std::vector<hx::Dynamic>{0, 0, 1}));
    EXPECT_EQ(hx::Reflect::field(splash, "maxAnims").asInt(), 2);
    // A static is read from the class value, not from an instance.
    EXPECT_EQ(hx::Reflect::field(hx::Dynamic(cls), "buggedKillTime").asFloat(), 0.5);
    EXPECT_TRUE(hx::Type::resolveClass("objects.PixelSplashShaderRef"));
    EXPECT_TRUE(hx::Type::resolveClass("objects.PixelSplashShader"));
}

} // namespace
