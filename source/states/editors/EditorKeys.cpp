/*
 * Answers the editors' keyboard questions from flixel's global key lists, where a key's
 * just-pressed state lasts one frame, and swaps the running state for the editors menu when one is
 * left.
 */
#include "states/editors/EditorKeys.hpp"

#include "backend/MusicBeatState.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/keyboard/FlxKeyList.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Type.hpp"

namespace states::editors {

void leaveToEditorsMenu() {
    hx::Ref<flixel::FlxState> menu;
    // Looked up by its registered name, so no header of the menu is needed here; an unknown name
    // leaves `menu` null, and switchState gets it so.
    if (hx::Class* cls = hx::Type::resolveClass("states.editors.MasterEditorMenu"))
        menu = hx::Ref<flixel::FlxState>(
            hx::Type::createInstance(cls, hx::Dynamic(hx::make<hx::Array>())).as<flixel::FlxState>());
    backend::MusicBeatState::switchState(menu);
    flixel::FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music("freakyMenu")), 1);
}

bool justPressed(int key) {
    return flixel::FlxG::keys->justPressed->check(key);
}

bool held(int key) {
    return flixel::FlxG::keys->pressed->check(key);
}

flixel::FlxUIInputText* typingIn(const std::vector<hx::Ref<flixel::FlxUIInputText>>& fields) {
    for (const hx::Ref<flixel::FlxUIInputText>& field : fields)
        if (field && field->get_hasFocus()) return field.get();
    return nullptr;
}

} // namespace states::editors
