// The side panel's Data page: the chart's game-over character and sounds, note colouring and
// the note and splash textures.
#include "states/editors/ChartPanelWidgets.hpp"
#include "states/editors/ChartingState.hpp"

#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"

namespace states::editors {

using panel::caption;

// Builds the page from the loaded chart. Of its widgets, only the RGB box and the button write to
// the chart in this function; typing in a text field does not do so here.
void ChartingState::addDataUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    tab->name = "Data";

    // The chart's text, or empty while the key is absent or null.
    const auto field = [this](double x, double y, const char* key) {
        const hx::Dynamic value = _song->get(key);
        // The text is copied when the field is made, so a later change to the chart does not reach
        // the field through this code.
        return hx::make<flixel::FlxUIInputText>(x, y, 150, value.isNull() ? hx::String("") : value.toString(), 8);
    };
    gameOverCharacterInputText = field(10, 25, "gameOverChar");
    // Each field is placed 35 below the one before, giving y 25, 60, 95 and 130, so they must be
    // created in this order: the position is read from the previous field.
    gameOverSoundInputText = field(10, gameOverCharacterInputText->y + 35, "gameOverSound");
    gameOverLoopInputText = field(10, gameOverSoundInputText->y + 35, "gameOverLoop");
    gameOverEndInputText = field(10, gameOverLoopInputText->y + 35, "gameOverEnd");

    auto noteRGB = hx::make<flixel::FlxUICheckBox>(10, 170, nullptr, nullptr, "Disable Note RGB", 100);
    noteRGB->set_checked(_song->get("disableNoteRGB").asBool());
    flixel::FlxUICheckBox* noteRGBBox = noteRGB.get();
    // The chart is changed first, then updateGrid replaces the shown markers with new ones made
    // under the new setting.
    noteRGB->callback = [this, noteRGBBox] {
        _song->set("disableNoteRGB", noteRGBBox->get_checked());
        updateGrid();
    };

    noteSkinInputText = field(10, 280, "arrowSkin");
    noteSplashesInputText = field(noteSkinInputText->x, noteSkinInputText->y + 35, "splashSkin");
    auto changeNotes = hx::make<flixel::FlxButton>(noteSplashesInputText->x + 5, noteSplashesInputText->y + 20,
                                                   "Change Notes", [this] {
                                                       // The text is read at the click, so a half-typed
                                                       // texture name is not applied while typing. An empty
                                                       // field is stored as an empty string. The splash
                                                       // texture is not written by this button.
                                                       _song->set("arrowSkin", noteSkinInputText->get_text());
                                                       updateGrid();
                                                   });

    // Listed so that letters typed into these fields are not also taken as editor keys.
    for (const auto& input : {gameOverCharacterInputText, gameOverSoundInputText, gameOverLoopInputText,
                              gameOverEndInputText, noteSkinInputText, noteSplashesInputText})
        blockPressWhileTypingOn.push_back(input);

    for (const hx::Ref<flixel::FlxSprite>& w : std::vector<hx::Ref<flixel::FlxSprite>>{
             gameOverCharacterInputText, gameOverSoundInputText, gameOverLoopInputText, gameOverEndInputText, noteRGB,
             changeNotes, noteSkinInputText, noteSplashesInputText,
             caption(*gameOverCharacterInputText, "Game Over Character Name:"),
             caption(*gameOverSoundInputText, "Game Over Death Sound (sounds/):"),
             caption(*gameOverLoopInputText, "Game Over Loop Music (music/):"),
             caption(*gameOverEndInputText, "Game Over Retry Music (music/):"),
             caption(*noteSkinInputText, "Note Texture:"), caption(*noteSplashesInputText, "Note Splashes Texture:")})
        tab->add(w);
    UI_box->addGroup(tab);
}

} // namespace states::editors
