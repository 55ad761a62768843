#pragma once
// Saves the settings when the program is closed while an options screen is current, so the
// changes made there are not dropped on the way out.
#include "backend/ClientPrefs.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"

namespace options {

class QuitSaver {
public:
    QuitSaver() = default;
    QuitSaver(const QuitSaver&) = delete;
    QuitSaver& operator=(const QuitSaver&) = delete;
    ~QuitSaver() { stop(); }

    void start() { flixel::FlxG::signals->preGameClose->add(this, &QuitSaver::save); }
    void stop() { flixel::FlxG::signals->preGameClose->remove(this, &QuitSaver::save); }
    void save() { backend::ClientPrefs::saveSettings(); }
};

} // namespace options
