/*
 * Builds receptors from skins written to disk and checks which skin, animations, palette and place
 * they get, and how they change when played, updated, retextured or drawn. The fixture writes one
 * atlas and one pixel sheet and names them in the chart. A receptor picks its skin from the chart,
 * the settings and PlayState::stageUI while it is built, so a test that needs another skin or
 * stage sets those first. Many checks then go through playAnim, which switches the frame, the
 * centring and the palette together.
 */
#include "StrumNoteFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Reflect.hpp"
#include "objects/StrumNote.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/PlayState.hpp"

#include <string>
#include <vector>

using objects::Note;
using objects::StrumNote;
using states::PlayState;

namespace {

// Both tables are indexed by lane: the resting frame uses the arrow name, the press and confirm
// frames the direction.
const char* const DIRS[] = {"left", "down", "up", "right"};
const char* const ARROWS[] = {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"};

// At the normal scale of 0.7 a frame of 20 becomes 14 wide.
constexpr int FRAME = 20;

// A receptor skin "receptors" in the chart, with every lane's three animations.
class StrumNoteScene : public note_test::NoteScene {
protected:
    // The base class goes first, since the lines after it write into its content tree.
    void SetUp() override {
        NoteScene::SetUp();
        writeAtlas("receptors");
        // 16 by 20 pixels, cut into frames of 4 by 4: four columns for the lanes and five rows, so
        // frame numbers run from 0 to 19.
        objects_test::writePng(tree->root() / "assets/shared/images/pixelUI/receptors.png", 4 * 4, 4 * 5);
        useChart({{"arrowSkin", "receptors"}});
    }
    // stageUI is static, so a pixel stage set by one test would otherwise carry over into the
    // next.
    void TearDown() override {
        PlayState::stageUI = "normal";
        NoteScene::TearDown();
    }
    void writeAtlas(const std::string& key) const {
        std::vector<std::string> names;
        for (int lane = 0; lane < 4; ++lane) {
            names.push_back(ARROWS[lane]);
            names.push_back(std::string(DIRS[lane]) + " press");
            names.push_back(std::string(DIRS[lane]) + " confirm");
        }
        strum_test::writeAtlas(*tree, key, names, FRAME);
    }
    // Forces the animation to start over even if it is already playing, and gives the name of the
    // frame it lands on.
    static hx::String frameAfter(StrumNote& strum, const char* anim) {
        strum.playAnim(anim, true);
        return strum.animation->get_frameName();
    }
};

TEST_F(StrumNoteScene, SkinComesFromTheChartOrTheDefaultWithTheSettingsPostfix) {
    // One frame will do, since this test asks for the name of the skin and plays nothing.
    strum_test::writeAtlas(*tree, "receptors-my_skin", {"arrowLEFT"});
    struct Case {
        const char* name;
        hx::Dynamic arrowSkin;
        const char* noteSkin;
        const char* expected;
    } cases[] = {
        {"chart skin", "receptors", "Default", "receptors"},
        {"one character counts as none", "r", "Default", "noteSkins/NOTE_assets"},
        {"no chart skin", hx::Dynamic(), "Default", "noteSkins/NOTE_assets"},
        {"postfix when its image exists", "receptors", "My Skin", "receptors-my_skin"},
        {"no postfix when its image is missing", "receptors", "Other", "receptors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the chart from SetUp; chart and setting have to be in place before the receptor
        // is made.
        useChart({{"arrowSkin", c.arrowSkin}});
        backend::ClientPrefs::data->noteSkin = c.noteSkin;
        auto strum = hx::make<StrumNote>(0, 0, 0, 1);
        EXPECT_EQ(strum->texture.str(), c.expected);
    }
}

TEST_F(StrumNoteScene, NormalSkinAnimationsPerLane) {
    for (int lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        auto strum = hx::make<StrumNote>(0, 0, lane, 0);
        EXPECT_EQ(frameAfter(*strum, "static").str(), std::string(ARROWS[lane]) + "0000");
        EXPECT_EQ(frameAfter(*strum, "pressed").str(), std::string(DIRS[lane]) + " press0000");
        EXPECT_EQ(frameAfter(*strum, "confirm").str(), std::string(DIRS[lane]) + " confirm0000");
        for (const char* anim : {"pressed", "confirm"}) {
            const flixel::FlxAnimation* a = strum->animation->getByName(anim);
            EXPECT_EQ(a->get_frameRate(), 24);
            EXPECT_FALSE(a->looped);
        }
        // The colour animations belong to fixed arrows, whatever lane the receptor is in.
        EXPECT_EQ(frameAfter(*strum, "purple").str(), "arrowLEFT0000");
        EXPECT_EQ(frameAfter(*strum, "green").str(), "arrowUP0000");
        EXPECT_TRUE(strum->antialiasing);
        EXPECT_DOUBLE_EQ(strum->scale->x, 0.7);
        EXPECT_DOUBLE_EQ(strum->width, FRAME * 0.7);
    }
}

// A frame number is 4 times the row plus the lane: row 0 rests, rows 1 and 2 are pressed, rows 3
// and 4 confirm. Lane 2 gets {6, 10} and {14, 18}, and its confirm runs at 12 frames a second
// where the other lanes have 24.
TEST_F(StrumNoteScene, PixelSkinAnimationsPerLaneWithTheSlowUpConfirm) {
    PlayState::stageUI = "pixel";
    for (int lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        auto strum = hx::make<StrumNote>(0, 0, lane, 0);
        auto& anims = *strum->animation;
        EXPECT_EQ(anims.getByName("static")->frames, std::vector<int>{lane});
        EXPECT_EQ(anims.getByName("pressed")->frames, (std::vector<int>{4 + lane, 8 + lane}));
        EXPECT_EQ(anims.getByName("confirm")->frames, (std::vector<int>{12 + lane, 16 + lane}));
        EXPECT_EQ(anims.getByName("pressed")->get_frameRate(), 12);
        EXPECT_EQ(anims.getByName("confirm")->get_frameRate(), lane == 2 ? 12 : 24);
        EXPECT_FALSE(anims.getByName("confirm")->looped);
        // Colour animations use row 1 in the column of their own arrow, so green is 4 + 2 = 6 for
        // each lane.
        EXPECT_EQ(anims.getByName("green")->frames, std::vector<int>{6});
        EXPECT_EQ(anims.getByName("purple")->frames, std::vector<int>{4});
        EXPECT_FALSE(strum->antialiasing);
        EXPECT_EQ(strum->frameWidth, 4);
        EXPECT_DOUBLE_EQ(strum->scale->x, PlayState::daPixelZoom);
    }
}

TEST_F(StrumNoteScene, EachSkinAddsItsAnimationsInItsOwnOrder) {
    struct Case {
        const char* stageUI;
        std::vector<std::string> names;
    } cases[] = {
        {"normal", {"green", "blue", "purple", "red", "static", "pressed", "confirm"}},
        {"pixel", {"green", "red", "blue", "purple", "static", "pressed", "confirm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageUI);
        PlayState::stageUI = c.stageUI;
        auto strum = hx::make<StrumNote>(0, 0, 0, 0);
        std::vector<std::string> names;
        for (const hx::String& name : strum->animation->getNameList())
            names.push_back(name.str());
        // Compared as lists, so the order counts as well as the names: red is the last colour in
        // the normal skin and the second in the pixel one.
        EXPECT_EQ(names, c.names);
    }
}

// The absolute value of -3 is 3, the right lane; used as it stands, -3 would lie outside the lanes
// 0 to 3.
TEST_F(StrumNoteScene, NegativeLanePicksItsAnimationsByAbsoluteValue) {
    auto strum = hx::make<StrumNote>(0, 0, -3, 0);
    EXPECT_EQ(frameAfter(*strum, "confirm").str(), "right confirm0000");
}

TEST_F(StrumNoteScene, PaletteShowsForEveryAnimationButStatic) {
    auto strum = hx::make<StrumNote>(0, 0, 1, 1);
    // Lane 1's shared shader. The steps compare addresses, so a receptor that used a copy of it
    // would fail.
    const hx::Ref<hx::Object> palette = Note::globalRgbShaders[1]->shader;
    EXPECT_FALSE(strum->shader) << "a new receptor shows no palette";
    struct Step {
        const char* anim;
        bool shown;
    } steps[] = {{"static", false}, {"pressed", true}, {"confirm", true}, {"static", false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.anim);
        strum->playAnim(s.anim);
        EXPECT_EQ(strum->shader.get(), s.shown ? palette.get() : nullptr);
    }
}

TEST_F(StrumNoteScene, ChartWithoutNoteColoursKeepsThePaletteOff) {
    useChart({{"arrowSkin", "receptors"}, {"disableNoteRGB", true}});
    auto strum = hx::make<StrumNote>(0, 0, 2, 1);
    EXPECT_FALSE(strum->useRGBShader);
    strum->playAnim("confirm");
    EXPECT_FALSE(strum->shader);
}

// With a frame 20 wide and a receptor 14 wide, the origin is 10 and the offset (20 - 14) / 2 = 3.
TEST_F(StrumNoteScene, PlayCentresOffsetsAndOrigin) {
    auto strum = hx::make<StrumNote>(0, 0, 0, 0);
    strum->playAnim("pressed");
    EXPECT_DOUBLE_EQ(strum->origin->x, strum->frameWidth / 2.0);
    EXPECT_DOUBLE_EQ(strum->origin->y, strum->frameHeight / 2.0);
    EXPECT_DOUBLE_EQ(strum->offset->x, (strum->frameWidth - strum->width) / 2);
}

// Lanes are 112 apart and player 1 sits W / 2 further right: lane 2 of player 1 is at 92 + 224 =
// 316 plus W / 2.
TEST_F(StrumNoteScene, PlacedInItsRowOnceInTheGroup) {
    struct Case {
        int lane, player;
        double x;
    } cases[] = {{0, 0, 92}, {3, 0, 428}, {0, 1, 92 + sprite_tests::W / 2.0}, {2, 1, 316 + sprite_tests::W / 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane * 10 + c.player);
        auto strum = hx::make<StrumNote>(PlayState::STRUM_X, 50, c.lane, c.player);
        // Called by hand, because the test adds the receptor to no group.
        strum->postAddedToGroup();
        EXPECT_DOUBLE_EQ(strum->x, c.x);
        EXPECT_DOUBLE_EQ(strum->y, 50);
        EXPECT_EQ(strum->ID, c.lane);
        EXPECT_EQ(strum->animation->get_name().str(), "static");
        EXPECT_DOUBLE_EQ(strum->scrollFactor->x, 0);
    }
}

// resetAnim counts down: 0.15 - 0.1 leaves 0.05 and confirm stays; the next 0.1 passes zero, so
// static plays and the timer is set to 0, not left at -0.05.
TEST_F(StrumNoteScene, ResetAnimReturnsToStaticOnceItRunsOut) {
    auto strum = hx::make<StrumNote>(0, 0, 0, 1);
    strum->playAnim("confirm");
    strum->resetAnim = 0.15;
    strum->update(0.1);
    EXPECT_EQ(strum->animation->get_name().str(), "confirm");
    strum->update(0.1);
    EXPECT_EQ(strum->animation->get_name().str(), "static");
    EXPECT_EQ(strum->resetAnim, 0);

    // At 0 or below the timer is off: no reset happens and the value is not touched.
    for (double idle : {0.0, -1.0}) {
        strum->playAnim("pressed");
        strum->resetAnim = idle;
        strum->update(0.1);
        EXPECT_EQ(strum->animation->get_name().str(), "pressed");
        EXPECT_EQ(strum->resetAnim, idle);
    }
}

TEST_F(StrumNoteScene, AssigningTheTextureByNameReloadsOnlyWhenItChanges) {
    writeAtlas("other");
    auto strum = hx::make<StrumNote>(0, 0, 1, 1);
    strum->playAnim("confirm");
    strum->animation->get_curAnim()->set_curFrame(0);
    // A whole second runs confirm out, so an unfinished animation at the end of the test proves
    // that it was started again.
    strum->animation->update(1.0);
    const auto* frames = strum->frames.get();
    // The chart's skin has this very name, so the assignment must leave the frames object alone.
    hx::Reflect::setProperty(hx::Dynamic(strum), "texture", "receptors");
    EXPECT_EQ(strum->frames.get(), frames) << "the same texture does not reload";

    hx::Reflect::setProperty(hx::Dynamic(strum), "texture", "other");
    EXPECT_NE(strum->frames.get(), frames);
    EXPECT_EQ(strum->texture.str(), "other");
    // The receptor has to carry the name of the playing animation across the reload and play it on
    // the new frames.
    EXPECT_EQ(strum->animation->get_name().str(), "confirm");
    EXPECT_FALSE(strum->animation->get_finished()) << "replayed from its start";
}

} // namespace

namespace {

// Opaque red in ARGB. The palette puts the lane's first colour in place of red, so pure red art
// shows that colour unmixed.
uint32_t red(int, int) {
    return 0xFFFF0000;
}

TEST_F(StrumNoteScene, DrawnInTheLaneColourOnlyWhileLit) {
    std::vector<std::string> names;
    for (int lane = 0; lane < 4; ++lane) {
        names.push_back(ARROWS[lane]);
        names.push_back(std::string(DIRS[lane]) + " confirm");
    }
    // Overwrites the white skin from SetUp, which has to happen before a receptor loads it.
    strum_test::writeAtlas(*tree, "receptors", names, FRAME, red);
    auto strum = hx::make<StrumNote>(40, 40, 0, 0);
    // The first index is the lane, the second picks the colour that replaces red.
    const uint32_t laneRed = backend::ClientPrefs::data->arrowRGB->get(0).as<hx::Array>()->get(0).asInt();
    struct Step {
        const char* anim;
        uint32_t expected;
    } steps[] = {{"static", 0xFFFF0000}, {"confirm", laneRed}, {"static", 0xFFFF0000}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.anim);
        strum->playAnim(s.anim);
        drawFrame({strum.get()});
        // The receptor starts at 40 and is 14 wide, so 47 is its middle, well away from the edges.
        EXPECT_TRUE(sprite_tests::near(pixel(47, 47), s.expected));
    }
}

} // namespace
