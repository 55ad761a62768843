/*
 * Edits a week's loosely typed record in place. Because any field can hold the wrong kind of
 * value, each list is cast first and a null result is handled, so readers fall back to "" and
 * writers build what is lacking. A song row is an array of name, icon and colour, in that order.
 */
#include "states/editors/WeekRecord.hpp"

#include "backend/Paths.hpp"
#include "hx/StringTools.hpp"
#include "openfl/utils/Assets.hpp"
#include "sys/FileSystem.hpp"

namespace states::editors::weekRecord {

namespace {

constexpr const char* defaultIcon = "dad";

// Builds a new array on each call, so rows never share one colour list and editing one leaves the
// others alone.
hx::Ref<hx::Array> defaultColor() {
    return hx::Array::of(std::vector<int>{146, 113, 253});
}

} // namespace

hx::String text(const hx::Dynamic& value) {
    if (value.isNull()) return "";
    if (value.isString()) return value.asString();
    return value.toString();
}

hx::Array* songs(const hx::Anon& week) {
    return week.get("songs").as<hx::Array>();
}

hx::String songNames(const hx::Anon& week, const hx::String& separator) {
    std::string joined;
    if (hx::Array* rows = songs(week))
        for (size_t i = 0; i < rows->items.size(); ++i) {
            if (i > 0) joined += separator.view();
            hx::Array* row = rows->items[i].as<hx::Array>();
            if (row) joined += text(row->get(0)).view();
        }
    return hx::String(std::move(joined));
}

// Rows match names by position, not by name: with rows a, b, c, the text "b, c" drops the third
// row and renames the first two, so "b" now carries the icon and colour "a" had.
void setSongNames(hx::Anon& week, const hx::String& fieldText) {
    std::vector<hx::String> names = hx::StringTools::trim(fieldText).split(",");
    for (hx::String& name : names)
        name = hx::StringTools::trim(name);
    hx::Array* rows = songs(week);
    if (!rows) {
        week.set("songs", hx::make<hx::Array>());
        // Fetched again from the record, so the edits below reach the list it now holds.
        rows = songs(week);
    }
    while (rows->items.size() > names.size())
        rows->items.pop_back();
    for (size_t i = 0; i < names.size(); ++i) {
        hx::Array* row = i < rows->items.size() ? rows->items[i].as<hx::Array>() : nullptr;
        if (!row) {
            auto made = hx::make<hx::Array>(std::vector<hx::Dynamic>{names[i], hx::String(defaultIcon), defaultColor()});
            if (i < rows->items.size()) rows->items[i] = made;
            else rows->items.emplace_back(made);
            continue;
        }
        row->set(0, names[i]);
        // Icon and colour are reset as a pair: without a text icon, even a usable colour is
        // replaced.
        if (!row->get(1).isString()) {
            row->set(1, hx::String(defaultIcon));
            row->set(2, defaultColor());
        }
    }
}

hx::String character(const hx::Anon& week, int i) {
    hx::Array* list = week.get("weekCharacters").as<hx::Array>();
    return list ? text(list->get(i)) : hx::String("");
}

void setCharacters(hx::Anon& week, const hx::String& opponent, const hx::String& boyfriend,
                   const hx::String& girlfriend) {
    hx::Array* list = week.get("weekCharacters").as<hx::Array>();
    // A list longer than three keeps its extra elements.
    if (!list || list->items.size() < 3) {
        week.set("weekCharacters", hx::make<hx::Array>(std::vector<hx::Dynamic>{opponent, boyfriend, girlfriend}));
        return;
    }
    list->items[0] = opponent;
    list->items[1] = boyfriend;
    list->items[2] = girlfriend;
}

bool imageExists(const hx::String& key) {
    using backend::Paths;
    if (key.empty() || !Paths::isSafeKey(key.view())) return false;
    if (sys::FileSystem::exists(Paths::modsImages(key))) return true;
    return openfl::Assets::exists(Paths::getPath(hx::String("images/") + key + ".png", "IMAGE"), "IMAGE");
}

} // namespace states::editors::weekRecord
