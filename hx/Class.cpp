/*
 * Keeps classes as run-time objects that are found by name and answer reads, writes and calls by
 * field name. Registration fills a class through define, setSuper, addMember and
 * addEnumConstructor, and lookups then go through indexes of Member pointers. A global generation
 * number ties the two together: changing a name, parent or member raises it, which marks older
 * flattened tables as stale. Object's by-name methods and MemberSlot look in the object's class,
 * while a Class used as a value looks in its own statics and enum constructors.
 */
#include "hx/Class.hpp"

#include "hx/BoundMethod.hpp"
#include "hx/Enum.hpp"
#include "hx/Exception.hpp"
#include "hx/OrderedTable.hpp"

#include <cstdio>
#include <unordered_set>

namespace hx {

namespace {

using Registry = std::unordered_map<std::string, Class*, TransparentStringHash, std::equal_to<>>;

// Function-local and never freed: registration runs from static initialisers in any order,
// and values may still name a class while other statics are torn down at exit.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

} // namespace

// One counter serves all classes, because a new member in a parent also changes what its
// subclasses inherit, and addMember does not notify them.
uint32_t detail::classGeneration = 1;

// ---- Member

const Dynamic Member::none_;

Member::Member(std::string_view name, MemberKind kind, bool isStatic) : name_(name), kind_(kind), static_(isStatic) {}
Member::~Member() = default;

Dynamic Member::get(void*, bool) const { return Dynamic(); }
void Member::set(void*, const Dynamic&, bool) const { throwReadOnly(name_); }
Dynamic Member::call(void*, Args) const { return Dynamic(); }

void throwReadOnly(std::string_view name) {
    throw Exception(Dynamic(std::string("Read-only field:") + std::string(name)));
}

// ---- Class: identity and registry

namespace detail {
Class* newClassSlot() { return new Class(); }
} // namespace detail

Class::Class() { retain(); } // the registry's own reference: a class is never freed
Class::~Class() = default;

// For a name like a.b.C this gives C, and a name without a dot comes back whole. The view points
// into name_, so it must not outlive a later define.
std::string_view Class::shortName() const noexcept {
    std::string_view n = name_;
    size_t dot = n.rfind('.');
    return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

Class* Class::resolve(std::string_view fullName) {
    const Registry& r = registry();
    auto it = r.find(fullName);
    return it == r.end() ? nullptr : it->second;
}

void Class::define(std::string_view fullName, bool isEnum) {
    // A renamed class gives up its old entry first, so the old name no longer leads to it.
    if (!name_.empty() && name_ != fullName) registry().erase(name_);
    name_ = fullName;
    enum_ = isEnum;
    auto [it, added] = registry().try_emplace(name_, this);
    if (!added && it->second != this) {
        std::fprintf(stderr, "hx: two classes are registered as %s; the later one wins\n", name_.c_str());
        it->second = this;
    }
    ++detail::classGeneration;
}

void Class::setSuper(Class* parent) {
    // If B already extends A, A.setSuper(B) meets A on this walk and leaves A's existing parent
    // alone. Starting at parent itself also rejects a class as its own parent.
    for (const Class* c = parent; c; c = c->super_)
        if (c == this) return; // a cycle would make every walk endless
    super_ = parent;
    ++detail::classGeneration;
}

void Class::addInterface(Class* iface) {
    // The generation stays as it is, since instanceIndex walks only the parent chain. The class
    // itself and its descendants are refused because isSubclassOf recurses through this list.
    if (iface != this && !iface->isSubclassOf(this)) interfaces_.push_back(iface);
}

bool Class::isSubclassOf(const Class* other) const noexcept {
    for (const Class* c = this; c; c = c->superClass()) {
        if (c == other) return true;
        for (const Class* i : c->interfaces_)
            if (i->isSubclassOf(other)) return true;
    }
    return false;
}

bool Class::isInstance(const Dynamic& v) const {
    // A custom test decides alone when present. Enum values must belong to exactly this enum; the
    // parent chain is not consulted for them.
    if (test_) return test_(v);
    if (enum_) {
        auto* e = v.as<EnumValue>();
        return e && e->getEnum() == this;
    }
    Object* o = v.asObject();
    const Class* c = o ? o->getClass() : nullptr;
    return c && c->isSubclassOf(this);
}

const Class* classOfValue(const Dynamic& v) {
    if (v.isString()) {
        const Class* s = classOf<String>();
        return s->isBound() ? s : nullptr;
    }
    Object* o = v.asObject();
    return o ? o->getClass() : nullptr;
}

// ---- members

void Class::addMember(std::unique_ptr<Member> m) {
    m->owner_ = this;
    auto& list = m->isStatic() ? statics_ : members_;
    bool replaced = false;
    // Replacing in place keeps the member's position, and so the order in which field names are
    // listed.
    for (auto& old : list)
        if (old->name() == m->name()) {
            // Function values may still point at the old member: keep it alive.
            retired_.push_back(std::move(old));
            old = std::move(m);
            replaced = true;
            break;
        }
    if (!replaced) list.push_back(std::move(m));
    if (&list == &statics_) {
        // The index holds raw pointers, so after a replacement it must be rebuilt or the name
        // could still lead to the retired member.
        staticIndex_.clear();
        for (auto& s : statics_) staticIndex_.insert(s->name(), s.get());
    }
    ++detail::classGeneration;
}

void Class::setConstructor(std::unique_ptr<Member> ctor) {
    ctor->owner_ = this;
    if (ctor_) retired_.push_back(std::move(ctor_)); // as above: never free a member that may be in use
    ctor_ = std::move(ctor);
}

const Class::Index& Class::instanceIndex() const {
    // The walk goes from the class up to its root, so an override wins over the inherited member
    // only while insert keeps the first entry for a name. A raised generation refills the table on
    // the next call, so pointers into it must not be kept.
    if (flatGeneration_ != detail::classGeneration) {
        flat_.clear();
        for (const Class* c = this; c; c = c->superClass())
            for (const auto& m : c->members_) flat_.insert(m->name(), m.get());
        flatGeneration_ = detail::classGeneration;
    }
    return flat_;
}

const Member* Class::findMember(std::string_view name) const {
    const Member* const* m = instanceIndex().find(name);
    return m ? *m : nullptr;
}

const Member* Class::findStatic(std::string_view name) const {
    const Member* const* m = staticIndex_.find(name);
    return m ? *m : nullptr;
}

void Class::instanceFieldNames(std::vector<std::string>& out, bool listedOnly) const {
    // A name is marked as seen before the listed test, so an unlisted override also hides a listed
    // member of the same name in a parent.
    std::unordered_set<std::string_view> seen;
    for (const Class* c = this; c; c = c->superClass())
        for (const auto& m : c->members_)
            if (seen.insert(m->name()).second && (!listedOnly || m->isListed())) out.push_back(m->name());
}

void Class::staticFieldNames(std::vector<std::string>& out, bool listedOnly) const {
    for (const auto& m : statics_)
        if (!listedOnly || m->isListed()) out.push_back(m->name());
}

Dynamic Class::bindMethod(const Member& m, const Dynamic& selfValue) {
    // The function value keeps the member's address, which is why replaced members go to retired_.
    return Dynamic(make<BoundMethod>(selfValue, &m));
}

Dynamic Class::construct(Args args, bool strict) const {
    if (!ctor_) return Dynamic();
    return strict ? ctor_->call(nullptr, args) : ctor_->tryCall(nullptr, args);
}

// ---- enums

void Class::addEnumConstructor(std::string_view name, int paramCount, int64_t native) {
    // The index is the declaration position, and both ctorIndex_ and the enum values refer to it.
    // A constructor without parameters gets its one shared value here.
    int index = static_cast<int>(ctors_.size());
    ctors_.push_back({std::string(name), paramCount, native, nullptr});
    EnumCtor& c = ctors_.back();
    if (paramCount == 0) {
        c.value = new EnumValue(this, index);
        c.value->retain(); // lives as long as its enum
    }
    ctorIndex_.insert(c.name, index);
}

int Class::constructorIndex(std::string_view name) const {
    const int* index = ctorIndex_.find(name);
    return index ? *index : -1;
}

EnumValue* Class::singleton(int index) const noexcept {
    return index >= 0 && index < constructorCount() ? ctors_[index].value : nullptr;
}

int Class::indexOfNative(int64_t native) const noexcept {
    int n = constructorCount();
    // Natives numbered 0, 1, 2 are found at once. With natives 10 and 20, looking up 20 fails the
    // range test against n = 2 and the scan returns 1.
    if (native >= 0 && native < n && ctors_[native].native == native) return static_cast<int>(native);
    for (int i = 0; i < n; ++i)
        if (ctors_[i].native == native) return i;
    return -1;
}

Dynamic Class::createEnum(std::string_view name, Args params) const {
    int index = constructorIndex(name);
    if (index < 0)
        throw Exception(Dynamic("No such constructor " + std::string(name) + " in enum " + name_));
    return createEnumIndex(index, params);
}

Dynamic Class::createEnumIndex(int index, Args params) const {
    if (index < 0 || index >= constructorCount())
        throw Exception(Dynamic("No such constructor index " + std::to_string(index) + " in enum " + name_));
    const EnumCtor& c = ctors_[index];
    // The count must match exactly, so a constructor without parameters accepts only an empty list
    // and then hands out its shared value.
    if (static_cast<int>(params.size()) != c.paramCount)
        throw Exception(Dynamic(std::string(shortName()) + "." + c.name + " takes " + std::to_string(c.paramCount) +
                                " parameters, not " + std::to_string(params.size())));
    if (c.value) return Dynamic(c.value);
    return Dynamic(make<EnumValue>(this, index, std::vector<Dynamic>(params.begin(), params.end())));
}

// ---- Class as a value: statics and enum constructors by name

Dynamic Class::getField(std::string_view name, bool useAccessor) {
    if (enum_) {
        int index = constructorIndex(name);
        if (index >= 0) {
            if (EnumValue* v = ctors_[index].value) return Dynamic(v);
            // A constructor with parameters reads as a function. Capturing the bare this pointer
            // works because a class is never freed.
            return Dynamic(function([this, index](Args a) { return createEnumIndex(index, a); }));
        }
    }
    const Member* m = findStatic(name);
    return m ? read(*m, Dynamic(), nullptr, useAccessor) : Dynamic();
}

void Class::setField(std::string_view name, const Dynamic& value, bool useAccessor) {
    const Member* m = findStatic(name);
    if (!m) {
        if (enum_ && constructorIndex(name) >= 0) throwReadOnly(name);
        throwInvalidField(name);
    }
    if (m->isMethod()) throwReadOnly(name);
    m->set(nullptr, value, useAccessor);
}

bool Class::hasField(std::string_view name) const {
    return findStatic(name) != nullptr || (enum_ && constructorIndex(name) >= 0);
}

void Class::fieldNames(std::vector<std::string>& out) const {
    if (enum_)
        for (const EnumCtor& c : ctors_) out.push_back(c.name);
    staticFieldNames(out, true);
}

Dynamic Class::callField(std::string_view name, Args args) {
    // Calling the member directly avoids building a function value. A static variable that holds a
    // function is read first and then called, in the last line.
    if (const Member* m = findStatic(name); m && m->isMethod()) return m->call(nullptr, args);
    if (enum_) {
        int index = constructorIndex(name);
        if (index >= 0 && ctors_[index].paramCount > 0) return createEnumIndex(index, args);
    }
    return hx::call(getField(name, true), args);
}

String Class::toString() const { return String(name_); }

// ---- the by-name hooks of every object

namespace {

const Member* memberOf(const Object& o, std::string_view name) {
    const Class* c = o.getClass();
    return c ? c->findMember(name) : nullptr;
}

void writeMember(Object& o, const Member* m, std::string_view name, const Dynamic& value, bool useAccessor) {
    if (!m) throwInvalidField(name);
    if (m->isMethod()) throwReadOnly(name);
    m->set(&o, value, useAccessor);
}

} // namespace

Dynamic Object::getField(std::string_view name, bool useAccessor) {
    return Class::readOf(*this, memberOf(*this, name), useAccessor);
}

void Object::setField(std::string_view name, const Dynamic& value, bool useAccessor) {
    writeMember(*this, memberOf(*this, name), name, value, useAccessor);
}

bool Object::hasField(std::string_view name) const {
    const Class* c = getClass();
    return c && c->findMember(name);
}

void Object::fieldNames(std::vector<std::string>& out) const {
    if (const Class* c = getClass()) c->instanceFieldNames(out, true);
}

Dynamic Object::callField(std::string_view name, Args args) {
    // Methods run directly on this object; a field that holds a function goes through the
    // accessor-aware read below.
    if (const Member* m = memberOf(*this, name); m && m->isMethod()) return m->call(this, args);
    return hx::call(getField(name, true), args);
}

String Object::toString() const {
    const Class* c = getClass();
    return String(c ? "[object " + c->name() + "]" : std::string("[object]"));
}

// ---- MemberSlot

const Member* MemberSlot::lookUp(const Class& c) const {
    // A failed lookup is stored too: the null is recorded with its class and generation like any
    // other result.
    member_ = c.findMember(name_);
    class_ = &c;
    generation_ = detail::classGeneration;
    return member_;
}

void MemberSlot::set(Object& o, const Dynamic& value, bool useAccessor) const {
    // asked has no initial value, so member has to set it on every path. When it is true, the
    // write goes to the object's own setField instead of the looked-up member.
    bool asked;
    const Member* m = member(o, asked);
    if (asked) o.setField(name_, value, useAccessor);
    else writeMember(o, m, name_, value, useAccessor);
}

} // namespace hx
