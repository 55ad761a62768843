/*
 * Allocates, clears and frees the GL objects of an off-screen surface. Sizes are raised to at
 * least 1 before they are stored or compared, and build runs only on a released target, so a
 * resize frees everything first and loses the picture.
 */
#include "openfl/display/RenderTarget.hpp"

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace openfl {

RenderTarget::RenderTarget(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    build();
}

RenderTarget::~RenderTarget() {
    release();
}

bool RenderTarget::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return false;
    release();
    width_ = width;
    height_ = height;
    build();
    return true;
}

void RenderTarget::build() {
    texture_ = BitmapData::gpuTexture(width_, height_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    // Saved and put back at the end, so a target built while another is being drawn to does not
    // redirect that drawing.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getTexture(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void RenderTarget::release() {
    if (SDL_GL_GetCurrentContext()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &depthStencil_);
    }
    framebuffer_ = depthStencil_ = 0;
    // Drops only this target's reference; a holder of the old bitmap must fetch bitmapData() again
    // after a resize.
    texture_ = nullptr;
}

} // namespace openfl
