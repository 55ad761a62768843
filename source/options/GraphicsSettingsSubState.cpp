/*
 * Fills the graphics settings page and shows an animated character as a sample of anti-aliasing
 * while that row is selected. The constructor makes the character first, then the rows, then the
 * screen, and finally inserts the character into it. changeSelection() compares the selected row
 * with the index kept in antialiasingOption to show or hide the character. The anti-aliasing and
 * framerate rows have callbacks that apply a new value at once.
 */
#include "options/GraphicsSettingsSubState.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Bind.hpp"
#include "options/OptionRows.hpp"

namespace options {

using backend::ClientPrefs;

GraphicsSettingsSubState::GraphicsSettingsSubState() {
    title = "Graphics";
    rpcTitle = "Graphics Settings Menu";

    boyfriend = hx::make<objects::Character>(840, 170, "bfhatitft", true);
    boyfriend->setGraphicSize(static_cast<int>(boyfriend->get_width() * 0.75));
    boyfriend->updateHitbox();
    boyfriend->dance();
    // The callback is stored inside the character itself, so it captures a plain pointer rather
    // than a Ref that would point back at its owner.
    objects::Character* preview = boyfriend.get();
    boyfriend->animation->finishCallback = [preview](hx::String) { preview->dance(); };
    boyfriend->set_visible(false);

    addRow("Low Quality", "If checked, disables some background details,\ndecreases loading times and improves performance.",
           "lowQuality");
    addRow("Anti-Aliasing",
           "If unchecked, disables anti-aliasing, increases performance\nat the cost of sharper visuals.", "antialiasing")
        ->onChange = [this] { onChangeAntiAliasing(); };
    // Must directly follow the Anti-Aliasing row, since it takes the index of the last row added:
    // two rows so far give index 1.
    antialiasingOption = static_cast<int>(optionsArray.size()) - 1;
    addRow("Shaders",
           "If unchecked, disables shaders.\nIt's used for some visual effects, and also CPU intensive for weaker PCs.",
           "shaders");
    addRow("GPU Caching",
           "If checked, allows the GPU to be used for caching textures, decreasing RAM usage.\nDon't turn this on if "
           "you have a shitty Graphics Card.",
           "cacheOnGPU");

    Option& framerate = *addRow("Framerate", "Pretty self explanatory, isn't it?", "framerate", "int");
    applyRule(framerate, {.minValue = ClientPrefs::MIN_FRAMERATE, .maxValue = ClientPrefs::MAX_FRAMERATE,
                          .displayFormat = "%v FPS"});
    framerate.defaultValue = ClientPrefs::displayFramerate();
    framerate.onChange = [this] { onChangeFramerate(); };

    buildScreen();
    // Index 1 places the character above the first member and below those that follow, so they are
    // drawn over it.
    insert(1, boyfriend);
}

void GraphicsSettingsSubState::onChangeAntiAliasing() {
    const bool smooth = ClientPrefs::data->antialiasing;
    forEach([smooth](flixel::FlxBasic* member) {
        auto* sprite = dynamic_cast<flixel::FlxSprite*>(member);
        // FlxText is itself a FlxSprite and passes the first cast, so the second one is needed to
        // leave text alone.
        if (sprite && !dynamic_cast<flixel::FlxText*>(sprite)) sprite->set_antialiasing(smooth);
    });
}

void GraphicsSettingsSubState::onChangeFramerate() {
    ClientPrefs::applyFramerate(ClientPrefs::data->framerate);
}

void GraphicsSettingsSubState::changeSelection(int change) {
    // The base call comes first so that the test below uses the row selected after the move.
    BaseOptionsMenu::changeSelection(change);
    if (boyfriend) boyfriend->set_visible(antialiasingOption == curSelected);
}

HX_REGISTER {
    using S = GraphicsSettingsSubState;
    hx::bind<S>("options.GraphicsSettingsSubState")
        .extends<BaseOptionsMenu>()
        .var("boyfriend", &S::boyfriend)
        .var("antialiasingOption", &S::antialiasingOption)
        .method("onChangeAntiAliasing", &S::onChangeAntiAliasing)
        .method("onChangeFramerate", &S::onChangeFramerate)
        .method("changeSelection", &S::changeSelection, hx::arg("change") = 0)
        .constructor<>();
}

} // namespace options
