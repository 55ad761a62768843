// Story-menu characters from their files, with the fallbacks of files that are missing or
// unusable.
#include "MenuScene.hpp"

#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "objects/MenuCharacter.hpp"

namespace {

using objects::MenuCharacter;

// Each test runs over an empty started state. The characters are made on their own and not added
// to it, so what is checked is the state they hold after loading, not what is drawn.
class MenuCharacterTest : public menus_test::MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        start(hx::make<flixel::FlxState>());
    }
    // The name goes into the path as it is, so "broken" becomes
    // mods/images/menucharacters/broken.json in the test's own working folder.
    void writeCharacter(const std::string& name, const std::string& json) const {
        write("mods/images/menucharacters/" + name + ".json", json);
    }
};

TEST_F(MenuCharacterTest, ReadsTheFileAndChangesOnlyForANewName) {
    auto bf = hx::make<MenuCharacter>(100);
    EXPECT_EQ(bf->x, 100);
    EXPECT_TRUE(bf->hasConfirmAnimation);
    EXPECT_EQ(bf->offset->y, -20);
    ASSERT_NE(bf->animation->get_curAnim(), nullptr);
    EXPECT_EQ(bf->animation->get_curAnim()->name, "idle");

    // Hidden by hand as a marker: loading a character sets visible again, so a flag that is still
    // false proves that the call returned early.
    bf->set_visible(false);
    bf->changeCharacter("bf");
    EXPECT_FALSE(bf->visible) << "the same name changes nothing";
    bf->changeCharacter("");
    EXPECT_FALSE(bf->visible);
    // A new name runs the whole load, which also brings back a slot that was hidden before.
    bf->changeCharacter("gf");
    EXPECT_TRUE(bf->visible);
}

TEST_F(MenuCharacterTest, UnusableFilesHideTheSlotAndMissingFieldsTakeDefaults) {
    writeCharacter("broken", "{ nope");
    writeCharacter("noimage", R"({"idle_anim": "M BF Idle"})");
    writeCharacter("plain", R"({"image": "Menu_BF", "idle_anim": "M BF Idle", "confirm_anim": "M BF Idle", "scale": 2})");
    struct Case {
        const char* name;
        // "broken" does not parse and "noimage" parses but names no image, so both hide. No file
        // is written for "../bf", and a missing file falls back to a character that shows.
        bool visible;
    } cases[] = {{"broken", false}, {"noimage", false}, {"../bf", true}, {"plain", true}};
    for (const Case& c : cases) {
        auto character = hx::make<MenuCharacter>(0, c.name);
        EXPECT_EQ(character->visible, c.visible) << c.name;
    }
    auto plain = hx::make<MenuCharacter>(0, "plain");
    EXPECT_FALSE(plain->hasConfirmAnimation) << "a confirm prefix equal to idle is none";
    EXPECT_EQ(plain->scale->x, 2);
    EXPECT_EQ(plain->offset->x, 0);
    EXPECT_EQ(plain->offset->y, 0);
    // The same object is reused on purpose: the scale of 2 from "plain" must not leak into a
    // character that names none.
    plain->changeCharacter("bf");
    EXPECT_EQ(plain->scale->x, 1) << "back to scale 1";
}

} // namespace
