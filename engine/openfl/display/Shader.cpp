/*
 * Turns a pair of shader texts into uniform fields that scripts can reach and, on the first
 * glProgram call, into a GL program. Declaring runs at construction and at each text change: it
 * reads the uniforms from the converted texts, carries values over and drops the built state.
 * Building looks for a live program of the same texts before compiling, then wraps it in a Program
 * tied to this object. Each use of that wrapper sends this object's values.
 */
#include "openfl/display/Shader.hpp"

#include "hx/Bind.hpp"
#include "openfl/display/GLProgram.hpp"
#include "openfl/display/ShaderSource.hpp"

#include <epoxy/gl.h>

#include <cstdio>
#include <unordered_map>

namespace openfl {

// Making the program current also sends the shader's values: the renderer does that per batch.
class Shader::Program final : public GLProgram {
public:
    Program(const GLProgram& linked, Shader& owner) : GLProgram(Shared{}, linked), owner_(owner) {}
    // Uniform values live in the GL program, which several shaders may share, so another owner's
    // values can still be in it. The base call comes first because the upload writes to whichever
    // program is current.
    void use() override {
        GLProgram::use();
        owner_.upload();
    }

private:
    Shader& owner_;
};

namespace {

// What one pair of texts gives, for every shader object built from them: many sprites of a
// kind each make their own shader (a recoloured note), and each compile would cost a frame.
struct Texts {
    std::string vertex; // in the context's dialect
    std::string fragment;
    std::vector<ShaderSource::Uniform> uniforms;
    // Weak, so the table alone does not keep a GL program alive: once the last shader holding it
    // goes, the next one of these texts compiles again.
    std::weak_ptr<GLProgram> program; // alive while a shader holds it
    std::string failure;              // the log, once the texts have failed to build
};

Texts& textsOf(const std::string& vertex, const std::string& fragment) {
    static std::unordered_map<std::string, Texts> known;
    // Shaders of one kind tend to come in runs; comparing with the last pair is cheaper than
    // building and hashing the key.
    static const std::string* lastKey = nullptr;
    // Pointers into the map stay good because an unordered_map does not move its elements on a
    // rehash, and nothing here erases any.
    static Texts* last = nullptr;
    if (last && lastKey->size() == vertex.size() + 1 + fragment.size() &&
        lastKey->compare(0, vertex.size(), vertex) == 0 &&
        lastKey->compare(vertex.size() + 1, std::string::npos, fragment) == 0)
        return *last;
    // The NUL keeps the two texts apart: without it "ab" with "c" and "a" with "bc" would share
    // one entry.
    std::string key = vertex;
    key += '\0';
    key += fragment;
    auto [it, added] = known.try_emplace(std::move(key));
    if (added) {
        Texts& t = it->second;
        t.vertex = ShaderSource::vertex(vertex);
        t.fragment = ShaderSource::fragment(fragment);
        t.uniforms = ShaderSource::uniforms(t.vertex + t.fragment);
    }
    lastKey = &it->first;
    last = &it->second;
    return it->second;
}

} // namespace

Shader::Shader(std::string fragmentSource, std::string vertexSource)
    : fragmentSource_(std::move(fragmentSource)), vertexSource_(std::move(vertexSource)) {
    declare();
}

Shader::~Shader() = default;

const std::string& Shader::set_glFragmentSource(const std::string& source) {
    fragmentSource_ = source;
    declare();
    return fragmentSource_;
}

const std::string& Shader::set_glVertexSource(const std::string& source) {
    vertexSource_ = source;
    declare();
    return vertexSource_;
}

// The old lists stay in place until the new ones are complete, since parameter() and input() look
// up earlier values in them by name. A carried value is the same array object, so a script's hold
// on the list still works; the ShaderParameter around it is new.
void Shader::declare() {
    const std::vector<ShaderSource::Uniform>& uniforms = textsOf(vertexSource_, fragmentSource_).uniforms;
    std::vector<hx::Ref<ShaderParameter>> parameters;
    parameters.reserve(uniforms.size());
    std::vector<hx::Ref<ShaderInput>> inputs;
    for (const ShaderSource::Uniform& u : uniforms) {
        // The renderer feeds these itself.
        if (u.name.starts_with("openfl_") || u.name == "bitmap") continue;
        if (u.type == "sampler2D") {
            // Units count from 1 in declaration order, leaving unit 0 out: two samplers get 1 and
            // 2.
            auto in = hx::make<ShaderInput>(u.name, static_cast<int>(inputs.size()) + 1);
            if (ShaderInput* old = input(u.name)) in->input = old->input;
            inputs.push_back(std::move(in));
        } else if (ShaderParameter::supported(u.type)) {
            auto p = hx::make<ShaderParameter>(u.name, u.type, u.arraySize);
            if (ShaderParameter* old = parameter(u.name)) p->value = old->value;
            // Sprites always come with their transform, and the standard lookup applies it.
            else if (u.name == "hasTransform" || u.name == "hasColorTransform")
                p->value = hx::Array::of<bool>({true});
            parameters.push_back(std::move(p));
        }
    }
    parameters_ = std::move(parameters);
    inputs_ = std::move(inputs);
    // Forgetting the build makes the next glProgram call start over, even after a failed one. The
    // wrapper handed out earlier dies here, so callers must ask for the program again.
    program_.reset();
    compiled_.reset();
    built_ = false;
    log_.clear();
}

ShaderParameter* Shader::parameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p->get_name() == name) return p.get();
    return nullptr;
}

void Shader::setParameterValues(std::string_view name, std::initializer_list<hx::Dynamic> values) {
    ShaderParameter* p = parameter(name);
    if (!p) return;
    if (!p->value) p->value = hx::make<hx::Array>();
    // Replaces the whole list, length included: {1, 2} over three entries leaves two.
    p->value->items.assign(values.begin(), values.end());
}

void Shader::setParameterValue(std::string_view name, int index, const hx::Dynamic& value) {
    ShaderParameter* p = parameter(name);
    if (!p) return;
    if (!p->value) p->value = hx::make<hx::Array>();
    p->value->set(index, value);
}

double Shader::parameterValue(std::string_view name, int index) const {
    const ShaderParameter* p = parameter(name);
    if (!p || !p->value) return 0;
    const hx::Dynamic v = p->value->get(index);
    return v.isBool() ? (v.asBool() ? 1 : 0) : v.asFloat();
}

ShaderInput* Shader::input(std::string_view name) const {
    for (const auto& i : inputs_)
        if (i->get_name() == name) return i.get();
    return nullptr;
}

GLProgram* Shader::glProgram() {
    if (built_) return program_.get();
    // Set before the attempt, so a failure is remembered too: later calls return null at once
    // until declare clears the flag.
    built_ = true;
    Texts& texts = textsOf(vertexSource_, fragmentSource_);
    compiled_ = texts.program.lock();
    // Compiles only when no shader holds a program of these texts and no failure is recorded; a
    // recorded one leads straight to the null return below.
    if (!compiled_ && texts.failure.empty()) {
        compiled_ = std::make_shared<GLProgram>(texts.vertex, texts.fragment);
        if (compiled_->valid()) {
            texts.program = compiled_;
        } else {
            texts.failure = compiled_->log();
            std::fprintf(stderr, "Shader: the program did not build, drawing without it:\n%s\n", texts.failure.c_str());
            compiled_.reset();
        }
    }
    if (!compiled_) {
        log_ = texts.failure;
        return nullptr;
    }
    program_ = std::make_unique<Program>(*compiled_, *this);
    locations_.clear();
    // Locations run through parameters_ first and inputs_ after, and upload relies on that order:
    // with two parameters, the first input is entry 2.
    for (const auto& p : parameters_)
        locations_.push_back(program_->uniformLocation(p->get_name().c_str()));
    // glUniform1i acts on the current program, so this one is made current for a moment and the
    // earlier one put back for the caller.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program_->id());
    for (const auto& in : inputs_) {
        const int location = program_->uniformLocation(in->get_name().c_str());
        locations_.push_back(location);
        // Once per build is enough, as the unit number stays in the program and shaders of equal
        // texts number their samplers alike.
        if (location >= 0) glUniform1i(location, in->get_index());
    }
    const int colorTransform = program_->uniformLocation("openfl_HasColorTransform");
    if (colorTransform >= 0) glUniform1i(colorTransform, 1);
    glUseProgram(static_cast<GLuint>(previous));
    return program_.get();
}

void Shader::upload() {
    if (!program_) return;
    const size_t count = parameters_.size();
    for (size_t i = 0; i < count; ++i)
        parameters_[i]->upload(locations_[i]);
    // An input the linker dropped has location -1; skipping it spares a texture bind.
    for (size_t i = 0; i < inputs_.size(); ++i)
        if (locations_[count + i] >= 0) inputs_[i]->bind();
}

hx::Dynamic Shader::getField(std::string_view name, bool useAccessor) {
    const hx::Class* c = getClass();
    if (!(c && c->findMember(name))) {
        if (ShaderParameter* p = parameter(name)) return hx::Dynamic(p);
        if (ShaderInput* in = input(name)) return hx::Dynamic(in);
    }
    return hx::Object::getField(name, useAccessor);
}

void Shader::setField(std::string_view name, const hx::Dynamic& value, bool useAccessor) {
    // A uniform's field holds its parameter object for good: a list written to it is its value.
    const hx::Class* c = getClass();
    if (!(c && c->findMember(name))) {
        // Only an array is taken as a parameter's value; anything else falls through to the
        // ordinary field write.
        if (ShaderParameter* p = parameter(name); p && value.is<hx::Array>()) {
            p->value = value.as<hx::Array>();
            return;
        }
        if (ShaderInput* in = input(name); in && (value.isNull() || value.is<BitmapData>())) {
            in->input = value.as<BitmapData>();
            return;
        }
    }
    hx::Object::setField(name, value, useAccessor);
}

bool Shader::hasField(std::string_view name) const {
    return hx::Object::hasField(name) || parameter(name) || input(name);
}

void Shader::fieldNames(std::vector<std::string>& out) const {
    hx::Object::fieldNames(out);
    for (const auto& p : parameters_)
        out.push_back(p->get_name());
    for (const auto& in : inputs_)
        out.push_back(in->get_name());
}

HX_REGISTER {
    hx::bind<Shader>("openfl.display.Shader")
        .prop("glFragmentSource", &Shader::get_glFragmentSource, &Shader::set_glFragmentSource)
        .prop("glVertexSource", &Shader::get_glVertexSource, &Shader::set_glVertexSource)
        .prop("log", &Shader::get_log)
        .constructor<std::string, std::string>(hx::arg("fragmentSource") = "", hx::arg("vertexSource") = "");
}

} // namespace openfl
