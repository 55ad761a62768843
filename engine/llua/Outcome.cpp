/*
 * Puts the result of a protected Lua step into words: a refused call is described by the type of
 * the value, a failure by its own trimmed message or, when trimming leaves nothing, by a text
 * chosen from the status code.
 */
#include "llua/Outcome.hpp"

#include <luajit-2.1/lua.hpp>

namespace llua {

namespace {
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string trim(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && isSpace(s[begin]))
        ++begin;
    while (end > begin && isSpace(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}
} // namespace

std::string Outcome::message() const {
    if (kind == Kind::NotCallable) return "attempt to call a " + typeName(type) + " value";
    std::string t = trim(text);
    return t.empty() ? statusText(status) : t;
}

std::string typeName(int luaType) {
    switch (luaType) {
    case LUA_TBOOLEAN:
        return "boolean";
    case LUA_TNUMBER:
        return "number";
    case LUA_TSTRING:
        return "string";
    case LUA_TTABLE:
        return "table";
    case LUA_TFUNCTION:
        return "function";
    default:
        // LUA_TNONE is -1 and LUA_TNIL is 0, so one comparison covers both; userdata and threads
        // fall through to "unknown".
        return luaType <= LUA_TNIL ? "nil" : "unknown";
    }
}

std::string statusText(int status) {
    switch (status) {
    case LUA_ERRRUN:
        return "Runtime Error";
    case LUA_ERRMEM:
        return "Memory Allocation Error";
    case LUA_ERRERR:
        return "Critical Error";
    default:
        return "Unknown Error";
    }
}

} // namespace llua
