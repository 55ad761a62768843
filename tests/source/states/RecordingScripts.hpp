#pragma once
// Script stand-ins for the play state's tests: each answers from a table (or a function) and
// writes what it was asked into one shared log, so a test sees the order across both kinds.
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "states/PlayState.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace states_test {

using Log = std::vector<std::string>;

class RecordingLua : public kavrolua::LuaScriptInterface {
public:
    RecordingLua(Log& log, std::string name) : log_(&log), name_(std::move(name)) { scriptName = name_; }

    // What `call` answers; unset: "continue". It may close the script or start others.
    std::function<hx::Dynamic(const hx::String& func, std::span<const hx::Dynamic> args)> answer;
    std::map<std::string, hx::Dynamic> globals;
    std::vector<std::vector<hx::Dynamic>> argsSeen;

    hx::Dynamic call(const hx::String& func, std::span<const hx::Dynamic> args) override {
        if (closed) return hx::Dynamic(kavrolua::LuaUtils::Function_Continue);
        log_->push_back(name_ + ":" + func.str());
        argsSeen.emplace_back(args.begin(), args.end());
        const hx::Dynamic r = answer ? answer(func, args) : hx::Dynamic();
        return r.isNull() ? hx::Dynamic(kavrolua::LuaUtils::Function_Continue) : r;
    }
    void set(const hx::String& variable, const hx::Dynamic& data) override {
        if (!closed) globals[variable.str()] = data;
    }
    void stop() override {
        log_->push_back(name_ + ":stop");
        closed = true;
    }

private:
    Log* log_;
    std::string name_;
};

class RecordingHScript : public kavrolua::HScriptInterface {
public:
    RecordingHScript(Log& log, std::string name) : log_(&log), name_(std::move(name)) { origin = name_; }

    // Functions the script defines, with their answers; an answer of "error:<text>" raises.
    std::map<std::string, hx::Dynamic> functions;
    std::map<std::string, hx::Dynamic> variables;
    std::vector<std::vector<hx::Dynamic>> argsSeen;
    // Runs inside every call, before the answer.
    std::function<void()> during;
    bool destroyed = false;

    bool exists(const hx::String& name) const override { return functions.count(name.str()) > 0; }
    hx::Ref<hscript::ScriptCallResult> call(const hx::String& func, std::span<const hx::Dynamic> args) override {
        auto result = hx::make<hscript::ScriptCallResult>();
        result->calledFunction = func;
        auto it = functions.find(func.str());
        if (it == functions.end()) return result;
        log_->push_back(name_ + ":" + func.str());
        argsSeen.emplace_back(args.begin(), args.end());
        if (during) during();
        const std::string text = it->second.isString() ? it->second.asString().str() : "";
        if (text.rfind("error:", 0) == 0) {
            result->exceptions.emplace_back(hx::Dynamic(text.substr(6)));
            return result;
        }
        result->succeeded = true;
        result->returnValue = it->second;
        return result;
    }
    void set(const hx::String& name, const hx::Dynamic& value) override { variables[name.str()] = value; }
    void destroy() override {
        log_->push_back(name_ + ":destroy");
        destroyed = true;
    }

private:
    Log* log_;
    std::string name_;
};

// Installs the two hosts' factories for one test: a Lua script appends itself to the live play
// state as the real host does; both start with no answers (tests reach them through the state).
class ScriptHosts {
public:
    explicit ScriptHosts(Log& log) {
        kavrolua::LuaScriptInterface::create = [&log, this](const hx::String& path) {
            auto script = hx::make<RecordingLua>(log, path.str());
            log.push_back(path.str() + ":new");
            if (states::PlayState::instance) states::PlayState::instance->luaArray.push_back(script);
            if (prepareLua) prepareLua(*script);
            script->call("onCreate", {}); // as the Lua host does once the file has run
            return hx::Ref<kavrolua::LuaScriptInterface>(script);
        };
        kavrolua::HScriptInterface::create = [&log, this](const hx::String& path) {
            auto script = hx::make<RecordingHScript>(log, path.str());
            log.push_back(path.str() + ":new");
            if (prepare) prepare(*script);
            return hx::Ref<kavrolua::HScriptInterface>(script);
        };
        kavrolua::HScriptInterface::isLive = [](const hx::String& path) {
            if (!states::PlayState::instance) return false;
            for (const auto& s : states::PlayState::instance->hscriptArray)
                if (s && s->origin == path) return true;
            return false;
        };
    }
    ~ScriptHosts() {
        kavrolua::LuaScriptInterface::create = nullptr;
        kavrolua::HScriptInterface::create = nullptr;
        kavrolua::HScriptInterface::isLive = nullptr;
    }
    // Gives every new HScript script its functions before the host looks at it.
    std::function<void(RecordingHScript&)> prepare;
    // Gives every new Lua script its answers before its "onCreate".
    std::function<void(RecordingLua&)> prepareLua;
};

inline hx::Dynamic marker(const hx::String& m) {
    return hx::Dynamic(m);
}

} // namespace states_test
