#pragma once
// Per-frame managers (tweens, timers): updated every frame before the state, skipped while the
// game is paused, cleared on every state switch.
#include "flixel/FlxBasic.hpp"
#include "hx/ArrayOf.hpp"

namespace flixel {

class PluginFrontEnd : public hx::Object {
    HX_CLASS(PluginFrontEnd, hx::Object)
    // Once only; returns the plugin.
    hx::Ref<FlxBasic> addPlugin(hx::Ref<FlxBasic> plugin);
    void removePlugin(hx::Ref<FlxBasic> plugin);
    // Shared with scripts, which may reorder it or leave empty slots.
    const hx::Ref<hx::Array>& get_list() const { return list_.array(); }

    // The active, existing plugins, in the order they were added.
    void update(double elapsed);
    void draw();

    // A plugin that clears its work on a state switch (the tween and timer managers).
    class Clearable {
    public:
        virtual ~Clearable() = default;
        virtual void clear() = 0;
    };
    // Calls clear() on every plugin that is Clearable.
    void clearAll();

private:
    hx::ArrayOf<FlxBasic> list_;
};

} // namespace flixel
