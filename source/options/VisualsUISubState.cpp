/*
 * Builds one settings page by adding a row for each setting and then laying out the screen. Each
 * row names its settings field as text, and rows without a type are on/off switches. Only the FPS
 * row has a callback, which copies the new setting to the live counter.
 */
#include "options/VisualsUISubState.hpp"

#include "Main.hpp"
#include "backend/ClientPrefs.hpp"
#include "debug/FPSCounter.hpp"
#include "hx/Bind.hpp"
#include "options/OptionRows.hpp"

namespace options {

VisualsUISubState::VisualsUISubState() {
    title = "Visuals and UI";
    rpcTitle = "Visuals & UI Settings Menu";

    // The percent rule limits the opacity to 0..1 and moves it by 0.1 a step.
    applyRule(*addRow("Note Splash Opacity", "How much transparent should the Note Splashes be.", "splashAlpha",
                   "percent"),
              percentTenths());
    addRow("Hide HUD", "If checked, hides most HUD elements.", "hideHud");
    addRow("Flashing Lights", "Uncheck this if you're sensitive to flashing lights!", "flashing");
    addRow("Camera Zooms", "If unchecked, the camera won't zoom in on a beat hit.", "camZooms");
    addRow("Score Text Zoom on Hit", "If unchecked, disables the Score text zooming\neverytime you hit a note.",
        "scoreZoom");
    applyRule(*addRow("Health Bar Opacity", "How much transparent should the health bar and icons be.",
                   "healthBarAlpha", "percent"),
              percentTenths());
    addRow("FPS Counter", "If unchecked, hides FPS Counter.", "showFPS")->onChange = [this] { onChangeFPSCounter(); };
    addRow("Discord Rich Presence",
        "Uncheck this to prevent accidental leaks, it will hide the Application from your \"Playing\" box on Discord",
        "discordRPC");
    addRow("Combo Stacking",
        "If unchecked, Ratings and Combo won't stack, saving on System Memory and making them easier to read",
        "comboStacking");
    // Comes last, once the title and all the rows are in place.
    buildScreen();
}

void VisualsUISubState::onChangeFPSCounter() {
    // Reads the settings record rather than the row, so the new value must be stored before this
    // runs. The counter may be absent.
    if (Main::fpsVar) Main::fpsVar->visible = backend::ClientPrefs::data->showFPS;
}

HX_REGISTER {
    using S = VisualsUISubState;
    hx::bind<S>("options.VisualsUISubState")
        .extends<BaseOptionsMenu>()
        .method("onChangeFPSCounter", &S::onChangeFPSCounter)
        .constructor<>();
}

} // namespace options
