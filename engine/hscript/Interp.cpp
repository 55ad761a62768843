#include "hscript/Interp.hpp"

#include "hscript/Operators.hpp"
#include "hscript/Resolver.hpp"
#include "hscript/ScriptClasses.hpp"
#include "hx/Anon.hpp"
#include "hx/Enum.hpp"
#include "hx/Exception.hpp"
#include "hx/Iterator.hpp"
#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "hx/Convert.hpp"
#include "hx/Type.hpp"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

namespace hscript {

namespace {

constexpr size_t stackSlots = 16384;

// Script code running on this thread, of any script: how many calls deep, and where the native
// stack stood at the outermost call.
struct Running {
    int calls = 0;
    const char* base = nullptr;
};
thread_local Running running;

// Native stack that nested script calls may take below the outermost one. Half of the 8 MiB a
// thread gets, so the innermost call's own tree (Parser::maxDepth levels at most), a parse it
// starts and the engine's frames in between still fit.
constexpr std::ptrdiff_t stackBudget = 4 << 20;

[[noreturn]] void fail(const std::string& text) { hx::throwValue(hx::Dynamic(hx::String(text))); }

Cell* cellOf(const hx::Dynamic& slot) { return static_cast<Cell*>(slot.asObject()); }

hx::Dynamic toFloat(hx::Dynamic v) { return v.isInt() ? hx::Dynamic(static_cast<double>(v.asInt())) : v; }

const hx::Class* stringClass() { return hx::classOf<hx::String>(); }

} // namespace

// Frees a slice of the value stack when the code that pushed it is done, error or not: the
// stack above its top always holds nulls.
struct StackMark {
    Interp& in;
    hx::Dynamic* base;
    ~StackMark() {
        for (hx::Dynamic* p = base; p < in.sp_; ++p) *p = hx::Dynamic();
        in.sp_ = base;
    }
};

Interp::Interp()
    : stack_(stackSlots), sp_(stack_.data()), end_(stack_.data() + stack_.size()), thisIndex_(globals.indexOf("this")) {}

hx::Dynamic Interp::callClosure(Closure& c, hx::Args args) {
    if (destroyed_) fail("Script is destroyed");
    hx::Dynamic* base = sp_;
    if (base + args.size() > end_) fail("Stack overflow");
    StackMark mark{*this, base};
    for (size_t i = 0; i < args.size(); ++i) base[i] = args[i];
    sp_ = base + args.size();
    return enter(c, base, args.size());
}

hx::Dynamic Interp::enter(Closure& c, hx::Dynamic* base, size_t argc) {
    const FunctionInfo& fn = *c.fn;
    if (destroyed_) fail("Script is destroyed");
    Running& now = running;
    const auto* here = static_cast<const char*>(__builtin_frame_address(0));
    if (now.calls >= maxDepth || (now.calls > 0 && now.base - here > stackBudget)) fail("Stack overflow");
    size_t params = fn.params.size();
    size_t used = std::max(static_cast<size_t>(fn.slotCount), argc);
    if (base + used > end_) fail("Stack overflow");
    for (size_t i = params; i < argc; ++i) base[i] = hx::Dynamic(); // extra arguments are dropped
    StackMark mark{*this, base};
    sp_ = base + used;
    if (now.calls == 0) now.base = here;
    struct Depth {
        int& calls;
        ~Depth() { --calls; }
    } depth{++now.calls};
    const std::string* callerFile = file_;
    int callerLine = line_;
    file_ = fn.file;
    line_ = fn.line;
    Frame f{base, &c};
    for (size_t i = 0; i < params && !fn.plainParams; ++i) {
        const Param& p = fn.params[i];
        hx::Dynamic& v = base[i];
        if (v.isNull() && p.defaultValue) v = eval(*p.defaultValue, f);
        if (p.toFloat && v.isInt()) v = hx::Dynamic(static_cast<double>(v.asInt()));
        if (p.slot.where == Where::Boxed) v = hx::Dynamic(hx::make<Cell>(v));
    }
    hx::Dynamic result;
    if (fn.returned) {
        line_ = fn.returned->line;
        result = eval(*fn.returned, f);
    } else if (result = eval(*fn.body, f); ctl_ == Control::Return) {
        result = std::move(ret_);
        ret_ = hx::Dynamic();
    } else if (!fn.arrow) {
        result = hx::Dynamic();
    }
    ctl_ = Control::None;
    if (fn.returnsFloat) result = toFloat(result);
    file_ = callerFile;
    line_ = callerLine;
    return result;
}

void Interp::setSpecialObject(const hx::Dynamic& object, bool includeFunctions, std::vector<std::string> exclusions) {
    special_ = object;
    specialFunctions_ = includeFunctions;
    specialExclusions_ = std::move(exclusions);
    specialCache_.clear();
}

void Interp::destroy() {
    destroyed_ = true;
    globals.clear();
    special_ = hx::Dynamic();
    specialCache_.clear();
}

// ---- names

const Interp::SpecialEntry& Interp::special(int globalIndex) {
    if (specialCache_.size() <= static_cast<size_t>(globalIndex)) specialCache_.resize(globals.size());
    SpecialEntry& s = specialCache_[static_cast<size_t>(globalIndex)];
    if (s.state != SpecialEntry::Unknown) return s;
    s.state = SpecialEntry::Absent;
    hx::Object* o = special_.asObject();
    const std::string& name = globals.nameOf(globalIndex);
    if (!o || std::find(specialExclusions_.begin(), specialExclusions_.end(), name) != specialExclusions_.end())
        return s;
    const hx::Class* c = o->getClass();
    if (const hx::Member* m = c ? c->findMember(name) : nullptr) {
        if (m->isMethod() && !specialFunctions_) return s;
        s.state = SpecialEntry::Member;
        s.member = m;
    } else if (o->hasField(name)) {
        s.state = SpecialEntry::Field;
    }
    return s;
}

hx::Dynamic Interp::readName(const Expr& e, Frame& f) {
    switch (e.where.where) {
    case Where::Local: return f.base[e.where.index];
    case Where::Boxed: return cellOf(f.base[e.where.index])->value;
    case Where::Capture: return f.closure->captures[static_cast<size_t>(e.where.index)]->value;
    case Where::Self: return hx::Dynamic(static_cast<hx::Object*>(f.closure));
    case Where::Global: {
        GlobalTable::Slot& g = globals.at(e.where.index);
        if (g.defined) return g.value;
        const SpecialEntry& s = special(e.where.index);
        if (s.state == SpecialEntry::Member) return hx::Class::read(*s.member, special_, special_.asObject(), true);
        if (s.state == SpecialEntry::Field) {
            hx::Dynamic v = special_.asObject()->getField(e.name, true);
            if (specialFunctions_ || !v.isFunction()) return v;
        }
        // Haxe's top-level types (Int, String, Array...) name themselves.
        if (!e.cachePath) e.cachePath = ScriptClasses::resolve(e.name);
        if (e.cachePath) return hx::Dynamic(static_cast<hx::Object*>(e.cachePath));
        fail("Unknown variable: " + e.name);
    }
    default: fail("Unknown variable: " + e.name);
    }
}

void Interp::writeName(const Expr& e, Frame& f, const hx::Dynamic& v) {
    switch (e.where.where) {
    case Where::Local: f.base[e.where.index] = v; return;
    case Where::Boxed: cellOf(f.base[e.where.index])->value = v; return;
    case Where::Capture: f.closure->captures[static_cast<size_t>(e.where.index)]->value = v; return;
    case Where::Global: {
        GlobalTable::Slot& g = globals.at(e.where.index);
        if (!g.defined) {
            const SpecialEntry& s = special(e.where.index);
            if (s.state == SpecialEntry::Member) return s.member->set(special_.asObject(), v, true);
            if (s.state == SpecialEntry::Field) return special_.asObject()->setField(e.name, v, true);
        }
        g.value = v;
        g.defined = true;
        return;
    }
    default: fail("Cannot assign to " + e.name);
    }
}

void Interp::bind(const Slot& s, Frame& f, hx::Dynamic v) {
    // A captured variable gets a new box at every declaration, so each loop pass is its own.
    if (s.where == Where::Boxed) v = hx::Dynamic(hx::make<Cell>(std::move(v)));
    f.base[s.index] = std::move(v);
}

// ---- members

namespace {

// The registered member `site.name` of o, remembered on the site for o's class.
const hx::Member* memberOf(const Expr& site, hx::Object* o, bool& isStatic) {
    if (site.cacheMember) {
        if (site.cacheStatic ? o == site.cacheClass : o->getClass() == site.cacheClass) {
            isStatic = site.cacheStatic;
            return site.cacheMember;
        }
    }
    const hx::Member* m;
    const hx::Class* owner;
    if (auto* k = dynamic_cast<hx::Class*>(o)) {
        m = k->findStatic(site.name);
        owner = k;
        isStatic = true;
    } else {
        owner = o->getClass();
        m = owner ? owner->findMember(site.name) : nullptr;
        isStatic = false;
    }
    if (m) {
        site.cacheClass = owner;
        site.cacheMember = m;
        site.cacheStatic = isStatic;
    }
    return m;
}

const hx::Member* stringMember(const Expr& site) {
    if (site.cacheClass != stringClass() || !site.cacheMember) {
        site.cacheMember = stringClass()->findMember(site.name);
        site.cacheClass = stringClass();
        site.cacheStatic = false;
    }
    return site.cacheMember;
}

// A script's own record at a site that has not found a registered member (a record never does),
// so a class instance's site pays nothing for it. hx::Anon has one type_info (its virtual
// functions live in one file): its address tells, with no name comparison.
hx::Anon* recordOf(const Expr& site, hx::Object* o) {
    return !site.cacheMember && &typeid(*o) == &typeid(hx::Anon) ? static_cast<hx::Anon*>(o) : nullptr;
}

[[gnu::always_inline]] inline hx::Dynamic recordField(const Expr& site, hx::Anon& r) {
    const hx::Dynamic* v = r.fields.find(site.name, site.cacheEntry);
    return v ? *v : hx::Dynamic();
}

} // namespace

hx::Dynamic Interp::getField(const Expr& site, const hx::Dynamic& obj) {
    hx::Object* o = obj.asObject();
    if (hx::Anon* r = o ? recordOf(site, o) : nullptr) return recordField(site, *r);
    if (!o) {
        if (obj.isNull()) hx::throwNullReference();
        if (obj.isString()) {
            const hx::Member* m = stringMember(site);
            if (!m) return hx::Dynamic();
            hx::String s = obj.asString();
            return hx::Class::read(*m, obj, &s, true);
        }
        return hx::getMember(obj, site.name);
    }
    bool isStatic;
    if (const hx::Member* m = memberOf(site, o, isStatic))
        return isStatic ? hx::Class::read(*m, hx::Dynamic(), nullptr, true) : hx::Class::read(*m, obj, o, true);
    return o->getField(site.name, true);
}

void Interp::setField(const Expr& site, const hx::Dynamic& obj, const hx::Dynamic& v) {
    hx::Object* o = obj.asObject();
    if (!o) return hx::setMember(obj, site.name, v);
    if (hx::Anon* r = recordOf(site, o)) {
        if (hx::Dynamic* field = r->fields.find(site.name, site.cacheEntry)) *field = v;
        else r->fields.set(site.name, v);
        return;
    }
    bool isStatic;
    if (const hx::Member* m = memberOf(site, o, isStatic)) {
        if (m->isMethod()) hx::throwReadOnly(site.name);
        return m->set(isStatic ? nullptr : o, v, true);
    }
    o->setField(site.name, v, true);
}

hx::Dynamic Interp::callField(const Expr& site, const hx::Dynamic& obj, hx::Args args) {
    hx::Object* o = obj.asObject();
    if (!o) {
        if (obj.isNull()) hx::throwNullReference();
        if (obj.isString()) {
            const hx::Member* m = stringMember(site);
            if (!m || !m->isMethod()) fail("String has no method " + site.name);
            hx::String s = obj.asString();
            return m->call(&s, args);
        }
        return hx::callMember(obj, site.name, args);
    }
    bool isStatic;
    hx::Dynamic fn;
    if (hx::Anon* r = recordOf(site, o)) {
        fn = recordField(site, *r);
    } else if (const hx::Member* m = memberOf(site, o, isStatic)) {
        if (m->isMethod()) return m->call(isStatic ? nullptr : o, args);
        fn = m->get(isStatic ? nullptr : o, true);
    } else if (dynamic_cast<hx::Class*>(o)) {
        return o->callField(site.name, args); // enum constructors with parameters
    } else {
        fn = o->getField(site.name, true);
    }
    if (!fn.isFunction()) fail(fn.isNull() ? "Null Object Reference: no function " + site.name : site.name + " is not a function");
    // Arguments already sit on this script's stack: a script closure runs on them in place.
    return callValue(fn, const_cast<hx::Dynamic*>(args.data()), args.size());
}

hx::Dynamic Interp::getIndex(const hx::Dynamic& obj, const hx::Dynamic& key) {
    if (auto* a = obj.as<hx::Array>()) return a->get(key.asInt());
    if (auto* m = obj.as<hx::StringMap>()) return m->get(key.toString().str());
    if (auto* m = obj.as<hx::IntMap>()) return m->get(key.asInt());
    if (auto* m = obj.as<hx::ObjectMap>()) return m->get(hx::Ref<hx::Object>(key.asObject()));
    if (obj.isNull()) hx::throwNullReference();
    fail("Invalid array access");
}

void Interp::setIndex(const hx::Dynamic& obj, const hx::Dynamic& key, const hx::Dynamic& v) {
    if (auto* a = obj.as<hx::Array>()) return a->set(key.asInt(), v);
    if (auto* m = obj.as<hx::StringMap>()) return m->set(key.toString().str(), v);
    if (auto* m = obj.as<hx::IntMap>()) return m->set(key.asInt(), v);
    if (auto* m = obj.as<hx::ObjectMap>()) return m->set(hx::Ref<hx::Object>(key.asObject()), v);
    if (obj.isNull()) hx::throwNullReference();
    fail("Invalid array access");
}

// ---- calls

void Interp::pushArguments(const Expr& e, Frame& f, hx::Dynamic* base) {
    if (base + e.list.size() > end_) fail("Stack overflow");
    for (size_t i = 0; i < e.list.size(); ++i) {
        base[i] = eval(*e.list[i], f);
        sp_ = base + i + 1;
    }
    line_ = e.line;
}

hx::Dynamic Interp::call(const Expr& e, Frame& f) {
    const Expr& callee = *e.a;
    bool onField = callee.kind == ExprKind::Field;
    hx::Dynamic target = eval(onField ? *callee.a : callee, f);
    hx::Dynamic* base = sp_;
    const size_t n = e.list.size();
    StackMark mark{*this, base};
    pushArguments(e, f, base);
    if (onField) return callField(callee, target, hx::Args(base, n));
    return callValue(target, base, n);
}

hx::Dynamic Interp::callValue(const hx::Dynamic& fn, hx::Dynamic* base, size_t argc) {
    hx::Function* fp = fn.asFunction();
    if (!fp) fail(fn.isNull() ? std::string("Null Object Reference: call of null") : fn.toString().str() + " is not a function");
    if (typeid(*fp) == typeid(Closure)) {
        auto* c = static_cast<Closure*>(fp);
        if (c->interp.get() == this && base + argc == sp_) return enter(*c, base, argc);
    }
    return fp->call(hx::Args(base, argc));
}

hx::Class* Interp::typeNamed(const std::string& name) {
    int i = globals.find(name);
    if (i >= 0 && globals.at(i).defined)
        if (auto* c = globals.at(i).value.as<hx::Class>()) return c;
    return ScriptClasses::resolve(name);
}

hx::Dynamic Interp::construct(const Expr& e, Frame& f) {
    hx::Class* cls = nullptr;
    if (e.where.where == Where::Global) {
        GlobalTable::Slot& g = globals.at(e.where.index);
        if (g.defined) {
            cls = g.value.as<hx::Class>();
            if (!cls) fail(e.typeName + " is not a class");
        }
    }
    if (!cls) {
        if (!e.cachePath) e.cachePath = ScriptClasses::resolveClass(e.typeName);
        cls = e.cachePath;
    }
    if (!cls && e.typeName == "Map") {
        if (e.name2 == "Int") return hx::Dynamic(hx::make<hx::IntMap>());
        if (e.name2 == "String" || e.name2.empty()) return hx::Dynamic(hx::make<hx::StringMap>());
        return hx::Dynamic(hx::make<hx::ObjectMap>());
    }
    if (!cls) fail("Unknown class: " + e.typeName);
    if (!cls->hasConstructor()) fail(cls->name() + " has no constructor");
    hx::Dynamic* base = sp_;
    const size_t n = e.list.size();
    StackMark mark{*this, base};
    pushArguments(e, f, base);
    return cls->construct(hx::Args(base, n), true);
}

hx::Dynamic Interp::closure(const Expr& e, Frame& f) {
    const FunctionInfo& fn = *e.fn;
    auto c = hx::make<Closure>(hx::Ref<Interp>(this), &fn);
    c->captures.reserve(fn.captures.size());
    for (const CaptureSource& src : fn.captures) {
        if (src.fromSelf) {
            c->captures.push_back(hx::make<Cell>(hx::Dynamic(static_cast<hx::Object*>(f.closure))));
        } else if (src.fromCapture) {
            c->captures.push_back(f.closure->captures[static_cast<size_t>(src.index)]);
        } else {
            hx::Dynamic& slot = f.base[src.index];
            if (!dynamic_cast<Cell*>(slot.asObject())) slot = hx::Dynamic(hx::make<Cell>(slot));
            c->captures.push_back(hx::Ref<Cell>(cellOf(slot)));
        }
    }
    hx::Dynamic value(c);
    if (e.name.empty()) return value;
    if (e.where.where == Where::Global) {
        globals.define(e.name, value);
    } else if (e.where.where == Where::Boxed) {
        // Closures made earlier in this scope may already share the box.
        Cell* cell = dynamic_cast<Cell*>(f.base[e.where.index].asObject());
        if (cell) cell->value = value;
        else bind(e.where, f, value);
    } else {
        f.base[e.where.index] = value;
    }
    return value;
}

// ---- assignment

template <class Fn> hx::Dynamic Interp::modify(const Expr& t, Frame& f, Fn&& change, bool giveOld) {
    switch (t.kind) {
    case ExprKind::Ident: {
        hx::Dynamic old = readName(t, f);
        hx::Dynamic v = change(old);
        writeName(t, f, v);
        return giveOld ? old : v;
    }
    case ExprKind::Field: {
        hx::Dynamic o = eval(*t.a, f);
        hx::Dynamic old = getField(t, o);
        hx::Dynamic v = change(old);
        setField(t, o, v);
        return giveOld ? old : v;
    }
    case ExprKind::Index: {
        hx::Dynamic o = eval(*t.a, f);
        hx::Dynamic k = eval(*t.b, f);
        hx::Dynamic old = getIndex(o, k);
        hx::Dynamic v = change(old);
        setIndex(o, k, v);
        return giveOld ? old : v;
    }
    default: fail("Invalid assignment target");
    }
}

hx::Dynamic Interp::assign(const Expr& e, Frame& f) {
    const Expr& t = *e.a;
    if (e.op == Op::None) {
        switch (t.kind) {
        case ExprKind::Ident: {
            hx::Dynamic v = eval(*e.b, f);
            writeName(t, f, v);
            return v;
        }
        case ExprKind::Field: {
            hx::Dynamic o = eval(*t.a, f);
            hx::Dynamic v = eval(*e.b, f);
            setField(t, o, v);
            return v;
        }
        case ExprKind::Index: {
            hx::Dynamic o = eval(*t.a, f);
            hx::Dynamic k = eval(*t.b, f);
            hx::Dynamic v = eval(*e.b, f);
            setIndex(o, k, v);
            return v;
        }
        default: fail("Invalid assignment target");
        }
    }
    return modify(
        t, f,
        [&](const hx::Dynamic& old) {
            switch (e.op) {
            case Op::And: return Operators::truth(old) ? hx::Dynamic(Operators::truth(eval(*e.b, f))) : hx::Dynamic(false);
            case Op::Or: return Operators::truth(old) ? hx::Dynamic(true) : hx::Dynamic(Operators::truth(eval(*e.b, f)));
            case Op::Coalesce: return old.isNull() ? eval(*e.b, f) : old;
            default: return Operators::binary(e.op, old, eval(*e.b, f));
            }
        },
        false);
}

hx::Dynamic Interp::unary(const Expr& e, Frame& f) {
    switch (e.op) {
    case Op::Not: return hx::Dynamic(!Operators::truth(eval(*e.a, f)));
    case Op::Neg: return Operators::negate(eval(*e.a, f));
    case Op::BitNot: {
        hx::Dynamic v = eval(*e.a, f);
        return hx::Dynamic(~(v.isInt() ? v.asInt() : static_cast<int32_t>(static_cast<int64_t>(v.asFloat()))));
    }
    case Op::Incr:
    case Op::Decr: {
        int by = e.op == Op::Incr ? 1 : -1;
        return modify(*e.a, f, [by](const hx::Dynamic& old) { return Operators::step(old, by); }, e.flag);
    }
    default: fail("Invalid operator");
    }
}

// ---- control flow

hx::Dynamic Interp::block(const Expr& e, Frame& f) {
    // Only the last statement's value is the block's: the others are dropped as they come.
    const size_t n = e.list.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Expr& s = *e.list[i];
        line_ = s.line;
        eval(s, f);
        if (ctl_ != Control::None) return {};
    }
    if (n == 0) return {};
    line_ = e.list[n - 1]->line;
    return eval(*e.list[n - 1], f);
}

bool Interp::loopBody(const Expr& body, Frame& f) {
    if (body.kind == ExprKind::Block) block(body, f); // straight in, not through its handler
    else eval(body, f);
    switch (ctl_) {
    case Control::None: return true;
    case Control::Continue: ctl_ = Control::None; return true;
    case Control::Break: ctl_ = Control::None; return false;
    default: return false;
    }
}

hx::Dynamic Interp::forRange(const Expr& e, Frame& f) {
    hx::Dynamic from = eval(*e.a, f);
    hx::Dynamic to = eval(*e.b, f);
    int32_t end = to.asInt();
    const bool boxed = e.where.where == Where::Boxed;
    for (int32_t i = from.asInt(); i < end; ++i) {
        if (boxed) bind(e.where, f, hx::Dynamic(i));
        else f.base[e.where.index] = hx::Dynamic(i);
        if (!loopBody(*e.c, f)) break;
    }
    return {};
}

hx::Dynamic Interp::forIn(const Expr& e, Frame& f) {
    hx::Dynamic it = eval(*e.a, f);
    auto each = [&](const std::vector<hx::Dynamic>& items) {
        for (const hx::Dynamic& v : items) {
            bind(e.where, f, v);
            if (!loopBody(*e.c, f)) break;
        }
    };
    if (auto* a = it.as<hx::Array>()) {
        // Live, as the runtime's array iterator: elements pushed during the walk are met.
        hx::Ref<hx::Array> keep(a);
        for (size_t i = 0; i < a->items.size(); ++i) {
            bind(e.where, f, a->items[i]);
            if (!loopBody(*e.c, f)) break;
        }
    } else if (auto* m = it.as<hx::StringMap>()) {
        each(m->values());
    } else if (auto* m = it.as<hx::IntMap>()) {
        each(m->values());
    } else if (auto* m = it.as<hx::ObjectMap>()) {
        each(m->values());
    } else if (it.isNull()) {
        hx::throwNullReference();
    } else {
        hx::Dynamic iter = hx::Reflect::hasField(it, "iterator") ? hx::callMember(it, "iterator", {}) : it;
        if (!hx::Reflect::hasField(iter, "hasNext")) fail(it.toString().str() + " is not iterable");
        while (Operators::truth(hx::callMember(iter, "hasNext", {}))) {
            bind(e.where, f, hx::callMember(iter, "next", {}));
            if (!loopBody(*e.c, f)) break;
        }
    }
    return {};
}

hx::Dynamic Interp::forKeyValue(const Expr& e, Frame& f) {
    hx::Dynamic it = eval(*e.a, f);
    std::vector<std::pair<hx::Dynamic, hx::Dynamic>> pairs;
    auto collect = [&](auto* map) {
        map->forEach([&](const auto& k, const hx::Dynamic& v) { pairs.emplace_back(hx::toDynamic(k), v); });
    };
    if (auto* a = it.as<hx::Array>()) {
        for (size_t i = 0; i < a->items.size(); ++i) pairs.emplace_back(hx::Dynamic(static_cast<int32_t>(i)), a->items[i]);
    } else if (auto* m = it.as<hx::StringMap>()) {
        collect(m);
    } else if (auto* m = it.as<hx::IntMap>()) {
        collect(m);
    } else if (auto* m = it.as<hx::ObjectMap>()) {
        collect(m);
    } else if (it.isNull()) {
        hx::throwNullReference();
    } else {
        if (!hx::Reflect::hasField(it, "keyValueIterator")) fail(it.toString().str() + " has no keys and values");
        hx::Dynamic iter = hx::callMember(it, "keyValueIterator", {});
        while (Operators::truth(hx::callMember(iter, "hasNext", {}))) {
            hx::Dynamic kv = hx::callMember(iter, "next", {});
            pairs.emplace_back(hx::Reflect::field(kv, "key"), hx::Reflect::field(kv, "value"));
        }
    }
    for (auto& [k, v] : pairs) {
        bind(e.where2, f, k);
        bind(e.where, f, v);
        if (!loopBody(*e.c, f)) break;
    }
    return {};
}

bool Interp::caseMatches(const Expr& value, const hx::Dynamic& subject, Frame& f) {
    // "case GO:" names a constructor of the subject's enum without its type.
    if (value.kind == ExprKind::Ident && value.where.where == Where::Global && !globals.at(value.where.index).defined &&
        special(value.where.index).state == SpecialEntry::Absent) {
        if (auto* ev = subject.as<hx::EnumValue>()) return ev->constructor() == value.name;
    }
    return Operators::equals(eval(value, f), subject);
}

hx::Dynamic Interp::switchOn(const Expr& e, Frame& f) {
    hx::Dynamic subject = eval(*e.a, f);
    for (const SwitchCase& c : e.cases) {
        bool hit = c.values.empty();
        for (const ExprPtr& v : c.values)
            if (caseMatches(*v, subject, f)) {
                hit = true;
                break;
            }
        if (hit && c.guard && !Operators::truth(eval(*c.guard, f))) hit = false;
        if (hit) return eval(*c.body, f);
    }
    return e.c ? eval(*e.c, f) : hx::Dynamic();
}

hx::Dynamic Interp::tryCatch(const Expr& e, Frame& f) {
    hx::Dynamic thrown;
    const Catch* handler = nullptr;
    auto pick = [&](const hx::Dynamic& v) -> const Catch* {
        for (const Catch& c : e.catches) {
            if (c.typeName.empty() || c.typeName == "Dynamic" || c.typeName == "Any") return &c;
            hx::Class* type = typeNamed(c.typeName);
            if (type && hx::isOfType(v, hx::Dynamic(static_cast<hx::Object*>(type)))) return &c;
        }
        return nullptr;
    };
    try {
        return eval(*e.a, f);
    } catch (const hx::Exception& ex) {
        handler = pick(ex.value());
        if (!handler) throw;
        thrown = ex.value();
    } catch (const std::exception& ex) {
        hx::Dynamic text(hx::String(ex.what()));
        handler = pick(text);
        if (!handler) throw;
        thrown = text;
    }
    bind(handler->slot, f, thrown);
    return eval(*handler->body, f);
}

hx::Dynamic Interp::castTo(const Expr& e, Frame& f) {
    hx::Dynamic v = eval(*e.a, f);
    if (e.typeName.empty() || v.isNull()) return v;
    hx::Class* type = typeNamed(e.typeName);
    if (!type) fail("Unknown class: " + e.typeName);
    if (!hx::isOfType(v, hx::Dynamic(static_cast<hx::Object*>(type)))) hx::throwInvalidCast();
    return v;
}

hx::Dynamic Interp::mapLiteral(const Expr& e, Frame& f) {
    std::vector<hx::Dynamic> items;
    items.reserve(e.list.size());
    for (const ExprPtr& x : e.list) items.push_back(eval(*x, f));
    const hx::Dynamic& first = items[0];
    if (first.isString()) {
        auto m = hx::make<hx::StringMap>();
        for (size_t i = 0; i < items.size(); i += 2) m->set(items[i].toString().str(), items[i + 1]);
        return hx::Dynamic(m);
    }
    if (first.isInt()) {
        auto m = hx::make<hx::IntMap>();
        for (size_t i = 0; i < items.size(); i += 2) m->set(items[i].asInt(), items[i + 1]);
        return hx::Dynamic(m);
    }
    auto m = hx::make<hx::ObjectMap>();
    for (size_t i = 0; i < items.size(); i += 2) m->set(hx::Ref<hx::Object>(items[i].asObject()), items[i + 1]);
    return hx::Dynamic(m);
}

// ---- the evaluator: one handler per kind of node, chosen once before the first run

struct Handlers {
    using D = hx::Dynamic;

    static D constant(Interp&, const Expr& e, Frame&) { return e.value; }
    static D local(Interp&, const Expr& e, Frame& f) { return f.base[e.where.index]; }
    static D boxed(Interp&, const Expr& e, Frame& f) { return cellOf(f.base[e.where.index])->value; }
    static D capture(Interp&, const Expr& e, Frame& f) {
        return f.closure->captures[static_cast<size_t>(e.where.index)]->value;
    }
    static D name(Interp& in, const Expr& e, Frame& f) { return in.readName(e, f); }
    // A defined global straight from its slot; anything else the long way.
    static D global(Interp& in, const Expr& e, Frame& f) {
        const GlobalTable::Slot& g = in.globals.at(e.where.index);
        return g.defined ? g.value : in.readName(e, f);
    }
    static D field(Interp& in, const Expr& e, Frame& f) { return in.getField(e, in.eval(*e.a, f)); }
    // A field of a plain local: the object is read in its slot, not copied out.
    static D localField(Interp& in, const Expr& e, Frame& f) { return in.getField(e, f.base[e.a->where.index]); }
    static D index(Interp& in, const Expr& e, Frame& f) {
        D o = in.eval(*e.a, f);
        return Interp::getIndex(o, in.eval(*e.b, f));
    }
    static D call(Interp& in, const Expr& e, Frame& f) { return in.call(e, f); }
    static D construct(Interp& in, const Expr& e, Frame& f) { return in.construct(e, f); }
    static D unary(Interp& in, const Expr& e, Frame& f) { return in.unary(e, f); }
    static D assign(Interp& in, const Expr& e, Frame& f) { return in.assign(e, f); }
    static D assignLocal(Interp& in, const Expr& e, Frame& f) {
        D& slot = f.base[e.a->where.index];
        slot = in.eval(*e.b, f);
        return slot;
    }

    // `local.name = value` with the object read in its slot, after the value: the same unless the
    // value assigns that local, which assigns() rules out before this is chosen.
    static D assignLocalField(Interp& in, const Expr& e, Frame& f) {
        D v = in.eval(*e.b, f);
        in.setField(*e.a, f.base[e.a->a->where.index], v);
        return v;
    }
    static bool assigns(const Expr& e, int slot) {
        const bool writes =
            e.kind == ExprKind::Assign || (e.kind == ExprKind::Unop && (e.op == Op::Incr || e.op == Op::Decr));
        if (writes && plainLeafOf(*e.a) == Leaf::Local && e.a->where.index == slot) return true;
        bool found = false;
        forEachChild(e, [&found, slot](const ExprPtr& child) { found = found || assigns(*child, slot); });
        return found;
    }

    static int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

    // Operands that are a plain local or a constant are read in place, with no handler call, and
    // so is arithmetic on two such operands (Arith).
    enum class Leaf : uint8_t { Local, Const, Arith, Any };
    static bool isArithmetic(Op op) { return op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Mod; }
    static Leaf plainLeafOf(const Expr& e) {
        if (e.kind == ExprKind::Const) return Leaf::Const;
        if (e.kind == ExprKind::Ident && e.where.where == Where::Local) return Leaf::Local;
        return Leaf::Any;
    }
    static Leaf leafOf(const Expr& e) {
        if (e.kind == ExprKind::Binop && isArithmetic(e.op) && plainLeafOf(*e.a) != Leaf::Any &&
            plainLeafOf(*e.b) != Leaf::Any)
            return Leaf::Arith;
        return plainLeafOf(e);
    }
    static const D& plain(const Expr& e, Frame& f) {
        return e.kind == ExprKind::Const ? e.value : f.base[e.where.index];
    }
    // An Arith operand: the common number cases here, anything else through the node's handler.
    [[gnu::always_inline]] static D arith(Interp& in, const Expr& e, Frame& f) {
        const D& a = plain(*e.a, f);
        const D& b = plain(*e.b, f);
        if (a.isInt() && b.isInt()) {
            int64_t x = a.asInt(), y = b.asInt();
            switch (e.op) {
            case Op::Add: return D(wrap(x + y));
            case Op::Sub: return D(wrap(x - y));
            case Op::Mul: return D(wrap(x * y));
            case Op::Div: return D(static_cast<double>(x) / static_cast<double>(y));
            default:
                if (y != 0) return D(static_cast<int32_t>(x % y));
            }
        } else if (a.isNumber() && b.isNumber() && e.op != Op::Mod) {
            double x = a.asFloat(), y = b.asFloat();
            switch (e.op) {
            case Op::Add: return D(x + y);
            case Op::Sub: return D(x - y);
            case Op::Mul: return D(x * y);
            default: return D(x / y);
            }
        }
        return in.eval(e, f);
    }
    template <Leaf L> [[gnu::always_inline]] static D operand(Interp& in, const Expr& e, Frame& f) {
        if constexpr (L == Leaf::Local) return f.base[e.where.index];
        else if constexpr (L == Leaf::Const) return e.value;
        else if constexpr (L == Leaf::Arith) return arith(in, e, f);
        else return in.eval(e, f);
    }

    // Int with Int, then any two numbers, inline; the rest in Operators.
    template <Op op, Leaf A, Leaf B> struct Numeric {
        static D run(Interp& in, const Expr& e, Frame& f) {
            D a = operand<A>(in, *e.a, f);
            D b = operand<B>(in, *e.b, f);
            if (a.isInt() && b.isInt()) {
                int64_t x = a.asInt(), y = b.asInt();
                if constexpr (op == Op::Add) return D(wrap(x + y));
                else if constexpr (op == Op::Sub) return D(wrap(x - y));
                else if constexpr (op == Op::Mul) return D(wrap(x * y));
                else if constexpr (op == Op::Mod) {
                    if (y != 0) return D(static_cast<int32_t>(x % y));
                } else if constexpr (op == Op::Div) return D(static_cast<double>(x) / static_cast<double>(y));
                else return D(compare<op>(x, y));
            } else if (a.isNumber() && b.isNumber()) {
                double x = a.asFloat(), y = b.asFloat();
                if constexpr (op == Op::Add) return D(x + y);
                else if constexpr (op == Op::Sub) return D(x - y);
                else if constexpr (op == Op::Mul) return D(x * y);
                else if constexpr (op == Op::Div) return D(x / y);
                else if constexpr (op != Op::Mod) return D(compare<op>(x, y));
            }
            return Operators::binary(op, a, b);
        }
    };
    // `local = x op y` in one step: the operation is worked out in the assignment's own handler.
    template <Op op, Leaf A, Leaf B> struct AssignNumeric {
        static D run(Interp& in, const Expr& e, Frame& f) {
            D& slot = f.base[e.a->where.index];
            slot = Numeric<op, A, B>::run(in, *e.b, f);
            return slot;
        }
    };
    template <Op op, class T> static bool compare(T x, T y) {
        if constexpr (op == Op::Lt) return x < y;
        if constexpr (op == Op::LtEq) return x <= y;
        if constexpr (op == Op::Gt) return x > y;
        if constexpr (op == Op::GtEq) return x >= y;
        if constexpr (op == Op::Eq) return x == y;
        return x != y;
    }
    // The handler H<op, A, B> for the operand kinds of the operation `binop`.
    template <template <Op, Leaf, Leaf> class H, Op op, Leaf A> static Handler numericFor(Leaf b) {
        switch (b) {
        case Leaf::Local: return H<op, A, Leaf::Local>::run;
        case Leaf::Const: return H<op, A, Leaf::Const>::run;
        case Leaf::Arith: return H<op, A, Leaf::Arith>::run;
        default: return H<op, A, Leaf::Any>::run;
        }
    }
    template <template <Op, Leaf, Leaf> class H, Op op> static Handler numericFor(const Expr& binop) {
        switch (leafOf(*binop.a)) {
        case Leaf::Local: return numericFor<H, op, Leaf::Local>(leafOf(*binop.b));
        case Leaf::Const: return numericFor<H, op, Leaf::Const>(leafOf(*binop.b));
        case Leaf::Arith: return numericFor<H, op, Leaf::Arith>(leafOf(*binop.b));
        default: return numericFor<H, op, Leaf::Any>(leafOf(*binop.b));
        }
    }
    static D binary(Interp& in, const Expr& e, Frame& f) {
        D a = in.eval(*e.a, f);
        D b = in.eval(*e.b, f);
        return Operators::binary(e.op, a, b);
    }

    static D logicalAnd(Interp& in, const Expr& e, Frame& f) {
        return D(Operators::truth(in.eval(*e.a, f)) && Operators::truth(in.eval(*e.b, f)));
    }
    static D logicalOr(Interp& in, const Expr& e, Frame& f) {
        return D(Operators::truth(in.eval(*e.a, f)) || Operators::truth(in.eval(*e.b, f)));
    }
    static D coalesce(Interp& in, const Expr& e, Frame& f) {
        D a = in.eval(*e.a, f);
        return a.isNull() ? in.eval(*e.b, f) : a;
    }
    static D branch(Interp& in, const Expr& e, Frame& f) {
        if (Operators::truth(in.eval(*e.a, f))) return in.eval(*e.b, f);
        return e.c ? in.eval(*e.c, f) : D();
    }
    static D block(Interp& in, const Expr& e, Frame& f) { return in.block(e, f); }
    static D declare(Interp& in, const Expr& e, Frame& f) {
        D v = e.a ? in.eval(*e.a, f) : D();
        if (e.toFloat) v = toFloat(std::move(v));
        if (e.where.where == Where::Global) in.globals.define(e.name, v);
        else Interp::bind(e.where, f, std::move(v));
        return {};
    }
    static D function(Interp& in, const Expr& e, Frame& f) { return in.closure(e, f); }
    static D giveBack(Interp& in, const Expr& e, Frame& f) {
        in.ret_ = e.a ? in.eval(*e.a, f) : D();
        in.ctl_ = Interp::Control::Return;
        return {};
    }
    static D breakLoop(Interp& in, const Expr&, Frame&) {
        in.ctl_ = Interp::Control::Break;
        return {};
    }
    static D continueLoop(Interp& in, const Expr&, Frame&) {
        in.ctl_ = Interp::Control::Continue;
        return {};
    }
    static D whileLoop(Interp& in, const Expr& e, Frame& f) {
        while (Operators::truth(in.eval(*e.a, f)))
            if (!in.loopBody(*e.b, f)) break;
        return {};
    }
    static D doWhileLoop(Interp& in, const Expr& e, Frame& f) {
        do {
            if (!in.loopBody(*e.b, f)) break;
        } while (Operators::truth(in.eval(*e.a, f)));
        return {};
    }
    static D forRange(Interp& in, const Expr& e, Frame& f) { return in.forRange(e, f); }
    static D forIn(Interp& in, const Expr& e, Frame& f) { return in.forIn(e, f); }
    static D forKeyValue(Interp& in, const Expr& e, Frame& f) { return in.forKeyValue(e, f); }
    static D switchOn(Interp& in, const Expr& e, Frame& f) { return in.switchOn(e, f); }
    static D tryCatch(Interp& in, const Expr& e, Frame& f) { return in.tryCatch(e, f); }
    [[noreturn]] static D raise(Interp& in, const Expr& e, Frame& f) { hx::throwValue(in.eval(*e.a, f)); }
    static D array(Interp& in, const Expr& e, Frame& f) {
        auto a = hx::make<hx::Array>();
        a->items.reserve(e.list.size());
        for (const ExprPtr& x : e.list) a->items.push_back(in.eval(*x, f));
        return D(a);
    }
    static D map(Interp& in, const Expr& e, Frame& f) { return in.mapLiteral(e, f); }
    static D object(Interp& in, const Expr& e, Frame& f) {
        auto o = hx::make<hx::Anon>();
        for (size_t i = 0; i < e.list.size(); ++i) o->set(e.names[i], in.eval(*e.list[i], f));
        return D(o);
    }
    static D castTo(Interp& in, const Expr& e, Frame& f) { return in.castTo(e, f); }
    static D import(Interp& in, const Expr& e, Frame&) {
        if (hx::Class* c = ScriptClasses::resolve(e.typeName)) in.globals.define(e.name, D(static_cast<hx::Object*>(c)));
        return {};
    }
    // The host may name what `this` is (the script's own host object); else the special object.
    static D self(Interp& in, const Expr&, Frame&) {
        const GlobalTable::Slot& g = in.globals.at(in.thisIndex_);
        return g.defined ? g.value : in.special_;
    }
    [[noreturn]] static D interval(Interp&, const Expr&, Frame&) { fail("An interval a...b is only valid in a for loop"); }

    // H for an arithmetic or comparison operation, null for any other.
    template <template <Op, Leaf, Leaf> class H> static Handler numericFor(const Expr& binop) {
        switch (binop.op) {
        case Op::Add: return numericFor<H, Op::Add>(binop);
        case Op::Sub: return numericFor<H, Op::Sub>(binop);
        case Op::Mul: return numericFor<H, Op::Mul>(binop);
        case Op::Div: return numericFor<H, Op::Div>(binop);
        case Op::Mod: return numericFor<H, Op::Mod>(binop);
        case Op::Lt: return numericFor<H, Op::Lt>(binop);
        case Op::LtEq: return numericFor<H, Op::LtEq>(binop);
        case Op::Gt: return numericFor<H, Op::Gt>(binop);
        case Op::GtEq: return numericFor<H, Op::GtEq>(binop);
        case Op::Eq: return numericFor<H, Op::Eq>(binop);
        case Op::NotEq: return numericFor<H, Op::NotEq>(binop);
        default: return nullptr;
        }
    }
    static Handler binaryFor(const Expr& e) {
        Handler h = numericFor<Numeric>(e);
        return h ? h : binary;
    }
    // A plain assignment to a local: fused with a number operation on the right.
    static Handler assignLocalFor(const Expr& e) {
        Handler fused = e.b->kind == ExprKind::Binop ? numericFor<AssignNumeric>(*e.b) : nullptr;
        return fused ? fused : assignLocal;
    }
    static Handler assignFor(const Expr& e) {
        if (e.op != Op::None) return assign;
        const Expr& t = *e.a;
        if (t.kind == ExprKind::Ident && t.where.where == Where::Local) return assignLocalFor(e);
        if (t.kind == ExprKind::Field && plainLeafOf(*t.a) == Leaf::Local && !assigns(*e.b, t.a->where.index))
            return assignLocalField;
        return assign;
    }

    static Handler of(const Expr& e) {
        switch (e.kind) {
        case ExprKind::Const: return constant;
        case ExprKind::Ident:
            switch (e.where.where) {
            case Where::Local: return local;
            case Where::Boxed: return boxed;
            case Where::Capture: return capture;
            case Where::Global: return global;
            default: return name;
            }
        case ExprKind::Field: return plainLeafOf(*e.a) == Leaf::Local ? localField : field;
        case ExprKind::Index: return index;
        case ExprKind::Call: return call;
        case ExprKind::New: return construct;
        case ExprKind::Unop: return unary;
        case ExprKind::Binop: return binaryFor(e);
        case ExprKind::Assign: return assignFor(e);
        case ExprKind::And: return logicalAnd;
        case ExprKind::Or: return logicalOr;
        case ExprKind::Coalesce: return coalesce;
        case ExprKind::If: return branch;
        case ExprKind::Block: return block;
        case ExprKind::Var: return declare;
        case ExprKind::Function: return function;
        case ExprKind::Return: return giveBack;
        case ExprKind::Break: return breakLoop;
        case ExprKind::Continue: return continueLoop;
        case ExprKind::While: return whileLoop;
        case ExprKind::DoWhile: return doWhileLoop;
        case ExprKind::ForRange: return forRange;
        case ExprKind::ForIn: return forIn;
        case ExprKind::ForKeyValue: return forKeyValue;
        case ExprKind::Switch: return switchOn;
        case ExprKind::Try: return tryCatch;
        case ExprKind::Throw: return raise;
        case ExprKind::ArrayLit: return array;
        case ExprKind::MapLit: return map;
        case ExprKind::ObjectLit: return object;
        case ExprKind::Cast: return castTo;
        case ExprKind::Import: return import;
        case ExprKind::This: return self;
        case ExprKind::Interval: return interval;
        }
        return constant;
    }

    // How a call enters the function, once its parameters and body are linked.
    static void shape(FunctionInfo& fn) {
        fn.plainParams = std::none_of(fn.params.begin(), fn.params.end(), [](const Param& p) {
            return p.defaultValue || p.toFloat || p.slot.where == Where::Boxed;
        });
        // "return x;" alone, bare or in a block: the call evaluates x straight away.
        const Expr* body = fn.body.get();
        if (body->kind == ExprKind::Block && body->list.size() == 1) body = body->list[0].get();
        fn.returned = body->kind == ExprKind::Return && body->a ? body->a.get() : nullptr;
    }
    static void link(Expr& e) {
        e.run = of(e);
        forEachChild(e, [](ExprPtr& child) { link(*child); });
        if (e.fn) shape(*e.fn);
    }
};

hx::Dynamic Interp::run(std::unique_ptr<Program> program) {
    if (destroyed_) fail("Script is destroyed");
    Resolver::resolve(*program, globals);
    Handlers::link(*program->main->body);
    Handlers::shape(*program->main);
    Program& p = *program;
    programs_.push_back(std::move(program));
    auto main = hx::make<Closure>(hx::Ref<Interp>(this), p.main.get());
    return callClosure(*main, {});
}

// ---- closures

Closure::ErrorHandler& Closure::errorHandler() {
    static ErrorHandler handler = [](const Closure& c, const Error& e) {
        std::fprintf(stderr, "%s - %s\n", c.toString().c_str(), e.message.c_str());
    };
    return handler;
}

hx::Dynamic Closure::call(hx::Args args) {
    // Script code is on the way here (it called this, maybe through the engine or another
    // language's host): it sees the error, so its try/catch works.
    if (running.calls > 0 || hx::ScriptCaller::active()) return interp->callClosure(*this, args);
    hx::Dynamic result;
    if (hx::Ref<Error> e = interp->attempt([&] { return interp->callClosure(*this, args); }, result))
        errorHandler()(*this, *e);
    return result;
}

hx::String Closure::toString() const { return hx::String(fn->name.empty() ? "<function>" : "<function " + fn->name + ">"); }

} // namespace hscript
