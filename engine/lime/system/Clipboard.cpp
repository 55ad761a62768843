/*
 * Reads and writes the clipboard through SDL, giving scripts an empty string when there is no
 * text.
 */
#include "lime/system/Clipboard.hpp"

#include "hx/Bind.hpp"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

namespace lime {

hx::String Clipboard::get_text() {
    if (!SDL_HasClipboardText()) return hx::String("");
    char* text = SDL_GetClipboardText();
    hx::String out(text ? text : "");
    // SDL allocated this copy, so it must go back through SDL_free, which accepts null.
    SDL_free(text);
    return out;
}

void Clipboard::set_text(const hx::String& text) {
    SDL_SetClipboardText(text.c_str());
}

HX_REGISTER {
    hx::bind<Clipboard>("lime.system.Clipboard").staticProp("text", &Clipboard::get_text, &Clipboard::set_text);
}

} // namespace lime
