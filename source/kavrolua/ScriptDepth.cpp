/*
 * Keeps one nesting count and one unwinding flag for all hosts; the flag clears when the count
 * falls back to 0.
 */
#include "kavrolua/ScriptDepth.hpp"

namespace kavrolua {

int ScriptDepth::depth_ = 0;
bool ScriptDepth::unwinding_ = false;

ScriptDepth::Overflow::Overflow() : hx::Exception(hx::Dynamic("stack overflow")) {}

ScriptDepth::ScriptDepth() {
    // Throwing before the increment keeps the count right, since no destructor runs after a
    // constructor that threw.
    if (depth_ >= LIMIT) unwinding_ = true;
    if (unwinding_) throw Overflow();
    ++depth_;
}

ScriptDepth::~ScriptDepth() {
    if (--depth_ == 0) unwinding_ = false;
}

void ScriptDepth::passOn() const {
    if (unwinding_ && depth_ > 1) throw Overflow();
}

bool ScriptDepth::passesThrough(const std::exception& e) {
    return running() && dynamic_cast<const Overflow*>(&e);
}

} // namespace kavrolua
