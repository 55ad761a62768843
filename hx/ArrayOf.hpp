#pragma once
// A script list seen from C++ as a list of T: the engine keeps its member lists here and hands
// scripts the very same hx::Array, so a script's write is the engine's at once and the other
// way round. The list is typed (every item a T or null), so reading an item is a tag check
// and a pointer, with no cast per member per frame.
#include "hx/Array.hpp"

#include <type_traits>

namespace hx {

// The test of a list of T: the value is an object of T or of a subclass.
template <class T> bool holdsInstance(const Dynamic& value) { return value.template is<T>(); }

template <class T> class ArrayOf {
public:
    // A new empty list of T; a list of a subclass of T passes that subclass's test.
    explicit ArrayOf(Array::ElementTest test = &holdsInstance<T>) : array_(make<Array>()) { array_->restrict(test); }

    // The shared list, as scripts see it.
    const Ref<Array>& array() const noexcept { return array_; }
    Array* operator->() const noexcept { return array_.get(); }

    size_t size() const noexcept { return array_->items.size(); }
    bool empty() const noexcept { return array_->items.empty(); }
    T* operator[](size_t i) const noexcept { return itemAt(array_->items[i]); }
    T* back() const noexcept { return itemAt(array_->items.back()); }
    int indexOf(const T* item) const noexcept {
        const std::vector<Dynamic>& items = array_->items;
        for (size_t i = 0; i < items.size(); ++i)
            if (itemAt(items[i]) == item) return static_cast<int>(i);
        return -1;
    }
    // An item of a list of T, read without a cast.
    static T* itemAt(const Dynamic& v) noexcept { return static_cast<T*>(v.asObject()); }

    // Walks by index against the current length, so the body may add or remove items.
    struct End {};
    class Walk {
    public:
        Walk(const Array* a, size_t i) : a_(a), i_(i) {}
        T* operator*() const noexcept { return itemAt(a_->items[i_]); }
        Walk& operator++() noexcept {
            ++i_;
            return *this;
        }
        bool operator!=(End) const noexcept { return i_ < a_->items.size(); }

    private:
        const Array* a_;
        size_t i_;
    };
    Walk begin() const noexcept { return Walk(array_.get(), 0); }
    End end() const noexcept { return End(); }

    // C++ writes are checked as well: a list of a subclass is also reached through its base.
    void push(T* item) {
        array_->check(Dynamic(item));
        array_->items.emplace_back(item);
    }
    void insert(size_t pos, T* item) {
        Dynamic value(item);
        array_->check(value);
        array_->items.insert(array_->items.begin() + static_cast<std::ptrdiff_t>(pos), std::move(value));
    }
    void setAt(size_t i, T* item) {
        array_->check(Dynamic(item));
        array_->items[i] = Dynamic(item);
    }
    void erase(size_t i) { array_->items.erase(array_->items.begin() + static_cast<std::ptrdiff_t>(i)); }
    void clear() noexcept { array_->items.clear(); }
    // Throws "Invalid Cast" when the list may not hold `item`.
    void check(const T* item) const { array_->check(Dynamic(const_cast<T*>(item))); }

    // Stable, by `less(T*, T*)`; see Array::sortItems.
    template <class Less> void sort(Less&& less) {
        array_->sortItems([&](const Dynamic& a, const Dynamic& b) { return less(itemAt(a), itemAt(b)); });
    }

private:
    static_assert(std::is_base_of_v<Object, T>, "a typed list holds objects");
    Ref<Array> array_;
};

} // namespace hx
