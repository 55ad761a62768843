/*
 * Keeps named records in memory and stores each as an encoded file. A map keyed by file path holds
 * the records: bind builds the path and reads the file only when the key is new, and otherwise
 * hands out the record already there. flush writes one slot's record and puts it back in the map,
 * while flushAll writes the whole map and needs no bound slot.
 */
#include "flixel/util/FlxSave.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/util/SaveCodec.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Sys.hpp"
#include "lime/app/Application.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <cerrno>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace flixel {

namespace {

// The run's one record per slot file; kept after its slots are gone so the exit flush
// still writes what scripts set.
std::map<std::string, hx::Ref<hx::Anon>>& records() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::map<std::string, hx::Ref<hx::Anon>> all;
    return all;
}

void trace(const std::string& line) {
    hx::Sys::println(hx::String(line));
}

// Expects a path with a "/" in it; bind ensures this by adding one before the name.
std::string folderOf(const std::string& file) {
    return file.substr(0, file.find_last_of('/'));
}

// False when the path is refused; else `out` gets its segments joined by "/", empty ones dropped.
bool cleanPath(std::string_view path, std::string& out) {
    out.clear();
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        if (segment == "..") return false;
        // Dropping empty and "." segments turns "/a//b/./" into "a/b", so different spellings of a
        // folder lead to the same key in records().
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return true;
}

// Failures to store a slot reach the engine log, as the editors' failures to save do.
void reportError(const std::string& line) {
    // Without a log the message is dropped; callers still learn of the failure from the result.
    if (FlxG::log) FlxG::log->error(hx::String(line));
}

// The bad file is renamed beside itself, never overwritten: it may hold data worth saving.
// The search for a free name is bounded: past that many kept copies the file stays in place.
std::string keepAside(const std::string& file) {
    constexpr int MAX_KEPT = 100;
    std::string aside = file + ".corrupt";
    // Tries ".corrupt", then ".corrupt-2" up to ".corrupt-100". An empty answer means that the
    // file was not moved.
    for (int n = 2; sys::FileSystem::exists(hx::String(aside)); ++n) {
        if (n > MAX_KEPT) return std::string();
        aside = file + ".corrupt-" + std::to_string(n);
    }
    return std::rename(file.c_str(), aside.c_str()) == 0 ? aside : std::string();
}

bool write(const std::string& file, const hx::Ref<hx::Anon>& data) {
    try {
        sys::FileSystem::createDirectory(hx::String(folderOf(file)));
        // The record is encoded before saveContent is entered, so an exception from encoding
        // leaves the stored file untouched.
        sys::File::saveContent(hx::String(file), hx::String(SaveCodec::encode(data)));
        return true;
    } catch (const hx::Exception& e) {
        reportError(std::string("FlxSave: could not write ") + file + ": " + e.what());
        return false;
    }
}

// Sets status only on failure, so the caller must give it a starting value. A file that does not
// exist is no error: it yields an empty record.
hx::Ref<hx::Anon> load(const std::string& file, FlxSaveStatus& status) {
    if (!sys::FileSystem::exists(hx::String(file))) return hx::make<hx::Anon>();
    try {
        return SaveCodec::decode(sys::File::getContent(hx::String(file)).view());
    } catch (const hx::Exception& e) {
        std::string line = std::string("FlxSave: ") + file + " is unreadable (" + e.what() + ")";
        // Done before the slot is used, because the next flush writes to this same path.
        std::string aside = keepAside(file);
        line += aside.empty() ? std::string("; it could not be moved aside") : std::string("; kept as ") + aside;
        trace(line + "; the slot starts empty");
        status = FlxSaveStatus::LOAD_ERROR;
        return hx::make<hx::Anon>();
    }
}

} // namespace

std::string FlxSave::storageRoot() {
#ifdef _WIN32
    hx::String appData = hx::Sys::getEnv("APPDATA");
    if (!appData.empty()) return appData.str();
#else
    hx::String xdg = hx::Sys::getEnv("XDG_DATA_HOME");
    // An unset or relative value is passed over in favour of HOME.
    if (xdg.view().starts_with('/')) return xdg.str();
    hx::String home = hx::Sys::getEnv("HOME");
    if (!home.empty()) return home.str() + "/.local/share";
#endif
    // With nothing usable in the environment, slots go under the working directory.
    return ".";
}

hx::String FlxSave::validate(const hx::String& text) {
    constexpr std::string_view invalid = " ~%&\\;:\"',<>?#";
    std::string out;
    // Remembers whether the previous character was replaced, so that "My Game: 2" becomes
    // "My-Game-2" with a single dash for the colon and space.
    bool inRun = false;
    for (char c : text.view()) {
        bool bad = invalid.find(c) != std::string_view::npos;
        if (!bad)
            out += c;
        else if (!inRun)
            out += '-';
        inRun = bad;
    }
    return hx::String(std::move(out));
}

bool FlxSave::bind(const hx::String& name, const hx::String& path) {
    // Unbinding first means that a refused bind leaves the slot empty instead of on its old file.
    // The old record is not written here, but stays in records() for flushAll.
    destroy();
    hx::String where = path;
    if (where.isNull()) {
        const lime::Config config =
            lime::Application::current() ? lime::Application::current()->config() : lime::Config{};
        where = hx::String(config.company + '/' + validate(hx::String(config.file)).str());
    }
    std::string folder;
    // A NUL would end the path early in C calls such as rename and unlink, which would then act on
    // a different file.
    if (name.empty() || name.view().find('/') != std::string_view::npos || sys::FileSystem::holdsNul(name) ||
        sys::FileSystem::holdsNul(where) || !cleanPath(where.view(), folder))
        return false;

    std::string file = storageRoot();
    if (!folder.empty()) (file += '/') += folder;
    ((file += '/') += name.view()) += ".json";

    FlxSaveStatus loaded = FlxSaveStatus::BOUND;
    // Only the binding that adds the entry reads the file, so only that one can get LOAD_ERROR;
    // later ones share the record and start as BOUND.
    auto [entry, added] = records().try_emplace(file);
    if (added) {
        sys::File::removeOrphanedTemporaries(hx::String(folderOf(file)));
        entry->second = load(file, loaded);
    }
    data = entry->second;
    name_ = name;
    path_ = where;
    file_ = std::move(file);
    status_ = loaded;
    return true;
}

bool FlxSave::flush() {
    if (!get_isBound()) return false;
    // Scripts can set data to null while the slot is bound; an empty record is then stored.
    if (!data) data = hx::make<hx::Anon>();
    records()[file_] = data; // a script may have given the slot a new record
    bool ok = write(file_, data);
    // A successful write also ends an earlier LOAD_ERROR or SAVE_ERROR.
    status_ = ok ? FlxSaveStatus::BOUND : FlxSaveStatus::SAVE_ERROR;
    return ok;
}

bool FlxSave::erase() {
    if (!get_isBound()) return false;
    // Cleared in place, so other slots sharing this record see it empty as well.
    if (data) data->fields.clear();
    // A slot that was never flushed has no file, so ENOENT counts as success.
    if (::unlink(file_.c_str()) != 0 && errno != ENOENT) {
        reportError(std::string("FlxSave: could not delete ") + file_);
        return false;
    }
    return true;
}

bool FlxSave::close() {
    // Must come before destroy, which clears the path and the record. The slot is unbound even if
    // the write fails, and the result still tells.
    bool ok = flush();
    destroy();
    return ok;
}

void FlxSave::destroy() {
    data = nullptr;
    name_ = hx::String();
    path_ = hx::String();
    file_.clear();
    status_ = FlxSaveStatus::EMPTY;
}

bool FlxSave::flushAll() {
    bool ok = true;
    // write stands first in the && so that one failure does not keep the remaining records from
    // being written.
    for (const auto& [file, record] : records())
        ok = write(file, record) && ok;
    return ok;
}

// Starts unbound, so flush answers false until bind has succeeded.
hx::Ref<FlxSave> FlxG::save = hx::make<FlxSave>();

HX_REGISTER {
    hx::bind<FlxG>().staticVar("save", &FlxG::save);
    hx::bindEnum<FlxSaveStatus>("flixel.util.FlxSaveStatus", {"EMPTY", "BOUND", "LOAD_ERROR", "SAVE_ERROR"});
    hx::bind<FlxSave>("flixel.util.FlxSave")
        .var("data", &FlxSave::data)
        .prop("isBound", &FlxSave::get_isBound)
        .prop("status", &FlxSave::get_status)
        .prop("name", &FlxSave::get_name)
        .prop("path", &FlxSave::get_path)
        .method("bind", &FlxSave::bind, hx::arg("name"), hx::arg("path") = nullptr)
        .method("flush", &FlxSave::flush)
        .method("erase", &FlxSave::erase)
        .method("close", &FlxSave::close)
        .method("destroy", &FlxSave::destroy)
        .staticMethod("validate", &FlxSave::validate, hx::arg("str"));
}

} // namespace flixel
