#pragma once
// The base of every script-visible object: intrusive reference count, a class pointer,
// and the by-name access hooks that reflection goes through.
#include "hx/ObjectMemory.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace hx {

class Class;
class Dynamic;
class String;

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    static void* operator new(std::size_t size) { return detail::allocateObject(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::freeObject(p, size); }

    void retain() const noexcept { ++refs_; }
    void release() const noexcept {
        if (--refs_ == 0) deleteSelf();
    }
    // Set once by Function's constructor, so a Dynamic learns its kind without a cast.
    bool isFunction() const noexcept { return function_; }

    // The registered class of this object; null for objects no binder describes.
    virtual const Class* getClass() const { return nullptr; }

    // By-name access. `useAccessor` runs get_/set_ of properties (Reflect.getProperty);
    // without it a field is read or written plainly (Reflect.field).
    // The defaults go through the class registry.
    virtual Dynamic getField(std::string_view name, bool useAccessor);
    virtual void setField(std::string_view name, const Dynamic& value, bool useAccessor);
    virtual bool hasField(std::string_view name) const;
    virtual void fieldNames(std::vector<std::string>& out) const;
    // Calls the member `name`: a bound method directly (no function value is made), otherwise
    // the function the field holds. A name that holds no function throws "Null Object Reference".
    virtual Dynamic callField(std::string_view name, std::span<const Dynamic> args);

    // Text form used by Std.string; the default names the class.
    virtual String toString() const;

    struct WeakBlock;
    WeakBlock* weakBlock() const;

private:
    // Deletes the object whose last reference went, out of line: see Object.cpp.
    void deleteSelf() const noexcept;

    mutable int32_t refs_ = 0;
    bool function_ = false;
    friend class Function;
    mutable WeakBlock* weak_ = nullptr;
};

// Lets a weak reference learn that its target is gone.
struct Object::WeakBlock {
    Object* target;
    int32_t refs;

    static void* operator new(std::size_t size) { return detail::allocateObject(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::freeObject(p, size); }
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    ~Ref() {
        if (p_) p_->release();
    }
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// `o` as T, or null. Most casts ask for the object's own type: that is checked first, as it costs
// far less than the walk over the class hierarchy.
template <class T> T* objectCast(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
        if (&typeid(*o) == &typeid(T)) return static_cast<T*>(o);
    return dynamic_cast<T*>(o);
}

template <class T, class... A> Ref<T> make(A&&... args) { return Ref<T>(new T(std::forward<A>(args)...)); }

// A reference that does not keep its target alive: an owner's back-pointer.
template <class T> class Weak {
public:
    Weak() = default;
    Weak(T* p) { reset(p); }
    Weak(const Ref<T>& r) { reset(r.get()); }
    Weak(const Weak& o) : block_(o.block_) {
        if (block_) ++block_->refs;
    }
    Weak& operator=(const Weak& o) {
        if (this != &o) {
            drop();
            block_ = o.block_;
            if (block_) ++block_->refs;
        }
        return *this;
    }
    ~Weak() { drop(); }
    T* get() const { return block_ ? static_cast<T*>(block_->target) : nullptr; }
    Ref<T> lock() const { return Ref<T>(get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    void reset(Object* p) {
        drop();
        if (p) {
            block_ = p->weakBlock();
            ++block_->refs;
        }
    }
    void drop() {
        if (block_ && --block_->refs == 0) delete block_;
        block_ = nullptr;
    }
    Object::WeakBlock* block_ = nullptr;
};

} // namespace hx

template <class T> struct std::hash<hx::Ref<T>> {
    size_t operator()(const hx::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.get()); }
};
