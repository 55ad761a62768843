#pragma once
// The script list: shared by reference, reads outside it give null, writes past the end grow it.
#include "hx/Class.hpp"
#include "hx/Function.hpp"

#include <algorithm>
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

    // Written straight by C++ code, which knows what it stores; scripts write through the
    // methods below, which keep a typed list's items of its type.
    std::vector<Dynamic> items;

    // A typed list (the engine's member and camera lists, see ArrayOf) takes null and the
    // values its test passes; any other value written by a method throws "Invalid Cast" and
    // leaves the list as it was.
    using ElementTest = bool (*)(const Dynamic&);
    ElementTest elementTest() const noexcept { return test_; }
    // Makes the list typed. Throws "Invalid Cast", changing nothing, when an item fails the test
    // or the list is already typed by another test (its owner reads the items as that type).
    void restrict(ElementTest test);
    void check(const Dynamic& value) const;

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
    // Stable, by `less(a, b)`. A merge sort of our own, bounded by indices: a comparator that is
    // no ordering at all (a script shuffling by random answers) still leaves every item in the
    // list once, and one that throws leaves the list as it was.
    template <class Less> void sortItems(Less&& less) {
        const size_t n = items.size();
        std::vector<Dynamic> from = items, to(n);
        for (size_t width = 1; width < n; width *= 2) {
            for (size_t lo = 0; lo < n; lo += 2 * width) {
                const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
                size_t i = lo, j = mid, k = lo;
                while (i < mid && j < hi)
                    to[k++] = std::move(less(from[j], from[i]) ? from[j++] : from[i++]);
                while (i < mid) to[k++] = std::move(from[i++]);
                while (j < hi) to[k++] = std::move(from[j++]);
            }
            from.swap(to);
        }
        items.swap(from);
    }
    Ref<Array> filter(const Dynamic& f) const;
    Ref<Array> map(const Dynamic& f) const;
    void resize(int len);

    String toString() const override;

private:
    ElementTest test_ = nullptr;
};

} // namespace hx
