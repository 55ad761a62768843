// A character drawn from an Animate texture atlas: the same play, dance, sing and idle cycle as a
// frame-atlas character, its queries, and the atlas drawn in its place with the sprite's look.
#include "CharacterFixture.hpp"

#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/util/FlxColor.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "objects/AnimationRequest.hpp"
#include "openfl/display/BitmapData.hpp"

#include <string>

namespace {

using character_test::nameOf;
using objects::Character;

// The fixture atlas's symbols: "Once" runs four frames, "Box" two, "Pair" three.
constexpr const char* PUPPET = R"({"image": "characters/puppet", "scale": 1, "sing_duration": 4, "animations": [
    {"anim": "idle", "name": "Once", "fps": 24, "loop": false, "indices": [], "offsets": [0, 0]},
    {"anim": "singLEFT", "name": "Box", "fps": 24, "loop": false, "indices": [], "offsets": [3, 4]},
    {"anim": "singLEFTmiss", "name": "Pair", "fps": 24, "loop": false, "indices": [2, 1, 0], "offsets": [0, 0]},
    {"anim": "hey", "name": "Box", "fps": 24, "loop": false, "indices": [], "offsets": [0, 0]},
    {"anim": "hey-loop", "name": "Pair", "fps": 24, "loop": true, "indices": [], "offsets": [0, 0]}]})";

class CharacterAtlas : public character_test::CharacterScene {
protected:
    void SetUp() override {
        // The base SetUp creates the content tree, so it has to run before anything is copied into
        // it.
        CharacterScene::SetUp();
        // The three files go into a folder at the path PUPPET gives as its image,
        // characters/puppet, where a frame character would have a .png and an .xml of that name.
        for (const char* file : {"Animation.json", "spritemap.json", "spritemap.png"})
            tree->copy(std::string("tests/fixtures/flxanimate/") + file,
                       std::string("assets/shared/images/characters/puppet/") + file);
        tree->write("assets/shared/characters/puppet.json", PUPPET);
    }
};

TEST_F(CharacterAtlas, PlaysSingsAndIdlesLikeAFrameCharacter) {
    auto puppet = spawn("puppet");
    ASSERT_TRUE(puppet->isAnimateAtlas);
    ASSERT_TRUE(puppet->atlas);
    EXPECT_FALSE(puppet->atlas->showPivot);
    EXPECT_TRUE(puppet->animation->getNameList().empty());
    EXPECT_EQ(nameOf(*puppet), "idle");
    EXPECT_TRUE(puppet->hasMissAnimations);

    int hooked = 0;
    puppet->preAnimationCallback = [&](hx::Ref<objects::AnimationRequest>) { ++hooked; };
    puppet->playAnim("singLEFT");
    EXPECT_EQ(nameOf(*puppet), "singLEFT");
    EXPECT_DOUBLE_EQ(puppet->offset->x, 3);
    EXPECT_EQ(hooked, 0); // no frame animation ever plays here

    // 100 BPM: the pose is held 0.66 s.
    run(39);
    // 39 frames of 1/60 s make 0.65 s, just short of the hold; the 40th brings it to 0.667 s and
    // lets idle return.
    EXPECT_EQ(nameOf(*puppet), "singLEFT");
    // Two frames at 24 fps last about 0.083 s, so the animation ended long ago: the hold time, not
    // the end of the animation, keeps the pose.
    EXPECT_TRUE(puppet->isAnimationFinished());
    run(1);
    EXPECT_EQ(nameOf(*puppet), "idle");

    puppet->playAnim("hey");
    // 12 frames are 0.2 s, more than the two frames of hey need, so the animation of the same name
    // with -loop has taken over.
    run(12);
    EXPECT_EQ(nameOf(*puppet), "hey-loop");
}

TEST_F(CharacterAtlas, AFinishedMissRestsOnTheIdlesLastFrame) {
    auto puppet = spawn("puppet", true);
    puppet->playAnim("singLEFTmiss", true);
    // The three listed frames of Pair end after 0.125 s. An idle started from its first frame at
    // that point would have reached only about frame 1 by 0.2 s, so finding the last one shows
    // that idle was put at its end.
    run(12);
    EXPECT_EQ(nameOf(*puppet), "idle");
    EXPECT_EQ(puppet->getAnimationFrame(), puppet->atlas->anim->get_length() - 1);
}

TEST_F(CharacterAtlas, QueriesAnswerFromTheAtlasPlayer) {
    auto puppet = spawn("puppet");
    // This refers to the handle held inside the atlas, so it is used only before destroyAtlas
    // below.
    const hx::Ref<flxanimate::FlxAnim>& anim = puppet->atlas->anim;
    EXPECT_FALSE(puppet->isAnimationNull());
    EXPECT_FALSE(puppet->get_animPaused());
    puppet->set_animPaused(true);
    EXPECT_FALSE(anim->isPlaying);
    EXPECT_TRUE(puppet->get_animPaused());
    // Five frames are 0.083 s, enough for an unpaused 24 fps animation to leave frame 0.
    run(5);
    EXPECT_EQ(puppet->getAnimationFrame(), 0);
    puppet->set_animPaused(false);
    EXPECT_TRUE(anim->isPlaying);
    puppet->finishAnimation();
    // Once has four frames counted from 0, so the last is 3.
    EXPECT_EQ(puppet->getAnimationFrame(), 3);
    EXPECT_TRUE(puppet->isAnimationFinished());

    puppet->destroyAtlas();
    EXPECT_FALSE(puppet->atlas);
    EXPECT_TRUE(puppet->isAnimationNull());
    EXPECT_EQ(nameOf(*puppet), "");
    run(1); // neither update nor draw needs the atlas
}

TEST_F(CharacterAtlas, TheAtlasDrawsInTheCharactersPlaceWithItsLook) {
    auto puppet = spawn("puppet");
    puppet->set_x(200);
    puppet->set_y(150);
    puppet->set_flipX(true);
    puppet->set_alpha(0.5);
    run(1);
    const flxanimate::FlxAnimate& atlas = *puppet->atlas;
    // get() compares addresses: the atlas must hold the character's own objects, not equal copies.
    // Position, flip and alpha below are plain values and are compared as such.
    EXPECT_EQ(atlas.scale.get(), puppet->scale.get());
    EXPECT_EQ(atlas.offset.get(), puppet->offset.get());
    EXPECT_EQ(atlas.origin.get(), puppet->origin.get());
    EXPECT_EQ(atlas.scrollFactor.get(), puppet->scrollFactor.get());
    EXPECT_EQ(atlas.colorTransform.get(), puppet->colorTransform.get());
    EXPECT_DOUBLE_EQ(atlas.x, 200);
    EXPECT_DOUBLE_EQ(atlas.y, 150);
    EXPECT_TRUE(atlas.flipX);
    EXPECT_DOUBLE_EQ(atlas.alpha, 0.5);

    // Something of the atlas shows around the character's place, nothing far from it.
    auto near = scene().readPixels(150, 100, 150, 150);
    auto far = scene().readPixels(600, 400, 100, 100);
    auto lit = [](const hx::Ref<openfl::BitmapData>& area) {
        // The mask drops the alpha byte, so an opaque black background, 0xFF000000, counts as
        // unlit.
        for (int y = 0; y < area->get_height(); ++y)
            for (int x = 0; x < area->get_width(); ++x)
                if ((area->getPixel32(x, y) & 0x00FFFFFFu) != 0) return true;
        return false;
    };
    EXPECT_TRUE(lit(near));
    EXPECT_FALSE(lit(far));
}

} // namespace
