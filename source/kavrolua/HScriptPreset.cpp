// The names every HScript script starts with, in their fixed order: the kit's base names, the
// game's classes, the helper functions, the values, the current state's object functions, what
// only the play state gives, then the extra names the creator asked for.
#include "flixel/FlxG.hpp"
#include "flixel/FlxState.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "hx/Type.hpp"
#include "hscript/ScriptClasses.hpp"
#include "kavrolua/HScript.hpp"
#include "kavrolua/InputReaders.hpp"
#include "kavrolua/LuaLink.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "kavrolua/VandroLua.hpp"
#include "states/PlayState.hpp"


namespace kavrolua {

namespace {

// Looks the class up at the moment of the call. A name that isn't registered gives a null value
// rather than an error, so a preset goes on without it. The cast to hx::Object* wraps the class
// itself as a value.
hx::Dynamic classNamed(std::string_view name) { return hx::Dynamic(static_cast<hx::Object*>(hx::Class::resolve(name))); }

// Statics of classes other hosts register; null while a class or member is not there.
hx::Dynamic staticOf(std::string_view cls, std::string_view name) {
    return hx::Reflect::field(classNamed(cls), name);
}

// Finds a static method by its registered names and calls it. The result is null when the class
// isn't registered, when it has no such member, or when the member is a field and not a method.
// The nullptr is the receiver, which a static method doesn't have.
hx::Dynamic callStatic(std::string_view cls, std::string_view name, hx::Args args) {
    hx::Class* c = hx::Class::resolve(cls);
    const hx::Member* m = c ? c->findStatic(name) : nullptr;
    return m && m->isMethod() ? m->call(nullptr, args) : hx::Dynamic();
}

// Pairs the short name a script writes with the full name the class is registered under. The two
// need not match: a script's FlxColor is the class registered as kavrolua.CustomFlxColor.
struct Named {
    const char* name;
    const char* registered;
};

// Holds text, not class pointers, so the table needs no class to be registered before it. The
// lookup happens in presetClasses, again for every preset.
constexpr Named CLASSES[] = {
    {"FlxG", "flixel.FlxG"},
    {"FlxMath", "flixel.math.FlxMath"},
    {"FlxSprite", "flixel.FlxSprite"},
    {"FlxCamera", "flixel.FlxCamera"},
    {"KavroCamera", "backend.KavroCamera"},
    {"FlxTimer", "flixel.util.FlxTimer"},
    {"FlxTween", "flixel.tweens.FlxTween"},
    {"FlxEase", "flixel.tweens.FlxEase"},
    {"FlxColor", "kavrolua.CustomFlxColor"},
    {"Countdown", "backend.Countdown"},
    {"PlayState", "states.PlayState"},
    {"Paths", "backend.Paths"},
    {"Conductor", "backend.Conductor"},
    {"ClientPrefs", "backend.ClientPrefs"},
    {"Character", "objects.Character"},
    {"Alphabet", "objects.Alphabet"},
    {"Note", "objects.Note"},
    {"CustomSubstate", "kavrolua.CustomSubstate"},
    {"FlxRuntimeShader", "flixel.addons.display.FlxRuntimeShader"},
    {"ShaderFilter", "openfl.filters.ShaderFilter"},
    {"StringTools", "StringTools"},
    {"FlxAnimate", "flxanimate.FlxAnimate"},
};

// A non-null instance isn't enough, since another state may be the current one. Both sides are
// compared as FlxState pointers, and get_state is only asked once an instance exists.
bool playStateIsCurrent() {
    return states::PlayState::instance &&
           static_cast<flixel::FlxState*>(states::PlayState::instance) == flixel::FlxG::get_state();
}

} // namespace

// Each step sets names through the kit, so the kit's own preset comes first. The extra names come
// last, after every built-in name has been set.
void HScript::preset() {
    kit_->preset();
    presetClasses();
    presetFunctions();
    presetValues();

    // The three functions are read once, from the state that is current now. With no state yet,
    // the names are simply not set.
    const hx::Dynamic state(static_cast<hx::Object*>(flixel::FlxG::get_state()));
    if (!state.isNull())
        for (const char* name : {"add", "insert", "remove"}) set(name, hx::getMember(state, name));

    // Scripts started in another state get neither these three names nor a special object from
    // here.
    if (playStateIsCurrent()) {
        for (const char* name : {"addBehindGF", "addBehindDad", "addBehindBF"})
            set(name, hx::getMember(PlayStateLink::instance(), name));
        kit_->setSpecialObject(PlayStateLink::instance(), false, PlayStateLink::instancesExclude());
    }

    // The creator's record is read field by field. Without a record nothing is added, and the
    // names set above stand as they are.
    if (!varsToBring.isNull()) {
        const hx::Ref<hx::Array> keys = hx::Reflect::fields(varsToBring);
        for (const hx::Dynamic& key : keys->items) {
            const hx::String name = hx::StringTools::trim(key.toString());
            set(name, hx::Reflect::field(varsToBring, name.view()));
        }
        // Dropping the record is what makes this a one-time step: the next preset finds null here
        // and skips the loop, unless someone has assigned a new record.
        varsToBring = hx::Dynamic();
    }
}

// An entry whose class isn't registered is still passed to set, with null as its value.
void HScript::presetClasses() {
    for (const Named& c : CLASSES) set(c.name, classNamed(c.registered));
}

// Each function is wrapped by scriptFunction with one hx::arg per parameter, in parameter order.
// An argument given a value there may be left out by the script. Functions that need this script's
// own folder, owner or names capture self and read them when called, so changes made after the
// preset count.
void HScript::presetFunctions() {
    using State = InputReaders::State;
    set("setVar", scriptFunction(
                      [](const hx::String& name, const hx::Dynamic& value) {
                          // Without a variable map nothing is stored, yet the script still gets
                          // its value back, so setVar can be used inside an expression.
                          if (auto* vars = PlayStateLink::variables()) vars->set(name.str(), value);
                          return value;
                      },
                      hx::arg("name"), hx::arg("value")));
    set("getVar", scriptFunction(
                      [](const hx::String& name) {
                          // A missing map and a missing name both give null. A script therefore
                          // can't tell an unset variable from one holding null.
                          auto* vars = PlayStateLink::variables();
                          return vars && vars->exists(name.str()) ? vars->get(name.str()) : hx::Dynamic();
                      },
                      hx::arg("name")));
    set("removeVar", scriptFunction(
                         [](const hx::String& name) {
                             // Gives false when there is no variable map, without touching
                             // anything.
                             auto* vars = PlayStateLink::variables();
                             return vars && vars->remove(name.str());
                         },
                         hx::arg("name")));
    set("debugPrint", scriptFunction(
                          [](const hx::Dynamic& text, const hx::Dynamic& color) {
                              // A colour the script leaves out arrives as null and becomes
                              // 0xFFFFFFFF. The cast is needed because that number doesn't fit a
                              // signed 32-bit int as written; it turns into -1.
                              PlayStateLink::addTextToDebug(text.toString(), color.isNull() ? static_cast<int32_t>(0xFFFFFFFF)
                                                                                           : color.asInt());
                          },
                          hx::arg("text"), hx::arg("color") = hx::Dynamic()));
    // The script's names hold the instance (as `this` does) until destroy drops them.
    const hx::Ref<HScript> self(this);
    set("getModSetting", scriptFunction(
                             [self](const hx::String& saveTag, hx::String modName) -> hx::Dynamic {
                                 // An explicit mod name wins, then the script's own folder. With
                                 // neither, a message is shown and the script gets null. For
                                 // example, getModSetting("speed") in a script whose modFolder is
                                 // "myMod" asks for "speed" of "myMod".
                                 if (modName.isNull()) {
                                     if (self->modFolder.isNull()) {
                                         PlayStateLink::addTextToDebug(
                                             "getModSetting: Argument #2 is null and script is not inside a packed Mod folder!",
                                             RED);
                                         return {};
                                     }
                                     // The parameter is taken by value so that the fallback can be
                                     // written into it.
                                     modName = self->modFolder;
                                 }
                                 // The array must outlive the call below, which only sees it as a
                                 // view. The order is the setting first, then the mod.
                                 const hx::Dynamic args[] = {hx::Dynamic(saveTag), hx::Dynamic(modName)};
                                 // Goes through the registered class by name, so the setting reads
                                 // as null when that class isn't registered.
                                 return callStatic("kavrolua.LuaUtils", "getModSetting", args);
                             },
                             hx::arg("saveTag"), hx::arg("modName") = hx::Dynamic()));

    // One ending of a function name and the input state it reads. Each device loop below makes one
    // function per entry.
    struct Reader {
        const char* suffix;
        State state;
    };
    // The ending Released reads the just-released state. So keyboardReleased answers for a key let
    // go just now, not for every key that is up.
    constexpr Reader READERS[] = {{"JustPressed", State::JustPressed}, {"Pressed", State::Pressed},
                                  {"Released", State::JustReleased}};
    // The state is copied into each function, because the functions outlive both the loop variable
    // and this local table.
    for (const Reader& r : READERS)
        set(hx::String("keyboard") + r.suffix,
            scriptFunction([s = r.state](const hx::String& name) { return InputReaders::keyboard(name, s); }, hx::arg("name")));
    for (const Reader& r : READERS)
        set(hx::String("anyGamepad") + r.suffix,
            scriptFunction([s = r.state](const hx::String& name) { return InputReaders::anyGamepad(name, s); }, hx::arg("name")));
    set("gamepadAnalogX", scriptFunction(&InputReaders::gamepadAnalogX, hx::arg("id"), hx::arg("leftStick") = true));
    set("gamepadAnalogY", scriptFunction(&InputReaders::gamepadAnalogY, hx::arg("id"), hx::arg("leftStick") = true));
    // The pad's id comes before the button name, unlike the any-pad functions above, which take a
    // name alone.
    for (const Reader& r : READERS)
        set(hx::String("gamepad") + r.suffix,
            scriptFunction([s = r.state](int id, const hx::String& name) { return InputReaders::gamepad(id, name, s); },
                  hx::arg("id"), hx::arg("name")));
    for (const Reader& r : READERS)
        set(hx::String("key") + r.suffix,
            scriptFunction([s = r.state](const hx::String& name) { return InputReaders::key(name, s); },
                  hx::arg("name") = hx::String("")));

    set("createGlobalCallback", scriptFunction([](const hx::String& name, const hx::Dynamic& fn) { LuaLink::addGlobalCallback(name, fn); },
                                      hx::arg("name"), hx::arg("func")));
    set("createCallback", scriptFunction(
                              [self](const hx::String& name, const hx::Dynamic& fn, hx::Dynamic luaScript) {
                                  // The third argument wins, then the owning Lua script as it is
                                  // at the time of the call. A file instance has no owner, so
                                  // there a script must pass one, or it gets a message and no
                                  // callback is added.
                                  if (luaScript.isNull()) luaScript = self->parentLua;
                                  if (luaScript.isNull()) {
                                      LuaLink::trace("createCallback (" + name + "): 3rd argument is null", RED);
                                      return;
                                  }
                                  LuaLink::addLocalCallback(luaScript, name, fn);
                              },
                              hx::arg("name"), hx::arg("func"), hx::arg("funk") = hx::Dynamic()));
    set("addHaxeLibrary", scriptFunction(
                              [self](const hx::String& libName, const hx::String& libPackage) {
                                  // Builds the full name to look up: "FlxG" with the package
                                  // "flixel" gives "flixel.FlxG", and with no package it stays
                                  // "FlxG". The null test comes first so that empty() is only
                                  // asked of a real string.
                                  const hx::String full = libPackage.isNull() || libPackage.empty() ? libName : libPackage + "." + libName;
                                  try {
                                      // The class is stored under its short name, without the
                                      // package. Unlike the Lua function of the same name, this
                                      // one sets it in this script alone and looks for classes,
                                      // not enums.
                                      self->set(libName, hx::Dynamic(static_cast<hx::Object*>(
                                                             hscript::ScriptClasses::resolveClass(full.view()))));
                                  } catch (const std::exception& e) {
                                      // The reports below show the first line of the message,
                                      // whichever way they go out.
                                      const hx::String text = firstLine(hx::String(e.what()));
                                      // The report goes where it can be seen: to the owning Lua
                                      // script's trace, else to the play state's debug text, else
                                      // to the plain trace.
                                      if (!self->parentLua.isNull()) {
                                          // The trace call takes no script, so the owner is made
                                          // the last called one just before it.
                                          LuaLink::setLastCalledScript(self->parentLua);
                                          LuaLink::trace(self->origin + ": " +
                                                             LuaLink::get(self->parentLua, "lastCalledFunction").asString() +
                                                             " - " + text,
                                                         RED);
                                      } else if (states::PlayState::instance) {
                                          PlayStateLink::addTextToDebug(self->origin + " - " + text, RED);
                                      } else {
                                          trace((self->origin + " - " + text).str());
                                      }
                                  }
                              },
                              hx::arg("libName"), hx::arg("libPackage") = hx::String("")));
}

// These are read once, at the preset. A later switch of state or substate doesn't change what was
// set here. The game value is null when there is no current state, and buildTarget is null when
// its class isn't registered.
void HScript::presetValues() {
    set("parentLua", parentLua);
    set("this", hx::Dynamic(static_cast<hx::Object*>(this)));
    set("game", hx::Dynamic(static_cast<hx::Object*>(flixel::FlxG::get_state())));
    set("buildTarget", callStatic("kavrolua.LuaUtils", "getBuildTarget", {}));
    set("customSubstate", staticOf("kavrolua.CustomSubstate", "instance"));
    set("customSubstateName", staticOf("kavrolua.CustomSubstate", "name"));
    set("Function_Stop", hx::Dynamic(LuaUtils::Function_Stop));
    set("Function_Continue", hx::Dynamic(LuaUtils::Function_Continue));
    set("Function_StopLua", hx::Dynamic(LuaUtils::Function_StopLua));
    set("Function_StopHScript", hx::Dynamic(LuaUtils::Function_StopHScript));
    set("Function_StopAll", hx::Dynamic(LuaUtils::Function_StopAll));
}

} // namespace kavrolua
