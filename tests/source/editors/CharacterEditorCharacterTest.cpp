// Which side the edited character stands on, where it sits in the draw list when replaced, what
// the Character panel's fields and steppers change, and the colour taken from the icon.
#include "CharacterEditorScene.hpp"

#include "backend/Mods.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Anon.hpp"
#include "hx/Json.hpp"
#include "hx/Std.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "tests/source/objects/PngFixture.hpp"

#include <filesystem>
#include <functional>

namespace {

using editors_test::CharacterEditorScene;
using editors_test::characterJson;
using states::editors::CharacterEditorState;

// Changes the edited character through the picker, the player box, the text fields and the
// steppers, then reads back the character, camera, pointer and health bar. A test calls open
// first, and the helpers then act on that editor. Choosing a character or pressing "Reload Char"
// puts a new object in e.character, so tests that do so go through e again, while those that keep
// a reference never replace it. The icon tests add a helper that writes a small picture and lets
// the editor pick a colour from it.
constexpr const char* DAD_IDLE =
    R"({"anim": "idle", "name": "Dad idle", "fps": 24, "loop": false, "indices": [], "offsets": [0, 0]})";

class CharacterTest : public CharacterEditorScene {
protected:
    // The picker reports a choice as an index into characterList written as text, so the name is
    // looked up first. A name that is not listed fails the test instead of quietly choosing
    // nothing.
    void chooseInList(const std::string& name) {
        auto& e = editor();
        for (size_t i = 0; i < e.characterList.size(); ++i)
            if (e.characterList[i].view() == name) return e.charDropDown->callback(hx::String(std::to_string(i)));
        FAIL() << name << " is not listed";
    }
};

TEST_F(CharacterTest, TheSideIsGuessedFromTheName) {
    auto& e = open();
    // True means the opponent's side. A leading bf or an ending of -player or -dead gives false,
    // yet "bf-opponent" is true in spite of its start, and so is a plain name such as "hero".
    const std::pair<const char*, bool> names[] = {{"bf", false},          {"bf-alt", false}, {"hero-player", false},
                                                  {"hero-dead", false},   {"bf-opponent", true}, {"hero", true},
                                                  {"gf", true},           {"gf-alt", true},  {"rival-gf", true}};
    for (const auto& [name, opponent] : names)
        EXPECT_EQ(e.predictCharacterIsNotPlayer(name), opponent) << name;
}

TEST_F(CharacterTest, TheFileCanOverrideTheGuessButAReloadKeepsTheSideShown) {
    // By its name alone "hero" would be an opponent, so standing on the player's side can only
    // come from this key.
    writeCharacter("hero", characterJson("characters/DAD", DAD_IDLE, R"("_editor_isPlayer": true)"));
    auto& e = open("hero");
    ASSERT_TRUE(e.character->isPlayer);
    EXPECT_TRUE(e.character->flipX); // a player drawn mirrored from the file's unflipped sheet
    EXPECT_TRUE(e.check_player->get_checked());
    EXPECT_DOUBLE_EQ(e.character->x, 770);

    // Both positions are taken before the box is ticked, to tell the pointer's move from the
    // camera's.
    const double cameraX = e.camEditor->scroll->x;
    const double pointerX = e.cameraFollowPointer->x;
    tick(*e.check_player);
    EXPECT_FALSE(e.character->isPlayer);
    EXPECT_FALSE(e.character->flipX);
    EXPECT_DOUBLE_EQ(e.character->x, 100);
    EXPECT_NE(e.cameraFollowPointer->x, pointerX);
    EXPECT_DOUBLE_EQ(e.camEditor->scroll->x, cameraX); // the pointer moves, the camera does not

    // The file still says player, so keeping the opponent's side shows that a reload follows the
    // box and not the file.
    use("Reload Char");
    EXPECT_FALSE(e.character->isPlayer);
    EXPECT_FALSE(e.check_player->get_checked());

    // Choosing it again reads the side from the file once more.
    chooseInList("hero");
    EXPECT_TRUE(e.character->isPlayer);
    EXPECT_TRUE(e.check_player->get_checked());
}

TEST_F(CharacterTest, AReplacedCharacterKeepsItsPlaceInFrontOfTheGhost) {
    auto& e = open();
    // Members later in the list are drawn on top, so the ghost needs the lower index to stay
    // behind the character.
    const int ghostAt = e.indexOf(e.ghost.get());
    const int characterAt = e.indexOf(e.character.get());
    ASSERT_LT(ghostAt, characterAt);
    const size_t count = e.members.size();
    // Used only to compare addresses; nothing is read through it once the character is replaced.
    const objects::Character* old = e.character.get();

    use("Reload Char");
    EXPECT_NE(e.character.get(), old);
    EXPECT_EQ(e.indexOf(e.character.get()), characterAt);
    chooseInList("dad");
    EXPECT_EQ(e.character->curCharacter, "dad");
    EXPECT_EQ(e.indexOf(e.character.get()), characterAt);
    // An equal count shows that the old character left the list and was not merely covered by the
    // new one.
    EXPECT_EQ(e.members.size(), count);
    EXPECT_FALSE(e.character->isPlayer);
}

TEST_F(CharacterTest, FieldsAndSteppersChangeWhatTheirSenderNames) {
    auto& e = open();
    objects::Character& c = *e.character;
    // Starting values are read once, before any case runs, so later checks can measure from them.
    const double pointerX = e.cameraFollowPointer->x;
    const double characterX = c.x;
    const double cameraY = e.camEditor->scroll->y;

    // All cases run in order on one editor and nothing is reset between them, so a check may count
    // on the changes of earlier cases.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"vocals", [&] { type(*e.vocalsInputText, "Hero"); }, [&] { EXPECT_EQ(c.vocalsFile, "Hero"); }},
        {"image, not reloaded",
         [&] { type(*e.imageInputText, "characters/DAD"); },
         [&] {
             EXPECT_EQ(c.imageFile, "characters/DAD");
             // This animation belongs to the sheet loaded at the start, so finding it shows that
             // typing an image name alone loads nothing.
             EXPECT_TRUE(c.animation->exists("singLEFTmiss"));
         }},
        {"icon", [&] { type(*e.healthIconInputText, "dad"); },
         [&] {
             EXPECT_EQ(c.healthIcon, "dad");
             EXPECT_EQ(e.healthIcon->getCharacter(), "dad");
         }},
        {"sing length", [&] { step(*e.singDurationStepper, 6.5); }, [&] { EXPECT_DOUBLE_EQ(c.singDuration, 6.5); }},
        {"position moves the character, not the pointer",
         [&] { step(*e.positionXStepper, 50); },
         [&] {
             EXPECT_DOUBLE_EQ(c.x, characterX + 50);
             EXPECT_DOUBLE_EQ(e.cameraFollowPointer->x, pointerX);
         }},
        {"camera offset moves the pointer and the camera, not the character",
         [&] { step(*e.positionCameraYStepper, 40); },
         [&] {
             // The 50 is left over from the position case; the camera step must add nothing to it.
             EXPECT_DOUBLE_EQ(c.x, characterX + 50);
             EXPECT_DOUBLE_EQ(e.camEditor->scroll->y, cameraY + 40);
         }},
        {"colour rounded, halves up",
         [&] { step(*e.healthColorStepperR, 127.5); },
         [&] {
             // 127.5 becomes 128, and the bar's left side must take the same colour. The mask
             // drops the alpha byte, leaving red, green and blue packed as 128 shifted by 16, then
             // by 8, then unshifted.
             EXPECT_EQ(c.healthColorArray->get(0).asInt(), 128);
             EXPECT_EQ(e.healthBar->leftBar->color.value & 0xFFFFFF, (128u << 16) | (c.healthColorArray->get(1).asInt() << 8) |
                                                                         c.healthColorArray->get(2).asInt());
         }},
        {"the animation fields change nothing",
         [&] {
             type(*e.animationInputText, "idle");
             type(*e.animationNameInputText, "nothing");
             step(*e.animationFramerate, 3);
         },
         [&] { EXPECT_EQ(c.animationsArray->get(0).as<hx::Anon>()->get("name").toString(), "BF idle dance0"); }},
    };
    // The entry keeps its stored name because the animation fields are not applied as they are
    // typed.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test.change();
        test.check();
    }
}

TEST_F(CharacterTest, ScaleReloadsTheSheetFirstThenScales) {
    auto& e = open();
    objects::Character& c = *e.character;
    const double width = c.get_width();
    const double cameraX = e.camEditor->scroll->x;
    c.imageFile = "characters/DAD"; // typed, but not reloaded yet
    // Adding 0.1 to 1 twice in doubles gives this number. The character must hold it exactly, with
    // no rounding to 1.2.
    step(*e.scaleStepper, 1.2000000000000002);
    EXPECT_DOUBLE_EQ(c.jsonScale, 1.2000000000000002);
    EXPECT_DOUBLE_EQ(c.scale->x, c.jsonScale);
    EXPECT_FALSE(c.animation->exists("singLEFTmiss")); // the dad sheet has no miss frames
    EXPECT_NE(c.get_width(), width);
    EXPECT_DOUBLE_EQ(e.camEditor->scroll->x, cameraX);
}

TEST_F(CharacterTest, TheCharacterIsReadFromTheModFolderChosenNotTheTopMod) {
    // Both mods are on and "top" is listed first, so a search in list order would find the wrong
    // hero.
    write("modsList.txt", "top|1\nchosen|1\n");
    write("mods/top/characters/hero.json", characterJson("characters/DAD", DAD_IDLE, R"("healthicon": "top")"));
    write("mods/chosen/characters/hero.json", characterJson("characters/DAD", DAD_IDLE, R"("healthicon": "chosen")"));
    // Set before open, since that is when the character is first read.
    backend::Mods::currentModDirectory = "chosen";
    auto& e = open("hero");
    EXPECT_EQ(e.character->healthIcon, "chosen");
    // Loading must leave the chosen folder as it was, or the reload below could read from another
    // mod.
    EXPECT_EQ(backend::Mods::currentModDirectory, "chosen");
    use("Reload Char");
    EXPECT_EQ(e.character->healthIcon, "chosen");
}

TEST_F(CharacterTest, ValuesOfTheWrongKindReadAsMissingAndEditingGoesOn) {
    // Only the image is usable here; the other keys hold a string, number, boolean or short list
    // where something else belongs.
    writeCharacter("odd", R"({"image": "characters/DAD", "position": "left", "camera_position": 3, "healthicon": false,
        "sing_duration": "long", "healthbar_colors": [1], "animations": "none", "flip_x": 1})");
    auto& e = open("odd");
    // The text "none" gives an empty list and not null, so the panel has something to add to.
    EXPECT_EQ(e.anims->get_length(), 0);
    step(*e.positionXStepper, 30);
    step(*e.positionCameraYStepper, 20);
    // The unreadable position counts as 0: the opponent's 100 plus the stepped 30 makes 130.
    EXPECT_DOUBLE_EQ(e.character->x, 130);
    // With no entries there is no animation to act on, so the key presses must end in the message
    // and not in a failure.
    press(SDL_SCANCODE_LEFT);
    press(SDL_SCANCODE_A);
    EXPECT_EQ(e.frameAdvanceText->get_text(), "ERROR: No Animation Found");
    e.animationInputText->set_text("idle");
    e.animationNameInputText->set_text("Dad idle");
    use("Add/Update");
    EXPECT_EQ(e.character->getAnimationName(), "idle");
    use("Make Ghost");
    EXPECT_TRUE(e.ghost->visible);
    const hx::Dynamic saved = hx::Json::parse(save());
    // Saving writes a proper pair in place of the text "left", with the stepped 30 in it.
    EXPECT_EQ(hx::Std::string(saved.as<hx::Anon>()->get("position")).str(), "[30,0]");
}

class IconColourTest : public CharacterTest {
protected:
    // A 4 × 2 icon: its first 2 × 2 frame as given, the second frame all blue.
    std::array<int, 3> colourOf(const std::string& name, std::array<uint32_t, 4> firstFrame) {
        // The index runs down the columns: x 1, y 0 is element 2. The four blue pixels on the
        // right would win or tie every count if the second frame were included.
        objects_test::writePng(std::filesystem::current_path() / ("mods/images/icons/" + name + ".png"), 4, 2,
                               [&](int x, int y) { return x < 2 ? firstFrame[x * 2 + y] : 0xFF0000FFu; });
        auto& e = editor();
        // The name has to be entered first, because the button takes its colour from the icon
        // shown.
        type(*e.healthIconInputText, name);
        use("Get Icon Color");
        const auto& colours = e.character->healthColorArray;
        return {colours->get(0).asInt(), colours->get(1).asInt(), colours->get(2).asInt()};
    }
};

TEST_F(IconColourTest, TheMostFrequentColourOfTheFirstFrame) {
    auto& e = open();
    // Column by column: (0,0), (0,1), (1,0), (1,1).
    EXPECT_EQ(colourOf("clear", {0, 0, 0, 0}), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(colourOf("black", {0xFF000000, 0, 0xFF000000, 0xFF000000}), (std::array<int, 3>{0, 0, 0}));
    // Half-transparent red is two pixels out of four and wins. It counts at full strength, 255 and
    // not 128.
    EXPECT_EQ(colourOf("halfred", {0x80FF0000, 0x80FF0000, 0xFF00FF00, 0xFF000000}),
              (std::array<int, 3>{255, 0, 0}));
    // Equal counts: the colour seen later wins.
    EXPECT_EQ(colourOf("tie", {0xFF102030, 0xFF405060, 0, 0}), (std::array<int, 3>{0x40, 0x50, 0x60}));
    // The steppers follow the picked colour; 0x50 is the green of the last icon, "tie".
    EXPECT_DOUBLE_EQ(e.healthColorStepperG->get_value(), 0x50);
}

} // namespace
