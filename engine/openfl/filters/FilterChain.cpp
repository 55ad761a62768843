/*
 * Draws a picture through each usable filter in turn, reading one target and writing the other, so
 * no pass samples the target it draws into.
 */
#include "openfl/filters/FilterChain.hpp"

#include "hx/Array.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"
#include "openfl/filters/BitmapFilter.hpp"

namespace openfl {

FilterChain::FilterChain() = default;
FilterChain::~FilterChain() = default;

RenderTarget& FilterChain::apply(OpenGLRenderer& renderer, RenderTarget& source, const hx::Array* filters) {
    RenderTarget* from = &source;
    if (!filters) return *from;
    const int width = source.get_width(), height = source.get_height();
    for (const hx::Dynamic& entry : filters->items) {
        auto* filter = entry.as<BitmapFilter>();
        GLProgram* program = filter ? filter->passProgram() : nullptr;
        if (!program) continue;
        // The spare is made at the first usable filter and kept for later calls, so it has to
        // follow the size of each new source.
        if (!spare_)
            spare_ = std::make_unique<RenderTarget>(width, height);
        else
            spare_->resize(width, height);
        // Two usable filters go source to spare, then spare to source; with one, the result stays
        // in the spare.
        RenderTarget* to = from == &source ? spare_.get() : &source;
        renderer.bindTarget(to);
        renderer.clear(0);
        Quad pass;
        pass.bitmap = from->bitmapData().get();
        pass.sourceWidth = static_cast<float>(width);
        pass.sourceHeight = static_cast<float>(height);
        pass.program = program;
        renderer.draw(pass);
        // Ends this pass before the next one binds another target and reads this one.
        renderer.flush();
        from = to;
    }
    return *from;
}

} // namespace openfl
