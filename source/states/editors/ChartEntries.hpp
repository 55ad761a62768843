#pragma once
// Small readers over the chart editor's dynamic chart records: the sections, a section's
// notes, the event list, and what kind of entry a selection is.
#include "backend/SongChart.hpp"
#include "hx/Std.hpp"

namespace states::editors::chart {

inline hx::Array* sections(const hx::Ref<backend::SongChart>& song) {
    return song ? song->get("notes").as<hx::Array>() : nullptr;
}
inline int sectionCount(const hx::Ref<backend::SongChart>& song) {
    hx::Array* list = sections(song);
    return list ? list->get_length() : 0;
}
// A section's "sectionNotes", made when it is missing so editing never meets a null list.
inline hx::Array* sectionNotes(backend::ChartSection* sec) {
    if (!sec) return nullptr;
    if (auto* notes = sec->get("sectionNotes").as<hx::Array>()) return notes;
    sec->set("sectionNotes", hx::make<hx::Array>());
    return sec->get("sectionNotes").as<hx::Array>();
}
// The chart's "events", made when missing.
inline hx::Array* events(const hx::Ref<backend::SongChart>& song) {
    if (!song) return nullptr;
    if (auto* list = song->get("events").as<hx::Array>()) return list;
    song->set("events", hx::make<hx::Array>());
    return song->get("events").as<hx::Array>();
}
// A note carries a sustain (element 2); an event group is [time, events] only.
inline bool isNote(const hx::Array* entry) {
    return entry && entry->get_length() > 2;
}
inline bool isEventGroup(const hx::Array* entry) {
    return entry && entry->get_length() <= 2;
}
// The events of a group: element 1.
inline hx::Array* groupEvents(const hx::Array* group) {
    return group ? group->get(1).as<hx::Array>() : nullptr;
}
// [name, value 1, value 2] copies of a group's events.
inline hx::Ref<hx::Array> copyEvents(const hx::Array* list) {
    auto out = hx::make<hx::Array>();
    if (!list) return out;
    for (const hx::Dynamic& e : list->items) {
        const hx::Array* entry = e.as<hx::Array>();
        out->items.emplace_back(hx::make<hx::Array>(std::vector<hx::Dynamic>{
            entry ? entry->get(0) : hx::Dynamic(), entry ? entry->get(1) : hx::Dynamic(),
            entry ? entry->get(2) : hx::Dynamic()}));
    }
    return out;
}
// A drop-down id or other decimal text as an index; text that reads as no number is 0.
inline int parseIndex(const hx::String& text) {
    const hx::Dynamic v = hx::Std::parseInt(text);
    return v.isNull() ? 0 : v.asInt();
}

} // namespace states::editors::chart
