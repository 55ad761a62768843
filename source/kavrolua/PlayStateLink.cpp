#include "kavrolua/PlayStateLink.hpp"

#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "states/PlayState.hpp"

#include <cstdio>

namespace kavrolua {

hx::Dynamic PlayStateLink::instance() {
    return hx::Dynamic(static_cast<hx::Object*>(states::PlayState::instance));
}

hx::Dynamic PlayStateLink::get(std::string_view name) {
    return hx::Reflect::getProperty(instance(), name);
}

void PlayStateLink::set(std::string_view name, const hx::Dynamic& value) {
    hx::Reflect::setProperty(instance(), name, value);
}

hx::Dynamic PlayStateLink::call(std::string_view name, hx::Args args) {
    return hx::callMember(instance(), name, args);
}

void PlayStateLink::callOnLuas(const hx::String& name, std::vector<hx::Dynamic> args) {
    if (!states::PlayState::instance) return;
    const hx::Dynamic callArgs[] = {hx::Dynamic(name), hx::Dynamic(hx::make<hx::Array>(std::move(args)))};
    call("callOnLuas", callArgs);
}

namespace {
hx::Dynamic classNamed(std::string_view name) {
    return hx::Dynamic(static_cast<hx::Object*>(hx::Type::resolveClass(name)));
}
} // namespace

hx::Dynamic PlayStateLink::gameOver() {
    return hx::Reflect::field(classNamed(gameOverClass), "instance");
}

hx::Dynamic PlayStateLink::parseDialogue(const hx::String& path) {
    const hx::Dynamic args[] = {path};
    return hx::callMember(classNamed(dialogueBoxClass), "parseDialogue", args);
}

hx::StringMap* PlayStateLink::registry(std::string_view name) {
    return get(name).as<hx::StringMap>();
}

hx::Array* PlayStateLink::luaArray() {
    return get("luaArray").as<hx::Array>();
}

void PlayStateLink::addTextToDebug(const hx::String& text, int32_t color) {
    if (!states::PlayState::instance) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
        return;
    }
    const hx::Dynamic args[] = {hx::Dynamic(text), hx::Dynamic(color)};
    call("addTextToDebug", args);
}

} // namespace kavrolua
