#pragma once
// Reading the edited character's lists the way its file is read: a missing list or element, or
// one of the wrong kind, counts as 0, and an entry that is no record is no entry.
#include "hx/Anon.hpp"
#include "hx/Array.hpp"

#include <vector>

namespace states::editors {

inline double numberAt(const hx::Ref<hx::Array>& list, int index) {
    return list && index < list->get_length() ? list->get(index).asFloat() : 0;
}

// Sets element `index` of a list of `size` numbers, making the list (or its missing elements,
// as 0) first, so that what is saved has every element a reader needs.
inline void setNumberAt(hx::Ref<hx::Array>& list, int size, int index, const hx::Dynamic& value) {
    if (!list) list = hx::make<hx::Array>();
    while (list->get_length() < size)
        list->push(hx::Dynamic(0));
    list->set(index, value);
}

// An entry's frame indices; anything but a list is none.
inline std::vector<int> intsOf(const hx::Dynamic& value) {
    std::vector<int> out;
    if (const auto* list = value.as<hx::Array>())
        for (const hx::Dynamic& i : list->items)
            out.push_back(i.asInt());
    return out;
}

inline hx::Anon* entryAt(const hx::Ref<hx::Array>& list, int index) {
    return list && index >= 0 && index < list->get_length() ? list->get(index).as<hx::Anon>() : nullptr;
}

} // namespace states::editors
