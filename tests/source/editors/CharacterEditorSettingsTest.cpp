// The Settings panel and the sheet: the template, the character list and its choices, and
// rebuilding the frames from the image with the editor's order of sheet kinds.
#include "CharacterEditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Anon.hpp"
#include "hx/Std.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "tests/source/objects/PngFixture.hpp"

#include <filesystem>

namespace {

using editors_test::CharacterEditorScene;
using editors_test::characterJson;

class SettingsTest : public CharacterEditorScene {
protected:
    // Puts a space after each name, the last one included, so a whole run of names can be compared
    // as a prefix.
    std::string listed() const {
        std::string out;
        for (const hx::String& name : editor().characterList)
            out += name.str() + " ";
        return out;
    }
    // The drop-down's callback takes an index written as text, which is looked up here. A name
    // that isn't listed gives -1, lower than any real index, so it can't pass as coming after
    // another name.
    int positionOf(const std::string& name) const {
        const auto& list = editor().characterList;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].view() == name) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SettingsTest, TheTemplateReplacesTheContentUnderTheSameNameAndSide) {
    auto& e = open("dad");
    // The address is kept to show that the template refills the same character object, so
    // references to it stay valid.
    const objects::Character* before = e.character.get();
    use("Load Template");
    const objects::Character& c = *e.character;
    EXPECT_EQ(&c, before);
    EXPECT_EQ(e._char, "dad");
    // The side stays that of "dad", although the template brings in the image of BOYFRIEND.
    EXPECT_FALSE(c.isPlayer);
    std::string anims;
    for (const hx::Dynamic& item : c.animationsArray->items)
        anims += item.as<hx::Anon>()->get("anim").toString().str() + " ";
    EXPECT_EQ(anims, "idle singLEFT singDOWN singUP singRIGHT ");
    EXPECT_EQ(hx::Std::string(hx::Dynamic(c.healthColorArray)), "[161,161,161]");
    EXPECT_EQ(c.healthIcon, "face");
    EXPECT_EQ(e.healthIcon->getCharacter(), "face");
    EXPECT_DOUBLE_EQ(c.jsonScale, 1);
    EXPECT_DOUBLE_EQ(c.singDuration, 4);
    EXPECT_EQ(e.imageInputText->get_text(), "characters/BOYFRIEND");
    EXPECT_EQ(e.character->getAnimationName(), "idle");
    EXPECT_EQ(e.curAnim, 0);
    EXPECT_EQ(c.color.value, 0xFFFFFFFFu);
    EXPECT_EQ(e.charDropDown->get_selectedLabel(), "dad");
}

TEST_F(SettingsTest, TheListTakesListFilesFirstThenCharacterFilesOnce) {
    // Holds a name already listed, an empty line, a padded name and a path that climbs out of the
    // folder. In the list "dad" isn't repeated, the empty line is gone and the padding is trimmed.
    write("mods/data/characterList.txt", "dad\nzeta\n\n  ghost-only  \n../../outside\n");
    writeCharacter("zeta", characterJson("characters/DAD", ""));
    write("mods/characters/Upper.JSON", characterJson("characters/DAD", ""));
    auto& e = open();
    const std::string list = listed();
    // Searching backwards from position 0 can match at the start alone, so this is a starts-with
    // test. What follows depends on the character files found and is checked by position.
    EXPECT_EQ(list.rfind("bf bfhatitft gf dad gorble dotty crasher zeta ghost-only ../../outside ", 0), 0u) << list;
    EXPECT_GT(positionOf("bf-dead"), positionOf("../../outside"));
    EXPECT_GT(positionOf("Upper"), positionOf("bf-dead"));
    // The first and last places are the same, so "zeta" appears once although both the list file
    // and a character file name it.
    EXPECT_EQ(list.find("zeta"), list.rfind("zeta"));

    // Names without a file, or that would leave the content trees, are refused.
    for (const char* name : {"ghost-only", "../../outside"}) {
        // A refused choice must leave the same character object in place and set the drop-down
        // back to "bf", not leave the refused name showing.
        const objects::Character* before = e.character.get();
        e.charDropDown->callback(hx::String(std::to_string(positionOf(name))));
        EXPECT_EQ(e.character.get(), before) << name;
        EXPECT_EQ(e._char, "bf");
        EXPECT_EQ(e.charDropDown->get_selectedLabel(), "bf");
    }
    e.charDropDown->callback(hx::String(std::to_string(positionOf("zeta"))));
    EXPECT_EQ(e._char, "zeta");
    EXPECT_EQ(e.charDropDown->get_selectedLabel(), "zeta");
}

TEST_F(SettingsTest, TheSheetKindFollowsTheEditorsOrderAndTheAnimationsComeBack) {
    const auto here = std::filesystem::current_path();
    // The XML describes one frame and the text file two, so the frame count tells which of them
    // was read.
    objects_test::writePng(here / "mods/images/both.png", 4, 4);
    write("mods/images/both.xml", R"(<TextureAtlas imagePath="both.png">
        <SubTexture name="Dad idle0000" x="0" y="0" width="2" height="2"/></TextureAtlas>)");
    write("mods/images/both.txt", "Dad idle0000 = 0 0 4 4\nDad idle0001 = 0 0 4 4\n");
    auto& e = open("dad");
    objects::Character& c = *e.character;
    // Offset, colour and opacity are all changed beforehand: the reload must keep the first and
    // set the other two back to opaque white and 1.
    c.addOffset("idle", 7, 8);
    c.set_color(flixel::FlxColor::BLACK);
    c.set_alpha(0.6);
    c.playAnim("idle", true);

    e.imageInputText->set_text("both");
    use("Reload Image");
    EXPECT_EQ(c.frames->get_numFrames(), 2); // the packer text, though an XML is there too
    EXPECT_EQ(c.getAnimationName(), "idle");
    EXPECT_EQ(c.getAnimationFrame(), 0);
    EXPECT_DOUBLE_EQ(c.offset->x, 7); // recorded offsets survive the reload
    EXPECT_EQ(c.color.value, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(c.alpha, 1);

    // An atlas folder comes first; one that does not load still counts as an atlas.
    write("mods/images/both/Animation.json", "{ not json");
    use("Reload Image");
    EXPECT_TRUE(c.isAnimateAtlas);
    bool warned = false;
    for (const auto& line : flixel::FlxG::log->lines())
        warned = warned || line.text.rfind("Could not load atlas both: ", 0) == 0;
    EXPECT_TRUE(warned);
    // The text is refreshed by the frame loop, so the error appears after one more frame. It is
    // drawn in opaque red.
    frames(1);
    EXPECT_EQ(e.frameAdvanceText->get_text(), "ERROR: No Animation Found");
    EXPECT_EQ(e.frameAdvanceText->color.value, 0xFFFF0000u);
}

} // namespace
