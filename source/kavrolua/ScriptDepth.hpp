#pragma once
// Script calls nested through the game: a script calls a game function (callOnLuas, callScript,
// a HScript object's method…) that calls a script again, which may call back. Each host counts
// its calls here, so such a loop ends in a script error before the C stack runs out. Past the
// limit the innermost call fails with "stack overflow", and every script call made until the
// outermost one returns fails the same way: the whole chain unwinds, as a plain Lua overflow
// unwinds the Lua stack, even where a level in between swallows the error.
#include "hx/Exception.hpp"

namespace kavrolua {

class ScriptDepth {
public:
    // Far below what the stack holds (thousands of levels), far above what a mod nests.
    static constexpr int LIMIT = 200;

    // What a refused call throws; it passes through the hosts up to the outermost call.
    class Overflow : public hx::Exception {
    public:
        Overflow();
    };

    // Enters one script call; throws Overflow past the limit or while a chain unwinds.
    ScriptDepth();
    ~ScriptDepth();
    ScriptDepth(const ScriptDepth&) = delete;
    ScriptDepth& operator=(const ScriptDepth&) = delete;

    // After the script's code returned: throws Overflow when the chain overflowed and an outer
    // script call still runs, so that one fails too. The outermost call reports as usual.
    void passOn() const;

    // True while any script call runs.
    static bool running() { return depth_ > 0; }
    // True for an Overflow an outer script call must go on with.
    static bool passesThrough(const std::exception& e);

private:
    static int depth_;
    static bool unwinding_;
};

} // namespace kavrolua
