// Letter-by-letter text, the checkbox, week titles, attached texts and the script cursor.
#include "AlphabetFixture.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Reflect.hpp"
#include "objects/AttachedText.hpp"
#include "objects/CheckboxThingie.hpp"
#include "objects/MenuItem.hpp"
#include "objects/QUIB26Mouse.hpp"
#include "objects/TypedAlphabet.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace objects;

namespace {

// These helpers read a widget's state from outside, so a test can compare it before and after an
// update.
class MenuWidgetsTest : public objects_test::AlphabetFixture {
protected:
    // Counts the visible letters, not the existing ones, so letters that are laid out but still
    // hidden count as unrevealed.
    static int shown(const TypedAlphabet& text) {
        int n = 0;
        for (AlphaCharacter* letter : text.letters)
            n += letter->visible ? 1 : 0;
        return n;
    }
    // Gives an empty string when nothing plays, so a comparison with an expected name fails
    // cleanly instead of reading through a null animation.
    static std::string animationOf(const flixel::FlxSprite& sprite) {
        const auto& current = sprite.animation->get_curAnim();
        return current ? std::string(current->name.view()) : "";
    }
};

TEST_F(MenuWidgetsTest, TypedTextRevealsOneLetterPerDelay) {
    auto text = hx::make<TypedAlphabet>(0, 0, "abc");
    text->sound = "";
    int finishes = 0;
    text->onFinish = [&] { ++finishes; };
    EXPECT_EQ(shown(*text), 0);
    // 0.04 s falls short of the delay, so the time is kept but no letter shows. The next 0.2 s
    // brings the total to 0.24 s, several delays' worth.
    text->update(0.04);
    EXPECT_EQ(shown(*text), 0);
    // A long frame still reveals one letter; the excess time is dropped.
    text->update(0.2);
    EXPECT_EQ(shown(*text), 1);
    EXPECT_EQ(text->_timeToUpdate, 0);
    text->update(0.05);
    text->update(0.05);
    EXPECT_EQ(shown(*text), 3);
    EXPECT_TRUE(text->finishedText);
    EXPECT_EQ(finishes, 1);
    // Finishing a text that is already finished must not call onFinish again, or whatever waits on
    // the callback would run twice.
    text->finishText();
    EXPECT_EQ(finishes, 1);

    // A new text hides everything and starts over.
    hx::Reflect::setProperty(hx::Dynamic(text), "text", hx::Dynamic(hx::String("de")));
    EXPECT_FALSE(text->finishedText);
    // -1 stands for the position before the first letter. finishText shows the letters without
    // moving it, so it is still -1 afterwards.
    EXPECT_EQ(text->_curLetter, -1);
    EXPECT_EQ(shown(*text), 0);
    text->finishText();
    EXPECT_EQ(shown(*text), 2);
    EXPECT_EQ(text->_curLetter, -1);
    EXPECT_EQ(finishes, 2);

    // No delay: the whole text in one update.
    text->delay = 0;
    // The new text has to arrive after the delay is zeroed and be followed by an update: the
    // setter hides the letters, and the update then reveals all five in one pass.
    text->set_text("hello");
    text->update(0.001);
    EXPECT_EQ(shown(*text), 5);
    EXPECT_EQ(finishes, 3);
}

TEST_F(MenuWidgetsTest, TypingSoundsFollowTheDelay) {
    tree.copy("assets/shared/sounds/dialogue.ogg", "assets/shared/sounds/dialogue.ogg");
    // No frame runs the sound list here, so no sound ends and every play adds a living one.
    auto played = [] { return std::max(0, flixel::FlxG::sound->list->countLiving()); };
    struct Case {
        double delay;
        int sounds;
    };
    // Six letters: every letter clicks above 0.025 s; at 0.02 s only the second, fourth and
    // sixth; with no delay the one pass starts at -1, which is odd, and stays silent.
    const Case cases[] = {{0.05, 6}, {0.02, 3}, {0, 0}};
    for (const Case& c : cases) {
        auto text = hx::make<TypedAlphabet>(0, 0, "abcdef", c.delay);
        // Sounds from earlier cases are still living, so each case is measured as a difference and
        // not as a total.
        const int before = played();
        // Each step lasts one delay, which reveals one letter, so six steps finish the six
        // letters. The floor of 0.001 keeps the elapsed time positive in the case without a delay.
        for (int i = 0; i < 6; ++i)
            text->update(std::max(c.delay, 0.001));
        EXPECT_TRUE(text->finishedText) << c.delay;
        EXPECT_EQ(played() - before, c.sounds) << c.delay;
    }
    // Skipping plays one sound for the whole text, and the second call adds none because the text
    // is already finished. With an empty sound name the same skip stays silent.
    auto skipped = hx::make<TypedAlphabet>(0, 0, "abc");
    const int before = played();
    skipped->finishText();
    skipped->finishText();
    EXPECT_EQ(played() - before, 1);
    skipped->sound = "";
    skipped->set_text("abc");
    skipped->finishText();
    EXPECT_EQ(played() - before, 1);
}

TEST_F(MenuWidgetsTest, CheckboxSettlesAndFollowsItsLabel) {
    // A box built with a value starts in the settled animation, not in the transition. Each
    // animation carries its own offset, so a wrong offset shows the box shifted.
    auto on = hx::make<CheckboxThingie>(0, 0, true);
    EXPECT_EQ(animationOf(*on), "checked");
    EXPECT_EQ(on->offset->x, 3);
    EXPECT_EQ(on->offset->y, 12);
    auto off = hx::make<CheckboxThingie>(0, 0, false);
    EXPECT_EQ(animationOf(*off), "unchecked");
    EXPECT_EQ(off->offset->y, 2);

    hx::Reflect::setProperty(hx::Dynamic(off), "daValue", hx::Dynamic(true));
    EXPECT_EQ(animationOf(*off), "checking");
    off->update(1.0 / 60);
    const int frame = off->animation->get_curAnim()->get_curFrame();
    // Setting the value it already has must leave the running animation where it is. The opposite
    // value starts the other transition, even though the first has not settled.
    off->set_daValue(true);
    EXPECT_EQ(off->animation->get_curAnim()->get_curFrame(), frame);
    off->set_daValue(false);
    EXPECT_EQ(animationOf(*off), "unchecking");
    EXPECT_EQ(off->offset->x, 25);
    // Two seconds of updates let the transition run out, after which the box moves to the settled
    // animation by itself.
    for (int i = 0; i < 120; ++i)
        off->update(1.0 / 60);
    EXPECT_EQ(animationOf(*off), "unchecked");
    EXPECT_FALSE(off->daValue);

    auto label = hx::make<flixel::FlxSprite>(200, 300);
    label->set_alpha(0.4);
    off->sprTracker = label;
    // Following does not depend on elapsed time, so a zero step is enough. The box lands 130 left
    // of and 30 below its label: 200 - 130 = 70 and 300 + 30 = 330.
    off->update(0);
    EXPECT_EQ(off->x, 70);
    EXPECT_EQ(off->y, 330);
    EXPECT_DOUBLE_EQ(off->alpha, 0.4);
}

TEST_F(MenuWidgetsTest, WeekTitleEasesToItsSlotAndFlashes) {
    tree.copy("assets/shared/images/storymenu/week1.png", "assets/shared/images/storymenu/week1.png");
    // The flashing pace comes from the game's configured update rate.
    testing_engine::SceneHarness scene(hx::make<flixel::FlxState>());
    // The rate is a divisor in the flash length below, so a zero would make the rest of the test
    // meaningless.
    ASSERT_GT(flixel::FlxG::get_updateFramerate(), 0);
    auto title = hx::make<MenuItem>(0, 0, "week1");
    title->targetY = 1;
    title->update(0.1);
    // The title starts at 0 and its slot is at 600. The step covers 1 - e^-1.02 of the way, about
    // 0.64, which puts it near 384.
    EXPECT_NEAR(title->y, 600 * (1 - std::exp(-1.02)), 1e-9);
    hx::Reflect::setProperty(hx::Dynamic(title), "isFlashing", hx::Dynamic(true));
    EXPECT_EQ(title->color, title->_flashColor);
    const double flash = 1.0 / (flixel::FlxG::get_updateFramerate() * title->flashes_ps);
    // One and a half flash lengths end in the middle of the second, white interval, well away from
    // a boundary where rounding could decide the colour. One more length ends in the middle of the
    // third, coloured again.
    title->update(1.5 * flash);
    EXPECT_EQ(title->color, flixel::FlxColor(flixel::FlxColor::WHITE));
    title->update(flash);
    EXPECT_EQ(title->color, title->_flashColor);
    // Switching off restores white at once, without waiting for an update.
    title->set_isFlashing(false);
    EXPECT_EQ(title->color, flixel::FlxColor(flixel::FlxColor::WHITE));
}

TEST_F(MenuWidgetsTest, AttachedTextFollowsVisibilityButNotAlphaByDefault) {
    auto value = hx::make<AttachedText>("12", 40, 5, true, 0.5);
    EXPECT_EQ(value->scaleX, 0.5);
    EXPECT_EQ(value->scaleY, 0.5);
    // Without a tracked sprite the text stays where it was built, and the offsets 40 and 5 are not
    // applied yet.
    value->update(0.1);
    EXPECT_EQ(value->x, 0);
    auto tracked = hx::make<flixel::FlxSprite>(100, 200);
    value->sprTracker = tracked;
    tracked->set_alpha(0.2);
    tracked->set_visible(false);
    value->update(0.1);
    EXPECT_EQ(value->x, 140);
    EXPECT_EQ(value->y, 205);
    EXPECT_FALSE(value->visible);
    EXPECT_EQ(value->alpha, 1);
}

TEST_F(MenuWidgetsTest, CursorDrawsOnTheTopCameraAndStaysOnClick) {
    auto bottom = hx::make<flixel::FlxCamera>();
    auto top = hx::make<flixel::FlxCamera>();
    flixel::FlxG::cameras->reset(bottom);
    // The cursor takes the last camera in the list at the moment it is built. The one added after
    // it must not change that choice, so top is expected and not the newest camera.
    flixel::FlxG::cameras->add(top, false);
    auto cursor = hx::make<QUIB26Mouse>();
    flixel::FlxG::cameras->add(hx::make<flixel::FlxCamera>(), false);
    EXPECT_EQ(cursor->get_cameras()->get_length(), 1);
    EXPECT_EQ(cursor->get_camera(), top);
    EXPECT_EQ(cursor->scale->x, 0.4);
    EXPECT_EQ(animationOf(*cursor), "idle");
    cursor->mouseInteract = true;
    cursor->update(0.2);
    EXPECT_EQ(animationOf(*cursor), "click");
    cursor->mouseInteract = false;
    // Releasing does not bring back the idle animation, so the click pose stays.
    cursor->update(0.2);
    const int frame = cursor->animation->get_curAnim()->get_curFrame();
    EXPECT_EQ(animationOf(*cursor), "click");
    cursor->mouseInteract = true;
    // A zero step cannot advance the animation, so a changed frame could only come from a restart.
    cursor->update(0);
    EXPECT_EQ(cursor->animation->get_curAnim()->get_curFrame(), frame);
}

} // namespace
