#pragma once
// A group of global script functions, made once and registered into every new script in the
// order they were added. The functions hold nothing of any script, so one object per name
// serves them all.
#include "kavrolua/ScriptFunction.hpp"

#include <utility>
#include <vector>

namespace kavrolua {

class VandroLua;

class LuaFunctionGroup {
public:
    template <class F, class... A> LuaFunctionGroup& add(const char* name, F fn, A&&... specs) {
        entries_.emplace_back(name, scriptFunction(std::move(fn), std::forward<A>(specs)...));
        return *this;
    }
    void registerInto(VandroLua& script) const;
    size_t size() const { return entries_.size(); }

private:
    std::vector<std::pair<hx::String, hx::Dynamic>> entries_;
};

} // namespace kavrolua
