// The week editor's open and save dialogs, shared by both of its pages.
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "hx/Json.hpp"
#include "hx/Sys.hpp"
#include "states/editors/WeekEditorFreeplayState.hpp"
#include "states/editors/WeekEditorState.hpp"

namespace states::editors {

namespace {

// With no game or no current state the pointer is null and both casts give null, so the answer is
// false.
bool weekPageOpen() {
    flixel::FlxState* state = flixel::FlxG::game ? flixel::FlxG::game->get_state() : nullptr;
    return dynamic_cast<WeekEditorState*>(state) || dynamic_cast<WeekEditorFreeplayState*>(state);
}

} // namespace

// The callbacks capture nothing and reach only static members, so they still work once the page
// that opened the dialog has been replaced. The null they pass fills an event parameter that the
// handlers leave unread.
void WeekEditorState::loadWeek() {
    dialog.browse([] { onLoadComplete(nullptr); }, [] { onLoadCancel(nullptr); }, [] { onLoadError(nullptr); });
}

void WeekEditorState::onLoadComplete(const hx::Dynamic&) {
    dialog.loaded([](const hx::Ref<hx::Anon>& week) {
        // Nobody would take it over: the page that asked is gone.
        if (!weekPageOpen()) return;
        // A record lacking either key is dropped without a message, and the name and record
        // already held stay as they were.
        if (week->get("weekCharacters").isNull() || week->get("weekName").isNull()) return;
        const hx::String id = dialog.chosenTitle();
        hx::Sys::println(hx::String("Successfully loaded file: ") + id);
        weekFileName = id;
        // Only parked here: the open page takes it over, and clears it, in its next update.
        loadedWeek = week;
    });
}

void WeekEditorState::onLoadCancel(const hx::Dynamic&) {
    dialog.loadEnded("Cancelled file loading.");
}

void WeekEditorState::onLoadError(const hx::Dynamic&) {
    dialog.loadEnded("Problem loading file");
}

void WeekEditorState::saveWeek(const hx::Ref<hx::Anon>& weekFile) {
    // With no record, no dialog opens.
    if (!weekFile) return;
    dialog.save(hx::Json::editorText(hx::Dynamic(weekFile)), EditorFileDialog::bareName(weekFileName, "week"),
                [] { onSaveComplete(nullptr); }, [] { onSaveCancel(nullptr); }, [] { onSaveError(nullptr); });
}

void WeekEditorState::onSaveComplete(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Yes);
}

void WeekEditorState::onSaveCancel(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Cancelled);
}

void WeekEditorState::onSaveError(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Failed);
}

} // namespace states::editors
