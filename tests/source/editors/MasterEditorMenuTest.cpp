// The editors menu: its entries, the mod-folder bar, and how each entry is opened, with stand-in
// editors registered under names of the test's own.
#include "MenuEditorScene.hpp"

#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "states/MainMenuState.hpp"
#include "states/editors/MasterEditorMenu.hpp"
#include "states/editors/MenuCharacterEditorState.hpp"
#include "states/editors/WeekEditorState.hpp"

namespace editors_test {

// Any editor: it remembers what it was made with.
class StandInEditor : public backend::MusicBeatState {
    HX_CLASS(StandInEditor, backend::MusicBeatState)
    StandInEditor(hx::String name = nullptr, bool goToPlayState = true) : name(std::move(name)), goToPlayState(goToPlayState) {}
    hx::String name;
    // The default is true and the name defaults to null, so a test that finds false and "bf" here
    // knows the menu passed both arguments itself.
    bool goToPlayState;
};

HX_REGISTER {
    hx::bind<StandInEditor>("editors_test.StandInEditor")
        .extends<backend::MusicBeatState>()
        .constructor<hx::String, bool>(hx::arg("name") = nullptr, hx::arg("goToPlayState") = true);
}

namespace {

using flixel::FlxG;
using states::editors::MasterEditorMenu;

class MasterEditorMenuTest : public MenuEditorScene {
protected:
    void SetUp() override {
        MenuEditorScene::SetUp();
        classes_ = MasterEditorMenu::editorClasses;
    }
    void TearDown() override {
        MasterEditorMenu::editorClasses = classes_;
        MenuEditorScene::TearDown();
    }
    MasterEditorMenu& open() {
        return show(hx::make<MasterEditorMenu>());
    }
    std::vector<std::string> classes_;
};

TEST_F(MasterEditorMenuTest, ListsTheSevenEditorsAndWrapsTheSelection) {
    start(hx::make<MasterEditorMenu>());
    // start() and settle() are called apart in this test so that the opening sounds can be counted
    // between the two.
    EXPECT_EQ(sounding("scrollMenu"), 2) << "the bar and the selection each sound once on opening";
    settle();
    MasterEditorMenu& menu = *current<MasterEditorMenu>();
    ASSERT_EQ(menu.grpTexts->members.size(), 7u);
    EXPECT_EQ(menu.options->get(0).toString(), "Chart Editor");
    EXPECT_EQ(menu.options->get(6).toString(), "Note Splash Debug");
    EXPECT_FALSE(FlxG::mouse->visible);

    // Up from entry 0 wraps to 6, the last of seven, and Down from 6 wraps back to 0.
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(menu.curSelected, 6);
    EXPECT_EQ(menu.grpTexts->memberAt(6)->alpha, 1);
    EXPECT_EQ(menu.grpTexts->memberAt(0)->alpha, 0.6);
    // A row's target is its index minus the selection: 0 - 6 = -6.
    EXPECT_EQ(menu.grpTexts->memberAt(0)->targetY, -6);
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(menu.curSelected, 0);
}

// The bar is a ring of three stops: no folder, alpha, beta. Right from no folder gives alpha, Left
// wraps back to beta, and Right from beta wraps to no folder. A current folder missing from the
// list, such as gamma, falls back to no folder and is cleared. Capitals are for display: the
// stored name stays "alpha".
TEST_F(MasterEditorMenuTest, ModBarShowsTheFolderInCapitalsAndSetsItAsNamed) {
    write("mods/alpha/pack.json", "{}");
    write("mods/beta/pack.json", "{}");
    write("modsList.txt", "alpha|1\nbeta|1\n");
    struct Case {
        const char* currentBefore;
        SDL_Scancode key;
        const char* shown;
        const char* currentAfter;
    };
    const Case cases[] = {
        {"", SDL_SCANCODE_RIGHT, "< LOADED MOD DIRECTORY: ALPHA >", "alpha"},
        {"", SDL_SCANCODE_LEFT, "< LOADED MOD DIRECTORY: BETA >", "beta"},
        {"beta", SDL_SCANCODE_UNKNOWN, "< LOADED MOD DIRECTORY: BETA >", "beta"},
        {"beta", SDL_SCANCODE_RIGHT, "< NO MOD DIRECTORY LOADED >", ""},
        {"gamma", SDL_SCANCODE_UNKNOWN, "< NO MOD DIRECTORY LOADED >", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currentBefore) + " then key " + std::to_string(c.key));
        // Set before the menu is built, since the rows with no key check what the menu makes of it
        // on opening. It also frees each row from what the row before left behind.
        backend::Mods::currentModDirectory = c.currentBefore;
        MasterEditorMenu& menu = open();
        // SDL_SCANCODE_UNKNOWN marks a row that presses nothing.
        if (c.key != SDL_SCANCODE_UNKNOWN) press(c.key);
        EXPECT_EQ(menu.directoryTxt->get_text(), c.shown);
        EXPECT_EQ(backend::Mods::currentModDirectory, c.currentAfter);
    }
}

TEST_F(MasterEditorMenuTest, WithoutModFoldersTheBarStaysOnNoFolder) {
    MasterEditorMenu& menu = open();
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(menu.directoryTxt->get_text(), "< NO MOD DIRECTORY LOADED >");
    // The single element is the no-folder stop, so Right wraps from it onto itself.
    EXPECT_EQ(menu.directories->get_length(), 1);
    EXPECT_EQ(backend::Mods::currentModDirectory, "");
}

TEST_F(MasterEditorMenuTest, EachEntryOpensItsEditorTheWayItsKindAsksAndSilencesTheMusic) {
    // Indexed by entry: 2, 3 and 6 fade out before the switch, while the others must have switched
    // by the time press() returns.
    const bool fades[] = {false, false, true, true, false, false, true};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        // Restoring the whole list first leaves entry i as the one replaced name in each pass.
        MasterEditorMenu::editorClasses = classes_;
        MasterEditorMenu::editorClasses[i] = "editors_test.StandInEditor";
        // Started anew in each pass, because the pass before left the music at volume 0 and the
        // check below would then prove nothing.
        FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music("freakyMenu")));
        MasterEditorMenu& menu = open();
        menu.curSelected = i;
        press(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(FlxG::sound->music);
        EXPECT_EQ(FlxG::sound->music->get_volume(), 0);
        EXPECT_TRUE(FlxG::sound->music->get_playing()) << "silenced, not stopped";
        if (fades[i]) {
            EXPECT_NE(current<MasterEditorMenu>(), nullptr) << "fading out first";
            EXPECT_NE(FlxG::game->get_state()->get_subState(), nullptr);
            seconds(1);
        }
        // Null if any other state is current, so this also catches a menu that ignored the
        // replaced name.
        StandInEditor* editor = current<StandInEditor>();
        ASSERT_NE(editor, nullptr);
        if (i == 1) {
            EXPECT_EQ(editor->name, "bf");
            EXPECT_FALSE(editor->goToPlayState) << "the character editor comes back here";
        }
    }
}

TEST_F(MasterEditorMenuTest, AnEntryWhoseEditorIsNotRegisteredStaysWithTheMusicOn) {
    MasterEditorMenu::editorClasses[4] = "editors_test.NoSuchEditor";
    FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music("freakyMenu")));
    MasterEditorMenu& menu = open();
    menu.curSelected = 4;
    // Emptied here so that the count of one line below covers just what Return wrote.
    FlxG::log->clear();
    // The press is split so that the cancel sound is counted before the key comes up.
    keyDown(SDL_SCANCODE_RETURN);
    EXPECT_EQ(sounding("cancelMenu"), 1);
    keyUp(SDL_SCANCODE_RETURN);
    // Compares addresses: the very same menu object must still be running, not a rebuilt one.
    EXPECT_EQ(current<MasterEditorMenu>(), &menu);
    EXPECT_EQ(FlxG::game->get_state()->get_subState(), nullptr);
    EXPECT_EQ(FlxG::log->lines().size(), 1u);
    EXPECT_NE(FlxG::log->lines().back().text.find("editors_test.NoSuchEditor"), std::string::npos);
    EXPECT_EQ(FlxG::sound->music->get_volume(), 1);
}

// Here the registered classes themselves are opened, so the round trip covers both the menu's
// names for them and the way each editor returns.
TEST_F(MasterEditorMenuTest, OwnEditorsOpenAndTheirLeaveKeysComeBack) {
    struct Case {
        int entry;
        bool (*isOpen)();
    };
    const Case cases[] = {
        {2, [] { return dynamic_cast<states::editors::WeekEditorState*>(FlxG::game->get_state()) != nullptr; }},
        {3, [] { return dynamic_cast<states::editors::MenuCharacterEditorState*>(FlxG::game->get_state()) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.entry));
        MasterEditorMenu& menu = open();
        menu.curSelected = c.entry;
        press(SDL_SCANCODE_RETURN);
        // Both entries fade out first, so the switch needs this time before isOpen() can hold.
        seconds(1);
        ASSERT_TRUE(c.isOpen());
        settle();
        press(SDL_SCANCODE_ESCAPE);
        seconds(1);
        EXPECT_NE(current<MasterEditorMenu>(), nullptr);
        ASSERT_TRUE(FlxG::sound->music);
        EXPECT_EQ(FlxG::sound->music->get_volume(), 1) << "the menu music starts again";
    }
    // The second pass ended in a menu reached by Escape, and Escape from that one leads on to the
    // main menu.
    settle();
    press(SDL_SCANCODE_ESCAPE);
    seconds(1);
    EXPECT_NE(current<states::MainMenuState>(), nullptr);
}

} // namespace

} // namespace editors_test
