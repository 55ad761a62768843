#include "flixel/system/frontEnds/PluginFrontEnd.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"

#include <algorithm>

namespace flixel {

hx::Ref<PluginFrontEnd> FlxG::plugins = hx::make<PluginFrontEnd>();

hx::Ref<FlxBasic> PluginFrontEnd::addPlugin(hx::Ref<FlxBasic> plugin) {
    if (plugin && std::find(list_.begin(), list_.end(), plugin) == list_.end()) list_.push_back(plugin);
    return plugin;
}

void PluginFrontEnd::removePlugin(hx::Ref<FlxBasic> plugin) {
    std::erase(list_, plugin);
}

void PluginFrontEnd::update(double elapsed) {
    for (size_t i = 0; i < list_.size(); ++i) {
        FlxBasic* p = list_[i].get();
        if (p->exists && p->active) p->update(elapsed);
    }
}

void PluginFrontEnd::draw() {
    for (size_t i = 0; i < list_.size(); ++i) {
        FlxBasic* p = list_[i].get();
        if (p->exists && p->visible) p->draw();
    }
}

void PluginFrontEnd::clearAll() {
    for (const hx::Ref<FlxBasic>& p : list_)
        if (auto* c = dynamic_cast<Clearable*>(p.get())) c->clear();
}

HX_REGISTER {
    hx::bind<PluginFrontEnd>("flixel.system.frontEnds.PluginFrontEnd")
        .prop("list", [](PluginFrontEnd& p) { return hx::Array::of(p.get_list()); })
        .method("addPlugin", &PluginFrontEnd::addPlugin, hx::arg("plugin"))
        .method("removePlugin", &PluginFrontEnd::removePlugin, hx::arg("plugin"));
    hx::bind<FlxG>().staticVar("plugins", &FlxG::plugins);
}

} // namespace flixel
