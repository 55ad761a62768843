#pragma once
// What the editors' open and save dialogs share: the three outcome listeners put on and taken
// off together, the JSON filter, the proposed file name, reading a picked file, and the
// engine-log report of a save.
#include "hx/Anon.hpp"
#include "hx/Dynamic.hpp"
#include "openfl/net/FileReference.hpp"

namespace states::editors::dialog {

struct Listeners {
    hx::Dynamic select;
    hx::Dynamic cancel;
    hx::Dynamic ioError;
};

void listen(openfl::FileReference& file, const Listeners& listeners);
void unlisten(openfl::FileReference& file, const Listeners& listeners);

// Opens the open dialog for JSON files.
void browseJson(openfl::FileReference& file);

// `stem` + ".json", cut to the part after its last "/" or "\" and without NULs, so the dialog
// is never handed a folder; an empty stem gives `fallback` + ".json".
hx::String proposedName(const hx::String& stem, const char* fallback);

// The picked file parsed as strict JSON when it holds an object; null otherwise. A file that
// cannot be read or parsed writes "Problem loading file" and the reason to the error stream.
hx::Ref<hx::Anon> readPickedObject(openfl::FileReference& file);

// The file name less its last five characters (its ".json").
hx::String idOfPicked(const openfl::FileReference& file);

// "select" writes the notice, "ioError" the error; a cancel says nothing.
void reportSaved();
void reportSaveFailed();

// Listeners that only report a save; for a save still open when its editor goes away.
const Listeners& reportOnlyListeners();

} // namespace states::editors::dialog
