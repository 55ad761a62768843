#pragma once
// Values across the Lua boundary. From Lua: numbers always arrive as Float; a non-empty
// table whose keys are all whole numbers >= 0 is a list (key k at k - 1, gaps null),
// any other table a record (string keys, number keys in text form, other keys dropped);
// a function is a callable reference; userdata and threads are null.
// To Lua: lists become sequences, records and maps tables keyed by their keys; values
// with no Lua form (game objects, native functions) become nil.
#include "hx/Function.hpp"

#include <vector>

struct lua_State;

namespace llua {

class Convert {
public:
    static hx::Dynamic fromLua(lua_State* L, int index);
    // Always pushes exactly one value.
    static void toLua(lua_State* L, const hx::Dynamic& value);
    // The values at stack positions 1 to top: what a called function receives. The first few
    // live in place, so a common call builds its list without allocating.
    class Arguments {
    public:
        explicit Arguments(lua_State* L);
        ~Arguments() { unbuild(); }
        Arguments(const Arguments&) = delete;
        Arguments& operator=(const Arguments&) = delete;
        operator hx::Args() const noexcept { return {data_, size_}; }
        size_t size() const noexcept { return size_; }
        const hx::Dynamic& operator[](size_t i) const noexcept { return data_[i]; }

    private:
        static constexpr int IN_PLACE = 8;
        // Only the values a call passes are made: the first `built_` of these.
        union {
            hx::Dynamic inPlace_[IN_PLACE];
        };
        size_t built_ = 0;
        void unbuild() noexcept {
            while (built_ > 0)
                inPlace_[--built_].~Dynamic();
        }
        std::vector<hx::Dynamic> more_;
        const hx::Dynamic* data_ = inPlace_;
        size_t size_ = 0;
    };
    // A Lua string equal to a shared text arrives as that very text, no copy made: the few
    // answers scripts give every frame cost no allocation.
    static void shareText(const hx::String& text);
};

} // namespace llua
