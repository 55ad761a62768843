#pragma once
// A shader's sampler2D uniform: the bitmap it samples (`shader.myTexture.input = bitmap`).
// Inputs take texture units from 1 up; unit 0 is the drawn object's own `bitmap`.
#include "openfl/display/BitmapData.hpp"

#include <string>

namespace openfl {

class ShaderInput : public hx::Object {
    HX_CLASS(ShaderInput, hx::Object)
    ShaderInput(std::string name, int index);

    hx::Ref<BitmapData> input;

    const std::string& get_name() const { return name_; }
    int get_index() const { return index_; }

    // Binds the input to its unit (nothing bound: unit left empty); leaves unit 0 active.
    void bind();

private:
    std::string name_;
    int index_;
};

} // namespace openfl
