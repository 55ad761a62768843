#include "objects/TypedAlphabet.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"

#include <algorithm>

namespace objects {

TypedAlphabet::TypedAlphabet(double x, double y, hx::String text, double delay, bool bold)
    : Alphabet(x, y, bold, DeferredText{}) {
    // Assigned here, not in the base constructor, so this class's set_text hides the letters.
    set_text(text.isNull() ? hx::String("") : text);
    this->delay = delay;
}

hx::String TypedAlphabet::set_text(hx::String newText) {
    Alphabet::set_text(newText);
    resetDialogue();
    return newText;
}

void TypedAlphabet::resetDialogue() {
    _curLetter = -1;
    finishedText = false;
    _timeToUpdate = 0;
    for (AlphaCharacter* letter : letters)
        if (letter) letter->set_visible(false);
}

void TypedAlphabet::showCharacterUpTo(int upTo) {
    const int last = std::min(upTo, static_cast<int>(letters.size()) - 1);
    for (int i = std::max(_curLetter, 0); i <= last; ++i)
        if (AlphaCharacter* letter = letters[i]) letter->set_visible(true);
}

void TypedAlphabet::playSound() {
    if (sound.empty()) return;
    flixel::FlxG::sound->play(hx::Dynamic(backend::Paths::sound(sound)), volume);
}

void TypedAlphabet::finish() {
    finishedText = true;
    if (onFinish) onFinish();
    _timeToUpdate = 0;
}

void TypedAlphabet::update(double elapsed) {
    if (!finishedText) {
        _timeToUpdate += elapsed;
        if (_timeToUpdate >= delay) {
            bool firstPass = true;
            do {
                showCharacterUpTo(_curLetter + 1);
                // -1 is odd: with a short delay only every other letter clicks.
                if (firstPass && (delay > 0.025 || _curLetter % 2 == 0)) playSound();
                firstPass = false;
                ++_curLetter;
                if (_curLetter >= static_cast<int>(letters.size()) - 1) {
                    finish();
                    break;
                }
                _timeToUpdate = 0;
            } while (delay <= 0);
        }
    }
    Alphabet::update(elapsed);
}

void TypedAlphabet::finishText() {
    if (finishedText) return;
    showCharacterUpTo(static_cast<int>(letters.size()) - 1);
    playSound();
    finish();
}

HX_REGISTER {
    hx::bind<TypedAlphabet>("objects.TypedAlphabet")
        .extends<Alphabet>()
        .var("onFinish", &TypedAlphabet::onFinish)
        .var("finishedText", &TypedAlphabet::finishedText)
        .var("delay", &TypedAlphabet::delay)
        .var("sound", &TypedAlphabet::sound)
        .var("volume", &TypedAlphabet::volume)
        .var("_curLetter", &TypedAlphabet::_curLetter)
        .var("_timeToUpdate", &TypedAlphabet::_timeToUpdate)
        .method("resetDialogue", &TypedAlphabet::resetDialogue)
        .method("showCharacterUpTo", &TypedAlphabet::showCharacterUpTo, hx::arg("upTo"))
        .method("finishText", &TypedAlphabet::finishText)
        .constructor<double, double, hx::String, double, bool>(hx::arg("x"), hx::arg("y"), hx::arg("text") = "",
                                                               hx::arg("delay") = 0.05, hx::arg("bold") = false);
}

} // namespace objects
