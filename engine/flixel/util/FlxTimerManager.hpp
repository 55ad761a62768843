#pragma once
// Runs timers once per frame. The global one (FlxTimer.globalManager) joins FlxG.plugins with
// its first timer, so it pauses with the game and is cleared on every state switch.
#include "flixel/FlxBasic.hpp"
#include "flixel/system/frontEnds/PluginFrontEnd.hpp"
#include "flixel/tweens/UpdateList.hpp"
#include "flixel/util/FlxTimer.hpp"

namespace flixel {

class FlxTimerManager : public FlxBasic, public PluginFrontEnd::Clearable {
    HX_CLASS(FlxTimerManager, FlxBasic)
    // `joinPlugins`: add itself to FlxG.plugins when it gets its first timer.
    explicit FlxTimerManager(bool joinPlugins = false) : joinPlugins_(joinPlugins) {}

    void update(double elapsed) override;
    // Drops every timer, finished and inactive; none of their callbacks run.
    void clear() override;
    void destroy() override;

    void add(hx::Ref<FlxTimer> timer);
    void remove(FlxTimer* timer);
    // Every listed timer.
    void forEach(const std::function<void(FlxTimer*)>& fn);
    // Ends every timer that has a last loop at once, with one callback each.
    void completeAll();
    size_t get_length() const { return timers_.size(); }

private:
    UpdateList<FlxTimer> timers_;
    bool joinPlugins_;
};

} // namespace flixel
