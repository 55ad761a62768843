/*
 * Copies values between the Lua stack and hx::Dynamic. Reader walks a Lua value recursively and
 * Writer walks a Dynamic the other way; each tracks the containers it is currently inside, so
 * cycles and deep nesting end. Tables and lists are copied, so a later change on one side does not
 * show on the other, while Lua functions cross as registry references. The shared texts are
 * process-wide: shareText adds to them and string reads consult them.
 */
#include "llua/Convert.hpp"

#include "hx/Anon.hpp"
#include "hx/Map.hpp"
#include "llua/LuaFunction.hpp"

#include <luajit-2.1/lua.hpp>

#include <algorithm>
#include <cmath>
#include <new>

namespace llua {

namespace {
// Deeper nesting converts to null/nil rather than exhausting the C stack, and a value met
// again inside itself does too, so cycles end.
constexpr size_t MAX_DEPTH = 200;
// A whole-number-keyed table becomes a list only while its null gaps stay this few, so
// `{[1e9] = x}` cannot ask for a billion slots; beyond that it is a record like any other.
constexpr double MAX_GAPS = 65536;

// The shared texts, and a bit per length among them (63 for any longer), so the many texts
// of other lengths skip the search.
struct SharedTexts {
    std::vector<hx::String> texts;
    uint64_t lengths = 0;
    // Length 5 maps to bit 5, while 63 and 200 both map to bit 63. A set bit therefore means only
    // that a match is possible, and the text comparison decides.
    static uint64_t bitOf(size_t n) { return uint64_t(1) << std::min<size_t>(n, 63); }
};

SharedTexts& sharedTexts() {
    static SharedTexts shared;
    return shared;
}

hx::String textOf(const char* s, size_t n) {
    const std::string_view text(s, n);
    const SharedTexts& shared = sharedTexts();
    if (shared.lengths & SharedTexts::bitOf(n))
        for (const hx::String& t : shared.texts)
            if (t.view() == text) return t;
    return hx::String::recent(text);
}

// Reading pushes keys and values, which would shift a relative index. With 5 values on the stack,
// -1 becomes 5; the registry index and the pseudo-indices below it pass through unchanged.
int absolute(lua_State* L, int index) {
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

class Reader {
public:
    explicit Reader(lua_State* L) : L(L) {}

    // Leaves the stack as it found it, which the lua_next loops and Arguments depend on.
    hx::Dynamic read(int index) {
        index = absolute(L, index);
        switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return hx::Dynamic(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER:
            return hx::Dynamic(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, index, &n);
            return hx::Dynamic(textOf(s, n));
        }
        case LUA_TTABLE:
            return table(index);
        case LUA_TFUNCTION:
            return function(index);
        default:
            return {};
        }
    }

private:
    hx::Dynamic table(int index) {
        const void* id = lua_topointer(L, index);
        // A level keeps a key and a value on the Lua stack while nested values are read, so stack
        // room is requested per level.
        if (open_.size() >= MAX_DEPTH || std::find(open_.begin(), open_.end(), id) != open_.end() ||
            !lua_checkstack(L, 3))
            return {};
        open_.push_back(id);
        double length = listLength(index);
        hx::Dynamic out = length >= 0 ? list(index, static_cast<size_t>(length)) : record(index);
        // Only enclosing tables count as open. A table reached twice side by side is converted
        // twice, into two separate copies.
        open_.pop_back();
        return out;
    }

    // The largest key when the table is non-empty and every key is a whole number >= 0
    // (with few enough gaps), else -1.
    double listLength(int index) {
        // {10, 20, 30} gives 3. Keys 1 and 4 alone give 4, with 2 gaps. An empty table gives -1
        // and so becomes an empty record. An infinite key fails the gap test.
        double count = 0, largest = 0;
        lua_pushnil(L);
        while (lua_next(L, index)) {
            // The value is not needed; popping it leaves the key on top, where lua_next expects
            // it.
            lua_pop(L, 1);
            // The type is tested first because lua_tonumber would also accept the string "1",
            // which must stay a record key.
            double k = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : -1;
            if (!(k >= 0 && k == std::floor(k))) {
                lua_pop(L, 1);
                return -1;
            }
            ++count;
            largest = std::max(largest, k);
        }
        return count > 0 && largest - count <= MAX_GAPS ? largest : -1;
    }

    // Key 0 has no place in the list and is dropped.
    hx::Dynamic list(int index, size_t length) {
        auto a = hx::make<hx::Array>();
        // Sized to the largest key up front, so k - 1 is in range whatever order lua_next visits
        // the keys in: keys 1 and 3 give three items with a null in the middle.
        a->items.resize(length);
        lua_pushnil(L);
        while (lua_next(L, index)) {
            auto k = static_cast<size_t>(lua_tonumber(L, -2));
            if (k > 0) a->items[k - 1] = read(-1);
            lua_pop(L, 1);
        }
        return hx::Dynamic(a);
    }

    hx::Dynamic record(int index) {
        auto r = hx::make<hx::Anon>();
        lua_pushnil(L);
        while (lua_next(L, index)) {
            // The key's type is checked before lua_tolstring, which would turn a number key into a
            // string in place and confuse the next lua_next.
            int keyType = lua_type(L, -2);
            if (keyType == LUA_TSTRING) {
                size_t n = 0;
                const char* s = lua_tolstring(L, -2, &n);
                r->set(std::string_view(s, n), read(-1));
            } else if (keyType == LUA_TNUMBER) {
                r->set(hx::formatNumber(lua_tonumber(L, -2)), read(-1));
            }
            lua_pop(L, 1);
        }
        return hx::Dynamic(r);
    }

    hx::Dynamic function(int index) {
        State* s = State::of(L);
        if (!s) return {};
        // luaL_ref pops the value it stores, so it is given a copy and the original stays in
        // place. The LuaFunction then owns the reference and releases it in its destructor.
        lua_pushvalue(L, index);
        int ref = luaL_ref(L, LUA_REGISTRYINDEX);
        return hx::Dynamic(hx::make<LuaFunction>(*s, ref));
    }

    lua_State* L;
    std::vector<const void*> open_;
};

class Writer {
public:
    explicit Writer(lua_State* L) : L(L) {}

    // Every path pushes one value, nil included; the table-filling code below counts on that for
    // its stack offsets.
    void write(const hx::Dynamic& v) {
        switch (v.kind()) {
        case hx::Kind::Bool:
            lua_pushboolean(L, v.asBool());
            break;
        case hx::Kind::Int:
        case hx::Kind::Float:
            lua_pushnumber(L, v.asFloat());
            break;
        case hx::Kind::String: {
            std::string_view s = v.asString().view();
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case hx::Kind::Function:
            if (auto* f = v.as<LuaFunction>())
                f->push(L);
            else
                lua_pushnil(L);
            break;
        case hx::Kind::Object:
            object(v.asObject());
            break;
        case hx::Kind::Null:
            lua_pushnil(L);
            break;
        }
    }

private:
    void object(hx::Object* o) {
        if (open_.size() >= MAX_DEPTH || std::find(open_.begin(), open_.end(), o) != open_.end() ||
            !lua_checkstack(L, 3)) {
            lua_pushnil(L);
            return;
        }
        open_.push_back(o);
        if (auto* a = dynamic_cast<hx::Array*>(o)) {
            lua_createtable(L, a->get_length(), 0);
            for (int i = 0; i < a->get_length(); ++i) {
                // Item 0 goes to key 1. A null item writes nil, which leaves a hole, so the length
                // Lua reports can differ from the list's.
                write(a->items[i]);
                lua_rawseti(L, -2, i + 1);
            }
        } else if (auto* r = dynamic_cast<hx::Anon*>(o)) {
            lua_createtable(L, 0, static_cast<int>(r->fields.size()));
            r->fields.forEach([&](const std::string& k, const hx::Dynamic& v) { entry(hx::Dynamic(k), v); });
        } else if (auto* m = dynamic_cast<hx::StringMap*>(o)) {
            map(*m);
        } else if (auto* m = dynamic_cast<hx::IntMap*>(o)) {
            map(*m);
        } else if (auto* m = dynamic_cast<hx::ObjectMap*>(o)) {
            map(*m);
        } else {
            lua_pushnil(L);
        }
        open_.pop_back();
    }

    template <class K> void map(const hx::MapOf<K>& m) {
        lua_createtable(L, 0, m.count());
        m.forEach([&](const K& k, const hx::Dynamic& v) { entry(hx::Dynamic(k), v); });
    }

    // Sets key = value in the table on top; a key with no Lua form is left out.
    void entry(const hx::Dynamic& key, const hx::Dynamic& value) {
        write(key);
        // Lua raises an error on storing under a nil key, so the entry is dropped before its value
        // is written.
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return;
        }
        write(value);
        lua_rawset(L, -3);
    }

    lua_State* L;
    std::vector<const hx::Object*> open_;
};
} // namespace

hx::Dynamic Convert::fromLua(lua_State* L, int index) {
    return Reader(L).read(index);
}

void Convert::toLua(lua_State* L, const hx::Dynamic& value) {
    Writer(L).write(value);
}

// Up to 8 arguments are built in place; a ninth moves the whole list to the vector, and data_ is
// pointed there once it is filled.
Convert::Arguments::Arguments(lua_State* L) {
    const int n = lua_gettop(L);
    Reader reader(L);
    if (n > IN_PLACE) {
        more_.reserve(n);
        for (int i = 1; i <= n; ++i)
            more_.push_back(reader.read(i));
        data_ = more_.data();
    } else {
        try {
            for (; built_ < static_cast<size_t>(n); ++built_)
                new (&inPlace_[built_]) hx::Dynamic(reader.read(static_cast<int>(built_) + 1));
        } catch (...) {
            // A constructor that throws does not get its destructor run, so the values already
            // built are destroyed here. built_ goes up only after a value is complete, so a
            // half-made one is not counted.
            unbuild();
            throw;
        }
    }
    size_ = static_cast<size_t>(n);
}

void Convert::shareText(const hx::String& text) {
    SharedTexts& shared = sharedTexts();
    shared.texts.push_back(text);
    // The bit must be set along with the text, or textOf would skip the search for that length.
    shared.lengths |= SharedTexts::bitOf(text.view().size());
}

} // namespace llua
