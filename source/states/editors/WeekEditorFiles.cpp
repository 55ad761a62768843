// The week editor's open and save dialogs, shared by both of its pages.
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "hx/Json.hpp"
#include "hx/Sys.hpp"
#include "states/editors/EditorDialog.hpp"
#include "states/editors/WeekEditorFreeplayState.hpp"
#include "states/editors/WeekEditorState.hpp"

namespace states::editors {

namespace {

hx::Dynamic listener(void (*handler)(const hx::Dynamic&)) {
    return hx::function([handler](hx::Args args) {
        handler(args.empty() ? hx::Dynamic() : args[0]);
        return hx::Dynamic();
    });
}

const dialog::Listeners& loadListeners() {
    static const dialog::Listeners l{listener(&WeekEditorState::onLoadComplete),
                                     listener(&WeekEditorState::onLoadCancel),
                                     listener(&WeekEditorState::onLoadError)};
    return l;
}

const dialog::Listeners& saveListeners() {
    static const dialog::Listeners l{listener(&WeekEditorState::onSaveComplete),
                                     listener(&WeekEditorState::onSaveCancel),
                                     listener(&WeekEditorState::onSaveError)};
    return l;
}

// Takes the dialog off, listeners and all.
void finish(const dialog::Listeners& listeners) {
    if (WeekEditorState::_file) dialog::unlisten(*WeekEditorState::_file, listeners);
    WeekEditorState::_file = nullptr;
}

bool weekPageOpen() {
    flixel::FlxState* state = flixel::FlxG::game ? flixel::FlxG::game->get_state() : nullptr;
    return dynamic_cast<WeekEditorState*>(state) || dynamic_cast<WeekEditorFreeplayState*>(state);
}

} // namespace

void WeekEditorState::loadWeek() {
    if (_file) return;
    _file = hx::make<openfl::FileReference>();
    dialog::listen(*_file, loadListeners());
    dialog::browseJson(*_file);
}

void WeekEditorState::onLoadComplete(const hx::Dynamic&) {
    hx::Ref<openfl::FileReference> file = _file;
    finish(loadListeners());
    if (!file) return;
    hx::Ref<hx::Anon> week = dialog::readPickedObject(*file);
    // Nobody would take it over: the page that asked is gone.
    if (!week || !weekPageOpen()) return;
    if (week->get("weekCharacters").isNull() || week->get("weekName").isNull()) return;
    const hx::String id = dialog::idOfPicked(*file);
    hx::Sys::println(hx::String("Successfully loaded file: ") + id);
    weekFileName = id;
    loadedWeek = week;
}

void WeekEditorState::onLoadCancel(const hx::Dynamic&) {
    finish(loadListeners());
    hx::Sys::println("Cancelled file loading.");
}

void WeekEditorState::onLoadError(const hx::Dynamic&) {
    finish(loadListeners());
    hx::Sys::println("Problem loading file");
}

void WeekEditorState::saveWeek(const hx::Ref<hx::Anon>& weekFile) {
    if (_file || !weekFile) return;
    const std::string text = hx::Json::editorText(hx::Dynamic(weekFile));
    if (text.empty()) return;
    _file = hx::make<openfl::FileReference>();
    dialog::listen(*_file, saveListeners());
    _file->save(hx::String(text), dialog::proposedName(weekFileName, "week"));
}

void WeekEditorState::onSaveComplete(const hx::Dynamic&) {
    finish(saveListeners());
    dialog::reportSaved();
}

void WeekEditorState::onSaveCancel(const hx::Dynamic&) {
    finish(saveListeners());
}

void WeekEditorState::onSaveError(const hx::Dynamic&) {
    finish(saveListeners());
    dialog::reportSaveFailed();
}

} // namespace states::editors
