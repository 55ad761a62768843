#pragma once
// A "keyDown" and "keyUp" listener pair on the stage, forwarding each key event to an object's
// methods. The object is held weakly: an event that arrives after it went does nothing.
#include "hx/Dynamic.hpp"
#include "hx/Function.hpp"
#include "hx/Object.hpp"
#include "openfl/events/KeyboardEvent.hpp"

namespace openfl {

class StageKeyListeners {
public:
    template <class T>
    using Handler = void (T::*)(const KeyboardEvent&);

    // Nothing without a stage.
    template <class T> void install(T* owner, Handler<T> onDown, Handler<T> onUp) {
        const hx::Weak<T> self(owner);
        auto forward = [self](Handler<T> handler) {
            return hx::Dynamic(hx::function([self, handler](hx::Args args) {
                T* target = self.get();
                auto* event = args.empty() ? nullptr : args[0].as<KeyboardEvent>();
                if (target && event) (target->*handler)(*event);
                return hx::Dynamic();
            }));
        };
        add(forward(onDown), forward(onUp));
    }
    void remove();

private:
    void add(hx::Dynamic onDown, hx::Dynamic onUp);

    hx::Dynamic down_, up_;
};

} // namespace openfl
