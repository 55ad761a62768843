#pragma once
// The desktop's error box (zenity, else kdialog), shown by a program of its own until it is
// closed. Never a fork of this process: a crashed game may hold locks that a forked copy would
// wait on for ever. The box ends with the game, however the game ends.
#include <string>

namespace lime {

class MessageBox {
public:
    // False when neither tool could be started.
    static bool showError(const std::string& title, const std::string& message);
};

} // namespace lime
