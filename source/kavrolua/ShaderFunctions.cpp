/*
 * Gives a script its shader functions. initLuaShader and setSpriteShader capture the calling
 * script, because they work on its runtimeShaders map, and are added as local callbacks. The
 * others sit in one static group that is built once and registered into each script. The uniform
 * functions go from an object name through shaderFor and getShader to the sprite's
 * FlxRuntimeShader, then read or set one uniform, so a sprite must carry such a shader before its
 * uniforms can be reached.
 */
#include "kavrolua/ShaderFunctions.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "hx/Bind.hpp"
#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/VandroLua.hpp"

namespace kavrolua {

namespace {

using flixel::FlxRuntimeShader;
using S = const hx::String&;

// A null preferences object counts as shaders off, so the setting is read only when the object
// exists.
bool shadersOn() {
    return backend::ClientPrefs::data && backend::ClientPrefs::data->shaders;
}

// Gives null for a null name, which does not reach findObject, and for an object that is not a
// FlxSprite.
flixel::FlxSprite* spriteNamed(S obj) {
    return obj.isNull() ? nullptr : LuaUtils::findObject(obj.view()).as<flixel::FlxSprite>();
}

// The shader a uniform function works on; null after "<function>: Shader is not FlxRuntimeShader!".
FlxRuntimeShader* shaderFor(const char* function, S obj) {
    // When the name finds no sprite, getShader has already traced its own error, so the script
    // gets two messages; a sprite with no shader, or one of another kind, gives just the message
    // below.
    if (FlxRuntimeShader* shader = ShaderFunctions::getShader(obj)) return shader;
    VandroLua::luaTrace(std::string(function) + ": Shader is not FlxRuntimeShader!", false, false, RED);
    return nullptr;
}

// Get takes the shader and the uniform's name. Wrapping its result in a Dynamic lets one function
// answer null for a missing shader and a bool, number or list otherwise. The lambda keeps the name
// pointer, not the characters, so name has to outlive the group; the calls below pass string
// literals.
template <class Get> void addGetter(LuaFunctionGroup& group, const char* name, Get get) {
    group.add(
        name,
        [name, get](S obj, S prop) {
            FlxRuntimeShader* shader = shaderFor(name, obj);
            return shader ? hx::Dynamic(get(*shader, prop.str())) : hx::Dynamic();
        },
        hx::arg("obj"), hx::arg("prop"));
}

// V cannot be deduced, so each call names it, and it decides how the binder converts the script's
// value: with int, 2.7 arrives as 2. The true result says that a runtime shader was found and set
// was called, not that the shader has a uniform of that name.
template <class V, class Set> void addSetter(LuaFunctionGroup& group, const char* name, Set set) {
    group.add(
        name,
        [name, set](S obj, S prop, V value) {
            FlxRuntimeShader* shader = shaderFor(name, obj);
            if (!shader) return false;
            set(*shader, prop.str(), value);
            return true;
        },
        hx::arg("obj"), hx::arg("prop"), hx::arg("value"));
}

// A list argument whose elements are converted one by one, nil counting as 0 or false.
template <class Convert> hx::Ref<hx::Array> converted(const hx::Dynamic& values, Convert convert) {
    // A value that is no list at all makes listArgument return null, and the loop is skipped: the
    // setter then receives an empty array, not a null one.
    auto out = hx::make<hx::Array>();
    if (hx::Ref<hx::Array> list = listArgument(values))
        for (const hx::Dynamic& v : list->items)
            out->push(convert(v));
    return out;
}

// This and the next two functions fix the element type of the untyped arrays handed to
// setBoolArray, setIntArray and setFloatArray.
hx::Dynamic asBool(const hx::Dynamic& v) {
    return hx::Dynamic(v.asBool());
}
hx::Dynamic asInt(const hx::Dynamic& v) {
    return hx::Dynamic(v.asInt());
}
hx::Dynamic asFloat(const hx::Dynamic& v) {
    return hx::Dynamic(v.asFloat());
}

// A cache entry is an array of two sources, passed to the FlxRuntimeShader constructor in index
// order. An entry that is not an array gives a null string.
hx::String sourceOf(const hx::Dynamic& entry, int index) {
    auto* pair = entry.as<hx::Array>();
    return pair ? pair->get(index).asString() : hx::String();
}

} // namespace

FlxRuntimeShader* ShaderFunctions::getShader(const hx::String& obj) {
    flixel::FlxSprite* sprite = spriteNamed(obj);
    if (!sprite) {
        VandroLua::luaTrace("Error on getting shader: Object " + obj.str() + " not found", false, false, RED);
        return nullptr;
    }
    // The cast gives null both for a sprite without a shader and for a shader of another class.
    // Neither is traced here, so the caller has to report it, as shaderFor does.
    return dynamic_cast<FlxRuntimeShader*>(sprite->shader.get());
}

void ShaderFunctions::implement(VandroLua& script) {
    // Both local functions live in the script's own map, so the script outlives them.
    VandroLua* self = &script;
    script.addLocalCallback("initLuaShader", scriptFunction(
                                                 [self](S name, int version) {
                                                     // The setting is tested first, so with shaders off
                                                     // nothing is loaded and the script gets false.
                                                     return shadersOn() && self->initLuaShader(name, version);
                                                 },
                                                 hx::arg("name"), hx::arg("glslVersion") = 120));
    script.addLocalCallback(
        "setSpriteShader", scriptFunction(
                               [self](S obj, S shader) {
                                   if (!shadersOn()) return false;
                                   // A shader already in the map is not loaded again, and a
                                   // missing one is loaded on the spot, so a script may skip
                                   // initLuaShader. The trace appears only when that load fails
                                   // too.
                                   if (!self->runtimeShaders->exists(shader.str()) && !self->initLuaShader(shader)) {
                                       VandroLua::luaTrace("setSpriteShader: Shader " + shader.str() + " is missing!",
                                                           false, false, RED);
                                       return false;
                                   }
                                   flixel::FlxSprite* sprite = spriteNamed(obj);
                                   if (!sprite) return false;
                                   // A new shader per call: each sprite keeps uniforms of its own.
                                   const hx::Dynamic entry = self->runtimeShaders->get(shader.str());
                                   sprite->shader = hx::make<FlxRuntimeShader>(sourceOf(entry, 0).str(),
                                                                               sourceOf(entry, 1).str());
                                   return true;
                               },
                               hx::arg("obj"), hx::arg("shader")));

    // Built on the first call of implement and shared by later scripts, so no function in the
    // group may capture script or self.
    static const LuaFunctionGroup group = [] {
        LuaFunctionGroup g;
        g.add(
            "removeSpriteShader",
            [](S obj) {
                // The shader setting is not consulted here, so a shader can be taken off while
                // shaders are off. The result is true even when the sprite had none.
                flixel::FlxSprite* sprite = spriteNamed(obj);
                if (!sprite) return false;
                sprite->shader = nullptr;
                return true;
            },
            hx::arg("obj"));
        using R = FlxRuntimeShader&;
        using N = const std::string&;
        addGetter(g, "getShaderBool", [](R s, N p) { return s.getBool(p); });
        addGetter(g, "getShaderBoolArray", [](R s, N p) { return s.getBoolArray(p); });
        addGetter(g, "getShaderInt", [](R s, N p) { return s.getInt(p); });
        addGetter(g, "getShaderIntArray", [](R s, N p) { return s.getIntArray(p); });
        addGetter(g, "getShaderFloat", [](R s, N p) { return s.getFloat(p); });
        addGetter(g, "getShaderFloatArray", [](R s, N p) { return s.getFloatArray(p); });
        addSetter<bool>(g, "setShaderBool", [](R s, N p, bool v) { s.setBool(p, v); });
        // Taking the value as a Dynamic leaves the list as the script sent it, and converted then
        // handles its elements one by one. An empty Lua table, which arrives as an empty record,
        // ends as an empty array.
        addSetter<hx::Dynamic>(g, "setShaderBoolArray", [](R s, N p, const hx::Dynamic& v) {
            s.setBoolArray(p, converted(v, &asBool));
        });
        addSetter<int>(g, "setShaderInt", [](R s, N p, int v) { s.setInt(p, v); });
        addSetter<hx::Dynamic>(g, "setShaderIntArray", [](R s, N p, const hx::Dynamic& v) {
            s.setIntArray(p, converted(v, &asInt));
        });
        addSetter<double>(g, "setShaderFloat", [](R s, N p, double v) { s.setFloat(p, v); });
        addSetter<hx::Dynamic>(g, "setShaderFloatArray", [](R s, N p, const hx::Dynamic& v) {
            s.setFloatArray(p, converted(v, &asFloat));
        });
        g.add(
            "setShaderSampler2D",
            [](S obj, S prop, S bitmapKey) {
                FlxRuntimeShader* shader = shaderFor("setShaderSampler2D", obj);
                if (!shader) return false;
                const hx::Ref<flixel::FlxGraphic> graphic = backend::Paths::image(bitmapKey);
                // Either the graphic or its bitmap may be absent; both cases return false and
                // leave the sampler as it was.
                if (!graphic || !graphic->get_bitmap()) return false;
                shader->setSampler2D(prop.str(), graphic->get_bitmap());
                return true;
            },
            hx::arg("obj"), hx::arg("prop"), hx::arg("bitmapdataPath"));
        return g;
    }();
    group.registerInto(script);
}

// Besides installing the library, this exposes getShader by name. Its raw pointer is wrapped in a
// Ref, so the receiver holds the shader even if the sprite later drops it.
HX_REGISTER {
    LuaFunctionTable::installLibrary<ShaderFunctions>(LuaFunctionTable::Group::Shader, "kavrolua.ShaderFunctions")
        .staticMethod(
            "getShader",
            [](const hx::String& obj) { return hx::Ref<FlxRuntimeShader>(ShaderFunctions::getShader(obj)); },
            hx::arg("obj"));
}

} // namespace kavrolua
