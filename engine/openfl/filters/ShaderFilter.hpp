#pragma once
// A shader as a filter: the filtered picture is the `bitmap` the shader samples.
#include "openfl/display/Shader.hpp"
#include "openfl/filters/BitmapFilter.hpp"

namespace openfl {

class ShaderFilter : public BitmapFilter {
    HX_CLASS(ShaderFilter, BitmapFilter)
    explicit ShaderFilter(hx::Ref<Shader> shader = nullptr) : shader(std::move(shader)) {}

    hx::Ref<Shader> shader;
    GLProgram* passProgram() override;
};

} // namespace openfl
