#pragma once
// Where a symbol's pieces go once placed: a camera, a bounds measure, a mask.
#include "openfl/display/Quad.hpp"

namespace flxanimate {

class QuadSink {
public:
    virtual ~QuadSink() = default;
    virtual void add(const openfl::Quad& quad) = 0;
};

} // namespace flxanimate
