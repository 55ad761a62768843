/*
 * Runs a list of plugins that scripts can also edit, so loops here allow for empty slots. Plugins
 * are held by the list, and calls go through them in list order.
 */
#include "flixel/system/frontEnds/PluginFrontEnd.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"

namespace flixel {

hx::Ref<PluginFrontEnd> FlxG::plugins = hx::make<PluginFrontEnd>();

hx::Ref<FlxBasic> PluginFrontEnd::addPlugin(hx::Ref<FlxBasic> plugin) {
    if (plugin && list_.indexOf(plugin.get()) < 0) list_.push(plugin.get());
    return plugin;
}

void PluginFrontEnd::removePlugin(hx::Ref<FlxBasic> plugin) {
    if (!plugin) return;
    // Repeats until no entry is left, since a script can put the same plugin into the shared array
    // twice.
    for (int i = list_.indexOf(plugin.get()); i >= 0; i = list_.indexOf(plugin.get()))
        list_.erase(i);
}

void PluginFrontEnd::update(double elapsed) {
    // Held while it runs: a plugin may take itself out of the list.
    for (FlxBasic* p : list_) {
        hx::Ref<FlxBasic> hold(p);
        if (p && p->exists && p->active) p->update(elapsed);
    }
}

// Depends on `visible` where update() depends on `active`, so a plugin can be drawn while it is
// not updated.
void PluginFrontEnd::draw() {
    for (FlxBasic* p : list_)
        if (p && p->exists && p->visible) p->draw();
}

void PluginFrontEnd::clearAll() {
    // The cast gives null for an empty slot and for a plugin that is not Clearable. Inactive
    // plugins are cleared too.
    for (FlxBasic* p : list_)
        if (auto* c = dynamic_cast<Clearable*>(p)) c->clear();
}

HX_REGISTER {
    hx::bind<PluginFrontEnd>("flixel.system.frontEnds.PluginFrontEnd")
        .prop("list", &PluginFrontEnd::get_list)
        .method("addPlugin", &PluginFrontEnd::addPlugin, hx::arg("plugin"))
        .method("removePlugin", &PluginFrontEnd::removePlugin, hx::arg("plugin"));
    hx::bind<FlxG>().staticVar("plugins", &FlxG::plugins);
}

} // namespace flixel
