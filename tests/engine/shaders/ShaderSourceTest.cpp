/*
 * Checks the translation of older GLSL texts into 330 core by compiling the results, and the scan
 * that lists uniform declarations. Each table case runs its two texts through ShaderSource and
 * hands them to a GLProgram, whose validity and log decide the outcome. Compiling needs a GL
 * context, so those tests call testing_engine::application() first; the uniform scan works on text
 * alone and does without.
 */
#include "../Headless.hpp"

#include "openfl/display/GLProgram.hpp"
#include "openfl/display/ShaderSource.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using openfl::ShaderSource;

namespace {

// The words of the older dialect that 330 core rejects.
bool hasOldWord(const std::string& glsl) {
    // The \b marks match whole words only. An underscore counts as a word character, so
    // flixel_texture2D does not count as an old word. The static keeps the pattern from being
    // compiled again for each text.
    static const std::regex old(R"(\b(texture2D|gl_FragColor|varying|attribute)\b)");
    return std::regex_search(glsl, old);
}

TEST(ShaderSource, OldDialectTextsBuildOnTheContext) {
    testing_engine::application();
    // The fragment text comes before the vertex text here, while GLProgram takes the vertex text
    // first.
    struct Case {
        const char* name;
        const char* fragment;
        const char* vertex;
    } cases[] = {
        {"both default", "", ""},
        {"header and the standard lookup",
         "#pragma header\nvoid main() {\n"
         "    gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);\n}\n",
         ""},
        {"version line, own uniform, raw sample",
         "#version 120\n#pragma header\nuniform float uTime;\nvoid main() {\n"
         "    vec4 c = texture2D(bitmap, openfl_TextureCoordv + vec2(uTime, 0.0));\n"
         "    gl_FragColor = c * openfl_Alphav;\n}\n",
         ""},
        {"precision block for GL ES",
         "#pragma header\n#ifdef GL_ES\nprecision mediump float;\n#endif\n"
         "void main() { gl_FragColor = vec4(openfl_TextureSize / 100.0, 0.0, 1.0); }\n",
         ""},
        {"no header line: it is put in front",
         "void main() { gl_FragColor = texture2D(bitmap, openfl_TextureCoordv); }", ""},
        {"no header line, the header's names declared by the text",
         "uniform sampler2D bitmap;\nvarying vec2 openfl_TextureCoordv; // from the vertex stage\n"
         "uniform vec4 color;\nvoid main() { gl_FragColor = texture2D(bitmap, openfl_TextureCoordv) * color; }",
         "attribute vec4 openfl_Position;\nattribute vec2 openfl_TextureCoord;\nvarying vec2 openfl_TextureCoordv;\n"
         "uniform mat4 openfl_Matrix;\nvoid main() {\n    openfl_TextureCoordv = openfl_TextureCoord;\n"
         "    gl_Position = openfl_Matrix * openfl_Position;\n}\n"},
        {"fragment body pragma", "#pragma header\nvoid main() {\n#pragma body\n    gl_FragColor.r = 1.0;\n}\n", ""},
        {"own vertex stage with a varying of its own",
         "#pragma header\nvarying vec2 place;\nvoid main() { gl_FragColor = vec4(place.x, hasTransform ? 1.0 : 0.0,"
         " hasColorTransform ? 1.0 : 0.0, 1.0); }\n",
         "#pragma header\nvarying vec2 place;\nvoid main(void) {\n#pragma body\n"
         "    place = openfl_Position.xy;\n    openfl_Alphav = openfl_Alpha * 0.5;\n}\n"},
        {"comments and exponents",
         "#pragma header\n// texture2D in a comment\nvoid main() {\n"
         "    gl_FragColor = vec4(1e-1, 2.5E0, texture2D(bitmap, vec2(0.5)).a, 1.0); }\n",
         ""},
    };
    for (const Case& c : cases) {
        const std::string fragment = ShaderSource::fragment(c.fragment);
        const std::string vertex = ShaderSource::vertex(c.vertex);
        // GLSL wants the version directive ahead of everything else, so a text's own line, such as
        // the #version 120 in one case, must not stay in front of it.
        EXPECT_TRUE(fragment.starts_with("#version 330 core\n")) << c.name;
        // Only the part before the first // is searched, because a comment may keep old words, as
        // the last case does. Without a // find gives npos and substr returns the whole text. What
        // follows a comment is still covered by the build below.
        EXPECT_FALSE(hasOldWord(fragment.substr(0, fragment.find("//")))) << c.name << "\n" << fragment;
        EXPECT_FALSE(hasOldWord(vertex)) << c.name << "\n" << vertex;
        openfl::GLProgram program(vertex, fragment);
        // The log and the translated text are printed on failure, since the compiler's line
        // numbers refer to the translation, not to the table.
        EXPECT_TRUE(program.valid()) << c.name << ": " << program.log() << "\n" << fragment;
    }
}

TEST(ShaderSource, ABrokenTextFailsWithTheCompilersLog) {
    testing_engine::application();
    // The undeclared name sits in the fragment text, so the log has to name that stage.
    openfl::GLProgram program(ShaderSource::vertex(""),
                              ShaderSource::fragment("#pragma header\nvoid main() { gl_FragColor = nothing; }"));
    EXPECT_FALSE(program.valid());
    EXPECT_NE(program.log().find("fragment"), std::string::npos) << program.log();
}

TEST(ShaderSource, UniformDeclarationsAreFoundOutsideComments) {
    // The input mixes a comma list sharing one type, a precision qualifier that must not be taken
    // for the type, declarations inside both kinds of comment, and a second declaration of a. Four
    // entries remain, in order of first appearance.
    const auto found = ShaderSource::uniforms("uniform float a, b[3];\n"
                                              "uniform lowp vec4 c; // uniform float commented;\n"
                                              "/* uniform int hidden; */ uniform sampler2D tex;\n"
                                              "uniform float a;\n");
    struct Expect {
        const char* type;
        const char* name;
        // A uniform that is no array counts as size 1, not 0.
        int arraySize;
    } expected[] = {{"float", "a", 1}, {"float", "b", 3}, {"vec4", "c", 1}, {"sampler2D", "tex", 1}};
    // Must stop the test on a mismatch: the loop runs to found.size() and would read past the end
    // of expected.
    ASSERT_EQ(found.size(), std::size(expected));
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].type, expected[i].type);
        EXPECT_EQ(found[i].name, expected[i].name);
        EXPECT_EQ(found[i].arraySize, expected[i].arraySize);
    }
}

} // namespace
