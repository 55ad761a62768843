/*
 * Keeps both function values after adding them, because removal finds a listener by comparing it
 * with the stored value.
 */
#include "openfl/events/StageKeyListeners.hpp"

#include "openfl/Lib.hpp"
#include "openfl/display/Stage.hpp"

namespace openfl {

void StageKeyListeners::add(hx::Dynamic onDown, hx::Dynamic onUp) {
    Stage* stage = Lib::get_stage();
    // Leaves before storing anything.
    if (!stage) return;
    down_ = std::move(onDown);
    up_ = std::move(onUp);
    stage->addEventListener(KeyboardEvent::KEY_DOWN, down_);
    stage->addEventListener(KeyboardEvent::KEY_UP, up_);
}

void StageKeyListeners::remove() {
    Stage* stage = Lib::get_stage();
    if (stage && !down_.isNull()) stage->removeEventListener(KeyboardEvent::KEY_DOWN, down_);
    if (stage && !up_.isNull()) stage->removeEventListener(KeyboardEvent::KEY_UP, up_);
    // Cleared so that a second remove does nothing.
    down_ = nullptr;
    up_ = nullptr;
}

} // namespace openfl
