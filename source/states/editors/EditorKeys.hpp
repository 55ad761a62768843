#pragma once
// What the editors share of the keyboard: fixed keys, the typing guard and the way out.
#include "flixel/addons/ui/FlxUIInputText.hpp"

#include <vector>

namespace states::editors {

// Back to a new editors menu (reached by its registered name) with the menu music from its
// start at full volume.
void leaveToEditorsMenu();

// A fixed key (FlxKey code) just pressed, or held.
bool justPressed(int key);
bool held(int key);

// The first of `fields` that has the keyboard focus, or null.
flixel::FlxUIInputText* typingIn(const std::vector<hx::Ref<flixel::FlxUIInputText>>& fields);

} // namespace states::editors
