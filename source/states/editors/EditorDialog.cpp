/*
 * Provides stateless helpers for editors that own their FileReference themselves. An editor puts
 * its three listeners on with listen, opens the dialog, and takes the same set off with unlisten
 * once an outcome arrives. After a pick, readPickedObject gives the parsed content and idOfPicked
 * the name. An editor closing during a save can swap its own set for reportOnlyListeners.
 */
#include "states/editors/EditorDialog.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Sys.hpp"
#include "openfl/net/FileFilter.hpp"
#include "sys/io/File.hpp"

#include <cstdio>

namespace states::editors::dialog {

namespace {

// These are the names OpenFL dispatches, so their spelling must not change.
constexpr const char* select = "select";
constexpr const char* cancel = "cancel";
constexpr const char* ioError = "ioError";

} // namespace

void listen(openfl::FileReference& file, const Listeners& l) {
    file.addEventListener(select, l.select);
    file.addEventListener(cancel, l.cancel);
    file.addEventListener(ioError, l.ioError);
}

// Removal finds a listener by the function object, so pass the very set given to listen.
void unlisten(openfl::FileReference& file, const Listeners& l) {
    file.removeEventListener(select, l.select);
    file.removeEventListener(cancel, l.cancel);
    file.removeEventListener(ioError, l.ioError);
}

void browseJson(openfl::FileReference& file) {
    auto filters = hx::make<hx::Array>();
    filters->push(hx::make<openfl::FileFilter>("JSON", "json"));
    file.browse(filters);
}

hx::String proposedName(const hx::String& stem, const char* fallback) {
    std::string base(stem.view());
    const size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base.erase(0, slash + 1);
    // Done before the empty check, so a stem of nothing but NULs also gets the fallback, as
    // "folder/" does.
    std::erase(base, '\0');
    if (base.empty()) base = fallback;
    return hx::String(base + ".json");
}

hx::Ref<hx::Anon> readPickedObject(openfl::FileReference& file) {
    const hx::String path = file.get___path();
    if (path.empty()) return nullptr;
    try {
        const hx::String text = sys::File::getContent(path);
        // An empty path or an empty file returns null silently; a file holding, say, a list is
        // reported.
        if (text.empty()) return nullptr;
        hx::Dynamic parsed = hx::Json::parse(text.view());
        if (auto* record = parsed.as<hx::Anon>()) return hx::Ref<hx::Anon>(record);
        hx::Sys::println("Problem loading file");
        std::fprintf(stderr, "%s: not a JSON object\n", path.c_str());
        return nullptr;
    } catch (const hx::Exception& e) {
        hx::Sys::println("Problem loading file");
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
        return nullptr;
    }
}

hx::String idOfPicked(const openfl::FileReference& file) {
    const hx::String& name = file.name;
    // "week1.json" gives "week1". A name shorter than five characters gives an empty string
    // instead of a negative length.
    return name.substr(0, std::max(0, name.length() - 5));
}

void reportSaved() {
    flixel::FlxG::log->notice("Successfully saved file.");
}

void reportSaveFailed() {
    flixel::FlxG::log->error("Problem saving file");
}

const Listeners& reportOnlyListeners() {
    // One set for the whole run. The functions capture nothing, so they can outlive any editor.
    static const Listeners listeners{
        hx::function([](hx::Args) { reportSaved(); return hx::Dynamic(); }),
        hx::function([](hx::Args) { return hx::Dynamic(); }),
        hx::function([](hx::Args) { reportSaveFailed(); return hx::Dynamic(); }),
    };
    return listeners;
}

} // namespace states::editors::dialog
