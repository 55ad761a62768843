/*
 * Turns a script's list of numbers into the glUniform call that fits a GLSL type name. The
 * constructor looks the type up in one table, which fixes the kind and the components per element,
 * and sizes a buffer if the inline length is too short. upload then reads the list afresh at each
 * call, converts it to floats or ints and picks the GL function by component count.
 */
#include "openfl/display/ShaderParameter.hpp"

#include "hx/Bind.hpp"

#include <epoxy/gl.h>

namespace openfl {

namespace {

struct TypeInfo {
    std::string_view name; // a length compare first: shaders are declared per recoloured note
    ShaderParameter::Kind kind;
    int components;
};

// Matrices count all their cells, so a mat3[2] has a length of 18. A mat2 and a vec4 both count 4
// and differ only in kind.
constexpr TypeInfo types[] = {
    {"float", ShaderParameter::Kind::FLOAT, 1},  {"vec2", ShaderParameter::Kind::FLOAT, 2},
    {"vec3", ShaderParameter::Kind::FLOAT, 3},   {"vec4", ShaderParameter::Kind::FLOAT, 4},
    {"int", ShaderParameter::Kind::INT, 1},      {"ivec2", ShaderParameter::Kind::INT, 2},
    {"ivec3", ShaderParameter::Kind::INT, 3},    {"ivec4", ShaderParameter::Kind::INT, 4},
    {"bool", ShaderParameter::Kind::BOOL, 1},    {"bvec2", ShaderParameter::Kind::BOOL, 2},
    {"bvec3", ShaderParameter::Kind::BOOL, 3},   {"bvec4", ShaderParameter::Kind::BOOL, 4},
    {"mat2", ShaderParameter::Kind::MATRIX, 4},  {"mat3", ShaderParameter::Kind::MATRIX, 9},
    {"mat4", ShaderParameter::Kind::MATRIX, 16},
};

const TypeInfo* find(std::string_view type) {
    for (const TypeInfo& t : types)
        if (type == t.name) return &t;
    return nullptr;
}

// Booleans become 1 or 0, so a script may give [true] to a uniform of any kind.
double number(const hx::Dynamic& v) {
    return v.isBool() ? (v.asBool() ? 1 : 0) : v.asFloat();
}

} // namespace

bool ShaderParameter::supported(const std::string& type) {
    return find(type) != nullptr;
}

ShaderParameter::ShaderParameter(std::string name, std::string type, int arraySize)
    : name_(std::move(name)), type_(std::move(type)), arraySize_(std::max(arraySize, 1)) {
    // Looks up the member, because the parameter of nearly the same name has been moved from. An
    // unknown type falls back to a single float per element.
    const TypeInfo* info = find(type_);
    kind_ = info ? info->kind : Kind::FLOAT;
    components_ = info ? info->components : 1;
    const auto length = static_cast<size_t>(get_length());
    // A lone mat4 has length 16 and still fits on the stack; a vec4[5] has 20 and gets a buffer.
    if (length <= INLINE_LENGTH) return;
    if (kind_ == Kind::FLOAT || kind_ == Kind::MATRIX)
        floats_.resize(length);
    else
        ints_.resize(length);
}

void ShaderParameter::upload(int location) {
    // GL reports -1 for a name that is not an active uniform of the program, so there is nothing
    // to convert.
    if (location < 0) return;
    const auto length = static_cast<size_t>(get_length());
    const size_t given = value ? value->items.size() : 0;
    // GL counts array elements here, not numbers: a vec2[3] passes 3 and reads 6 floats.
    const auto count = static_cast<GLsizei>(arraySize_);
    // A vec3 given [1, 2] sends 1, 2, 0; entries beyond the length are ignored.
    auto element = [&](size_t i) { return i < given ? number(value->items[i]) : 0.0; };
    if (kind_ == Kind::FLOAT || kind_ == Kind::MATRIX) {
        float local[INLINE_LENGTH];
        float* floats = length <= INLINE_LENGTH ? local : floats_.data();
        for (size_t i = 0; i < length; ++i)
            floats[i] = static_cast<float>(element(i));
        switch (components_) {
        case 1:
            glUniform1fv(location, count, floats);
            break;
        case 2:
            glUniform2fv(location, count, floats);
            break;
        case 3:
            glUniform3fv(location, count, floats);
            break;
        case 4:
            // GL_FALSE means the list is read column by column, as in the other matrix calls.
            if (kind_ == Kind::MATRIX)
                glUniformMatrix2fv(location, count, GL_FALSE, floats);
            else
                glUniform4fv(location, count, floats);
            break;
        case 9:
            glUniformMatrix3fv(location, count, GL_FALSE, floats);
            break;
        case 16:
            glUniformMatrix4fv(location, count, GL_FALSE, floats);
            break;
        default:
            break;
        }
        return;
    }
    int local[INLINE_LENGTH];
    int* ints = length <= INLINE_LENGTH ? local : ints_.data();
    for (size_t i = 0; i < length; ++i) {
        const double v = element(i);
        // 0.5 is true for a bool but truncates to 0 for an int.
        ints[i] = kind_ == Kind::BOOL ? (v != 0 ? 1 : 0) : static_cast<int>(v);
    }
    switch (components_) {
    case 1:
        glUniform1iv(location, count, ints);
        break;
    case 2:
        glUniform2iv(location, count, ints);
        break;
    case 3:
        glUniform3iv(location, count, ints);
        break;
    case 4:
        glUniform4iv(location, count, ints);
        break;
    default:
        break;
    }
}

HX_REGISTER {
    hx::bind<ShaderParameter>("openfl.display.ShaderParameter")
        .var("value", &ShaderParameter::value)
        .prop("name", &ShaderParameter::get_name)
        .prop("type", &ShaderParameter::get_type)
        .prop("length", &ShaderParameter::get_length);
}

} // namespace openfl
