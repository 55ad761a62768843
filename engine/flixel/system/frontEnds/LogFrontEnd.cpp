/*
 * Turns each logged value into text, prints it with its level and keeps it in a capped list. The
 * public calls differ only in the level they hand to write(), except that warn() first checks the
 * text against warned_.
 */
#include "flixel/system/frontEnds/LogFrontEnd.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"
#include "hx/Std.hpp"

#include <cstdio>

namespace flixel {

hx::Ref<LogFrontEnd> FlxG::log = hx::make<LogFrontEnd>();

void LogFrontEnd::add(const hx::Dynamic& data) {
    write(Level::Log, data);
}
void LogFrontEnd::notice(const hx::Dynamic& data) {
    write(Level::Notice, data);
}
void LogFrontEnd::warn(const hx::Dynamic& data) {
    // insert() reports whether the text is new. Texts stay in warned_ after their line has dropped
    // out of the capped list, so a repeat stays silent until clear().
    if (warned_.insert(hx::Std::string(data).str()).second) write(Level::Warn, data);
}
void LogFrontEnd::error(const hx::Dynamic& data) {
    write(Level::Error, data);
}

void LogFrontEnd::clear() {
    lines_.clear();
    warned_.clear();
}

void LogFrontEnd::write(Level level, const hx::Dynamic& data) {
    // Indexed by Level, so the order must match the enum.
    static const char* const tags[] = {"log", "notice", "warn", "error"};
    std::string text = hx::Std::string(data).str();
    std::fprintf(stderr, "[%s] %s\n", tags[static_cast<int>(level)], text.c_str());
    // At 256 lines the oldest goes first, so the list never exceeds the cap.
    if (lines_.size() == maxLines) lines_.erase(lines_.begin());
    lines_.push_back({level, std::move(text)});
}

HX_REGISTER {
    hx::bind<LogFrontEnd>("flixel.system.frontEnds.LogFrontEnd")
        .method("add", &LogFrontEnd::add, hx::arg("data"))
        .method("notice", &LogFrontEnd::notice, hx::arg("data"))
        .method("warn", &LogFrontEnd::warn, hx::arg("data"))
        .method("error", &LogFrontEnd::error, hx::arg("data"))
        .method("clear", &LogFrontEnd::clear);
    hx::bind<FlxG>().staticVar("log", &FlxG::log);
}

} // namespace flixel
