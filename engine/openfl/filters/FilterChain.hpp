#pragma once
// Runs a picture held in a render target through a list of filters, one full-target pass each,
// going back and forth between that target and a spare one of the same size.
#include <memory>

namespace hx {
class Array;
}

namespace openfl {

class OpenGLRenderer;
class RenderTarget;

class FilterChain {
public:
    FilterChain();
    ~FilterChain();
    // The target holding the filtered picture: `source` or the spare. Entries that are not
    // BitmapFilters, or have no usable program, are passed over. Leaves `renderer` bound to
    // the returned target.
    RenderTarget& apply(OpenGLRenderer& renderer, RenderTarget& source, const hx::Array* filters);

private:
    std::unique_ptr<RenderTarget> spare_;
};

} // namespace openfl
