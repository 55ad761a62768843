#pragma once
// A named, persistent record of values. A slot bound to (name, path) lives in
// <data folder>/<path>/<name>.json, the data folder being $XDG_DATA_HOME, else
// ~/.local/share (%APPDATA% on Windows). The run keeps one in-memory record per
// (name, path): every slot bound there shares it, so a later binding sees values set
// earlier, flushed or not, and flushAll() writes them all when the application exits.
#include "flixel/util/FlxSaveStatus.hpp"
#include "hx/Anon.hpp"
#include "hx/Class.hpp"

#include <string>

namespace flixel {

class FlxSave : public hx::Object {
    HX_CLASS(FlxSave, hx::Object)

    // The record scripts read and write; null while unbound. Lists, maps and records in it
    // are the very objects the next flush writes.
    hx::Ref<hx::Anon> data;

    // Binds to `name` under `path` (null: the application's company + "/" + its validated
    // file name). An empty name, a name holding "/", a name or path holding a NUL byte, or a
    // path with a ".." segment is refused: the slot stays unbound and false is answered. The
    // first binding of a slot in a run removes the temporary files of writers killed mid-save.
    bool bind(const hx::String& name, const hx::String& path = hx::String());
    // Writes the record now; false when unbound or when the write failed (an error in the
    // engine log says why).
    bool flush();
    // Empties the record and removes the stored copy; the slot stays bound.
    bool erase();
    // Flushes, then unbinds.
    bool close();
    // Unbinds without writing.
    void destroy();

    bool get_isBound() const { return status_ != FlxSaveStatus::EMPTY; }
    FlxSaveStatus get_status() const { return status_; }
    hx::String get_name() const { return name_; }
    hx::String get_path() const { return path_; }

    // Each run of the characters  ~%&\;:"',<>?#  and space becomes one "-".
    static hx::String validate(const hx::String& text);
    // Writes every record bound during this run (called when the application exits).
    // False when any write failed.
    static bool flushAll();
    // The folder slots are stored under, as the environment gives it now.
    static std::string storageRoot();

private:
    hx::String name_;
    hx::String path_;
    std::string file_;
    FlxSaveStatus status_ = FlxSaveStatus::EMPTY;
};

} // namespace flixel
