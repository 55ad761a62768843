#pragma once
// What the editors' panels share: tab lists and pages, and the typing guard that holds an
// editor's keys while one of its text fields has the keyboard.
#include "flixel/addons/ui/FlxInputText.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "hx/Array.hpp"

#include <functional>
#include <initializer_list>

namespace states::editors::widgets {

// One {name, label} record per tab, the name as its label.
hx::Ref<hx::Array> tabList(std::initializer_list<const char*> names);
// A tab's page, named after its tab.
hx::Ref<flixel::FlxUI> page(const char* name);
// A button at height y, centred on the screen and then moved `shift` pixels right.
hx::Ref<flixel::FlxButton> centredButton(double y, const char* label, double shift, std::function<void()> onClick);

// The two halves of typingBlocks.
void whileTyping(flixel::FlxInputText& field);
void whileNotTyping();

// Call once a frame for the editor's fields in order. True while one has the focus: the
// volume hot keys are off and ENTER takes the focus away; false turns the hot keys back on.
template <class Fields> bool typingBlocks(const Fields& fields) {
    for (flixel::FlxInputText* field : fields)
        if (field->get_hasFocus()) {
            whileTyping(*field);
            return true;
        }
    whileNotTyping();
    return false;
}

} // namespace states::editors::widgets
