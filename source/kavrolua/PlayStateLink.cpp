/*
 * Reaches the current play state for the script hosts, mostly by registered name. Access goes
 * through running(), which gives null without a play state, or required(), which throws; that
 * choice decides whether a function stays quiet or fails. A few fixed members use slots, and other
 * names go through the by-name field and call functions. The script lists are real C++ fields,
 * copied for readers and changed in place.
 */
#include "kavrolua/PlayStateLink.hpp"

#include "hx/Class.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "states/PlayState.hpp"

#include <cstdio>

namespace kavrolua {

hx::Dynamic PlayStateLink::instance() {
    return hx::Dynamic(static_cast<hx::Object*>(states::PlayState::instance));
}

namespace {
// Held for the length of one access: an accessor or method it runs may end the play state.
hx::Ref<states::PlayState> running() {
    return hx::Ref<states::PlayState>(states::PlayState::instance);
}

// The same for an access that fails without a play state: "Null Object Reference".
hx::Ref<states::PlayState> required() {
    hx::Ref<states::PlayState> play = running();
    if (!play) hx::throwNullReference();
    return play;
}
} // namespace

// Straight to the play state's own by-name access (what Reflect does for any object): these run
// several times for every property path a script reads.
hx::Dynamic PlayStateLink::get(std::string_view name) {
    const hx::Ref<states::PlayState> play = running();
    return play ? play->getField(name, true) : hx::Dynamic();
}

void PlayStateLink::set(std::string_view name, const hx::Dynamic& value) {
    if (const hx::Ref<states::PlayState> play = running()) play->setField(name, value, true);
}

hx::Dynamic PlayStateLink::call(std::string_view name, hx::Args args) {
    return required()->callField(name, args);
}

// The members every property path reaches, looked up once per play-state class.
namespace {
const hx::MemberSlot variablesField("variables"), isDeadField("isDead"), getLuaObjectMethod("getLuaObject");

hx::Dynamic getSlot(const hx::MemberSlot& field) {
    const hx::Ref<states::PlayState> play = running();
    return play ? field.get(*play, true) : hx::Dynamic();
}
} // namespace

// The pointer does not own the map. A caller that runs accessors or script code while using it
// should hold a reference, as PathWalk does.
hx::StringMap* PlayStateLink::variables() {
    return getSlot(variablesField).as<hx::StringMap>();
}

bool PlayStateLink::isDead() {
    return getSlot(isDeadField).asBool();
}

// Throws without a play state, unlike the reads above. A dotted path therefore fails here at such
// a time, unless its first name is "game", "instance" or "this".
hx::Dynamic PlayStateLink::getLuaObject(const hx::String& tag, bool includeTexts) {
    const hx::Ref<states::PlayState> play = required();
    const hx::Dynamic args[] = {hx::Dynamic(tag), hx::Dynamic(includeTexts)};
    return getLuaObjectMethod.call(*play, args);
}

namespace {
void callPass(const char* pass, const hx::String& name, std::vector<hx::Dynamic> args) {
    // call throws without a play state, so this check has to come before it.
    if (!states::PlayState::instance) return;
    // The pass takes two arguments, the name and one list: a callback "onX" with arguments a and b
    // arrives as ("onX", [a, b]).
    const hx::Dynamic callArgs[] = {hx::Dynamic(name), hx::Dynamic(hx::make<hx::Array>(std::move(args)))};
    PlayStateLink::call(pass, callArgs);
}
} // namespace

void PlayStateLink::callOnLuas(const hx::String& name, std::vector<hx::Dynamic> args) {
    callPass("callOnLuas", name, std::move(args));
}

void PlayStateLink::callOnScripts(const hx::String& name, std::vector<hx::Dynamic> args) {
    callPass("callOnScripts", name, std::move(args));
}

void PlayStateLink::setOnHScripts(const hx::String& name, const hx::Dynamic& value) {
    // hscriptArray() returns a copy, so a script that starts or stops during a set does not
    // disturb this loop.
    for (const hx::Ref<HScriptInterface>& script : hscriptArray())
        if (script) script->set(name, value);
}

namespace {
hx::Dynamic classNamed(std::string_view name) {
    return hx::Dynamic(static_cast<hx::Object*>(hx::Type::resolveClass(name)));
}
} // namespace

hx::Dynamic PlayStateLink::gameOver() {
    // The class is looked up by name at each call, so a changed gameOverClass takes effect at
    // once.
    return hx::Reflect::field(classNamed(gameOverClass), "instance");
}

hx::Dynamic PlayStateLink::parseDialogue(const hx::String& path) {
    const hx::Dynamic args[] = {path};
    return hx::callMember(classNamed(dialogueBoxClass), "parseDialogue", args);
}

// A field that exists but holds no string map gives null as well, so callers need only one check.
hx::StringMap* PlayStateLink::registry(std::string_view name) {
    return get(name).as<hx::StringMap>();
}

std::vector<hx::Ref<LuaScriptInterface>> PlayStateLink::luaArray() {
    const hx::Ref<states::PlayState> play = running();
    return play ? play->luaArray : std::vector<hx::Ref<LuaScriptInterface>>();
}

std::vector<hx::Ref<HScriptInterface>> PlayStateLink::hscriptArray() {
    const hx::Ref<states::PlayState> play = running();
    return play ? play->hscriptArray : std::vector<hx::Ref<HScriptInterface>>();
}

void PlayStateLink::listLuaScript(LuaScriptInterface& script) {
    // The list takes a reference of its own, so script must be an object that references can own,
    // not a local one.
    if (states::PlayState* play = states::PlayState::instance) play->luaArray.emplace_back(&script);
}

void PlayStateLink::unlistHScript(const HScriptInterface& script) {
    // Compares addresses, so other scripts stay and repeated entries of this one all go. The
    // list's reference is dropped here; a caller that goes on using the script needs its own.
    if (states::PlayState* play = states::PlayState::instance)
        std::erase_if(play->hscriptArray, [&](const hx::Ref<HScriptInterface>& s) { return s.get() == &script; });
}

std::vector<std::string> PlayStateLink::instancesExclude() {
    std::vector<std::string> names;
    if (const states::PlayState* play = states::PlayState::instance)
        for (const hx::String& name : play->instancesExclude) names.push_back(name.str());
    return names;
}

void PlayStateLink::addTextToDebug(const hx::String& text, int32_t color) {
    // call would throw without a play state, so the text goes to the console and its colour is
    // dropped.
    if (!states::PlayState::instance) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
        return;
    }
    const hx::Dynamic args[] = {hx::Dynamic(text), hx::Dynamic(color)};
    call("addTextToDebug", args);
}

} // namespace kavrolua
