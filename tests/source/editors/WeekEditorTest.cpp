// The week editor's two pages over one week record: the story page's fields and preview, the
// free-play page's icons and colours, and the hand-over between them.
#include "MenuEditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "hx/Json.hpp"
#include "states/editors/MasterEditorMenu.hpp"
#include "states/editors/WeekEditorFreeplayState.hpp"
#include "states/editors/WeekEditorState.hpp"

namespace editors_test {
namespace {

using flixel::FlxG;
using states::editors::WeekEditorFreeplayState;
using states::editors::WeekEditorState;

// Each call builds a record of its own, so tests can tell by its address whether a page kept the
// record or copied it.
hx::Ref<hx::Anon> parsed(const std::string& json) {
    return hx::Ref<hx::Anon>(hx::Json::parse(json).as<hx::Anon>());
}

// Comparing the text checks values, types and key order in one go: a number 2 and a string "2"
// come out differently.
std::string compact(const hx::Dynamic& value) {
    return hx::Json::stringify(value);
}

class WeekEditorTest : public MenuEditorScene {
protected:
    // Without a week the page makes its own new one. show() starts a new game, so a reference from
    // an earlier call must not be used after the next.
    WeekEditorState& story(hx::Ref<hx::Anon> week = nullptr) {
        return show(hx::make<WeekEditorState>(std::move(week)));
    }
    WeekEditorFreeplayState& freeplay(hx::Ref<hx::Anon> week) {
        return show(hx::make<WeekEditorFreeplayState>(std::move(week)));
    }
};

TEST_F(WeekEditorTest, OpensOnANewWeekCalledWeek1) {
    // SetUp has already put these statics in order; they are spoiled again here to show that
    // opening a page without a week resets both by itself.
    WeekEditorState::weekFileName = "elsewhere";
    WeekEditorState::loadedWeek = parsed(R"({"weekCharacters": [], "weekName": "stale"})");
    WeekEditorState& page = story();
    EXPECT_EQ(WeekEditorState::loadedWeek, nullptr) << "a stale load never opens a new page";
    EXPECT_EQ(page.weekFileInputText->get_text(), "week1");
    EXPECT_EQ(page.songsInputText->get_text(), "gorblefake, dotted-line, oneshot");
    EXPECT_EQ(page.opponentInputText->get_text(), "dad");
    EXPECT_EQ(page.boyfriendInputText->get_text(), "bf");
    EXPECT_EQ(page.girlfriendInputText->get_text(), "gf");
    EXPECT_EQ(page.backgroundInputText->get_text(), "stage");
    EXPECT_EQ(page.displayNameInputText->get_text(), "Your New Week");
    EXPECT_EQ(page.weekNameInputText->get_text(), "Custom Week");
    EXPECT_EQ(page.weekBeforeInputText->get_text(), "week1");
    EXPECT_EQ(page.difficultiesInputText->get_text(), "");
    EXPECT_FALSE(page.lockedCheckbox->get_checked());
    EXPECT_FALSE(page.hiddenUntilUnlockCheckbox->get_checked());
    EXPECT_FALSE(page.lock->visible);
    EXPECT_DOUBLE_EQ(page.hiddenUntilUnlockCheckbox->alpha, 0.4);
    EXPECT_EQ(page.blockPressWhileTypingOn.size(), 10u);
    EXPECT_EQ(page.blockPressWhileTypingOn[7], page.weekFileInputText.get());
    EXPECT_EQ(page.blockPressWhileTypingOn[9], page.difficultiesInputText.get());

    // The box is placed from the lower right corner of the 1280 x 720 screen, which puts it at
    // (1030, 345).
    EXPECT_EQ(page.UI_box->x, 1280 - 250);
    EXPECT_EQ(page.UI_box->y, 720 - 375);
    EXPECT_EQ(page.UI_box->get_selected_tab_id(), "Week");
    EXPECT_TRUE(page.weekThing->visible);
    EXPECT_FALSE(page.missingFileText->visible);
    EXPECT_TRUE(page.bgSprite->visible);
    EXPECT_EQ(page.txtTracklist->get_text(), "GORBLEFAKE\nDOTTED-LINE\nONESHOT\n");
    EXPECT_EQ(page.txtWeekTitle->get_text(), "YOUR NEW WEEK");
    // The title is right-aligned with a margin of 10, so its x depends on the width of the text it
    // currently shows.
    EXPECT_DOUBLE_EQ(page.txtWeekTitle->x, 1280 - (page.txtWeekTitle->get_width() + 10));
    EXPECT_DOUBLE_EQ(page.lock->y, page.weekThing->y);
    EXPECT_DOUBLE_EQ(page.lock->x, page.weekThing->x + page.weekThing->get_width() + 10);

    // The checkbox sits on another tab, and a frame has to run after the switch before a click can
    // reach it.
    page.UI_box->set_selected_tab_id("Other");
    frames(1);
    clickOn(*page.lockedCheckbox->box);
    EXPECT_TRUE(page.lockedCheckbox->get_checked());
    EXPECT_TRUE(page.lock->visible);
    EXPECT_DOUBLE_EQ(page.hiddenUntilUnlockCheckbox->alpha, 1);
    // The record stores the opposite of the checkbox: checked means locked, which is startUnlocked
    // false. The second option is dimmed to 0.4 while the week is not locked.
    EXPECT_FALSE(page.weekFile->get("startUnlocked").asBool());
    clickOn(*page.lockedCheckbox->box);
    EXPECT_FALSE(page.lock->visible);
    EXPECT_DOUBLE_EQ(page.hiddenUntilUnlockCheckbox->alpha, 0.4);
    EXPECT_TRUE(page.weekFile->get("startUnlocked").asBool());
}

// Rows are matched by position and not by name: typing "a" over "x" keeps the icon "pico" and the
// colour [1,2,3]. Names are trimmed, surplus rows are cut, and a new row gets "dad" with
// [146,113,253]. A row whose icon is null takes both defaults, so its own colour [4,5,6] is lost
// too. An empty field still leaves one row, with an empty name.
TEST_F(WeekEditorTest, SongFieldRewritesTheRowsInPlace) {
    struct Case {
        const char* typed;
        const char* rows;
        const char* tracklist;
    };
    // Row 1 has no icon, row 2 a numeric one: only the missing icon takes the defaults.
    const Case cases[] = {
        {" a, b ,c ", R"([["a","pico",[1,2,3]],["b","dad",[146,113,253]],["c","2",[7,8,9]]])", "A\nB\nC\n"},
        {"a,b", R"([["a","pico",[1,2,3]],["b","dad",[146,113,253]]])", "A\nB\n"},
        {"a,b,c,d", R"([["a","pico",[1,2,3]],["b","dad",[146,113,253]],["c","2",[7,8,9]],["d","dad",[146,113,253]]])",
         "A\nB\nC\nD\n"},
        {"", R"([["","pico",[1,2,3]]])", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The list is edited in place, so each case needs a freshly parsed record; a shared one
        // would carry over the rows cut by the case before.
        WeekEditorState& page = story(parsed(R"({"songs": [["x", "pico", [1, 2, 3]], ["y", null, [4, 5, 6]],
            ["z", "2", [7, 8, 9]]], "weekCharacters": ["dad", "bf", "gf"], "weekName": "W", "storyName": "S"})"));
        // Holds on to the list object from before the typing, for the identity check below.
        hx::Dynamic rowsBefore = page.weekFile->get("songs");
        typeInto(*page.songsInputText, c.typed);
        EXPECT_EQ(compact(page.weekFile->get("songs")), c.rows);
        EXPECT_EQ(page.weekFile->get("songs").asObject(), rowsBefore.asObject()) << "the same list, edited";
        EXPECT_EQ(page.txtTracklist->get_text(), c.tracklist);
    }
}

TEST_F(WeekEditorTest, FieldsWriteTheirKeysAndRedrawOnlyTheirPart) {
    // Odd shapes from a loaded file: no character list, a number for a name.
    WeekEditorState& page = story(parsed(R"({"weekName": 7, "storyName": "Old", "unknown": true})"));
    // The number is shown as text, and a missing song list gives an empty field.
    EXPECT_EQ(page.weekNameInputText->get_text(), "7");
    EXPECT_EQ(page.songsInputText->get_text(), "");
    EXPECT_TRUE(page.lockedCheckbox->get_checked()) << "no startUnlocked reads as locked";

    typeInto(*page.weekNameInputText, " Reset Name ");
    EXPECT_EQ(page.weekFile->get("weekName").toString(), "Reset Name");
    // The title on the page comes from storyName, so a new weekName is stored but leaves the title
    // as it was.
    EXPECT_EQ(page.txtWeekTitle->get_text(), "OLD");
    typeInto(*page.displayNameInputText, "new title");
    EXPECT_EQ(page.txtWeekTitle->get_text(), "NEW TITLE");

    typeInto(*page.boyfriendInputText, " pico ");
    // With no list to write into, one of three names is made. The boyfriend is index 1, and the
    // two names that were not typed stay empty.
    EXPECT_EQ(compact(page.weekFile->get("weekCharacters")), R"(["","pico",""])");
    EXPECT_EQ(page.grpWeekCharacters->memberAt(1)->character, "pico");

    typeInto(*page.backgroundInputText, "../stage");
    EXPECT_FALSE(page.bgSprite->visible) << "a name that leaves the content trees is missing";
    typeInto(*page.backgroundInputText, "stage");
    EXPECT_TRUE(page.bgSprite->visible);

    // Clearing goes through the BACKSPACE path of typeInto(). The empty name is still used to
    // build the image path, which is why the message shows "/.png".
    typeInto(*page.weekFileInputText, "");
    EXPECT_EQ(WeekEditorState::weekFileName, "");
    EXPECT_FALSE(page.weekThing->visible);
    EXPECT_TRUE(page.missingFileText->visible);
    EXPECT_EQ(page.missingFileText->get_text(), "MISSING FILE: images/storymenu/.png");
    frames(1);
    EXPECT_DOUBLE_EQ(page.missingFileText->y, page.weekThing->y + 36);

    // The key is absent until its field is edited, so opening a week does not add it to the
    // record.
    EXPECT_FALSE(page.weekFile->has("difficulties"));
    typeInto(*page.difficultiesInputText, " Easy, Hard ");
    // The outer spaces are trimmed, but the value stays one string and is not split into a list.
    EXPECT_EQ(page.weekFile->get("difficulties").toString(), "Easy, Hard");
    // A key the page does not know survives the edits, because they change the loaded record and
    // do not rebuild it.
    EXPECT_TRUE(page.weekFile->get("unknown").asBool());
}

TEST_F(WeekEditorTest, AFocusedFieldHoldsTheKeysUntilEnter) {
    story();
    WeekEditorState& page = *current<WeekEditorState>();
    page.weekBeforeInputText->set_hasFocus(true);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(current<WeekEditorState>(), &page);
    // A substate here would be the fade of a page being left, so its absence shows that ESC
    // started nothing.
    EXPECT_EQ(FlxG::game->get_state()->get_subState(), nullptr);
    EXPECT_FALSE(volumeKeysOn());
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(page.weekBeforeInputText->get_hasFocus());
    EXPECT_TRUE(volumeKeysOn());
    press(SDL_SCANCODE_ESCAPE);
    // Leaves time for the fade-out and the switch to the menu before the current state is asked
    // for.
    seconds(1);
    EXPECT_NE(current<states::editors::MasterEditorMenu>(), nullptr);
}

TEST_F(WeekEditorTest, ThePagesHandOverOneRecordBothWays) {
    WeekEditorState::weekFileName = "kept";
    // The test keeps its own reference to the record, so it can compare addresses on both pages
    // and read edits without going through a page.
    hx::Ref<hx::Anon> week = parsed(R"({"songs": [["a", "bf", [1, 2, 3]]], "weekCharacters": ["dad", "bf", "gf"],
        "weekName": "W", "storyName": "S"})");
    story(week);
    click(640, 660); // "Freeplay"
    seconds(1);
    WeekEditorFreeplayState* free = current<WeekEditorFreeplayState>();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->weekFile.get(), week.get());
    // The fade-in has to be over before the page is typed into.
    settle();
    typeInto(*free->iconInputText, "pico");
    // Read through the test's own reference: the icon typed on the free-play page changed the very
    // record the story page was given.
    EXPECT_EQ(compact(week->get("songs")), R"([["a","pico",[1,2,3]]])");
    click(640, 695); // "Story Mode"
    seconds(1);
    WeekEditorState* back = current<WeekEditorState>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->weekFile.get(), week.get());
    // The name survives because the page was handed a week; a page opened without one would have
    // set it to "week1".
    EXPECT_EQ(WeekEditorState::weekFileName, "kept");
    EXPECT_EQ(back->weekFileInputText->get_text(), "kept");
}

TEST_F(WeekEditorTest, FreeplayPageRestartsOnALoadedWeekWithoutAFade) {
    WeekEditorFreeplayState& page = freeplay(parsed(R"({"songs": [["a", "bf", [1, 2, 3]]]})"));
    hx::Ref<hx::Anon> loaded = parsed(R"({"songs": [["b", "dad", [4, 5, 6]]], "weekCharacters": [], "weekName": "L"})");
    // Setting the static stands in for a load dialog that has just finished. In the first frame
    // the page takes the record and clears the static, and after the second a new page is running
    // on it.
    WeekEditorState::loadedWeek = loaded;
    frames(1);
    EXPECT_EQ(WeekEditorState::loadedWeek, nullptr);
    frames(1);
    WeekEditorFreeplayState* restarted = current<WeekEditorFreeplayState>();
    ASSERT_NE(restarted, nullptr);
    EXPECT_NE(restarted, &page);
    EXPECT_EQ(restarted->weekFile.get(), loaded.get());
    EXPECT_EQ(FlxG::game->get_state()->get_subState(), nullptr) << "no fade either way";
}

// The colour is cleaned up when its row is selected: 300 is cut to 255, 12.6 and 12.5 both round
// to 13, and missing channels become 0. A row with no colour, or with text in its place, becomes
// black. The icon is not touched, so null stays null.
TEST_F(WeekEditorTest, SelectingASongWritesItsColourBackAsWholeChannels) {
    WeekEditorFreeplayState& page = freeplay(parsed(R"({"songs": [["a", "bf", [300, 12.6, 12.5]], ["b", "bf", [7]],
        ["c", "bf"], ["d", null, "red"]]})"));
    EXPECT_EQ(page.UI_box->x, 930);
    EXPECT_EQ(page.UI_box->y, 460);
    const char* expected[] = {R"(["a","bf",[255,13,13]])", R"(["b","bf",[7,0,0]])", R"(["c","bf",[0,0,0]])",
                              R"(["d",null,[0,0,0]])"};
    // A reference to the live list, so the loop sees what each selection writes back.
    hx::Array& rows = *page.weekFile->get("songs").as<hx::Array>();
    // Row 0 is already selected when the page opens, so the check comes before the key press. The
    // fourth DOWN leaves the last row and wraps to 0.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.curSelected, i);
        EXPECT_EQ(compact(rows.get(i)), expected[i]);
        press(SDL_SCANCODE_DOWN);
    }
    EXPECT_EQ(page.curSelected, 0) << "down from the last song wraps";
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(page.curSelected, 3);
    EXPECT_EQ(page.iconArray[3]->alpha, 1);
    EXPECT_EQ(page.iconArray[0]->alpha, 0.6);
}

// Parts without a number are skipped, so "1,x,2,3" gives [1,2,3], while "1,x,2" has too few and
// the old colour stays. A minus sign is dropped, which turns -20 into 20, and "6px" reads as 6.
// Values are cut to 255 even when they do not fit an int.
TEST_F(WeekEditorTest, PastedColoursReadTheFirstThreeNumbers) {
    struct Case {
        const char* text;
        const char* color;
    };
    const Case cases[] = {
        {"300,-20,7", "[255,20,7]"},
        {"1,x,2,3", "[1,2,3]"},
        {"1,x,2", "[10,20,30]"},
        {" 5 , 6px, 7 ", "[5,6,7]"},
        {"-2147483648,99999999999999,0", "[255,255,0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh page per case, so an ignored paste shows the starting colour [10,20,30] and not
        // the result of the previous case.
        WeekEditorFreeplayState& page = freeplay(parsed(R"({"songs": [["a", "bf", [10, 20, 30]]]})"));
        page.pasteColor(c.text);
        EXPECT_EQ(compact(page.weekFile->get("songs").as<hx::Array>()->get(0).as<hx::Array>()->get(2)), c.color);
        const hx::Array& color = *page.weekFile->get("songs").as<hx::Array>()->get(0).as<hx::Array>()->get(2).as<hx::Array>();
        // Copying gives the stored channels joined by commas, a form that pasteColor() accepts
        // again.
        EXPECT_EQ(page.copiedColor().str(), color.get(0).toString().str() + "," + color.get(1).toString().str() + "," +
                                                color.get(2).toString().str());
    }
}

TEST_F(WeekEditorTest, FreeplayPageOfAWeekWithoutSongsChangesNothing) {
    WeekEditorFreeplayState& page = freeplay(parsed(R"({"weekName": "empty"})"));
    EXPECT_TRUE(page.grpSongs->members.empty());
    // The key is held for the count, so the sound is looked for in the frame that started it.
    keyDown(SDL_SCANCODE_DOWN);
    EXPECT_GE(sounding("scrollMenu"), 1) << "up and down only sound";
    keyUp(SDL_SCANCODE_DOWN);
    EXPECT_EQ(page.curSelected, 0);
    // With no song selected there is no row to take an icon or a colour. Both edits must leave the
    // record as it was, without even adding an empty "songs" key.
    typeInto(*page.iconInputText, "pico");
    page.pasteColor("1,2,3");
    EXPECT_EQ(compact(page.weekFile), R"({"weekName":"empty"})");
}

} // namespace
} // namespace editors_test
