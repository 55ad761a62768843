/*
 * Wraps one interpreter with its script text, and turns parse, run and call errors into stored
 * results. The constructor loads the text, enters the script in two registries, copies in the
 * shared variables, then optionally fills the base names and runs. Running and calling both go
 * through the interpreter's attempt, which hands back an error instead of letting it reach the
 * host. After destroy() the object stays usable as a shell, so the operations here test
 * destroyed() first where they need live globals.
 */
#include "hscript/Script.hpp"

#include "hscript/Error.hpp"
#include "hscript/Lexer.hpp"
#include "hscript/Parser.hpp"
#include "hscript/ScriptClasses.hpp"
#include "hx/Bind.hpp"
#include "sys/GameFolder.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>

namespace hscript {

namespace {

std::vector<std::pair<std::string, hx::Dynamic>>& variables() {
    static std::vector<std::pair<std::string, hx::Dynamic>> v;
    return v;
}

// False makes the constructor treat the argument itself as script text. Text with a newline is
// turned down before the file system is asked.
bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    // Script files live in the game's folder like all content; any other text is code.
    if (path.empty() || path.find('\n') != std::string::npos || !std::filesystem::is_regular_file(path, ec) ||
        !sys::GameFolder::holds(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

} // namespace

std::function<void(const std::string&)> Script::traceHandler = [](const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
};

std::unordered_map<std::string, Script*>& Script::global() {
    static std::unordered_map<std::string, Script*> g;
    return g;
}

// Holds every constructed script until its destructor runs, while global() keeps only the latest
// one for a key. Two scripts made from the same text are both here but share one entry there.
std::vector<Script*>& Script::live() {
    static std::vector<Script*> l;
    return l;
}

const std::vector<std::pair<std::string, hx::Dynamic>>& Script::globalVariables() { return variables(); }

void Script::setGlobalVariable(const std::string& name, const hx::Dynamic& value) {
    auto& v = variables();
    auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == name; });
    if (it != v.end()) it->second = value;
    else v.emplace_back(name, value);
    // Replaces a script's own global of the same name as well. Destroyed scripts remain in the
    // list until they are deleted, hence the test.
    for (Script* s : live())
        if (!s->destroyed()) s->interp_->globals.define(name, value);
}

Script::Script(const hx::String& fileOrText, bool doPreset, bool doExecute) : interp_(hx::make<Interp>()) {
    std::string text;
    key_ = fileOrText.str();
    if (readFile(key_, text)) {
        scriptFile = fileOrText;
        script = hx::String(std::move(text));
    } else {
        scriptFile = hx::String("");
        script = fileOrText.isNull() ? hx::String("") : fileOrText;
    }
    global()[key_] = this;
    live().push_back(this);
    // Shared variables go in before the base names, so a preset name wins over a shared one at
    // construction. Both calls below run while the object is still a Script, so a subclass's
    // override of preset() is not reached from here.
    for (const auto& [name, value] : variables()) interp_->globals.define(name, value);
    if (doPreset) preset();
    if (doExecute) execute();
}

Script::~Script() {
    destroy();
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

hx::String Script::fileName() const { return scriptFile.empty() ? hx::String("hscript") : scriptFile; }

void Script::preset() {
    for (const char* name : {"Std", "Math", "StringTools", "Reflect", "Type", "Date", "EReg"})
        if (hx::Class* c = ScriptClasses::resolve(name)) set(name, hx::Dynamic(static_cast<hx::Object*>(c)));
    if (hx::Class* json = ScriptClasses::resolve("haxe.Json")) set("Json", hx::Dynamic(static_cast<hx::Object*>(json)));
    // Holds the interpreter for its position; destroy() drops the globals, and this with them.
    hx::Ref<Interp> in = interp_;
    set("trace", hx::Dynamic(hx::function([in](hx::Args args) {
            std::string text = in->file().str() + ":" + std::to_string(in->line()) + ": ";
            for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i].toString().str();
            traceHandler(text);
            return hx::Dynamic();
        })));
}

void Script::run(const hx::String& text) {
    // Both results are cleared first, so a failed run or a destroyed script leaves no value from
    // an earlier one.
    returnValue = hx::Dynamic();
    parsingException = hx::Dynamic();
    if (destroyed()) return;
    script = text;
    // Parsing happens inside the attempt, so syntax errors and run errors both end up in
    // parsingException.
    if (hx::Ref<Error> e = interp_->attempt([&] { return interp_->run(Parser::parse(text.view(), fileName().str())); },
                                             returnValue))
        parsingException = hx::Dynamic(e);
}

void Script::execute() { run(script); }

// The text replaces `script`, so a later execute() runs this text again.
void Script::doString(const hx::String& text) { run(text); }

void Script::set(const hx::String& name, const hx::Dynamic& value) {
    // `this` is a keyword, but the host may say what it reads.
    if (name.view() != "this" && !Lexer::isIdentifier(name.view())) hx::throwValue(hx::Dynamic("Invalid variable name: " + name.str()));
    if (destroyed()) return;
    interp_->globals.define(name.str(), value);
}

bool Script::exists(const hx::String& name) const { return !destroyed() && interp_->globals.defined(name.str()); }

hx::Dynamic Script::get(const hx::String& name) const {
    int i = interp_->globals.find(name.str());
    return i >= 0 ? interp_->globals.at(i).value : hx::Dynamic();
}

hx::Ref<ScriptCallResult> Script::call(const hx::String& name, std::span<const hx::Dynamic> args) {
    auto r = hx::make<ScriptCallResult>();
    r->calledFunction = name;
    auto refuse = [&](const std::string& text) {
        r->exceptions.emplace_back(hx::Dynamic(hx::make<Error>(fileName(), 0, hx::String(text))));
        return r;
    };
    if (destroyed()) return refuse("The script is destroyed: cannot call " + name.str());
    hx::Dynamic fn = exists(name) ? get(name) : hx::Dynamic();
    // Asking exists() separates an undefined name from one defined as null, which is reported as
    // not a function.
    if (!exists(name)) return refuse("Function " + name.str() + " does not exist");
    if (!fn.isFunction()) return refuse(name.str() + " is not a function");
    // A closure straight, so its error lands here and not with the engine's callbacks.
    hx::Function* f = fn.asFunction();
    // The exact type is compared, so only a plain Closure takes the direct path. It runs on its
    // own interpreter, which may belong to another script that shared the function.
    auto* closure = typeid(*f) == typeid(Closure) ? static_cast<Closure*>(f) : nullptr;
    hx::Ref<Error> e = interp_->attempt(
        [&] { return closure ? closure->interp->callClosure(*closure, args) : f->call(args); }, r->returnValue);
    if (e) r->exceptions.emplace_back(hx::Dynamic(e));
    r->succeeded = !e;
    return r;
}

void Script::setSpecialObject(const hx::Dynamic& object, bool includeFunctions, std::vector<std::string> exclusions) {
    if (!destroyed()) interp_->setSpecialObject(object, includeFunctions, std::move(exclusions));
}

void Script::destroy() {
    auto& g = global();
    // A newer script may have taken over the key; its entry must stay. The destructor calls this
    // again after an explicit destroy().
    if (auto it = g.find(key_); it != g.end() && it->second == this) g.erase(it);
    interp_->destroy();
}

HX_REGISTER {
    hx::bind<ScriptCallResult>("hscript.ScriptCallResult")
        .var("succeeded", &ScriptCallResult::succeeded)
        .var("returnValue", &ScriptCallResult::returnValue)
        .var("calledFunction", &ScriptCallResult::calledFunction)
        .prop("exceptions", [](const ScriptCallResult& r) {
            // A new array is built on each read, so changing it from a script leaves the stored
            // exceptions as they were.
            auto list = hx::make<hx::Array>();
            for (const hx::Exception& e : r.exceptions) list->items.push_back(e.value());
            return list;
        });
}

} // namespace hscript
