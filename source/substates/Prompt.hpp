#pragma once
// A small modal box: a grey rounded panel in a black frame, a centred message and two buttons
// (by default "OK" and "CANCEL"), each calling its callback and closing the box; the back key
// answers as the cancel button does. The whole box is fixed to the screen, so it stays where it
// can be clicked whatever the camera under it follows. With acceptAtOnce the OK callback runs at
// once and nothing is shown.
#include "backend/MusicBeatSubstate.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/ui/FlxButton.hpp"

#include <functional>

namespace substates {

class Prompt : public backend::MusicBeatSubstate {
    HX_CLASS(Prompt, backend::MusicBeatSubstate)
    using Callback = std::function<void()>;
    explicit Prompt(hx::String message = "", int startChoice = 0, Callback onOk = nullptr, Callback onCancel = nullptr,
                    bool acceptAtOnce = false, hx::String okLabel = "OK", hx::String cancelLabel = "CANCEL");

    int selected = 0;
    Callback okc;
    Callback cancelc;
    hx::Ref<flixel::FlxSprite> buttons;
    hx::String theText = "";
    bool goAnyway = false;
    hx::Dynamic UI_box;
    hx::Ref<flixel::FlxSprite> panel;
    hx::Ref<flixel::FlxSprite> panelbg;
    hx::Ref<flixel::FlxButton> buttonAccept;
    hx::Ref<flixel::FlxButton> buttonNo;
    int cornerSize = 10;

    void create() override;
    void update(double elapsed) override;
    void makeSelectorGraphic(flixel::FlxSprite& sprite, int width, int height, flixel::FlxColor color);
    void drawCircleCornerOnSelector(flixel::FlxSprite& sprite, bool flipX, bool flipY, flixel::FlxColor color);

private:
    void cancel();
};

} // namespace substates
