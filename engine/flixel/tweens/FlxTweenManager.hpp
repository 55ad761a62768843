#pragma once
// Runs tweens once per frame. The global one (FlxTween.globalManager) joins FlxG.plugins with
// its first tween, so it pauses with the game and is cleared on every state switch.
#include "flixel/FlxBasic.hpp"
#include "flixel/system/frontEnds/PluginFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/UpdateList.hpp"

namespace flixel {

class FlxTweenManager : public FlxBasic, public PluginFrontEnd::Clearable {
    HX_CLASS(FlxTweenManager, FlxBasic)
    // `joinPlugins`: add itself to FlxG.plugins when it gets its first tween.
    explicit FlxTweenManager(bool joinPlugins = false) : joinPlugins_(joinPlugins) {}

    void update(double elapsed) override;
    // Drops every tween, finished and inactive; none of their callbacks run.
    void clear() override;
    void destroy() override;

    hx::Ref<FlxTween> add(hx::Ref<FlxTween> tween, bool start = false);
    void remove(FlxTween* tween);
    // Every tween still listed, finished or not.
    void forEach(const std::function<void(FlxTween*)>& fn);
    void cancelTweensOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    void completeTweensOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    // Runs every tween that would end (not the looping ones) to its end.
    void completeAll();
    size_t get_length() const { return tweens_.size(); }

private:
    void eachTweenOf(const hx::Dynamic& object, const std::vector<std::string>& fieldPaths,
                     void (*action)(FlxTween&));

    UpdateList<FlxTween> tweens_;
    bool joinPlugins_;
};

} // namespace flixel
