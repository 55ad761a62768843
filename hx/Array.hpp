#pragma once
// The script list: shared by reference, reads outside it give null, writes past the end grow it.
#include "hx/Class.hpp"
#include "hx/Function.hpp"

#include <vector>

namespace hx {

class Array : public Object {
    HX_CLASS(Array, Object)

    Array() = default;
    explicit Array(std::vector<Dynamic> items) : items(std::move(items)) {}
    template <class T> static Ref<Array> of(const std::vector<T>& v) {
        auto a = make<Array>();
        a->items.reserve(v.size());
        for (const T& x : v) a->items.emplace_back(x);
        return a;
    }

    std::vector<Dynamic> items;

    int get_length() const { return static_cast<int>(items.size()); }
    Dynamic get(int index) const;
    void set(int index, const Dynamic& value); // past the end: the gap fills with null
    int push(const Dynamic& value);
    Dynamic pop();
    Dynamic shift();
    void unshift(const Dynamic& value);
    void insert(int pos, const Dynamic& value);
    bool remove(const Dynamic& value);
    bool contains(const Dynamic& value) const;
    int indexOf(const Dynamic& value, int fromIndex = 0) const;
    int lastIndexOf(const Dynamic& value, int fromIndex = INT32_MAX) const;
    Ref<Array> splice(int pos, int len);
    Ref<Array> slice(int pos, int end = INT32_MAX) const;
    Ref<Array> copy() const;
    Ref<Array> concat(const Array& other) const;
    String join(const String& sep) const;
    void reverse();
    // In place; `cmp` answers negative, 0 or positive like the runtime's comparators.
    void sort(const Dynamic& cmp);
    Ref<Array> filter(const Dynamic& f) const;
    Ref<Array> map(const Dynamic& f) const;
    void resize(int len);

    String toString() const override;
};

} // namespace hx
