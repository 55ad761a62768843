#pragma once
// Bitmap-font text revealed one letter at a time with a typing sound; the owner can show the
// rest at once and hears through onFinish when the whole text is shown.
#include "objects/Alphabet.hpp"

#include <functional>

namespace objects {

class TypedAlphabet : public Alphabet {
    HX_CLASS(TypedAlphabet, Alphabet)
    TypedAlphabet(double x, double y, hx::String text = "", double delay = 0.05, bool bold = false);

    std::function<void()> onFinish;
    bool finishedText = false;
    double delay = 0.05;
    hx::String sound = "dialogue";
    double volume = 1;
    int _curLetter = -1;
    double _timeToUpdate = 0;

    hx::String set_text(hx::String newText) override;
    void resetDialogue();
    void showCharacterUpTo(int upTo);
    void finishText();
    void update(double elapsed) override;

private:
    void playSound();
    void finish();
};

} // namespace objects
