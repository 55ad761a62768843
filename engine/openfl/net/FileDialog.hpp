#pragma once
// The desktop's file chooser, run to its end on the calling thread. Tests answer it
// through KAVRO_DIALOG_ANSWER: "cancel", or the path to pick. Otherwise zenity runs, or
// kdialog when zenity is not installed; with neither the dialog fails.
#include <string>
#include <vector>

namespace openfl {

class FileDialog {
public:
    struct Filter {
        std::string description;
        std::vector<std::string> patterns; // "*.json"
    };
    struct Request {
        bool save = false;
        std::string proposedName; // save dialogs only
        std::vector<Filter> filters;
    };
    enum class Outcome { Selected, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string path;   // the chosen file, when selected
        std::string reason; // why it failed
    };

    static constexpr const char* answerVariable = "KAVRO_DIALOG_ANSWER";

    static Result run(const Request& request);
};

} // namespace openfl
