#pragma once
// A shader's non-sampler uniform as scripts see it: `shader.uTime.value = [0]`. The value is a
// list: one element per component (float, int, bool, vecN, ivecN, bvecN, matN), times the
// array length. A null or short list reads as zeros.
#include "hx/Array.hpp"
#include "hx/Class.hpp"

#include <string>
#include <vector>

namespace openfl {

class ShaderParameter : public hx::Object {
    HX_CLASS(ShaderParameter, hx::Object)
    enum class Kind { FLOAT, INT, BOOL, MATRIX };

    // `type` is the GLSL type as declared; false from `supported` for types it cannot carry.
    ShaderParameter(std::string name, std::string type, int arraySize);
    static bool supported(const std::string& type);

    hx::Ref<hx::Array> value;

    const std::string& get_name() const { return name_; }
    const std::string& get_type() const { return type_; }
    Kind kind() const { return kind_; }
    // Elements in the list: components per element × array length.
    int get_length() const { return components_ * arraySize_; }

    // Sends the value to `location` of the current program. Allocates nothing.
    void upload(int location);

private:
    std::string name_;
    std::string type_;
    Kind kind_;
    int components_;
    int arraySize_;
    // Values up to a mat4 convert on the stack; only longer arrays keep a buffer, so a shader
    // object costs few allocations (a chart can make hundreds of recoloured notes).
    static constexpr size_t INLINE_LENGTH = 16;
    std::vector<float> floats_;
    std::vector<int> ints_;
};

} // namespace openfl
