#pragma once
// A GLSL program built from a fragment and an optional vertex text in the dialect mods write
// (see ShaderSource). Every uniform the texts declare is a field of the same name: a
// ShaderParameter (`shader.uTime.value = [0]`) or, for sampler2D, a ShaderInput. The values
// belong to the shader object, so every sprite drawing with it shows the same ones; the
// renderer uploads them once per batch. The program is built on first use, once for all the
// shader objects with the same texts; texts that fail to compile or link are reported once (with
// the compiler's log) and the objects draw without them.
#include "hx/Class.hpp"
#include "openfl/display/ProgramSource.hpp"
#include "openfl/display/ShaderInput.hpp"
#include "openfl/display/ShaderParameter.hpp"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace openfl {

class Shader : public hx::Object, public ProgramSource {
    HX_CLASS(Shader, hx::Object)
    // Empty texts take the default stages.
    explicit Shader(std::string fragmentSource = "", std::string vertexSource = "");
    ~Shader() override;

    const std::string& get_glFragmentSource() const { return fragmentSource_; }
    const std::string& get_glVertexSource() const { return vertexSource_; }
    // A new text re-declares the fields (values of names kept carry over) and rebuilds.
    const std::string& set_glFragmentSource(const std::string& source);
    const std::string& set_glVertexSource(const std::string& source);

    // The uniform's field, or null when the texts declare none of that name.
    ShaderParameter* parameter(std::string_view name) const;
    ShaderInput* input(std::string_view name) const;
    // Write a uniform's list in place (a script may hold it); nothing when no uniform has the name.
    void setParameterValues(std::string_view name, std::initializer_list<hx::Dynamic> values);
    void setParameterValue(std::string_view name, int index, const hx::Dynamic& value);
    // One component as a number; a missing uniform or a short list reads as zero, as drawn.
    double parameterValue(std::string_view name, int index) const;
    const std::vector<hx::Ref<ShaderParameter>>& parameters() const { return parameters_; }
    const std::vector<hx::Ref<ShaderInput>>& inputs() const { return inputs_; }

    // The compiler's and linker's messages of the last build ("" when it worked or never ran).
    const std::string& get_log() const { return log_; }

    // Builds on first call (needs the GL context); null while the texts do not compile.
    GLProgram* glProgram() override;
    // The current program's uniforms and samplers to GL; the renderer calls it per batch.
    void upload();

    // By-name access reaches the uniforms after the class's own members.
    hx::Dynamic getField(std::string_view name, bool useAccessor) override;
    void setField(std::string_view name, const hx::Dynamic& value, bool useAccessor) override;
    bool hasField(std::string_view name) const override;
    void fieldNames(std::vector<std::string>& out) const override;

private:
    class Program;
    void declare();

    std::string fragmentSource_;
    std::string vertexSource_;
    std::vector<hx::Ref<ShaderParameter>> parameters_;
    std::vector<hx::Ref<ShaderInput>> inputs_;
    std::shared_ptr<GLProgram> compiled_; // shared with the other shaders of the same texts
    std::unique_ptr<Program> program_;
    std::vector<int> locations_; // per parameter, then per input, in the built program
    bool built_ = false;
    std::string log_;
};

} // namespace openfl
