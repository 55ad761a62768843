#pragma once
// The difficulty names on offer and the chart-file suffix of each.
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <vector>

namespace backend {

class WeekData;

class Difficulty {
public:
    static std::vector<hx::String> defaultList;
    static std::vector<hx::String> list;
    // The difficulty whose chart file has no suffix.
    static hx::String defaultDifficulty;

    static hx::String getDefault() { return defaultDifficulty; }
    static void resetList();
    static void copyFrom(const std::vector<hx::String>& diffs);
    // A week without difficulties gives the default list; the current week when none is given.
    static void loadFromWeek(hx::Ref<WeekData> week = nullptr);
    // Without an index: PlayState.storyDifficulty. Null outside the list.
    static hx::String getString();
    static hx::String getString(int num);
    // "" for the default difficulty, else "-" + name in song-path form ("-null" outside the list).
    static hx::String getFilePath();
    static hx::String getFilePath(int num);
};

} // namespace backend
