#pragma once
// What the play state needs of an HScript script instance. The HScript host's script class
// implements it and installs `create`; tests install recording scripts the same way.
#include "hscript/ScriptCallResult.hpp"
#include "hx/Class.hpp"
#include "hx/Dynamic.hpp"
#include "hx/String.hpp"

#include <functional>
#include <span>

namespace kavrolua {

class HScriptInterface : public hx::Object {
    HX_CLASS(HScriptInterface, hx::Object)

    // The file path of the script.
    hx::String origin;
    // The load error, null when the file parsed and ran.
    hx::Dynamic parsingException;

    // True when the script defines a variable or function of that name.
    virtual bool exists(const hx::String& name) const = 0;
    // A missing or failing function gives a result that did not succeed. Throws only a
    // ScriptDepth::Overflow, inside an outer script call that goes on with it.
    virtual hx::Ref<hscript::ScriptCallResult> call(const hx::String& func, std::span<const hx::Dynamic> args) = 0;
    virtual void set(const hx::String& name, const hx::Dynamic& value) = 0;
    // Releases the interpreter and its variables.
    virtual void destroy() = 0;

    // Parses and runs a file at once, with the play state as the interpreter's special object.
    // Unset: HScript is unavailable.
    static std::function<hx::Ref<HScriptInterface>(const hx::String& path)> create;
    // Whether the interpreter's registry of live scripts holds a script of that file path (from
    // its creation until it is destroyed). Unset: none is live.
    static std::function<bool(const hx::String& path)> isLive;
};

} // namespace kavrolua
