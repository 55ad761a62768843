#pragma once
// A file picked through the desktop's save or open dialog. The dialog runs on a worker
// thread while frames go on; its result is dispatched on the main thread by pump(), which
// the game loop calls once per frame. Each dialog ends with exactly one of "select",
// "cancel" or "ioError"; a save writes its text (UTF-8, as given) before "select" is sent,
// and load() reads the selected file and sends "complete" or "ioError".
#include "hx/Array.hpp"
#include "openfl/events/EventDispatcher.hpp"
#include "openfl/net/FileDialog.hpp"

#include <string>

namespace openfl {

class FileReference : public EventDispatcher {
    HX_CLASS(FileReference, EventDispatcher)

    // Opens the open dialog with these filters (a list of FileFilter; null: every file).
    // False while this reference already has a dialog open.
    bool browse(const hx::Ref<hx::Array>& typeFilter = nullptr);
    // Opens the save dialog with the name proposed and a filter for its extension, then
    // writes the data's text to the chosen file. Ignored while a dialog is open.
    void save(const hx::Dynamic& data, const hx::String& defaultFileName = hx::String());
    // Reads the selected file into `data`.
    void load();

    // The chosen file's name, without its folder.
    hx::String name;
    // The text last loaded or saved.
    hx::String data;
    hx::String get___path() const { return path_; }

    // Dispatches the results of finished dialogs; main thread only.
    static void pump();
    // Dialogs whose results are not dispatched yet.
    static int pendingCount();

private:
    void start(FileDialog::Request request, std::string text);
    hx::String path_;
    bool busy_ = false;
};

} // namespace openfl
