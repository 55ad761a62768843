#pragma once
// The class and enum registry: every script-visible class and enumeration by its full dotted
// name, with its parent, members, statics and constructor. Classes are Objects, so a class is a
// script value whose statics are reached by name. The binder (hx/Bind.hpp) fills entries.
#include "hx/Function.hpp"
#include "hx/NameHash.hpp"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

class Class;
class EnumValue;

namespace detail {

// Name → value, open addressing over a power-of-two table kept at most half full. The keys
// are views: whoever inserts keeps the names alive (members and constructors never go away).
template <class V> class NameTable {
public:
    const V* find(std::string_view key) const noexcept {
        if (slots_.empty()) return nullptr;
        uint64_t h = hashName(key);
        size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.hash == h && sameName(s.key, key)) return &s.value;
        }
    }
    // Keeps an existing entry; answers whether the key was new.
    bool insert(std::string_view key, V value) {
        if ((size_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
        uint64_t h = hashName(key);
        size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.used) {
                s = Slot{h, key, std::move(value), true};
                ++size_;
                return true;
            }
            if (s.hash == h && s.key == key) return false;
        }
    }
    void clear() noexcept {
        slots_.clear();
        size_ = 0;
    }

private:
    struct Slot {
        uint64_t hash = 0;
        std::string_view key;
        V value{};
        bool used = false;
    };
    void rehash(size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        size_ = 0;
        for (Slot& s : old)
            if (s.used) insert(s.key, std::move(s.value));
    }
    std::vector<Slot> slots_;
    size_t size_ = 0;
};

} // namespace detail

// A parameter of a bound method or constructor: its name and, optionally, its default.
struct Param {
    std::string name;
    Dynamic defaultValue;
    bool hasDefault = false;
};

enum class MemberKind : uint8_t { Var, Property, Method };

// One named member. `self` is the receiver: the object (an Object*), or the String itself for the
// String class; statics ignore it. Registered members live as long as the program.
class Member {
public:
    Member(std::string_view name, MemberKind kind, bool isStatic);
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;
    virtual ~Member();

    const std::string& name() const noexcept { return name_; }
    MemberKind kind() const noexcept { return kind_; }
    bool isStatic() const noexcept { return static_; }
    bool isMethod() const noexcept { return kind_ == MemberKind::Method; }
    // Listed by Reflect.fields: variables and properties with storage, but not function fields.
    bool isListed() const noexcept { return listed_; }
    const Class* owner() const noexcept { return owner_; }
    const std::vector<Param>& params() const noexcept { return params_; }

    // Variables and properties: `useAccessor` runs get_/set_; a plain access reaches the storage,
    // or the accessor when there is no storage. Methods read as null here (see Class::read).
    virtual Dynamic get(void* self, bool useAccessor) const;
    virtual void set(void* self, const Dynamic& value, bool useAccessor) const;
    // Methods and constructors. Parameters the list does not reach get null; a null for a
    // parameter with a default takes the default; extra arguments are ignored.
    virtual Dynamic call(void* self, Args args) const;
    // The same, but an argument that does not convert gives null instead of the error.
    virtual Dynamic tryCall(void* self, Args args) const { return call(self, args); }

    // The value parameter `i` receives from `args` under the rules above.
    const Dynamic& argAt(Args args, size_t i) const noexcept {
        if (i < args.size() && !args[i].isNull()) return args[i];
        if (i < params_.size() && params_[i].hasDefault) return params_[i].defaultValue;
        return i < args.size() ? args[i] : none_;
    }

protected:
    void setListed(bool listed) noexcept { listed_ = listed; }
    void setParams(std::vector<Param> params) { params_ = std::move(params); }

private:
    friend class Class;
    static const Dynamic none_;
    std::string name_;
    MemberKind kind_;
    bool static_;
    bool listed_ = false;
    const Class* owner_ = nullptr;
    std::vector<Param> params_;
};

class Class : public Object {
public:
    Class();
    ~Class() override;

    // ---- identity
    const std::string& name() const noexcept { return name_; } // full dotted name
    std::string_view shortName() const noexcept;                 // after the last "."
    bool isBound() const noexcept { return !name_.empty(); }
    bool isEnum() const noexcept { return enum_; }
    const Class* superClass() const noexcept { return super_ && super_->isBound() ? super_ : nullptr; }
    bool isSubclassOf(const Class* other) const noexcept; // itself, parents and interfaces included
    bool isInstance(const Dynamic& v) const;
    // Whether instances reach their members by name through the class alone (Object's own
    // getField, setField and callField): false for types that override them, which a member
    // looked up ahead (MemberSlot) must not bypass.
    bool hasPlainAccess() const noexcept { return plainAccess_; }

    // The registry: a bound class or enum by full name, or null.
    static Class* resolve(std::string_view fullName);

    // ---- members
    // Instance members, inherited ones included (a subclass's own member hides its parent's).
    // The flattened table is rebuilt lazily, so lookups belong to the main thread, as scripts do.
    const Member* findMember(std::string_view name) const;
    const Member* findStatic(std::string_view name) const;
    const std::vector<std::unique_ptr<Member>>& statics() const noexcept { return statics_; }
    // Own members in declaration order, then the parent's. `listedOnly` keeps what Reflect.fields lists.
    void instanceFieldNames(std::vector<std::string>& out, bool listedOnly) const;
    void staticFieldNames(std::vector<std::string>& out, bool listedOnly) const;

    // A member's value as a script sees it: a method reads as a bound function value.
    static Dynamic read(const Member& m, const Dynamic& selfValue, void* self, bool useAccessor) {
        return m.isMethod() ? bindMethod(m, selfValue) : m.get(self, useAccessor);
    }
    // The member m of o as getField reads it; null when there is none.
    static Dynamic readOf(Object& o, const Member* m, bool useAccessor) {
        if (!m) return Dynamic();
        return read(*m, m->isMethod() ? Dynamic(&o) : Dynamic(), &o, useAccessor);
    }
    static Dynamic bindMethod(const Member& m, const Dynamic& selfValue);

    // ---- construction
    bool hasConstructor() const noexcept { return ctor_ != nullptr; }
    // A new instance, or null when there is no constructor. Arguments that do not convert give
    // null too (Type.createInstance), or with `strict` their error (a script's `new`). Errors
    // raised by the constructor body itself always reach the caller.
    Dynamic construct(Args args, bool strict = false) const;

    // ---- enums
    int constructorCount() const noexcept { return static_cast<int>(ctors_.size()); }
    const std::string& constructorName(int index) const { return ctors_.at(index).name; }
    int constructorIndex(std::string_view name) const; // -1 when unknown
    // The value of a constructor without parameters (one object per constructor), or null.
    EnumValue* singleton(int index) const noexcept;
    // Index of the constructor bound to a C++ enumerator value, or -1.
    int indexOfNative(int64_t native) const noexcept;
    int64_t nativeOf(int index) const { return ctors_.at(index).native; }
    // Construction by name or index; an unknown name or a wrong parameter count throws an error
    // that names the enumeration.
    Dynamic createEnum(std::string_view name, Args params) const;
    Dynamic createEnumIndex(int index, Args params) const;

    // ---- Object: a class value reaches its statics (an enum its constructors) by name.
    Dynamic getField(std::string_view name, bool useAccessor) override;
    void setField(std::string_view name, const Dynamic& value, bool useAccessor) override;
    bool hasField(std::string_view name) const override;
    void fieldNames(std::vector<std::string>& out) const override;
    Dynamic callField(std::string_view name, Args args) override;
    String toString() const override;

    // ---- registration (the binder's side)
    void define(std::string_view fullName, bool isEnum = false); // enters the registry
    void setSuper(Class* parent);
    void addInterface(Class* iface);
    void addMember(std::unique_ptr<Member> m); // a member of the same name is replaced in place
    void setConstructor(std::unique_ptr<Member> ctor);
    void setInstanceTest(bool (*test)(const Dynamic&)) noexcept { test_ = test; }
    void setPlainAccess(bool plain) noexcept { plainAccess_ = plain; }
    void addEnumConstructor(std::string_view name, int paramCount = 0, int64_t native = 0);

private:
    struct EnumCtor {
        std::string name;
        int paramCount;
        int64_t native;
        EnumValue* value; // the singleton when paramCount is 0
    };
    using Index = detail::NameTable<const Member*>;
    const Index& instanceIndex() const;

    std::string name_;
    bool enum_ = false;
    Class* super_ = nullptr;
    std::vector<Class*> interfaces_;
    bool (*test_)(const Dynamic&) = nullptr;
    bool plainAccess_ = false;
    std::vector<std::unique_ptr<Member>> members_;
    std::vector<std::unique_ptr<Member>> statics_;
    std::unique_ptr<Member> ctor_;
    std::vector<std::unique_ptr<Member>> retired_; // replaced members, kept for values that point at them
    Index staticIndex_;
    std::deque<EnumCtor> ctors_; // a deque keeps the names that ctorIndex_ views in place
    detail::NameTable<int> ctorIndex_;
    // Own and inherited members, rebuilt when any class of the registry changed since.
    mutable Index flat_;
    mutable uint32_t flatGeneration_ = 0;
};

namespace detail {
Class* newClassSlot();
// Moves on whenever any class changes, so tables derived from the registry know to rebuild.
extern uint32_t classGeneration;
} // namespace detail

// A fixed member name looked up once per class rather than at every access: the lookup holds
// for every instance of the class it was made on until any class changes. An object whose type
// does its own by-name access is asked by name each time. Main thread only.
class MemberSlot {
public:
    explicit MemberSlot(std::string_view name) : name_(name) {}
    // What o.getField, o.setField and o.callField do with the slot's name.
    Dynamic get(Object& o, bool useAccessor) const {
        bool asked;
        const Member* m = member(o, asked);
        return asked ? o.getField(name_, useAccessor) : Class::readOf(o, m, useAccessor);
    }
    void set(Object& o, const Dynamic& value, bool useAccessor) const;
    Dynamic call(Object& o, Args args) const {
        bool asked;
        const Member* m = member(o, asked);
        if (!asked && m && m->isMethod()) return m->call(&o, args);
        return asked ? o.callField(name_, args) : hx::call(o.getField(name_, true), args);
    }

private:
    // The member of o's class, or null; `asked` is set when o must be asked by name.
    const Member* member(const Object& o, bool& asked) const {
        const Class* c = o.getClass();
        asked = !c || !c->hasPlainAccess();
        if (asked) return nullptr;
        return c == class_ && generation_ == detail::classGeneration ? member_ : lookUp(*c);
    }
    const Member* lookUp(const Class& c) const;

    std::string name_;
    mutable const Class* class_ = nullptr;
    mutable uint32_t generation_ = 0;
    mutable const Member* member_ = nullptr;
};

// The one class entry of a C++ type, created empty on first use and filled by bind<T>. Parents
// point at their entry before it is filled, so registration order across files does not matter.
template <class T> Class* classOf() {
    if constexpr (!std::is_same_v<T, std::remove_cv_t<T>>) {
        return classOf<std::remove_cv_t<T>>();
    } else {
        static Class* const slot = detail::newClassSlot();
        return slot;
    }
}

// The class whose members a value has: the object's class, the String class for strings.
const Class* classOfValue(const Dynamic& v);

[[noreturn]] void throwReadOnly(std::string_view name); // "Read-only field:" + name

} // namespace hx

// Inside a class body: the object's class is the entry bound for `Type`, or the parent's when
// `Type` itself was never bound. Leaves the access section public.
#define HX_CLASS(Type, Parent)                                                                                         \
public:                                                                                                                \
    const ::hx::Class* getClass() const override {                                                                     \
        const ::hx::Class* c = ::hx::classOf<Type>();                                                                  \
        return c->isBound() ? c : this->Parent::getClass();                                                            \
    }
