/*
 * Holds the difficulty list in play and turns an index into a name or a chart-file suffix. The
 * list is replaced as a whole, from the defaults, from a caller's vector or from a week's
 * comma-separated text, and the lookups read whatever it holds at that moment. Load the right list
 * first, since the same index can mean another difficulty afterwards.
 */
#include "backend/Difficulty.hpp"

#include "backend/Paths.hpp"
#include "backend/WeekData.hpp"
#include "hx/Bind.hpp"
#include "hx/StringTools.hpp"
#include "states/PlayState.hpp"

#include <algorithm>

namespace backend {

std::vector<hx::String> Difficulty::defaultList = {"Easy", "Normal", "Hard"};
std::vector<hx::String> Difficulty::list;
hx::String Difficulty::defaultDifficulty = "Normal";

void Difficulty::resetList() {
    list = defaultList;
}

void Difficulty::copyFrom(const std::vector<hx::String>& diffs) {
    list = diffs;
}

void Difficulty::loadFromWeek(hx::Ref<WeekData> week) {
    if (!week) week = WeekData::getCurrentWeek();
    // With neither a given nor a current week the text is empty too, so the defaults apply.
    const hx::String diffStr = week ? week->difficulties : hx::String();
    if (diffStr.empty()) {
        resetList();
        return;
    }
    std::vector<hx::String> diffs = hx::StringTools::trim(diffStr).split(",");
    // Stored week files rely on this exact trimming: index 0 is never visited, and an empty
    // entry takes out the first empty entry of the list, which may be an earlier one.
    for (size_t i = diffs.size() - 1; i > 0; --i) {
        // Entry 0 is already clean at its start from the trim of the whole text: "Easy, Hard"
        // splits into "Easy" and " Hard", and only the second needs this.
        diffs[i] = hx::StringTools::trim(diffs[i]);
        if (diffs[i].empty()) diffs.erase(std::find(diffs.begin(), diffs.end(), hx::String("")));
    }
    // With ",Hard" the first entry is empty, so the previous list stays in place.
    if (!diffs.empty() && !diffs.front().empty()) list = std::move(diffs);
}

hx::String Difficulty::getString() {
    return getString(states::PlayState::storyDifficulty);
}

hx::String Difficulty::getString(int num) {
    // The null string lets getFilePath tell a bad index from a real name.
    if (num < 0 || num >= static_cast<int>(list.size())) return {};
    return list[num];
}

hx::String Difficulty::getFilePath() {
    return getFilePath(states::PlayState::storyDifficulty);
}

hx::String Difficulty::getFilePath(int num) {
    const hx::String name = getString(num);
    if (name == defaultDifficulty) return "";
    return Paths::formatToSongPath(hx::String("-") + (name.isNull() ? hx::String("null") : name));
}

HX_REGISTER {
    // A missing index means the chosen difficulty.
    auto index = [](const hx::Dynamic& num) { return num.isNull() ? states::PlayState::storyDifficulty : num.asInt(); };
    hx::bind<Difficulty>("backend.Difficulty")
        .staticVar("defaultList", &Difficulty::defaultList)
        .staticVar("list", &Difficulty::list)
        .staticVar("defaultDifficulty", &Difficulty::defaultDifficulty)
        .staticMethod("getDefault", &Difficulty::getDefault)
        .staticMethod("resetList", &Difficulty::resetList)
        .staticMethod("copyFrom", &Difficulty::copyFrom, hx::arg("diffs"))
        .staticMethod("loadFromWeek", &Difficulty::loadFromWeek, hx::arg("week") = nullptr)
        .staticMethod(
            "getString", [index](const hx::Dynamic& num) { return Difficulty::getString(index(num)); },
            hx::arg("num") = nullptr)
        .staticMethod(
            "getFilePath", [index](const hx::Dynamic& num) { return Difficulty::getFilePath(index(num)); },
            hx::arg("num") = nullptr);
}

} // namespace backend
