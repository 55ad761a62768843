/*
 * Binds a shader's extra texture to its own unit, ready for the draw that follows.
 */
#include "openfl/display/ShaderInput.hpp"

#include "hx/Bind.hpp"

#include <epoxy/gl.h>

namespace openfl {

ShaderInput::ShaderInput(std::string name, int index) : name_(std::move(name)), index_(index) {}

void ShaderInput::bind() {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(index_));
    // Sampler object 0 lets the texture's own filter and wrap settings apply on this unit.
    glBindSampler(static_cast<GLuint>(index_), 0);
    glBindTexture(GL_TEXTURE_2D, input ? input->getTexture() : 0);
    glActiveTexture(GL_TEXTURE0);
}

HX_REGISTER {
    hx::bind<ShaderInput>("openfl.display.ShaderInput")
        .var("input", &ShaderInput::input)
        .prop("name", &ShaderInput::get_name)
        .prop("index", &ShaderInput::get_index);
}

} // namespace openfl
