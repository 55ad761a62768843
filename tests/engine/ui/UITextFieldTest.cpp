// Text fields: focus by click and its loss, typing and the editing keys (OS repeats too), the
// clipboard, ENTER in the same frame as the state's update, and no keys for a field that is
// hidden or whose state is held by a sub-state.
#include "UIDriver.hpp"

#include "flixel/FlxSubState.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/input/FlxInputState.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Std.hpp"
#include "lime/system/Clipboard.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using namespace ui_test;

namespace {

TEST(UITextField, FocusFollowsPressesAndCode) {
    UIDriver d;
    UIDemoState& s = *d.state;
    d.clickOn(*s.UI_songTitle);
    EXPECT_TRUE(s.UI_songTitle->get_hasFocus());
    d.clickOn(*s.imageInputText);
    EXPECT_FALSE(s.UI_songTitle->get_hasFocus()) << "one field at a time";
    EXPECT_TRUE(s.imageInputText->get_hasFocus());
    d.click(300, 300);
    EXPECT_FALSE(s.imageInputText->get_hasFocus()) << "a press anywhere else takes it away";
    s.nameInputText->set_hasFocus(true);
    s.UI_songTitle->set_hasFocus(true);
    EXPECT_FALSE(s.nameInputText->get_hasFocus());
    s.UI_songTitle->set_hasFocus(false);
    EXPECT_FALSE(s.UI_songTitle->get_hasFocus());
}

TEST(UITextField, TypingAndEditingKeysWithRepeats) {
    UIDriver d;
    FlxInputText& box = *d.state->nameInputText;
    box.set_hasFocus(true);
    d.type("héllo");
    d.key(SDL_SCANCODE_LEFT);
    d.key(SDL_SCANCODE_LEFT, 0, true); // an OS repeat moves again
    d.key(SDL_SCANCODE_BACKSPACE);
    d.frame();
    EXPECT_EQ(box.get_text(), "hélo");
    EXPECT_EQ(box.get_caretIndex(), 2);
    d.key(SDL_SCANCODE_HOME);
    d.key(SDL_SCANCODE_DELETE);
    d.key(SDL_SCANCODE_END);
    d.type("!");
    d.key(SDL_SCANCODE_RETURN);
    d.frame();
    EXPECT_EQ(box.get_text(), "élo!") << "ENTER inserts nothing";
    EXPECT_TRUE(box.get_hasFocus()) << "and keeps the focus";
    box.set_caretIndex(99);
    EXPECT_EQ(box.get_caretIndex(), 4);
    box.set_text("ab");
    EXPECT_EQ(box.get_caretIndex(), 2) << "clamped to the new text";
}

TEST(UITextField, ActionNamesAndTheClipboard) {
    UIDriver d;
    UIDemoState& s = *d.state;
    FlxInputText& box = *s.nameInputText;
    box.set_hasFocus(true);
    auto actions = [&] {
        std::vector<std::string> out;
        for (const Heard& h : s.heard)
            out.push_back(h.what + ":" + std::string(hx::Std::string(h.data).view()));
        s.heard.clear();
        return out;
    };
    struct Case {
        std::function<void()> act;
        std::vector<std::string> expected;
        const char* text;
    };
    const Case cases[] = {
        {[&] { d.type("ab"); }, {"callback:name:input"}, "ab"},
        {[&] { d.key(SDL_SCANCODE_C, KMOD_LCTRL); }, {"callback:name:copy"}, "ab"},
        {[&] { d.key(SDL_SCANCODE_X, KMOD_LCTRL); }, {"callback:name:cut"}, ""},
        {[&] { d.key(SDL_SCANCODE_BACKSPACE); }, {}, ""}, // nothing to delete, nothing called
        {[&] { d.key(SDL_SCANCODE_V, KMOD_LCTRL); }, {"callback:name:paste"}, "ab"},
        {[&] {
             lime::Clipboard::set_text("one\ntwo\r\n");
             d.key(SDL_SCANCODE_V, KMOD_LCTRL);
         },
         {"callback:name:paste"},
         "abonetwo"},
        {[&] { d.key(SDL_SCANCODE_BACKSPACE); }, {"callback:name:backspace"}, "abonetw"},
        {[&] {
             d.key(SDL_SCANCODE_HOME);
             d.key(SDL_SCANCODE_DELETE);
         },
         {"callback:name:delete"},
         "bonetw"},
        {[&] { d.key(SDL_SCANCODE_RETURN); }, {"callback:name:enter"}, "bonetw"},
        {[&] {
             lime::Clipboard::set_text("");
             d.key(SDL_SCANCODE_V, KMOD_LCTRL);
         },
         {},
         "bonetw"},
    };
    for (const Case& c : cases) {
        c.act();
        d.frame();
        EXPECT_EQ(actions(), c.expected) << c.text;
        EXPECT_EQ(box.get_text(), c.text);
    }
    box.set_text("from code");
    d.frame();
    EXPECT_TRUE(actions().empty());
}

TEST(UITextField, EnterActsBeforeTheUpdateThatReadsIt) {
    UIDriver d;
    UIDemoState& s = *d.state;
    s.imageInputText->callback = [&](hx::String, hx::String action) {
        if (action == "enter") s.imageInputText->set_hasFocus(false);
    };
    bool seenInUpdate = false, focusedInUpdate = true;
    s.onUpdate = [&] {
        if (FlxG::keys->checkStatus(FlxKey::ENTER, FlxInputState::JUST_PRESSED)) {
            seenInUpdate = true;
            focusedInUpdate = s.imageInputText->get_hasFocus();
        }
    };
    s.imageInputText->set_hasFocus(true);
    d.key(SDL_SCANCODE_RETURN);
    d.frame();
    EXPECT_TRUE(seenInUpdate) << "the keyboard still records the key";
    EXPECT_FALSE(focusedInUpdate) << "the enter action ran first";
}

TEST(UITextField, NoKeysWhenHiddenOrHeldOrForTheVolume) {
    UIDriver d;
    UIDemoState& s = *d.state;
    // Typing "0" (the mute key) into a field is typing only.
    s.UI_songTitle->set_hasFocus(true);
    s.UI_songTitle->set_caretIndex(4);
    d.key(SDL_SCANCODE_0);
    d.type("0");
    d.frame();
    d.frame(); // the key's release, where the mute key acts
    EXPECT_FALSE(FlxG::sound->get_muted());
    EXPECT_EQ(s.UI_songTitle->get_text(), "Test0");
    // Another tab selected: the page hides and its field lets the focus go.
    s.UI_box->set_selected_tab_id("Charting");
    EXPECT_FALSE(s.UI_songTitle->get_hasFocus());
    d.type("z");
    d.frame();
    EXPECT_EQ(s.UI_songTitle->get_text(), "Test0");
    // A killed panel or a destroyed field lets it go too.
    s.UI_box->set_selected_tab_id("Song");
    s.UI_songTitle->set_hasFocus(true);
    s.UI_box->kill();
    EXPECT_FALSE(s.UI_songTitle->get_hasFocus());
    s.nameInputText->set_hasFocus(true);
    s.nameInputText->destroy();
    EXPECT_EQ(UIInput::get().focused(), nullptr);
    // A sub-state holding the state still: the tuner's box takes no keys.
    s.imageInputText->set_hasFocus(true);
    s.openSubState(hx::make<FlxSubState>());
    d.frame();
    d.type("z");
    d.frame();
    EXPECT_EQ(s.imageInputText->get_text(), "noteSplashes");
}

} // namespace
