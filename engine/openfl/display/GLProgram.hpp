#pragma once
// A linked GLSL program with the quad batcher's attribute slots bound by name.
// Compile and link errors are kept as text, never thrown: a broken mod shader draws nothing.
#include <memory>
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
    // Another handle on `linked`'s GL program: it draws the same but is a program of its own
    // to the batcher, so shader objects built from the same texts compile once and still keep
    // their own uniform values. The GL program goes when its last handle does.
    struct Shared {};
    GLProgram(Shared, const GLProgram& linked);
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;
    virtual ~GLProgram();

    bool valid() const { return id_ != 0; }
    const std::string& log() const { return log_; }
    unsigned id() const { return id_; }
    int uniformLocation(const char* name) const;
    // openfl_Matrix: target pixels to clip space; the renderer sets it.
    int matrixLocation() const { return matrixLocation_; }
    // openfl_TextureSize: the batch texture's size in pixels, when the program reads it.
    int textureSizeLocation() const { return textureSizeLocation_; }

    // Makes the program current; the renderer calls it once per batch, so subclasses upload
    // their own uniforms here.
    virtual void use();

private:
    std::shared_ptr<const unsigned> linked_;
    unsigned id_ = 0;
    std::string log_;
    int matrixLocation_ = -1;
    int textureSizeLocation_ = -1;
};

} // namespace openfl
