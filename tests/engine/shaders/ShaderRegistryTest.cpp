// Scripts build shaders and filters by their dotted names and reach uniforms as fields.
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "hx/Reflect.hpp"
#include "hx/Std.hpp"
#include "hx/Type.hpp"
#include "openfl/filters/ShaderFilter.hpp"

#include <gtest/gtest.h>

namespace {

hx::Dynamic construct(const char* name, std::initializer_list<hx::Dynamic> args = {}) {
    hx::Class* cls = hx::Type::resolveClass(name);
    if (!cls) return hx::Dynamic();
    // hx::Args takes a pointer and a count, so this vector must live until the call returns.
    std::vector<hx::Dynamic> list(args);
    return hx::Type::createInstance(cls, hx::Args(list.data(), list.size()));
}

// The value must hold an object, as the pointer from asObject is used directly.
hx::Dynamic call(const hx::Dynamic& o, const char* name, std::initializer_list<hx::Dynamic> args) {
    std::vector<hx::Dynamic> list(args);
    return o.asObject()->callField(name, hx::Args(list.data(), list.size()));
}

// One scalar and one vector uniform, so the tests cover single values as well as lists.
const char* const source = "#pragma header\nuniform float uTime;\nuniform vec3 tint;\n"
                           "void main() { gl_FragColor = vec4(tint, uTime); }\n";

TEST(ShaderRegistry, ARuntimeShaderIsToldApartFromOtherShaders) {
    const hx::Dynamic runtime = construct("flixel.addons.display.FlxRuntimeShader", {hx::Dynamic(source), {}});
    const hx::Dynamic graphics = construct("flixel.graphics.tile.FlxGraphicsShader", {hx::Dynamic(source)});
    ASSERT_TRUE(runtime.is<flixel::FlxRuntimeShader>());
    ASSERT_TRUE(graphics.asObject());
    const hx::Dynamic runtimeClass(hx::Type::resolveClass("flixel.addons.display.FlxRuntimeShader"));
    // The relation runs one way: a runtime shader passes for a graphics shader in the loop below,
    // but a graphics shader is no runtime shader.
    EXPECT_TRUE(hx::Std::isOfType(runtime, runtimeClass));
    EXPECT_FALSE(hx::Std::isOfType(graphics, runtimeClass));
    for (const char* base :
         {"flixel.graphics.tile.FlxGraphicsShader", "flixel.system.FlxAssets.FlxShader", "openfl.display.Shader"}) {
        const hx::Dynamic cls(hx::Type::resolveClass(base));
        EXPECT_TRUE(hx::Std::isOfType(runtime, cls)) << base;
        EXPECT_TRUE(hx::Std::isOfType(graphics, cls)) << base;
    }
    EXPECT_TRUE(construct("flixel.addons.display.FlxRuntimeShader").asObject()) << "no sources at all";
}

TEST(ShaderRegistry, UniformsAreFieldsWithValueLists) {
    const hx::Dynamic shader = construct("flixel.addons.display.FlxRuntimeShader", {hx::Dynamic(source)});
    const hx::Dynamic time = hx::Reflect::field(shader, "uTime");
    ASSERT_TRUE(time.is<openfl::ShaderParameter>());
    // A scalar uniform also takes its value as a list, here with one element. Writing through the
    // field and reading through getFloat shows that both reach the same storage. 0.5 and 0.25 are
    // exact in binary, so plain equality holds even at float precision.
    hx::Reflect::setProperty(time, "value", hx::Dynamic(hx::Array::of<double>({0.5})));
    EXPECT_EQ(call(shader, "getFloat", {hx::Dynamic("uTime")}).asFloat(), 0.5);

    // The other direction: written by the method, read back through the field.
    call(shader, "setFloatArray", {hx::Dynamic("tint"), hx::Dynamic(hx::Array::of<double>({1, 0, 0.25}))});
    const hx::Dynamic tint = hx::Reflect::field(hx::Reflect::field(shader, "tint"), "value");
    ASSERT_TRUE(tint.is<hx::Array>());
    EXPECT_EQ(tint.as<hx::Array>()->items[2].asFloat(), 0.25);

    // Each construction keeps its own values.
    const hx::Dynamic other = construct("flixel.addons.display.FlxRuntimeShader", {hx::Dynamic(source)});
    // Built from the same text as the first shader, whose uTime is now 0.5. Reading 0 here shows
    // that values belong to the instance and are not shared through the source.
    EXPECT_EQ(call(other, "getFloat", {hx::Dynamic("uTime")}).asFloat(), 0);
    EXPECT_TRUE(hx::Reflect::hasField(shader, "tint"));
    EXPECT_FALSE(hx::Reflect::hasField(shader, "nothing"));
}

TEST(ShaderRegistry, AShaderFilterWrapsItsShader) {
    const hx::Dynamic shader = construct("flixel.addons.display.FlxRuntimeShader", {hx::Dynamic(source)});
    const hx::Dynamic filter = construct("openfl.filters.ShaderFilter", {shader});
    ASSERT_TRUE(filter.is<openfl::ShaderFilter>());
    // Compares object identity: uniforms set on the script's shader later must reach the filter,
    // which a copy would prevent.
    EXPECT_EQ(hx::Reflect::field(filter, "shader").asObject(), shader.asObject());
    EXPECT_TRUE(hx::Std::isOfType(filter, hx::Dynamic(hx::Type::resolveClass("openfl.filters.BitmapFilter"))));
}

} // namespace
