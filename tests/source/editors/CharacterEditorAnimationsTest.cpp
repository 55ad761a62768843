// The Animations panel: indices read from the text, Add/Update and Remove on the character's own
// list, the picker, and the text lines behind it.
#include "CharacterEditorScene.hpp"

#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/StrNameLabel.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Anon.hpp"
#include "hx/Std.hpp"
#include "objects/Character.hpp"
#include "tests/source/assets/AssetTree.hpp"

namespace {

using editors_test::CharacterEditorScene;
using editors_test::characterJson;

// Drives the editor's Animations panel as a user would: a test opens a character built from entry
// strings, fills in the text fields, presses a button by its caption and compares the results.
// Those results show up in the entry list, the character and the coloured text lines. The editor
// and its character share one list object, so a change through either is seen by both. openWith
// comes first, because the other helpers work on the editor it opens. The extra text is pasted
// straight after the offsets, so it has to begin with a comma.
std::string entry(const std::string& anim, const std::string& offsets = "[0, 0]", const std::string& extra = "") {
    return R"({"anim": ")" + anim + R"(", "name": "Dad idle", "fps": 24, "loop": false, "indices": [], "offsets": )" +
           offsets + extra + "}";
}

class AnimationsTest : public CharacterEditorScene {
protected:
    states::editors::CharacterEditorState& openWith(const std::string& animations) {
        writeCharacter("puppet", characterJson("characters/DAD", animations));
        return open("puppet");
    }
    // Frame rate and loop are left as they stand, so a test can set them beforehand. The name
    // field is always "Dad idle", which fits the DAD sheet that openWith uses.
    void addOrUpdate(const std::string& anim, const std::string& indices = "") {
        auto& e = editor();
        e.animationInputText->set_text(hx::String(anim));
        e.animationNameInputText->set_text("Dad idle");
        e.animationIndicesInputText->set_text(hx::String(indices));
        use("Add/Update");
    }
    // Puts a space after each name, so a list of b, c, a gives "b c a " and an empty list gives
    // "".
    std::string names() const {
        std::string out;
        for (const hx::Dynamic& item : editor().character->animationsArray->items)
            out += item.as<hx::Anon>()->get("anim").toString().str() + " ";
        return out;
    }
    static std::string text(const hx::Dynamic& value) { return hx::Std::string(value).str(); }
};

TEST_F(AnimationsTest, IndicesAreReadOnlyFromATextWithAComma) {
    auto& e = openWith(entry("idle"));
    // Bad parts are dropped one by one while the rest stay: "1,-2,3" loses the negative and "2,x"
    // the letter. A fraction is cut, so 1.5 becomes 1, and 0x10 is read as hexadecimal 16. A lone
    // "3" has no comma and gives an empty list.
    const std::pair<const char*, const char*> cases[] = {
        {"0,1,2", "[0,1,2]"}, {"4 , 5", "[4,5]"}, {"1,,2", "[1,2]"},  {"1,-2,3", "[1,3]"}, {"1.5,2", "[1,2]"},
        {"2,x", "[2]"},       {"0x10,1", "[16,1]"}, {"3", "[]"},      {"", "[]"},
    };
    for (const auto& [typed, indices] : cases) {
        addOrUpdate("probe", typed);
        // Each round replaces the "probe" of the round before and puts the new one last, so the
        // last entry is the one just made.
        const hx::Anon* made = e.anims->get(e.anims->get_length() - 1).as<hx::Anon>();
        EXPECT_EQ(text(made->get("indices")), indices) << '"' << typed << '"';
    }
}

TEST_F(AnimationsTest, AddUpdateMovesTheEntryToTheEndWithItsOffsetsAndSelectsIt) {
    auto& e = openWith(entry("a", "[5, 6]", R"(, "keep": 1)") + "," + entry("b") + "," + entry("c"));
    ASSERT_EQ(e.anims.get(), e.character->animationsArray.get());
    // A half is rounded up when the entry is made: 12.5 becomes the 13 checked below.
    e.animationFramerate->set_value(12.5);
    addOrUpdate("a");
    EXPECT_EQ(names(), "b c a ");
    EXPECT_EQ(e.anims.get(), e.character->animationsArray.get());
    // The old entry at 0 is taken out and the new one appended, so the selection has to move to
    // index 2.
    EXPECT_EQ(e.curAnim, 2);
    EXPECT_EQ(e.character->getAnimationName(), "a");
    const hx::Anon& made = *e.anims->get(2).as<hx::Anon>();
    EXPECT_EQ(text(made.get("offsets")), "[5,6]");
    EXPECT_EQ(made.get("fps").asInt(), 13);
    EXPECT_FALSE(made.has("keep")); // a new record replaces the old one
    EXPECT_DOUBLE_EQ(e.character->offset->x, 5);
    // Green marks the line of the selected entry, white the others.
    EXPECT_EQ(e.animsTxtGroup->memberAt(2)->color.value, 0xFF00FF00u);
    EXPECT_EQ(e.animsTxtGroup->memberAt(0)->color.value, 0xFFFFFFFFu);

    // A new name starts from no offset, and the character records (0, 0) for it.
    addOrUpdate("d");
    EXPECT_EQ(text(e.anims->get(3).as<hx::Anon>()->get("offsets")), "[0,0]");
    EXPECT_TRUE(e.character->animOffsets->exists("d"));
}

TEST_F(AnimationsTest, EveryEntryOfTheNameIsReplacedKeepingTheFirstOffsets) {
    auto& e = openWith(entry("a", "[1, 1]") + "," + entry("a", "[2, 2]") + "," + entry("b"));
    // Both entries named a go and one comes back at the end, with [1,1] from the first match
    // rather than [2,2].
    addOrUpdate("a");
    EXPECT_EQ(names(), "b a ");
    EXPECT_EQ(text(e.anims->get(1).as<hx::Anon>()->get("offsets")), "[1,1]");
}

TEST_F(AnimationsTest, RemoveTakesTheAnimationItsOffsetAndItsEntry) {
    auto& e = openWith(entry("a") + "," + entry("b"));
    e.animationInputText->set_text("b");
    // The report goes to standard output, so the button is pressed inside the capture.
    const std::string trace = assets_test::stdoutOf([&] { use("Remove"); });
    EXPECT_NE(trace.find("Removed animation: b"), std::string::npos);
    EXPECT_EQ(names(), "a ");
    EXPECT_FALSE(e.character->animOffsets->exists("b"));
    EXPECT_FALSE(e.character->animation->exists("b"));

    // An unknown name must not be reported as removed.
    e.animationInputText->set_text("nothing");
    EXPECT_EQ(assets_test::stdoutOf([&] { use("Remove"); }).find("Removed"), std::string::npos);

    e.animationInputText->set_text("a");
    use("Remove");
    EXPECT_EQ(names(), "");
    EXPECT_TRUE(e.character->isAnimationNull() || e.character->getAnimationName() != "a");
    // With no entries left the picker still holds one placeholder, whose name "0" looks like a
    // real index. Choosing it must not look up entry 0 of the empty list, and the field keeps its
    // "a".
    const auto& list = e.animationDropDown->get_list();
    ASSERT_EQ(list->get_length(), 1);
    EXPECT_EQ(list->get(0).as<flixel::StrNameLabel>()->label, "NO ANIMATIONS");
    EXPECT_EQ(list->get(0).as<flixel::StrNameLabel>()->name, "0");
    e.animationDropDown->callback("0"); // stands for nothing
    EXPECT_EQ(e.animationInputText->get_text(), "a");
}

TEST_F(AnimationsTest, ThePickerOnlyFillsTheFields) {
    auto& e = openWith(entry("a") + "," +
                       R"({"anim": "fast", "name": "Dad hey", "fps": 300, "loop": true, "indices": [0, 2], "offsets": [0, 0]})");
    // The picker passes the entry's index as text, so "1" is the second entry.
    e.animationDropDown->callback("1");
    EXPECT_EQ(e.animationInputText->get_text(), "fast");
    EXPECT_EQ(e.animationNameInputText->get_text(), "Dad hey");
    EXPECT_EQ(e.animationIndicesInputText->get_text(), "0,2");
    EXPECT_TRUE(e.animationLoopCheckBox->get_checked());
    // The entry's 300 is beyond what the stepper holds, so the field shows 240.
    EXPECT_DOUBLE_EQ(e.animationFramerate->get_value(), 240);
    EXPECT_EQ(e.curAnim, 0);
    EXPECT_EQ(e.character->getAnimationName(), "a");
}

TEST_F(AnimationsTest, TheListReusesItsLines) {
    auto& e = openWith(entry("a") + "," + entry("b") + "," + entry("c"));
    // Collects the line objects themselves, so comparing two results shows whether the same
    // objects are still there in the same order.
    auto lines = [&] {
        std::vector<flixel::FlxBasic*> all;
        for (flixel::FlxBasic* line : e.animsTxtGroup->members)
            all.push_back(line);
        return all;
    };
    const auto before = lines();
    e.reloadAnimList();
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(e.animsTxtGroup->memberAt(1)->get_text(), "b: [0,0]");

    // A shorter list leaves the surplus lines dead.
    e.animationInputText->set_text("c");
    use("Remove");
    // The group keeps three members while only two are alive, so code that walks it cannot take
    // its length for the number of animations.
    EXPECT_EQ(e.animsTxtGroup->get_length(), 3);
    EXPECT_EQ(e.animsTxtGroup->countLiving(), 2);
}

} // namespace
