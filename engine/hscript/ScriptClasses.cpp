#include "hscript/ScriptClasses.hpp"

#include "hx/Bind.hpp"
#include "hx/Type.hpp"

#include <array>

namespace hscript {

namespace {
// Whole names, and packages (ending in ".") refused with everything under them. The loaders
// left in (asset stores, bitmaps, sounds, atlases, fonts, videos, text lists) keep the paths
// they take inside the game's folder themselves (sys::GameFolder).
constexpr std::array refused = {"Sys",      "sys.FileSystem", "sys.io.",          "sys.net.",
                                "sys.db.",  "sys.thread.",    "lime.system.System", "lime.system.CFFI",
                                "cpp.Lib",  "openfl.net.FileReference"};
} // namespace

bool ScriptClasses::allowed(std::string_view fullName) {
    for (std::string_view r : refused) {
        if (r.ends_with('.') ? fullName.starts_with(r) : fullName == r) return false;
    }
    return true;
}

hx::Class* ScriptClasses::resolve(std::string_view fullName) {
    return allowed(fullName) ? hx::Class::resolve(fullName) : nullptr;
}

hx::Class* ScriptClasses::resolveClass(std::string_view fullName) {
    hx::Class* c = resolve(fullName);
    return c && !c->isEnum() ? c : nullptr;
}

hx::Class* ScriptClasses::resolveEnum(std::string_view fullName) {
    hx::Class* c = resolve(fullName);
    return c && c->isEnum() ? c : nullptr;
}

HX_REGISTER {
    hx::Type::scriptsMayName = &ScriptClasses::allowed;
}

} // namespace hscript
