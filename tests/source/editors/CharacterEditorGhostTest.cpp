// The ghost: a frozen frame of the character behind it, for frame sheets and for atlases, with
// its highlight and opacity.
#include "CharacterEditorScene.hpp"

#include "flixel/addons/ui/FlxUISlider.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "flxanimate/animate/SymbolAnimation.hpp"
#include "hx/Reflect.hpp"
#include "objects/Character.hpp"
#include "openfl/geom/ColorTransform.hpp"
#include "tests/source/assets/AssetTree.hpp"

namespace {

using editors_test::CharacterEditorScene;
using editors_test::characterJson;

using GhostTest = CharacterEditorScene;

constexpr const char* PUPPET_ANIMS =
    R"({"anim": "idle", "name": "Once", "fps": 24, "loop": false, "indices": [], "offsets": [0, 0]},
       {"anim": "singLEFT", "name": "Box", "fps": 24, "loop": false, "indices": [1, 0], "offsets": [3, 4]})";

TEST_F(GhostTest, AFrameGhostFreezesTheCurrentFrameAndKeepsAnEarlierHighlight) {
    auto& e = open();
    tick(checkBox("Highlight Ghost"));
    EXPECT_DOUBLE_EQ(e.ghost->colorTransform->redOffset, 125);

    objects::Character& c = *e.character;
    c.playAnim("singUP", true);
    c.animation->get_curAnim()->set_curFrame(1);
    const std::string trace = assets_test::stdoutOf([&] { use("Make Ghost"); });
    EXPECT_NE(trace.find("created ghost image"), std::string::npos);
    EXPECT_TRUE(e.ghost->visible);
    EXPECT_EQ(e.ghost->frames.get(), c.frames.get());
    EXPECT_EQ(e.ghost->animation->getNameList().size(), c.animation->getNameList().size());
    ASSERT_TRUE(e.ghost->animation->get_curAnim());
    EXPECT_EQ(e.ghost->animation->get_curAnim()->name, "singUP");
    EXPECT_EQ(e.ghost->animation->get_curAnim()->get_curFrame(), 1);
    EXPECT_TRUE(e.ghost->animation->get_curAnim()->paused);
    EXPECT_DOUBLE_EQ(e.ghost->x, c.x);
    EXPECT_EQ(e.ghost->flipX, c.flipX);
    EXPECT_DOUBLE_EQ(e.ghost->alpha, 0.6);
    EXPECT_DOUBLE_EQ(e.ghost->colorTransform->blueOffset, 125);

    // The slider is bound to ghostAlpha by name: it follows the field and fades the ghost.
    e.UI_box->set_selected_tab_id("Ghost"); // only the page shown is updated
    hx::Reflect::setField(hx::Dynamic(&e), "ghostAlpha", hx::Dynamic(0.0));
    frames(1);
    EXPECT_DOUBLE_EQ(opacitySlider().get_value(), 0);
    opacitySlider().callback(0);
    EXPECT_DOUBLE_EQ(e.ghost->alpha, 0);
    EXPECT_TRUE(e.ghost->visible);
    use("Make Ghost");
    EXPECT_DOUBLE_EQ(e.ghost->alpha, 0);

    // A ghost stays as it was when the character changes.
    c.playAnim("idle", true);
    EXPECT_EQ(e.ghost->animation->get_curAnim()->name, "singUP");
}

TEST_F(GhostTest, AnAtlasGhostIsMadeOnceJustBehindTheFrameGhost) {
    writeAtlasCharacter("puppet", characterJson("characters/puppet", PUPPET_ANIMS));
    auto& e = open("puppet");
    ASSERT_TRUE(e.character->isAnimateAtlas);
    tick(checkBox("Highlight Ghost"));
    e.curAnim = 1;
    e.character->playAnim("singLEFT", true);
    use("Make Ghost");
    ASSERT_TRUE(e.animateGhost);
    EXPECT_EQ(e.indexOf(e.animateGhost.get()) + 1, e.indexOf(e.ghost.get()));
    EXPECT_TRUE(e.animateGhost->visible);
    EXPECT_FALSE(e.ghost->visible);
    EXPECT_EQ(e.animateGhostImage, "characters/puppet");
    // Made after the highlight was ticked, so not highlighted.
    EXPECT_DOUBLE_EQ(e.animateGhost->colorTransform->redOffset, 0);
    auto* anim = e.animateGhost->anim->animsMap->get("anim").as<flxanimate::SymbolAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->symbol, "Box");
    EXPECT_EQ(anim->indices, (std::vector<int>{1, 0}));
    EXPECT_DOUBLE_EQ(anim->frameRate, 0);
    EXPECT_FALSE(e.animateGhost->anim->isPlaying);

    // Again with the same image: the same player, the same atlas, a new "anim".
    const auto* atlas = e.animateGhost->anim->atlas();
    const auto* ghost = e.animateGhost.get();
    const size_t count = e.members.size();
    e.curAnim = 0;
    use("Make Ghost");
    EXPECT_EQ(e.animateGhost.get(), ghost);
    EXPECT_EQ(e.animateGhost->anim->atlas(), atlas);
    EXPECT_EQ(e.members.size(), count);
    EXPECT_EQ(e.animateGhost->anim->animsMap->get("anim").as<flxanimate::SymbolAnimation>()->symbol, "Once");
}

} // namespace
