/*
 * Turns the filter record of an instance or key frame into a list of Filter values. Each key of
 * the record names a kind, which a table maps to the function that reads its settings. Colour
 * adjustment is reduced to a single matrix here, so brightness, contrast, saturation and hue need
 * no separate handling later. Kinds the table lacks are gathered in a list supplied by the caller.
 */
#include "flxanimate/data/FilterReader.hpp"

#include "flxanimate/data/JsonFields.hpp"
#include "hx/Anon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flxanimate {

namespace {

using Matrix = float[3][4];

// out = outer · inner, both affine maps of (r, g, b).
void compose(const Matrix& outer, const Matrix& inner, Matrix& out) {
    // The product is built in a local because callers pass the same matrix as `inner` and `out`;
    // writing straight to `out` would spoil values still to be read.
    Matrix result;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Column 3 holds the offsets. The outer offset is added once, on top of the inner
            // offset carried through the outer matrix.
            float v = c == 3 ? outer[r][3] : 0;
            for (int k = 0; k < 3; ++k)
                v += outer[r][k] * inner[k][c];
            result[r][c] = v;
        }
    }
    std::copy(&result[0][0], &result[0][0] + 12, &out[0][0]);
}

// A null colour keeps the RGB already in `out`, so the defaults of Filter stand: white for a glow
// or highlight, black for a shadow. Alpha also starts from the value there and is held to 0..1.
void setColor(const hx::Dynamic& color, const hx::Dynamic& alpha, float out[4]) {
    if (!color.isNull()) {
        const uint32_t value = rgb(color);
        for (int i = 0; i < 3; ++i)
            out[i] = static_cast<float>(value >> (16 - 8 * i) & 255) / 255.0f;
    }
    out[3] = std::clamp(static_cast<float>(number(alpha, out[3])), 0.0f, 1.0f);
}

// The fallback is the blur size for a missing key, which differs by kind: 6 for a glow, 4 for a
// blur or bevel. Negative sizes become 0, and the quality is kept within 1 to 3.
void readBlur(const hx::Dynamic& record, Filter& out, float fallback) {
    out.blurX = std::max(0.0f, static_cast<float>(number(field(record, "BLX", "blurX"), fallback)));
    out.blurY = std::max(0.0f, static_cast<float>(number(field(record, "BLY", "blurY"), fallback)));
    out.quality = wholeNumber(field(record, "Q", "quality"), 1, 1, 3);
}

Filter adjust(const hx::Dynamic& record) {
    Filter out;
    out.kind = Filter::Kind::AdjustColor;
    auto value = [&](const char* shortKey, const char* longKey) {
        return static_cast<float>(number(field(record, shortKey, longKey)));
    };
    FilterReader::adjustColor(value("BRT", "brightness"), value("CT", "contrast"), value("SAT", "saturation"),
                              value("H", "hue"), out.matrix);
    return out;
}

Filter blur(const hx::Dynamic& record) {
    Filter out;
    out.kind = Filter::Kind::Blur;
    readBlur(record, out, 4);
    return out;
}

Filter glow(const hx::Dynamic& record) {
    Filter out;
    out.kind = Filter::Kind::Glow;
    readBlur(record, out, 6);
    setColor(field(record, "C"), field(record, "A"), out.color);
    out.strength = static_cast<float>(number(field(record, "STR", "strength"), 1));
    out.knockout = field(record, "KK", "knockout").asBool();
    out.side = field(record, "IN").asBool() ? Filter::Side::Inner : Filter::Side::Outer;
    return out;
}

Filter bevel(const hx::Dynamic& record) {
    Filter out;
    out.kind = Filter::Kind::Bevel;
    readBlur(record, out, 4);
    setColor(field(record, "HC", "highlightColor"), field(record, "HA", "highlightAlpha"), out.color);
    setColor(field(record, "SC", "shadowColor"), field(record, "SA", "shadowAlpha"), out.shadow);
    out.strength = static_cast<float>(number(field(record, "STR", "strength"), 1));
    out.knockout = field(record, "KK", "knockout").asBool();
    out.angle = static_cast<float>(number(field(record, "AL", "angle"), 45));
    out.distance = static_cast<float>(number(field(record, "DST", "distance"), 4));
    const std::string side = text(field(record, "TP", "type"));
    // A bevel with no type, or an unknown one, is Inner, not the Outer that Filter starts with.
    out.side = side == "outer" ? Filter::Side::Outer : side == "full" ? Filter::Side::Full : Filter::Side::Inner;
    return out;
}

struct Kind {
    const char* shortKey;
    const char* longKey;
    Filter (*read)(const hx::Dynamic&);
};
// Both spellings of a key lead to the same reader. A kind absent from this table is reported as
// unknown, so a new filter needs a row here.
constexpr Kind KINDS[] = {{"ACF", "AdjustColorFilter", adjust},
                          {"BLF", "BlurFilter", blur},
                          {"GF", "GlowFilter", glow},
                          {"BF", "BevelFilter", bevel}};

} // namespace

// Builds one matrix that applies brightness, then contrast, saturation and hue. The order matters,
// as each step is composed onto the result of those before it.
void FilterReader::adjustColor(float brightness, float contrast, float saturation, float hue, float out[3][4]) {
    // Brightness adds up to 100 of 255; contrast scales about the middle grey.
    const float b = std::clamp(brightness, -100.0f, 100.0f) / 255.0f;
    const float k = 1 + std::clamp(contrast, -100.0f, 100.0f) / 100.0f;
    // From k · (x + b - 0.5) + 0.5. With contrast 50 and no brightness, k is 1.5 and the offset
    // -0.25, so middle grey stays at 0.5 while 0.7 becomes 0.8.
    const float offset = b * k + 0.5f * (1 - k);
    Matrix m = {{k, 0, 0, offset}, {0, k, 0, offset}, {0, 0, k, offset}};
    // Saturation and hue turn about the grey axis with the luminance weights of sRGB.
    const float s = 1 + std::clamp(saturation, -100.0f, 100.0f) / 100.0f;
    // Each row sums to 1, so greys keep their value. At saturation -100, s is 0 and all three rows
    // become the same weights, which gives a grey picture.
    const Matrix saturate = {{0.213f + 0.787f * s, 0.715f - 0.715f * s, 0.072f - 0.072f * s, 0},
                             {0.213f - 0.213f * s, 0.715f + 0.285f * s, 0.072f - 0.072f * s, 0},
                             {0.213f - 0.213f * s, 0.715f - 0.715f * s, 0.072f + 0.928f * s, 0}};
    compose(saturate, m, m);
    const float angle = hue * std::numbers::pi_v<float> / 180, cs = std::cos(angle), sn = std::sin(angle);
    // `hue` is in degrees. These rows also sum to 1 for any angle, so greys do not shift, and at 0
    // degrees the matrix is the identity.
    const Matrix rotate = {
        {0.213f + cs * 0.787f - sn * 0.213f, 0.715f - cs * 0.715f - sn * 0.715f, 0.072f - cs * 0.072f + sn * 0.928f, 0},
        {0.213f - cs * 0.213f + sn * 0.143f, 0.715f + cs * 0.285f + sn * 0.140f, 0.072f - cs * 0.072f - sn * 0.283f, 0},
        {0.213f - cs * 0.213f - sn * 0.787f, 0.715f - cs * 0.715f + sn * 0.715f, 0.072f + cs * 0.928f + sn * 0.072f,
         0}};
    compose(rotate, m, m);
    std::copy(&m[0][0], &m[0][0] + 12, &out[0][0]);
}

// A record that is no anonymous object yields no filters. The result follows the order in which
// `fieldNames` lists the keys.
std::vector<Filter> FilterReader::read(const hx::Dynamic& record, std::vector<std::string>& unknown) {
    std::vector<Filter> out;
    auto* anon = record.as<hx::Anon>();
    if (!anon) return out;
    std::vector<std::string> keys;
    anon->fieldNames(keys);
    for (const std::string& key : keys) {
        const Kind* kind = std::find_if(std::begin(KINDS), std::end(KINDS),
                                        [&](const Kind& k) { return key == k.shortKey || key == k.longKey; });
        if (kind != std::end(KINDS)) {
            out.push_back(kind->read(anon->get(key)));
        } else if (std::find(unknown.begin(), unknown.end(), key) == unknown.end()) {
            unknown.push_back(key);
        }
    }
    return out;
}

} // namespace flxanimate
