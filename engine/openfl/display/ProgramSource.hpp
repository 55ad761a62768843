#pragma once
// What a shader object hands the batcher: the linked program to draw with. Display objects
// keep their shader as a plain object and draw with its program when it is one of these.
namespace openfl {

class GLProgram;

class ProgramSource {
public:
    virtual ~ProgramSource() = default;
    // Null while the shader has no usable program: the default one draws instead.
    virtual GLProgram* glProgram() = 0;
};

} // namespace openfl
