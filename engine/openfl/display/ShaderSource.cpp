/*
 * Rewrites shader text into GLSL 330 core and lists the uniforms a text declares. translate walks
 * the source line by line and sorts each line by its directive; ordinary lines pass redeclares
 * first and then appendModern. The output order is fixed: version, extension lines, the header
 * unless the text placed it itself, then the rest. uniforms works on its own, running regular
 * expressions over a copy of the text without comments.
 */
#include "openfl/display/ShaderSource.hpp"

#include <algorithm>
#include <cctype>
#include <regex>

namespace openfl {

namespace {

// The out names must equal the in names of fragmentHeader, because the two stages link by name.
// declaredBy also reads this text, so each declaration has to start its own line and hold one
// name.
const char* const vertexHeader = R"(in vec4 openfl_Position;
in vec2 openfl_TextureCoord;
in vec4 openfl_ColorMultiplier;
in vec4 openfl_ColorOffset;
out vec2 openfl_TextureCoordv;
out float openfl_Alphav;
out vec4 openfl_ColorMultiplierv;
out vec4 openfl_ColorOffsetv;
uniform mat4 openfl_Matrix;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
#define openfl_Alpha openfl_ColorMultiplier.a
)";

// The vertex colour carries alpha in its multiplier; the header hands it on separately.
const char* const vertexBody = R"(openfl_Alphav = openfl_ColorMultiplier.a;
openfl_TextureCoordv = openfl_TextureCoord;
openfl_ColorMultiplierv = vec4(openfl_ColorMultiplier.rgb, 1.0);
openfl_ColorOffsetv = openfl_ColorOffset;
gl_Position = openfl_Matrix * openfl_Position;
)";

// Textures hold premultiplied colour: the transform applies to the straight colour.
const char* const fragmentHeader = R"(in vec2 openfl_TextureCoordv;
in float openfl_Alphav;
in vec4 openfl_ColorMultiplierv;
in vec4 openfl_ColorOffsetv;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;
uniform bool hasTransform;
uniform bool hasColorTransform;
out vec4 openfl_FragColor;
vec4 flixel_texture2D(sampler2D image, vec2 coord) {
    vec4 color = texture(image, coord);
    if (!hasTransform) return color;
    if (color.a == 0.0) return vec4(0.0);
    if (!hasColorTransform) return color * openfl_Alphav;
    color = vec4(color.rgb / color.a, color.a);
    color = clamp(color * vec4(openfl_ColorMultiplierv.rgb, openfl_Alphav) + openfl_ColorOffsetv, 0.0, 1.0);
    return vec4(color.rgb * color.a, color.a);
}
)";

// translate adds no newline after a header or body, so these strings end with their own; otherwise
// the next source line would join the last one.
const char* const fragmentBody = "openfl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);\n";

const char* const defaultStage = "#pragma header\nvoid main(void) {\n#pragma body\n}\n";

enum class Stage { VERTEX, FRAGMENT };

// Identifiers of the older dialect and what they are in 330 core.
std::string_view modern(std::string_view word, Stage stage) {
    // The only word that depends on the stage: a varying leaves the vertex stage and enters the
    // fragment stage.
    if (word == "varying") return stage == Stage::VERTEX ? "out" : "in";
    if (word == "attribute") return "in";
    if (word == "texture2D" || word == "textureCube") return "texture";
    if (word == "texture2DProj") return "textureProj";
    if (word == "texture2DLod") return "textureLod";
    if (word == "gl_FragColor") return "openfl_FragColor";
    return word;
}

bool identifierChar(char c) {
    // The cast matters because isalnum is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Replaces whole identifiers only and copies everything else unchanged. In a fragment text
// `varying vec2 uv;` becomes `in vec2 uv;`, while a name such as `myTexture2D` stays as it is.
void appendModern(std::string& out, std::string_view line, Stage stage) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (!identifierChar(c)) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && identifierChar(line[end]))
            ++end;
        const std::string_view word = line.substr(i, end - i);
        // Runs starting with a digit are numbers (1e5, 2u): kept whole.
        out += std::isdigit(static_cast<unsigned char>(c)) ? word : modern(word, stage);
        i = end;
    }
}

// The directive of a preprocessor line ("version", "pragma header", …), or "" for other lines.
std::string directive(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return {};
    std::string words;
    for (++i; i < line.size();) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        // An empty word means the end of the line or a '\r'. Without this exit a '\r' would hold
        // the loop in place for good.
        if (end == i) break;
        if (!words.empty()) words += ' ';
        words.append(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// The names the header declares at its top level.
std::vector<std::string> declaredBy(const char* header) {
    static const std::regex declaration(R"((?:^|\n)(?:in|out|uniform)\s+\w+\s+(\w+);)");
    std::vector<std::string> names;
    // A named copy, because the regex iterators point into it for the whole loop.
    const std::string text(header);
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

// Whether the line only declares a name the header already declares (texts written without
// the header line often declare `bitmap` and the varyings themselves): a second one would not build.
bool redeclares(std::string_view line, Stage stage) {
    static const std::vector<std::string> vertexNames = declaredBy(vertexHeader);
    static const std::vector<std::string> fragmentNames = declaredBy(fragmentHeader);
    // Matches the old keywords too, as it runs before they are replaced. The whole line must be
    // one plain declaration: `uniform sampler2D bitmap;` matches, while `uniform float a, b;` does
    // not and is kept.
    static const std::regex single(
        R"(^\s*(?:uniform|varying|attribute|in|out)\s+(?:(?:lowp|mediump|highp)\s+)?\w+\s+(\w+)\s*;\s*(?://.*)?\r?$)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(line.begin(), line.end(), m, single)) return false;
    const auto& names = stage == Stage::VERTEX ? vertexNames : fragmentNames;
    return std::find(names.begin(), names.end(), m[1].str()) != names.end();
}

std::string translate(std::string_view source, Stage stage) {
    // A blank text is swapped before the loop, so it takes the same path as a written one.
    if (source.find_first_not_of(" \t\r\n") == std::string_view::npos) source = defaultStage;
    const char* header = stage == Stage::VERTEX ? vertexHeader : fragmentHeader;
    const char* body = stage == Stage::VERTEX ? vertexBody : fragmentBody;
    std::string extensions, text;
    bool hasHeader = false;
    size_t start = 0;
    // With <= a final empty line is still handled; start then moves past the size and ends the
    // loop.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view line = source.substr(start, end - start);
        const std::string what = directive(line);
        // Compared by prefix because the number follows, as in "version 120".
        if (what.starts_with("version")) {
            // The context's version is given once, first.
        } else if (what.starts_with("extension")) {
            // Collected apart because GLSL wants extension lines ahead of other declarations, and
            // the header consists of those.
            extensions.append(line);
            extensions += '\n';
        } else if (what == "pragma header") {
            text += header;
            hasHeader = true;
        } else if (what == "pragma body") {
            text += body;
        } else {
            // A dropped declaration still leaves its newline, so the lines after it do not move
            // up.
            if (!redeclares(line, stage)) appendModern(text, line, stage);
            text += '\n';
        }
        start = end + 1;
    }
    std::string out = "#version 330 core\n";
    out += extensions;
    if (!hasHeader) out += header;
    out += text;
    return out;
}

std::string withoutComments(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string_view::npos) break;
            out += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            out += ' ';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

std::string ShaderSource::fragment(std::string_view source) {
    return translate(source, Stage::FRAGMENT);
}

std::string ShaderSource::vertex(std::string_view source) {
    return translate(source, Stage::VERTEX);
}

// First finds each declaration up to its semicolon, then splits the names at commas. `uniform vec2
// a, b[3];` gives a with size 1 and b with size 3, both of type vec2; a precision word is skipped.
std::vector<ShaderSource::Uniform> ShaderSource::uniforms(std::string_view glsl) {
    static const std::regex declaration(R"(\buniform\s+(?:(?:lowp|mediump|highp)\s+)?(\w+)\s+([^;]+);)");
    static const std::regex declarator(R"(^\s*(\w+)\s*(?:\[\s*(\d*)\s*\])?\s*$)");
    std::vector<Uniform> found;
    const std::string text = withoutComments(glsl);
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
        const std::string type = (*it)[1];
        const std::string names = (*it)[2];
        size_t from = 0;
        while (from <= names.size()) {
            size_t comma = names.find(',', from);
            if (comma == std::string::npos) comma = names.size();
            std::smatch m;
            const std::string one = names.substr(from, comma - from);
            if (std::regex_match(one, m, declarator)) {
                Uniform u{type, m[1], 1};
                // No brackets, empty brackets and a size of 0 all count as 1.
                if (m[2].matched && m[2].length() > 0) u.arraySize = std::max(1, std::stoi(m[2]));
                // The first declaration of a name wins, with its type and size.
                const bool seen =
                    std::any_of(found.begin(), found.end(), [&](const Uniform& f) { return f.name == u.name; });
                if (!seen) found.push_back(std::move(u));
            }
            from = comma + 1;
        }
    }
    return found;
}

} // namespace openfl
