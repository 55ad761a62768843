#pragma once
// A shader built at run time from mod texts (a `.frag`, optionally a `.vert`); a null text takes
// the default stage. Uniforms are also reached by typed name: a name the texts do not declare
// (or of another kind) is written to FlxG.log, and then a getter gives null and a setter
// changes nothing.
#include "flixel/graphics/tile/FlxGraphicsShader.hpp"
#include "hx/Dynamic.hpp"

namespace flixel {

class FlxRuntimeShader : public FlxGraphicsShader {
    HX_CLASS(FlxRuntimeShader, FlxGraphicsShader)
    // The GLSL version scripts pass along has no effect: texts are always brought to the context's.
    explicit FlxRuntimeShader(std::string fragmentSource = "", std::string vertexSource = "", int /*glslVersion*/ = 120)
        : FlxGraphicsShader(std::move(fragmentSource), std::move(vertexSource)) {}

    hx::Dynamic getFloat(const std::string& name);
    hx::Dynamic getInt(const std::string& name);
    hx::Dynamic getBool(const std::string& name);
    hx::Ref<hx::Array> getFloatArray(const std::string& name);
    hx::Ref<hx::Array> getIntArray(const std::string& name);
    hx::Ref<hx::Array> getBoolArray(const std::string& name);
    void setFloat(const std::string& name, double value);
    void setInt(const std::string& name, int value);
    void setBool(const std::string& name, bool value);
    void setFloatArray(const std::string& name, hx::Ref<hx::Array> value);
    void setIntArray(const std::string& name, hx::Ref<hx::Array> value);
    void setBoolArray(const std::string& name, hx::Ref<hx::Array> value);
    void setSampler2D(const std::string& name, hx::Ref<openfl::BitmapData> bitmap);

private:
    // The parameter of that name and kind, or null after logging why not.
    openfl::ShaderParameter* typed(const std::string& name, openfl::ShaderParameter::Kind kind);
};

} // namespace flixel
