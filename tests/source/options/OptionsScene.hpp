#pragma once
// The options screens run by the real game loop: the overlay content tree plus the pictures,
// sounds and characters the options use, save slots in a throw-away data folder, the bindings
// put back afterwards, and pads added by name. Pages open over a plain host state.
#include "flixel/util/FlxSave.hpp"
#include "tests/engine/files/TempFolder.hpp"
#include "tests/source/backend/SettingsSandbox.hpp"
#include "tests/source/substates/OverlayScene.hpp"

#include <map>
#include <optional>

namespace options_test {

class OptionsScene : public overlay_test::OverlayScene {
protected:
    void SetUp() override;
    void TearDown() override;

    // `state` current and created after one frame.
    void startWith(hx::Ref<flixel::FlxState> state);
    // A new page of type P, built once a plain host state is current, opened over it and run
    // for one frame.
    template <class P, class... A> hx::Ref<P> openPage(A&&... args) {
        startWith(hx::make<flixel::FlxState>());
        auto page = hx::make<P>(std::forward<A>(args)...);
        current().openSubState(page);
        harness->run(1);
        return page;
    }
    void padAdded(int instance, const char* name = "PS4 Controller");
    void padDown(int instance, int sdlButton);
    void padUp(int instance, int sdlButton);
    void padPress(int instance, int sdlButton);
    void padAxis(int instance, int sdlAxis, int value);
    // Injected together, handled in one frame.
    void together(std::initializer_list<lime::Event> events);
    // How many times the sound started since the previous call (the stand-in sounds are long,
    // so none ends meanwhile).
    int played(const char* key);

    flixel::FlxState& current() const { return *harness->state(); }

private:
    files_test::TempFolder folder_;
    std::optional<files_test::ScopedEnv> dataHome_;
    std::optional<settings_test::SavedBindings> bindings_;
    hx::Ref<hx::StringMap> defaultKeys_, defaultButtons_;
    std::vector<int> pads_;
    std::map<std::string, int> seen_;
};

} // namespace options_test
