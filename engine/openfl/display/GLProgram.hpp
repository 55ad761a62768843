#pragma once
// A linked GLSL program with the quad batcher's attribute slots bound by name.
// Compile and link errors are kept as text, never thrown: a broken mod shader draws nothing.
#include <string>
#include <string_view>

namespace openfl {

class GLProgram {
public:
    // Attribute slots every program the batcher draws with must use.
    static constexpr unsigned POSITION = 0;         // openfl_Position: vec2, target pixels
    static constexpr unsigned TEXTURE_COORD = 1;    // openfl_TextureCoord: vec2
    static constexpr unsigned COLOR_MULTIPLIER = 2; // openfl_ColorMultiplier: vec4, alpha included
    static constexpr unsigned COLOR_OFFSET = 3;     // openfl_ColorOffset: vec4, in 0..1 units

    GLProgram(std::string_view vertexSource, std::string_view fragmentSource);
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;
    virtual ~GLProgram();

    bool valid() const { return id_ != 0; }
    const std::string& log() const { return log_; }
    unsigned id() const { return id_; }
    int uniformLocation(const char* name) const;
    // openfl_Matrix: target pixels to clip space; the renderer sets it.
    int matrixLocation() const { return matrixLocation_; }

    // Makes the program current; subclasses upload their own uniforms here.
    virtual void use();

private:
    unsigned id_ = 0;
    std::string log_;
    int matrixLocation_ = -1;
};

} // namespace openfl
