#pragma once
// Signals: listeners called in the order they were added. A listener is a script function
// (identified by Function::equals, so a bound method read twice is one listener) or a C++
// method of an object (identified by the object and the method). Dispatch is safe against
// listeners added or removed while it runs: removed ones are not called again, added ones wait
// for the next dispatch.
#include "hx/Class.hpp"
#include "hx/Convert.hpp"
#include "hx/Function.hpp"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace flixel {

// What scripts see of every signal.
class FlxSignalBase : public hx::Object {
    HX_CLASS(FlxSignalBase, hx::Object)
    virtual void add(hx::Ref<hx::Function> listener) = 0;
    virtual void addOnce(hx::Ref<hx::Function> listener) = 0;
    virtual void remove(hx::Ref<hx::Function> listener) = 0;
    virtual bool has(hx::Ref<hx::Function> listener) const = 0;
    virtual void removeAll() = 0;
    // Dispatch with script values converted to the signal's parameter types.
    virtual void dispatchDynamic(hx::Args args) = 0;
    void destroy() { removeAll(); }
};

template <class... A> class FlxTypedSignal : public FlxSignalBase {
    HX_CLASS(FlxTypedSignal, FlxSignalBase)

    void add(hx::Ref<hx::Function> listener) override { addScript(std::move(listener), false); }
    void addOnce(hx::Ref<hx::Function> listener) override { addScript(std::move(listener), true); }
    void remove(hx::Ref<hx::Function> listener) override { drop(findScript(listener.get())); }
    bool has(hx::Ref<hx::Function> listener) const override { return findScript(listener.get()) >= 0; }

    template <class C> void add(C* self, void (C::*method)(A...)) { addNative(self, method, false); }
    template <class C> void addOnce(C* self, void (C::*method)(A...)) { addNative(self, method, true); }
    template <class C> void remove(C* self, void (C::*method)(A...)) { drop(findNative(self, keyOf(method))); }
    template <class C> bool has(C* self, void (C::*method)(A...)) const { return findNative(self, keyOf(method)) >= 0; }

    void removeAll() override {
        for (Handler& h : handlers_)
            h.live = false;
        compact();
    }

    void dispatch(A... args) {
        // A listener may throw: the depth still comes down, so dropped slots are still erased.
        struct Depth {
            FlxTypedSignal& s;
            explicit Depth(FlxTypedSignal& s) : s(s) { ++s.depth_; }
            ~Depth() {
                --s.depth_;
                s.compact();
            }
        } depth(*this);
        const size_t count = handlers_.size(); // listeners added meanwhile wait for the next dispatch
        for (size_t i = 0; i < count; ++i) {
            if (!handlers_[i].live) continue;
            if (handlers_[i].once) drop(static_cast<int>(i));
            if (handlers_[i].script) {
                hx::Ref<hx::Function> f = handlers_[i].script; // the listener may remove itself
                hx::Dynamic list[] = {hx::toDynamic(args)..., hx::Dynamic()};
                f->call(hx::Args(list, sizeof...(A)));
            } else {
                const Key key = handlers_[i].key; // the list may grow (and move) during the call
                handlers_[i].thunk(handlers_[i].self, key, args...);
            }
        }
    }

    void dispatchDynamic(hx::Args args) override { dispatchFrom(args, std::index_sequence_for<A...>()); }

    int get_numListeners() const {
        int n = 0;
        for (const Handler& h : handlers_)
            n += h.live;
        return n;
    }

private:
    using Key = std::array<unsigned char, sizeof(void (hx::Object::*)())>;
    using Thunk = void (*)(void* self, const Key& key, A... args);
    struct Handler {
        hx::Ref<hx::Function> script;
        Thunk thunk = nullptr;
        void* self = nullptr;
        Key key{};
        bool once = false;
        bool live = true;
    };

    template <class M> static Key keyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    void addScript(hx::Ref<hx::Function> f, bool once) {
        if (!f || findScript(f.get()) >= 0) return;
        Handler h;
        h.script = std::move(f);
        h.once = once;
        handlers_.push_back(std::move(h));
    }
    template <class C> void addNative(C* self, void (C::*method)(A...), bool once) {
        if (findNative(self, keyOf(method)) >= 0) return;
        Handler h;
        h.thunk = [](void* obj, const Key& key, A... args) {
            void (C::*m)(A...);
            std::memcpy(&m, key.data(), sizeof(m));
            (static_cast<C*>(obj)->*m)(args...);
        };
        h.self = self;
        h.key = keyOf(method);
        h.once = once;
        handlers_.push_back(std::move(h));
    }
    // Index of the live listener, or -1.
    int findScript(const hx::Function* f) const {
        for (size_t i = 0; f && i < handlers_.size(); ++i) {
            const Handler& h = handlers_[i];
            if (h.live && h.script && (h.script.get() == f || h.script->equals(*f))) return static_cast<int>(i);
        }
        return -1;
    }
    int findNative(const void* self, const Key& key) const {
        for (size_t i = 0; i < handlers_.size(); ++i) {
            const Handler& h = handlers_[i];
            if (h.live && !h.script && h.self == self && h.key == key) return static_cast<int>(i);
        }
        return -1;
    }
    void drop(int index) {
        if (index < 0) return;
        handlers_[index].live = false;
        compact();
    }
    // Slots are only erased outside dispatch, so indices stay valid while it runs.
    void compact() {
        if (depth_ > 0) return;
        std::erase_if(handlers_, [](const Handler& h) { return !h.live; });
    }
    template <size_t... I> void dispatchFrom(hx::Args args, std::index_sequence<I...>) {
        static const hx::Dynamic none;
        dispatch(hx::ParamConv<std::remove_cvref_t<A>>::from(I < args.size() ? args[I] : none)...);
    }

    std::vector<Handler> handlers_;
    int depth_ = 0;
};

using FlxSignal = FlxTypedSignal<>;

} // namespace flixel
