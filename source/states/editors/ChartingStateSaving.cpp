// Writing the chart: the chart file and the events-only file through the save dialog, and the
// compact autosave into the main save slot.
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Json.hpp"
#include "hx/StringTools.hpp"
#include "openfl/events/Event.hpp"
#include "openfl/net/FileReference.hpp"
#include "states/editors/ChartingState.hpp"

#include <algorithm>

namespace states::editors {

using flixel::FlxG;

namespace {

// Turns the chart into JSON text and sends it to the save dialog or to the autosave slot. A
// non-null _file means a dialog is still pending: it blocks a second save, and each of the three
// outcome handlers clears it through dropFile. The two arrays pair by index, so the method named
// listeners[i] answers the event listened[i], and they must stay equal in length and order.
constexpr const char* listened[] = {"select", "cancel", "ioError"};
constexpr const char* listeners[] = {"onSaveComplete", "onSaveCancel", "onSaveError"};

hx::Ref<hx::Anon> wrapped(const char* key, const hx::Dynamic& value) {
    auto record = hx::make<hx::Anon>();
    record->set(key, value);
    return record;
}

// The dialog proposes a name, never a folder: what the title makes of it past its last slash.
hx::String proposedName(const hx::String& title) {
    std::string name = backend::Paths::formatToSongPath(title).str();
    const size_t slash = name.find_last_of("/\\");
    // Both kinds of slash count: "a/b" leaves "b", while "a/" leaves nothing and falls back to
    // "chart".
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (name.empty() || name == "." || name == "..") name = "chart";
    return hx::String(name + ".json");
}

// An entry that is no array counts as time 0, so the sort never reads through null.
double timeOf(const hx::Array* entry) {
    return entry ? entry->get(0).asFloat() : 0;
}

} // namespace

int ChartingState::sortByTime(const hx::Ref<hx::Array>& obj1, const hx::Ref<hx::Array>& obj2) const {
    const double a = timeOf(obj1.get());
    const double b = timeOf(obj2.get());
    return a < b ? -1 : a > b ? 1 : 0;
}

void ChartingState::saveLevel() {
    if (_file) return;
    sortEvents();
    save(hx::String(hx::Json::editorText(hx::Dynamic(wrapped("song", hx::Dynamic(_song))))),
         proposedName(_song->get("song").toString()));
}

// Wrapped twice, so the events sit under "song" and then "events", the same nesting a full chart
// has.
void ChartingState::saveEvents() {
    if (_file) return;
    sortEvents();
    const auto events = wrapped("events", _song->get("events"));
    save(hx::String(hx::Json::editorText(hx::Dynamic(wrapped("song", hx::Dynamic(events))))), "events.json");
}

// Needs no dialog and does not sort. The chart is stored as one string, which is the form
// loadAutosave expects.
void ChartingState::autosaveSong() {
    if (!FlxG::save || !FlxG::save->data) return;
    FlxG::save->data->set("autosave", hx::String(hx::Json::stringify(hx::Dynamic(wrapped("song", hx::Dynamic(_song))))));
    FlxG::save->flush();
}

void ChartingState::onSaveComplete(const hx::Ref<openfl::Event>&) {
    dropFile();
    FlxG::log->notice(hx::String("Successfully saved LEVEL DATA."));
}

void ChartingState::onSaveCancel(const hx::Ref<openfl::Event>&) {
    dropFile();
}

void ChartingState::onSaveError(const hx::Ref<openfl::Event>&) {
    dropFile();
    FlxG::log->error(hx::String("Problem saving Level data"));
}

// The sort is stable, so groups at the same time keep their order. It reorders the song's own list
// in place.
void ChartingState::sortEvents() {
    auto* events = _song->get("events").as<hx::Array>();
    if (!events || events->get_length() < 2) return;
    std::stable_sort(events->items.begin(), events->items.end(), [this](const hx::Dynamic& a, const hx::Dynamic& b) {
        return sortByTime(hx::Ref<hx::Array>(a.as<hx::Array>()), hx::Ref<hx::Array>(b.as<hx::Array>())) < 0;
    });
}

void ChartingState::save(const hx::String& text, const hx::String& name) {
    if (text.empty()) return;
    _file = hx::make<openfl::FileReference>();
    // The handlers are attached before the dialog opens so that no outcome is missed. They are
    // looked up by name, so renaming a method means changing its string too.
    for (size_t i = 0; i < std::size(listened); ++i)
        _file->addEventListener(listened[i], getField(listeners[i], false));
    _file->save(hx::Dynamic(hx::StringTools::trim(text)), name);
}

void ChartingState::dropFile() {
    if (!_file) return;
    for (size_t i = 0; i < std::size(listened); ++i)
        _file->removeEventListener(listened[i], getField(listeners[i], false));
    // Clearing the reference is what lets the next save through.
    _file = nullptr;
}

} // namespace states::editors
