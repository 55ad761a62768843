/*
 * Gives a filter pass the shader's own program, or null when no shader is set, which makes the
 * filter chain skip it.
 */
#include "openfl/filters/ShaderFilter.hpp"

#include "hx/Bind.hpp"

namespace openfl {

GLProgram* ShaderFilter::passProgram() {
    return shader ? shader->glProgram() : nullptr;
}

HX_REGISTER {
    hx::bind<ShaderFilter>("openfl.filters.ShaderFilter")
        .extends<BitmapFilter>()
        .var("shader", &ShaderFilter::shader)
        .constructor<hx::Ref<Shader>>(hx::arg("shader") = nullptr);
}

} // namespace openfl
