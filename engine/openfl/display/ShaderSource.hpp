#pragma once
// Brings shader text as mods write it (the older GLSL dialect: `#pragma header`, `varying`,
// `attribute`, `texture2D`, `gl_FragColor`, any `#version`) to the context's GLSL 330 core,
// with the framework's standard attributes, varyings, uniforms and `flixel_texture2D` in place
// of `#pragma header` (or in front, when the text has no such line). An empty text gives the
// default stage.
#include <string>
#include <string_view>
#include <vector>

namespace openfl {

class ShaderSource {
public:
    static std::string fragment(std::string_view source);
    static std::string vertex(std::string_view source);

    // A uniform the text declares: `uniform <type> <name>[<arraySize>];`.
    struct Uniform {
        std::string type;
        std::string name;
        int arraySize = 1;
    };
    // Every uniform declared outside comments, in order, each name once.
    static std::vector<Uniform> uniforms(std::string_view glsl);
};

} // namespace openfl
