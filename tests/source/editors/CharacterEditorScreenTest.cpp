// The editor's screen as create leaves it: what is drawn in which order, on which camera, and
// where; the panels' starting values.
#include "CharacterEditorScene.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "objects/BGSprite.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "openfl/display/BitmapData.hpp"

namespace {

using editors_test::CharacterEditorScene;
using editors_test::characterJson;
using flixel::FlxG;

using ScreenTest = CharacterEditorScene;

TEST_F(ScreenTest, DrawsInItsFixedOrderWithTheHudOnItsOwnCamera) {
    // Set before opening, so that a level changed while the editor is created and not put back
    // would show.
    backend::Paths::currentLevel = "tutorial";
    auto& e = open();
    EXPECT_EQ(backend::Paths::currentLevel, "tutorial");

    const auto& m = e.members;
    // Two backgrounds, seven members, the tip and six upper ones make 16. This is an ASSERT
    // because the indexing below relies on the size.
    ASSERT_EQ(m.size(), 16u);
    EXPECT_NE(dynamic_cast<objects::BGSprite*>(m[0]), nullptr);
    EXPECT_NE(dynamic_cast<objects::BGSprite*>(m[1]), nullptr);
    // Members are drawn in order, later ones on top: the ghost lies over the silhouettes but under
    // the character, and UI_box comes last, above everything else.
    const flixel::FlxBasic* expected[] = {e.silhouettes.get(), e.ghost.get(), e.character.get(),
                                          e.cameraFollowPointer.get(), e.healthBar.get(), e.healthIcon.get(),
                                          e.animsTxtGroup.get()};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(m[i + 2], expected[i]) << i;
    auto* tip = dynamic_cast<flixel::FlxText*>(m[9]);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->get_text(), "Press F1 for Help");
    const flixel::FlxBasic* upper[] = {e.cameraZoomText.get(), e.frameAdvanceText.get(), e.helpBg.get(),
                                       e.helpTexts.get(), e.UI_characterbox.get(), e.UI_box.get()};
    for (size_t i = 0; i < std::size(upper); ++i)
        EXPECT_EQ(m[i + 10], upper[i]) << i;

    // The HUD camera draws only what is given to it, over a see-through background.
    EXPECT_EQ(e.camHUD->bgColor.get_alpha(), 0);
    // Cameras are drawn in list order, so the last one lies on top. The HUD camera must also be
    // missing from the defaults, or sprites without a camera of their own would be drawn on it a
    // second time.
    const auto& cameras = FlxG::cameras->list->items;
    ASSERT_FALSE(cameras.empty());
    EXPECT_EQ(cameras.back().as<flixel::FlxCamera>(), e.camHUD.get());
    for (const hx::Dynamic& camera : FlxG::cameras->defaults->items)
        EXPECT_NE(camera.as<flixel::FlxCamera>(), e.camHUD.get());
    EXPECT_EQ(e.healthBar->get_camera(), e.camHUD);
    EXPECT_EQ(e.UI_box->get_camera(), e.camHUD);
    EXPECT_EQ(e.character->get_camera(), e.camEditor);

    // Silhouettes in world pixels: anchor less the drawing offset, the player's 350 lower.
    const auto& silhouettes = e.silhouettes->members();
    ASSERT_EQ(silhouettes.size(), 2u);
    auto* dad = static_cast<flixel::FlxSprite*>(silhouettes[0]);
    auto* bf = static_cast<flixel::FlxSprite*>(silhouettes[1]);
    // Compares position less offset, which is where the image lands on screen at this scroll, and
    // not x alone, which depends on how the sprite keeps its offset.
    EXPECT_DOUBLE_EQ(dad->x - dad->offset->x, 104);
    EXPECT_DOUBLE_EQ(dad->y - dad->offset->y, 99);
    EXPECT_DOUBLE_EQ(bf->x - bf->offset->x, 776);
    EXPECT_DOUBLE_EQ(bf->y - bf->offset->y, 448);
    EXPECT_DOUBLE_EQ(dad->alpha, 0.25);

    // Hidden, but already at its opacity of 0.6, which is what the first ghost made is shown with.
    EXPECT_FALSE(e.ghost->visible);
    EXPECT_DOUBLE_EQ(e.ghost->alpha, 0.6);
    EXPECT_FALSE(e.helpBg->visible);
    EXPECT_EQ(e.UI_box->get_selected_tab_id(), "Settings");
    EXPECT_EQ(e.UI_characterbox->get_selected_tab_id(), "Character");
    EXPECT_EQ(e.cameraZoomText->get_text(), "Zoom: 1x");
}

TEST_F(ScreenTest, HelpHasSeventeenLinesSixteenPixelsASlotAboutTheCentre) {
    auto& e = open();
    const auto& lines = e.helpTexts->members();
    ASSERT_EQ(lines.size(), 17u);
    auto* first = static_cast<flixel::FlxText*>(lines[0]);
    auto* last = static_cast<flixel::FlxText*>(lines[16]);
    EXPECT_EQ(first->get_text(), "CAMERA");
    EXPECT_EQ(last->get_text(), "Hold Control - Move camera 4x slower");
    // Measured from the position that would centre one line, so the check doesn't depend on the
    // font's height.
    const double centred = (FlxG::height - first->get_height()) / 2;
    // The lines share 37 slots, and slot i lies (i - 18.5) * 16 pixels from the centre: slot 0 at
    // -296 and slot 36 at 280. Seventeen slots hold text and the rest are gaps, which is why the
    // last line is number 16 in the group but sits in slot 36.
    EXPECT_DOUBLE_EQ(first->y - centred, -296);
    EXPECT_DOUBLE_EQ(last->y - centred, 280);
}

TEST_F(ScreenTest, PanelsStartFromTheirDefaultsWhateverTheCharacterHolds) {
    // The extra fields repeat "position", "scale" and "sing_duration" with values unlike the
    // defaults, so each check below shows which source a stepper was filled from.
    writeCharacter("tall", characterJson("characters/DAD", R"({"anim": "idle", "name": "Dad idle", "fps": 24,
        "loop": false, "indices": [], "offsets": [0, 0]})", R"("position": [50, -20], "healthbar_colors": [1, 2, 3], "scale": 2, "sing_duration": 8)"));
    auto& e = open("tall");
    EXPECT_DOUBLE_EQ(e.character->jsonScale, 2);
    // The scale and sing duration steppers show 1 and 4 although the file says 2 and 8, while
    // position and health colours do come from the file.
    EXPECT_DOUBLE_EQ(e.scaleStepper->get_value(), 1);
    EXPECT_DOUBLE_EQ(e.singDurationStepper->get_value(), 4);
    EXPECT_DOUBLE_EQ(e.positionXStepper->get_value(), 50);
    EXPECT_DOUBLE_EQ(e.healthColorStepperB->get_value(), 3);
    EXPECT_EQ(e.healthIconInputText->get_text(), "face");
    // An opponent by its name: the opponent's anchor plus the file's position.
    EXPECT_FALSE(e.character->isPlayer);
    // The opponent's anchor is 100 in both directions: 100 + 50 gives 150 and 100 - 20 gives 80.
    EXPECT_DOUBLE_EQ(e.character->x, 150);
    EXPECT_DOUBLE_EQ(e.character->y, 80);
    EXPECT_FALSE(e.check_player->get_checked());
    EXPECT_EQ(e.charDropDown->get_selectedLabel(), "tall");
    // The icon is kept in memory so its colours can be read.
    ASSERT_TRUE(e.healthIcon->get_pixels());
    EXPECT_TRUE(e.healthIcon->get_pixels()->get_readable());
}

} // namespace
