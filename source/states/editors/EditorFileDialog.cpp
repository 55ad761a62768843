/*
 * Runs one open or save dialog at a time for an editor, with a non-null file meaning that one is
 * in progress. browse and save create the file, attach the handlers and open the dialog. Each
 * outcome then goes through loaded, loadEnded or saveEnded, which detach the handlers and forget
 * the file so that the next request can start.
 */
#include "states/editors/EditorFileDialog.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Function.hpp"
#include "hx/Sys.hpp"
#include "hx/Json.hpp"
#include "openfl/net/FileFilter.hpp"
#include "sys/io/File.hpp"

#include <cstdio>

namespace states::editors {

namespace {

// The order matches the handlers array in listen, and detach relies on the same indexes.
const char* const EVENTS[] = {"select", "cancel", "ioError"};

} // namespace

// Needs file to be set. The wrapped functions are kept in listeners_ because removal needs the
// same objects that were added.
void EditorFileDialog::listen(Handler onSelect, Handler onCancel, Handler onError) {
    Handler handlers[] = {std::move(onSelect), std::move(onCancel), std::move(onError)};
    for (int i = 0; i < 3; ++i) {
        listeners_[i] = hx::function([handler = std::move(handlers[i])](hx::Args) -> hx::Dynamic {
            handler();
            return {};
        });
        file->addEventListener(EVENTS[i], listeners_[i]);
    }
}

void EditorFileDialog::browse(Handler onSelect, Handler onCancel, Handler onError) {
    // A request made while a dialog is open is dropped, and its handlers are never attached.
    if (file) return;
    file = hx::make<openfl::FileReference>();
    saving_ = false;
    listen(std::move(onSelect), std::move(onCancel), std::move(onError));
    auto filters = hx::make<hx::Array>();
    filters->push(hx::make<openfl::FileFilter>("JSON", "json"));
    file->browse(filters);
}

void EditorFileDialog::save(const std::string& text, const hx::String& name, Handler onSelect, Handler onCancel,
                            Handler onError) {
    // Empty text opens no dialog, so no handler will be called for it.
    if (file || text.empty()) return;
    file = hx::make<openfl::FileReference>();
    saving_ = true;
    listen(std::move(onSelect), std::move(onCancel), std::move(onError));
    file->save(hx::Dynamic(hx::String(text)), name);
}

// Takes the handlers off but keeps file, so the picked path and name can still be read afterwards.
void EditorFileDialog::detach() {
    if (!file) return;
    for (int i = 0; i < 3; ++i)
        file->removeEventListener(EVENTS[i], listeners_[i]);
}

void EditorFileDialog::orphan() {
    if (!file) return;
    detach();
    // Nothing of the editor is left to call: these report and are done.
    if (saving_) listen([] { log(Saved::Yes); }, [] {}, [] { log(Saved::Failed); });
    forget();
}

hx::Ref<hx::Anon> EditorFileDialog::chosenObject() const {
    if (!file || file->get___path().empty()) return nullptr;
    const hx::String path = file->get___path();
    // Stands when parsing succeeds but gives something other than an object; an exception replaces
    // it with its own text.
    std::string reason = "not a JSON object";
    try {
        const hx::Dynamic parsed = hx::Json::parse(sys::File::getContent(path).view());
        if (auto* record = parsed.as<hx::Anon>()) return hx::Ref<hx::Anon>(record);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    hx::Sys::println("Problem loading file");
    std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.c_str());
    return nullptr;
}

void EditorFileDialog::loaded(const std::function<void(const hx::Ref<hx::Anon>&)>& use) {
    if (!file) return;
    detach();
    // file stays set while use runs, so chosenTitle works inside it. For the same reason a browse
    // or save started from there is ignored.
    if (const hx::Ref<hx::Anon> record = chosenObject()) use(record);
    forget();
}

void EditorFileDialog::loadEnded(const char* trace) {
    if (!file) return;
    detach();
    forget();
    hx::Sys::println(trace);
}

void EditorFileDialog::saveEnded(Saved outcome) {
    if (!file) return;
    detach();
    forget();
    log(outcome);
}

// A cancelled save matches neither branch and logs nothing.
void EditorFileDialog::log(Saved outcome) {
    if (outcome == Saved::Yes) flixel::FlxG::log->notice(hx::Dynamic(hx::String("Successfully saved file.")));
    else if (outcome == Saved::Failed) flixel::FlxG::log->error(hx::Dynamic(hx::String("Problem saving file")));
}

// Needs file to be set. "intro.json" gives "intro", and a name under five characters gives an
// empty string.
hx::String EditorFileDialog::chosenTitle() const {
    const hx::String& name = file->name;
    return name.substr(0, std::max(0, name.length() - 5));
}

hx::String EditorFileDialog::bareName(const hx::String& stem, const char* fallback) {
    std::string base(stem.view());
    const size_t slash = base.find_last_of("/\\");
    // Cuts at the last separator of either kind, so "a/b\c" becomes "c.json".
    if (slash != std::string::npos) base.erase(0, slash + 1);
    std::erase(base, '\0');
    if (base.empty()) base = fallback;
    return hx::String(base + ".json");
}

} // namespace states::editors
