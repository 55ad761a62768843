/*
 * Builds the small interface pieces the editor panels share and switches the volume hot keys to
 * suit the typing state, which typingBlocks() in the header tests on each call.
 */
#include "states/editors/EditorWidgets.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "hx/Anon.hpp"
#include "states/editors/EditorKeys.hpp"

namespace states::editors::widgets {

hx::Ref<hx::Array> tabList(std::initializer_list<const char*> names) {
    auto list = hx::make<hx::Array>();
    for (const char* n : names)
        list->push(hx::make<hx::Anon>(
            std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"name", hx::String(n)}, {"label", hx::String(n)}}));
    return list;
}

hx::Ref<flixel::FlxUI> page(const char* name) {
    auto p = hx::make<flixel::FlxUI>();
    p->name = name;
    return p;
}

hx::Ref<flixel::FlxButton> centredButton(double y, const char* label, double shift, std::function<void()> onClick) {
    // Centring overwrites x, so the shift has to come after it.
    auto button = hx::make<flixel::FlxButton>(0, y, label, std::move(onClick));
    button->screenCenter(flixel::FlxAxes::X);
    button->set_x(button->x + shift);
    return button;
}

void whileTyping(flixel::FlxInputText& field) {
    backend::ClientPrefs::toggleVolumeKeys(false);
    // The frame that drops the focus still counts as typing; the hot keys return on the next call
    // that finds no focused field.
    if (justPressed(flixel::FlxKey::ENTER)) field.set_hasFocus(false);
}

void whileNotTyping() {
    backend::ClientPrefs::toggleVolumeKeys(true);
}

} // namespace states::editors::widgets
