#pragma once
// The interpreter kit's script: one HScript text or file, its global names and the operations
// a host needs. Nothing here throws into the host but `set` refusing a name: parse and run
// errors land in `parsingException`, call errors in the ScriptCallResult.
#include "hscript/Interp.hpp"
#include "hscript/ScriptCallResult.hpp"

#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace hscript {

class Script {
public:
    // `fileOrText` names an existing file inside the game's folder (its text becomes the script
    // and `scriptFile` the path) or is the script text itself. The script joins the registry of live scripts under
    // that key and receives every global variable. `preset` fills the base names, `execute`
    // runs it at once.
    explicit Script(const hx::String& fileOrText = hx::String(""), bool preset = true, bool execute = true);
    virtual ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Fills the base names: Std, Math, StringTools, Reflect, Type, Date, EReg, Json, trace.
    virtual void preset();
    // Parses and runs the text: `returnValue` gets its last statement's value, or
    // `parsingException` the error (and `returnValue` null).
    void execute();
    // Runs another text in the same script: the names set so far stay.
    void doString(const hx::String& text);
    // Defines or replaces a global; a keyword (but `this`, which then stands for the value) or a
    // text that is no identifier throws.
    void set(const hx::String& name, const hx::Dynamic& value);
    bool exists(const hx::String& name) const;
    hx::Dynamic get(const hx::String& name) const; // null when not defined
    // Never throws: a missing function, a non-function, an error inside, a destroyed script
    // all give a result that did not succeed.
    hx::Ref<ScriptCallResult> call(const hx::String& name, std::span<const hx::Dynamic> args = {});
    // The object whose fields stand in for names the script does not define.
    void setSpecialObject(const hx::Dynamic& object, bool includeFunctions = true,
                          std::vector<std::string> exclusions = {});
    // Releases the globals; later `set` and `execute` do nothing and `call` fails.
    virtual void destroy();
    bool destroyed() const { return interp_->destroyed(); }

    hx::String scriptFile; // empty when made from text
    hx::String script;     // the text last run
    hx::Dynamic returnValue;
    hx::Dynamic parsingException; // an hscript::Error, or null

    // The live scripts by path (or text when made from text).
    static std::unordered_map<std::string, Script*>& global();
    // Names every live script has and every later one gets.
    static const std::vector<std::pair<std::string, hx::Dynamic>>& globalVariables();
    static void setGlobalVariable(const std::string& name, const hx::Dynamic& value);
    // Where trace lines go ("file:line: text"); standard output unless a host replaces it.
    static std::function<void(const std::string&)> traceHandler;

private:
    hx::String fileName() const;
    void run(const hx::String& text);
    static std::vector<Script*>& live();

    hx::Ref<Interp> interp_;
    std::string key_;
};

} // namespace hscript
