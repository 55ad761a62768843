#pragma once
// A reference member made on first use. Sprites carry members (a velocity, a note's script data)
// that most of them never touch; a chart builds tens of thousands of notes, and making them all
// up front is much of its cost. Any use, C++ or by name, makes the value; a value assigned, null
// too, stays as given.
#include "hx/Convert.hpp"
#include "hx/Object.hpp"

namespace flixel {

template <class T, hx::Ref<T> (*Make)()> class LazyRef {
public:
    LazyRef() = default;
    LazyRef(hx::Ref<T> value) : ref_(std::move(value)), made_(true) {}
    LazyRef& operator=(hx::Ref<T> value) {
        ref_ = std::move(value);
        made_ = true;
        return *this;
    }

    const hx::Ref<T>& ref() const {
        if (!made_) {
            ref_ = Make();
            made_ = true;
        }
        return ref_;
    }
    T* get() const { return ref().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator const hx::Ref<T>&() const { return ref(); }
    explicit operator bool() const { return get() != nullptr; }

    // The value without making it: null while nothing has used it.
    T* peek() const { return ref_.get(); }

private:
    mutable hx::Ref<T> ref_;
    mutable bool made_ = false;
};

} // namespace flixel

namespace hx {

// Read and written by name as the reference it holds.
template <class T, Ref<T> (*Make)()> struct Convert<flixel::LazyRef<T, Make>> {
    static flixel::LazyRef<T, Make> from(const Dynamic& v) { return Convert<Ref<T>>::from(v); }
    static Dynamic to(const flixel::LazyRef<T, Make>& r) { return Convert<Ref<T>>::to(r.ref()); }
};

} // namespace hx
