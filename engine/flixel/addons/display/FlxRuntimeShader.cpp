/*
 * Reads and writes a shader's uniforms by name, with a check of their type. The scalar and array
 * accessors go through typed, which finds the parameter or logs a warning and returns null; a
 * getter then returns null and a setter does nothing. Values are held as arrays, so a scalar is an
 * array of one element. Samplers are looked up separately, as inputs.
 */
#include "flixel/addons/display/FlxRuntimeShader.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Bind.hpp"

namespace flixel {

using Kind = openfl::ShaderParameter::Kind;

namespace {

// Names the requested type for the warning in typed; the accessors here ask for FLOAT, INT or
// BOOL, so the default case stands for FLOAT.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::INT:
        return "int";
    case Kind::BOOL:
        return "bool";
    default:
        return "float";
    }
}

// Expects a parameter that typed has accepted, since p is not checked for null. An empty array
// counts as unassigned too.
hx::Dynamic first(const openfl::ShaderParameter* p) {
    // A uniform never assigned reads as zero, as the program sees it.
    return p->value && !p->value->items.empty() ? p->value->items[0] : hx::Dynamic(0);
}

} // namespace

// The kinds must match exactly, except that a matrix may be used as FLOAT, which lets
// setFloatArray fill one. An int uniform asked for as FLOAT is refused.
openfl::ShaderParameter* FlxRuntimeShader::typed(const std::string& name, Kind kind) {
    openfl::ShaderParameter* p = parameter(name);
    const bool fits = p && (p->kind() == kind || (kind == Kind::FLOAT && p->kind() == Kind::MATRIX));
    if (fits) return p;
    std::string line = "Shader uniform \"";
    line += name;
    // A parameter that exists but has another kind gets a different message from a name that is
    // not found.
    if (p) {
        line += "\" is not of type ";
        line += kindName(kind);
    } else {
        line += "\" not found.";
    }
    FlxG::log->warn(hx::Dynamic(line));
    return nullptr;
}

// Null means no such float uniform, while 0 may simply mean that it was never assigned.
hx::Dynamic FlxRuntimeShader::getFloat(const std::string& name) {
    const auto* p = typed(name, Kind::FLOAT);
    return p ? hx::Dynamic(first(p).asFloat()) : hx::Dynamic();
}

hx::Dynamic FlxRuntimeShader::getInt(const std::string& name) {
    const auto* p = typed(name, Kind::INT);
    return p ? hx::Dynamic(first(p).asInt()) : hx::Dynamic();
}

hx::Dynamic FlxRuntimeShader::getBool(const std::string& name) {
    const auto* p = typed(name, Kind::BOOL);
    if (!p) return hx::Dynamic();
    const hx::Dynamic v = first(p);
    // The stored element may be a number, as is the 0 that first returns for an unassigned
    // uniform; a number other than zero reads as true.
    return hx::Dynamic(v.isBool() ? v.asBool() : v.asFloat() != 0);
}

// Returns the array the parameter holds, not a copy, so writing to its elements changes the
// uniform's value. Null can mean a missing uniform, a wrong type or one never assigned.
hx::Ref<hx::Array> FlxRuntimeShader::getFloatArray(const std::string& name) {
    const auto* p = typed(name, Kind::FLOAT);
    return p ? p->value : nullptr;
}

hx::Ref<hx::Array> FlxRuntimeShader::getIntArray(const std::string& name) {
    const auto* p = typed(name, Kind::INT);
    return p ? p->value : nullptr;
}

hx::Ref<hx::Array> FlxRuntimeShader::getBoolArray(const std::string& name) {
    const auto* p = typed(name, Kind::BOOL);
    return p ? p->value : nullptr;
}

// Puts a new array in place on each call, so an array obtained earlier from getFloatArray keeps
// its old contents.
void FlxRuntimeShader::setFloat(const std::string& name, double value) {
    if (auto* p = typed(name, Kind::FLOAT)) p->value = hx::Array::of<double>({value});
}

void FlxRuntimeShader::setInt(const std::string& name, int value) {
    if (auto* p = typed(name, Kind::INT)) p->value = hx::Array::of<int>({value});
}

void FlxRuntimeShader::setBool(const std::string& name, bool value) {
    if (auto* p = typed(name, Kind::BOOL)) p->value = hx::Array::of<bool>({value});
}

// Keeps the caller's array itself, so later changes to it carry over to the uniform. Neither its
// length nor the type of its elements is checked here.
void FlxRuntimeShader::setFloatArray(const std::string& name, hx::Ref<hx::Array> value) {
    if (auto* p = typed(name, Kind::FLOAT)) p->value = std::move(value);
}

void FlxRuntimeShader::setIntArray(const std::string& name, hx::Ref<hx::Array> value) {
    if (auto* p = typed(name, Kind::INT)) p->value = std::move(value);
}

void FlxRuntimeShader::setBoolArray(const std::string& name, hx::Ref<hx::Array> value) {
    if (auto* p = typed(name, Kind::BOOL)) p->value = std::move(value);
}

// Samplers live among the shader's inputs and not its parameters, so typed cannot find them and
// the warning is built here. The bitmap is stored as given, null included.
void FlxRuntimeShader::setSampler2D(const std::string& name, hx::Ref<openfl::BitmapData> bitmap) {
    if (openfl::ShaderInput* in = input(name)) {
        in->input = std::move(bitmap);
        return;
    }
    std::string line = "Shader sampler2D \"";
    line += name;
    line += "\" not found.";
    FlxG::log->warn(hx::Dynamic(line));
}

HX_REGISTER {
    hx::bind<FlxRuntimeShader>("flixel.addons.display.FlxRuntimeShader")
        .extends<FlxGraphicsShader>()
        .method("getFloat", &FlxRuntimeShader::getFloat, hx::arg("name"))
        .method("getInt", &FlxRuntimeShader::getInt, hx::arg("name"))
        .method("getBool", &FlxRuntimeShader::getBool, hx::arg("name"))
        .method("getFloatArray", &FlxRuntimeShader::getFloatArray, hx::arg("name"))
        .method("getIntArray", &FlxRuntimeShader::getIntArray, hx::arg("name"))
        .method("getBoolArray", &FlxRuntimeShader::getBoolArray, hx::arg("name"))
        .method("setFloat", &FlxRuntimeShader::setFloat, hx::arg("name"), hx::arg("value"))
        .method("setInt", &FlxRuntimeShader::setInt, hx::arg("name"), hx::arg("value"))
        .method("setBool", &FlxRuntimeShader::setBool, hx::arg("name"), hx::arg("value"))
        .method("setFloatArray", &FlxRuntimeShader::setFloatArray, hx::arg("name"), hx::arg("value"))
        .method("setIntArray", &FlxRuntimeShader::setIntArray, hx::arg("name"), hx::arg("value"))
        .method("setBoolArray", &FlxRuntimeShader::setBoolArray, hx::arg("name"), hx::arg("value"))
        .method("setSampler2D", &FlxRuntimeShader::setSampler2D, hx::arg("name"), hx::arg("bitmapData"))
        .constructor<std::string, std::string, int>(hx::arg("fragmentSource") = "", hx::arg("vertexSource") = "",
                                                    hx::arg("glslVersion") = 120);
}

} // namespace flixel
