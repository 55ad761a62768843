#pragma once
// The editors menu and the week and menu-character editors over the real content in a working
// folder of the test's own, with typing into fields, dialogs answered through the environment,
// and the sounds and log lines they leave.
#include "../menus/MenuScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/addons/ui/FlxInputText.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editors_test {

class MenuEditorScene : public menus_test::MenuScene {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new game on this state, once its fade-in is over; a test may open several in turn.
    template <class T> T& show(hx::Ref<T> state) {
        harness.reset();
        start(state);
        settle();
        return *current<T>();
    }
    // The field takes the text in place of what it held, as one typed change.
    void typeInto(flixel::FlxInputText& field, const std::string& text);
    // The next dialogs pick this file (relative to the working folder), or "cancel".
    void answer(const std::string& fileOrCancel);
    // Frames until every open dialog has reported; what they traced is returned.
    std::string finishDialogs();
    // A click on the button at (x, y) whose dialog picks `fileOrCancel`, then finishDialogs().
    std::string clickThroughDialog(int x, int y, const std::string& fileOrCancel);
    std::string read(const std::string& relative) const;
    // A file of tests/fixtures/editors/.
    static std::string fixture(const std::string& name);
    // A click just inside the object's top-left corner.
    void clickOn(const flixel::FlxObject& o) { click(static_cast<int>(o.x) + 3, static_cast<int>(o.y) + 3); }
    static std::string absolute(const std::string& relative);
    // A key's press in halves, so a sound it starts can be counted in the frame it went down.
    void keyDown(SDL_Scancode key);
    void keyUp(SDL_Scancode key);
    // Sounds of this key started and not yet released ("scrollMenu" and "cancelMenu" last long
    // enough to be counted).
    static int sounding(const char* key);
    // Engine log lines of this level since the test began.
    static std::vector<std::string> logged(flixel::LogFrontEnd::Level level);

    // Whether the volume hot keys were last switched on.
    bool volumeKeysOn() const { return volumeKeysOn_; }

private:
    std::unique_ptr<files_test::ScopedEnv> answer_;
    bool volumeKeysOn_ = true;
    std::function<backend::ClientPrefs::VolumeKeys()> getKeys_;
    std::function<void(const backend::ClientPrefs::VolumeKeys&)> setKeys_;
};

} // namespace editors_test
