#pragma once
// The engine log (FlxG.log): lines go to standard error with their level; nothing is shown on
// screen. Lines are also kept, newest last, for tests and tools to read.
#include "hx/Class.hpp"
#include "hx/Dynamic.hpp"

#include <string>
#include <unordered_set>
#include <vector>

namespace flixel {

class LogFrontEnd : public hx::Object {
    HX_CLASS(LogFrontEnd, hx::Object)
    enum class Level { Log, Notice, Warn, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void add(const hx::Dynamic& data);
    void notice(const hx::Dynamic& data);
    // Warnings are recorded only the first time their text is seen: a warning raised every
    // frame or by every stage built says nothing new the second time.
    void warn(const hx::Dynamic& data);
    void error(const hx::Dynamic& data);

    // Kept lines are capped so a noisy frame loop cannot grow them without bound.
    static constexpr size_t maxLines = 256;
    const std::vector<Line>& lines() const { return lines_; }
    void clear();

private:
    void write(Level level, const hx::Dynamic& data);
    std::vector<Line> lines_;
    std::unordered_set<std::string> warned_;
};

} // namespace flixel
