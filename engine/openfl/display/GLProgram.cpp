/*
 * Compiles a vertex and a fragment shader, links them and looks up the uniforms the renderer
 * needs. On failure id_ stays 0 and log_ holds the driver's text, so callers test valid() before
 * drawing. The GL program belongs to linked_, a counted pointer that Shared handles copy, and its
 * deleter runs with the last of them.
 */
#include "openfl/display/GLProgram.hpp"

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

namespace openfl {

namespace {

GLuint compile(GLenum kind, std::string_view source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    // The view need not end in a zero byte, so its length is passed.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint size = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
        std::string text(static_cast<size_t>(size), '\0');
        GLsizei written = 0;
        glGetShaderInfoLog(shader, size, &written, text.data());
        // The reported size counts the terminating zero but written does not, so this trims it.
        text.resize(static_cast<size_t>(written));
        log += (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLProgram::GLProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log_);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, log_);
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Locations take effect at link time, so they must be bound before glLinkProgram.
        glBindAttribLocation(program, POSITION, "openfl_Position");
        glBindAttribLocation(program, TEXTURE_COORD, "openfl_TextureCoord");
        glBindAttribLocation(program, COLOR_MULTIPLIER, "openfl_ColorMultiplier");
        glBindAttribLocation(program, COLOR_OFFSET, "openfl_ColorOffset");
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok) {
            id_ = program;
            linked_ = std::shared_ptr<const unsigned>(new unsigned(program), [](const unsigned* id) {
                // GL can't be called without a current context; then only the memory holding the
                // number is freed.
                if (SDL_GL_GetCurrentContext()) glDeleteProgram(*id);
                delete id;
            });
        } else {
            GLint size = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &size);
            std::string text(static_cast<size_t>(size), '\0');
            GLsizei written = 0;
            glGetProgramInfoLog(program, size, &written, text.data());
            text.resize(static_cast<size_t>(written));
            log_ += "link: " + text;
            glDeleteProgram(program);
        }
    }
    // A linked program keeps its attached shaders alive until it is deleted, so the names can go
    // now.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (id_) {
        matrixLocation_ = glGetUniformLocation(id_, "openfl_Matrix");
        textureSizeLocation_ = glGetUniformLocation(id_, "openfl_TextureSize");
        // glUniform1i writes to the current program, so this one is made current for a moment and
        // the previous one put back, leaving the renderer's state as it was.
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(id_);
        glUniform1i(glGetUniformLocation(id_, "bitmap"), 0);
        glUseProgram(static_cast<GLuint>(previous));
    }
}

GLProgram::GLProgram(Shared, const GLProgram& linked)
    : linked_(linked.linked_), id_(linked.id_), log_(linked.log_), matrixLocation_(linked.matrixLocation_),
      textureSizeLocation_(linked.textureSizeLocation_) {}

GLProgram::~GLProgram() = default;

int GLProgram::uniformLocation(const char* name) const {
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

void GLProgram::use() {
    glUseProgram(id_);
}

} // namespace openfl
