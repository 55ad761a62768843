/*
 * Puts a two-way question over the current state and hands the answer to one of two callbacks. The
 * constructor stores the callbacks and makes the buttons; create() then builds the panel and lays
 * everything out, or accepts straight away. The cancel button and the back key both go through
 * cancel(), and each answer runs its callback before the box closes. Panel and frame are drawn by
 * makeSelectorGraphic, which rounds its corners with drawCircleCornerOnSelector.
 */
#include "substates/Prompt.hpp"

#include "backend/Controls.hpp"
#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/geom/Rectangle.hpp"

#include <cmath>

namespace substates {

using flixel::FlxG;

// The registered constructor defaults both labels to null, so a script that leaves them out gets
// "OK" and "CANCEL" from the checks here. The button positions last only until create() centres
// them.
Prompt::Prompt(hx::String message, int startChoice, Callback onOk, Callback onCancel, bool acceptAtOnce,
               hx::String okLabel, hx::String cancelLabel)
    : selected(startChoice), okc(std::move(onOk)), cancelc(std::move(onCancel)),
      buttons(hx::make<flixel::FlxSprite>(473.3, 450)), theText(message.isNull() ? hx::String("") : message),
      goAnyway(acceptAtOnce) {
    buttonAccept = hx::make<flixel::FlxButton>(473.3, 450, okLabel.isNull() ? hx::String("OK") : okLabel, [this] {
        // Calling an empty std::function throws, so the callback is tested first, as in cancel()
        // and create().
        if (okc) okc();
        close();
    });
    buttonNo = hx::make<flixel::FlxButton>(633.3, 450, cancelLabel.isNull() ? hx::String("CANCEL") : cancelLabel,
                                           [this] { cancel(); });
}

void Prompt::cancel() {
    if (cancelc) cancelc();
    close();
}

void Prompt::create() {
    backend::MusicBeatSubstate::create();
    // On this path panel and panelbg stay null and the buttons are not added.
    if (goAnyway) {
        if (okc) okc();
        close();
        return;
    }
    panel = hx::make<flixel::FlxSprite>(0, 0);
    panelbg = hx::make<flixel::FlxSprite>(0, 0);
    makeSelectorGraphic(*panel, 300, 150, flixel::FlxColor(0xFF999999));
    // Four pixels larger each way than the panel, so with both centred a 2 px black rim shows.
    makeSelectorGraphic(*panelbg, 304, 154, flixel::FlxColor::BLACK);
    for (flixel::FlxSprite* sprite : {panel.get(), panelbg.get()}) {
        sprite->scrollFactor->set(0, 0);
        sprite->screenCenter();
    }
    // Members draw in the order they are added: the frame has to come before the panel or it would
    // cover it.
    add(panelbg);
    add(panel);
    add(buttonAccept);
    add(buttonNo);

    auto text = hx::make<flixel::FlxText>(0, 0, 300, theText, 16);
    text->set_alignment("center");
    add(text);
    text->screenCenter();
    for (flixel::FlxButton* button : {buttonAccept.get(), buttonNo.get()})
        button->screenCenter();
    // Both buttons start centred and move apart by two thirds of a button width: at 80 px wide
    // that is about 53 px each way, leaving a gap of about 27 px.
    buttonAccept->set_x(buttonAccept->x - buttonNo->get_width() / 1.5);
    buttonNo->set_x(buttonNo->x + buttonNo->get_width() / 1.5);
    const double buttonY = panel->y + panel->get_height() - 30;
    buttonAccept->set_y(buttonY);
    buttonNo->set_y(buttonY);
    text->scrollFactor->set(0, 0);
    for (flixel::FlxButton* button : {buttonAccept.get(), buttonNo.get()})
        button->scrollFactor->set(0, 0);
}

void Prompt::update(double elapsed) {
    // Answered before the buttons update, so a click in the same frame cannot answer twice.
    if (get_controls()->get_BACK()) {
        cancel();
        return;
    }
    backend::MusicBeatSubstate::update(elapsed);
}

void Prompt::makeSelectorGraphic(flixel::FlxSprite& sprite, int width, int height, flixel::FlxColor color) {
    // A graphic of its own: the corners are cut into its pixels.
    sprite.makeGraphic(width, height, color, true);
    const int c = cornerSize;
    // The loop reads the side from the index, odd for right and 2 or more for bottom, so this
    // order must stay.
    const std::pair<int, int> corners[] = {{0, 0}, {width - c, 0}, {0, height - c}, {width - c, height - c}};
    for (int i = 0; i < 4; ++i) {
        // Clears the square to transparent before the rounded bands are painted back into it.
        sprite.get_pixels()->fillRect(openfl::Rectangle(corners[i].first, corners[i].second, c, c), 0x00000000);
        drawCircleCornerOnSelector(sprite, i % 2 == 1, i >= 2, color);
    }
}

void Prompt::drawCircleCornerOnSelector(flixel::FlxSprite& sprite, bool flipX, bool flipY, flixel::FlxColor color) {
    struct Row {
        int left, top, width, height;
    };
    // Laid out for a cornerSize of 10: left plus width is 11 in each row, so on the left side each
    // band runs one pixel past the cleared square into the solid part.
    static constexpr Row rows[] = {{1, 8, 10, 3}, {2, 6, 9, 2}, {3, 5, 8, 1}, {4, 4, 7, 1},
                                   {5, 3, 6, 1},  {6, 2, 5, 1}, {8, 1, 3, 1}};
    const int width = static_cast<int>(sprite.get_width());
    const int height = static_cast<int>(sprite.get_height());
    // With a height of 150 antiY starts at 147 and the first band covers rows 139 to 141; at 148
    // the second covers 142 and 143, and at 149 the third lands on 144. For a top corner antiY
    // stays 0 and abs() turns -8 into row 8.
    int antiY = flipY ? height - 3 : 0;
    for (int i = 0; i < 7; ++i) {
        const Row& row = rows[i];
        // Right-hand bands all start at the inner edge of the square, so only their widths shape
        // the curve.
        const int left = flipX ? width - cornerSize : row.left;
        const int top = static_cast<int>(std::abs(antiY - row.top));
        sprite.get_pixels()->fillRect(openfl::Rectangle(left, top, row.width, row.height), color);
        // The bottom corners climb back one row after each of the first two bands.
        if (flipY && i < 2) ++antiY;
    }
}

HX_REGISTER {
    using S = Prompt;
    hx::bind<S>("substates.Prompt")
        .extends<backend::MusicBeatSubstate>()
        .var("selected", &S::selected)
        .var("okc", &S::okc)
        .var("cancelc", &S::cancelc)
        .var("buttons", &S::buttons)
        .var("theText", &S::theText)
        .var("goAnyway", &S::goAnyway)
        .var("UI_box", &S::UI_box)
        .var("panel", &S::panel)
        .var("panelbg", &S::panelbg)
        .var("buttonAccept", &S::buttonAccept)
        .var("buttonNo", &S::buttonNo)
        .var("cornerSize", &S::cornerSize)
        .method("create", &S::create)
        .method(
            "makeSelectorGraphic",
            [](S& s, hx::Ref<flixel::FlxSprite> sprite, int width, int height, int color) {
                // A script may pass null for the sprite, which is ignored, and gives the colour as
                // a plain integer.
                if (sprite) s.makeSelectorGraphic(*sprite, width, height, flixel::FlxColor(color));
            },
            hx::arg("panel"), hx::arg("w"), hx::arg("h"), hx::arg("color"))
        .method(
            "drawCircleCornerOnSelector",
            [](S& s, hx::Ref<flixel::FlxSprite> sprite, bool flipX, bool flipY, int color) {
                if (sprite) s.drawCircleCornerOnSelector(*sprite, flipX, flipY, flixel::FlxColor(color));
            },
            hx::arg("panel"), hx::arg("flipX"), hx::arg("flipY"), hx::arg("color"))
        .constructor<hx::String, int, S::Callback, S::Callback, bool, hx::String, hx::String>(
            hx::arg("promptText") = "", hx::arg("defaultSelected") = 0, hx::arg("okCallback") = nullptr,
            hx::arg("cancelCallback") = nullptr, hx::arg("acceptOnDefault") = false, hx::arg("option1") = nullptr,
            hx::arg("option2") = nullptr);
}

} // namespace substates
