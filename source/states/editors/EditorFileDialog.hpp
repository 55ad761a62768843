#pragma once
// The open and save dialog of an editor that edits one JSON record: at most one dialog at a
// time, its three listeners ("select", "cancel", "ioError") detached before any of them acts.
// A chosen file that cannot be read, is no JSON or holds no object writes "Problem loading
// file" and the reason to the error stream.
#include "hx/Anon.hpp"
#include "openfl/net/FileReference.hpp"

#include <functional>
#include <string>

namespace states::editors {

class EditorFileDialog {
public:
    using Handler = std::function<void()>;

    // The pending dialog; null when none is open.
    hx::Ref<openfl::FileReference> file;

    // The open dialog for one JSON file; nothing while a dialog is open.
    void browse(Handler onSelect, Handler onCancel, Handler onError);
    // The save dialog for `text`, proposing `name`; nothing while a dialog is open.
    void save(const std::string& text, const hx::String& name, Handler onSelect, Handler onCancel, Handler onError);
    // Detaches the listeners; the dialog stays set until forget().
    void detach();
    void forget() { file = nullptr; }
    // The editor goes while its dialog is open: a save still logs its outcome, a load is
    // dropped; the dialog is forgotten either way.
    void orphan();

    // The open dialog's "select": the chosen file's JSON object goes to `use` when it has one,
    // then the dialog is done. A file with no path, that cannot be read, is no JSON or holds no
    // object is passed over.
    void loaded(const std::function<void(const hx::Ref<hx::Anon>&)>& use);
    // The open dialog's "cancel" or "ioError": done, with that trace line.
    void loadEnded(const char* trace);
    // The save dialog's outcome: done, logged when it saved or failed.
    enum class Saved { Yes, Cancelled, Failed };
    void saveEnded(Saved outcome);

    // The chosen file's name without its last five characters (".json").
    hx::String chosenTitle() const;
    // `stem` + ".json" cut to the part after its last "/" or "\" and without NULs, so a dialog
    // is never handed a folder; an empty stem gives `fallback` + ".json".
    static hx::String bareName(const hx::String& stem, const char* fallback);

private:
    hx::Ref<hx::Anon> chosenObject() const;
    static void log(Saved outcome);
    void listen(Handler onSelect, Handler onCancel, Handler onError);

    hx::Dynamic listeners_[3];
    bool saving_ = false;
};

} // namespace states::editors
