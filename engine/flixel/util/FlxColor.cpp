/*
 * Builds, parses, converts and prints colours packed into 32 bits, with alpha in the top byte,
 * then red, green and blue. Components pass through channel, which clamps them, so a value out of
 * range saturates instead of spilling into its neighbour's byte. fromHSB and fromHSL share
 * fromHue, while the getters work back from the largest and smallest channel. Lightening,
 * darkening and the complement go through both directions, so their channels are rounded again.
 */
#include "flixel/util/FlxColor.hpp"

#include "hx/Bind.hpp"
#include "hx/EReg.hpp"
#include "hx/StringTools.hpp"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {

uint32_t channel(int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); }
// Rounds to the nearest byte: 0.5 gives floor(128.0) = 128. Infinities reach the clamp and end up
// as 0 or 255.
uint32_t channel(double f) {
    double v = std::floor(f * 255 + 0.5);
    if (std::isnan(v)) return 0; // a NaN from a script must not reach the cast
    return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0));
}

// byte must already fit in 0 to 255, as from channel; higher bits would be ORed into the next
// channel.
FlxColor withByte(uint32_t value, int shift, uint32_t byte) {
    return FlxColor((value & ~(0xFFu << shift)) | (byte << shift));
}

// The common tail of fromHSB and fromHSL: a hue sector with its chroma and match.
FlxColor fromHue(double hue, double chroma, double match, double alpha) {
    // Hues of a full turn or more wrap, so 390 is treated as 30.
    double h = std::fmod(hue, 360.0);
    double hueD = h / 60.0;
    // The middle channel rises through one sector and falls through the next. At hue 90, hueD is
    // 1.5 and the factor 0.5, so with chroma 1 and match 0 the result is red 0.5, green 1, blue 0.
    double mid = match + chroma * (1 - std::abs(std::fmod(hueD, 2.0) - 1));
    double top = chroma + match;
    double r, g, b;
    switch (static_cast<int>(hueD)) {
    case 0: r = top, g = mid, b = match; break;
    case 1: r = mid, g = top, b = match; break;
    case 2: r = match, g = top, b = mid; break;
    case 3: r = match, g = mid, b = top; break;
    case 4: r = mid, g = match, b = top; break;
    case 5: r = top, g = match, b = mid; break;
    default: return FlxColor();
    }
    return FlxColor::fromRGBFloat(r, g, b, alpha);
}

struct Extremes {
    double max, min;
};
// Callers unpack the result by position, so max has to stay ahead of min.
Extremes extremes(const FlxColor& c) {
    double r = c.get_redFloat(), g = c.get_greenFloat(), b = c.get_blueFloat();
    return {std::max({r, g, b}), std::min({r, g, b})};
}

// HSL saturation, which getDarkened and getLightened keep.
double hslSaturation(const FlxColor& c) {
    auto [max, min] = extremes(c);
    double l = (max + min) / 2;
    double d = 1 - std::abs(2 * l - 1);
    // d is 0 for black and white, where max equals min and the division would be 0 / 0.
    return d == 0 ? 0 : (max - min) / d;
}

// Greys stay grey: their hue reads as 0, but so does their saturation, which leaves no chroma.
FlxColor withLightness(const FlxColor& c, double lightness) {
    return FlxColor::fromHSL(c.get_hue(), hslSaturation(c), lightness, c.get_alphaFloat());
}

struct Named {
    const char* name;
    FlxColor color;
};
// Serves both fromString and the script constants, so an entry added here appears in both. Names
// must be upper case, because fromString compares them with upper-cased text. The binding is given
// the address of each colour, which the table's static lifetime keeps valid.
constexpr Named namedColors[] = {
    {"TRANSPARENT", FlxColor::TRANSPARENT}, {"WHITE", FlxColor::WHITE},   {"GRAY", FlxColor::GRAY},
    {"BLACK", FlxColor::BLACK},             {"GREEN", FlxColor::GREEN},   {"LIME", FlxColor::LIME},
    {"YELLOW", FlxColor::YELLOW},           {"ORANGE", FlxColor::ORANGE}, {"RED", FlxColor::RED},
    {"PURPLE", FlxColor::PURPLE},           {"BLUE", FlxColor::BLUE},     {"BROWN", FlxColor::BROWN},
    {"PINK", FlxColor::PINK},               {"MAGENTA", FlxColor::MAGENTA}, {"CYAN", FlxColor::CYAN},
};

} // namespace

FlxColor FlxColor::fromRGB(int r, int g, int b, int a) {
    return FlxColor(channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b));
}

// Same expression as fromRGB, but doubles select the scaling overload of channel: 1.0 becomes 255,
// whereas an int 1 stays 1.
FlxColor FlxColor::fromRGBFloat(double r, double g, double b, double a) {
    return FlxColor(channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b));
}

FlxColor FlxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
    double chroma = brightness * saturation;
    return fromHue(hue, chroma, brightness - chroma, alpha);
}

// Lightness is the midpoint between the largest and smallest channel, hence half the chroma on
// each side. Lightness 0.25 at full saturation gives chroma 0.5 and match 0.
FlxColor FlxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
    double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    return fromHue(hue, chroma, lightness - chroma / 2, alpha);
}

// Black scales what each ink leaves: cyan 0 with black 0.5 gives red 0.5, stored as 128.
FlxColor FlxColor::fromCMYK(double c, double m, double y, double k, double alpha) {
    return fromRGBFloat((1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k), alpha);
}

std::optional<FlxColor> FlxColor::fromString(std::string_view text) {
    // The prefix is required, followed by exactly 6 or 8 digits; a bare "FF0000" falls through to
    // the names and gives nullopt.
    static hx::EReg hex(hx::String("^(0x|#)(([A-F0-9]{2}){3,4})$"), hx::String("i"));
    hx::String trimmed = hx::StringTools::trim(hx::String(text));
    if (hex.match(trimmed)) {
        const hx::String digits = hex.matched(2);
        uint32_t v = 0;
        for (char c : digits.view()) v = v << 4 | static_cast<uint32_t>(hx::hexDigitValue(c));
        // Six digits carry no alpha and are made opaque; eight put alpha first, so "#80FF0000" is
        // red with alpha 0x80.
        return FlxColor(digits.length() == 6 ? v | 0xFF000000u : v);
    }
    hx::String upper = trimmed.toUpperCase();
    for (const auto& n : namedColors)
        if (upper == n.name) return n.color;
    return std::nullopt;
}

FlxColor FlxColor::interpolate(FlxColor from, FlxColor to, double factor) {
    // The cast drops the fraction: 0 to 255 at 0.5 gives 127. A factor beyond 1, as from an ease
    // that overshoots, may leave the byte range, and fromRGB clamps it.
    auto mix = [factor](int a, int b) { return static_cast<int>((b - a) * factor + a); };
    return fromRGB(mix(from.get_red(), to.get_red()), mix(from.get_green(), to.get_green()),
                   mix(from.get_blue(), to.get_blue()), mix(from.get_alpha(), to.get_alpha()));
}

// Each setter replaces one byte and leaves the other three; int arguments are taken as 0 to 255,
// the Float ones as 0 to 1.
void FlxColor::set_red(int v) { *this = withByte(value, 16, channel(v)); }
void FlxColor::set_green(int v) { *this = withByte(value, 8, channel(v)); }
void FlxColor::set_blue(int v) { *this = withByte(value, 0, channel(v)); }
void FlxColor::set_alpha(int v) { *this = withByte(value, 24, channel(v)); }
void FlxColor::set_redFloat(double v) { *this = withByte(value, 16, channel(v)); }
void FlxColor::set_greenFloat(double v) { *this = withByte(value, 8, channel(v)); }
void FlxColor::set_blueFloat(double v) { *this = withByte(value, 0, channel(v)); }
void FlxColor::set_alphaFloat(double v) { *this = withByte(value, 24, channel(v)); }

double FlxColor::get_hue() const {
    auto [max, min] = extremes(*this);
    double d = max - min;
    if (d == 0) return 0;
    double r = get_redFloat(), g = get_greenFloat(), b = get_blueFloat();
    double h;
    // Each branch measures from its own primary, at 0, 120 or 240 degrees. Only the red one can go
    // below zero: magenta gives -1, then -60, and the last line turns it into 300.
    if (max == r) h = std::fmod((g - b) / d, 6.0);
    else if (max == g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

double FlxColor::get_saturation() const {
    auto [max, min] = extremes(*this);
    // Black has no largest channel to divide by, so its saturation is 0.
    return max == 0 ? 0 : (max - min) / max;
}

double FlxColor::get_brightness() const { return extremes(*this).max; }

double FlxColor::get_lightness() const {
    auto [max, min] = extremes(*this);
    return (max + min) / 2;
}

// The ink getters undo fromCMYK: black comes from the brightest channel, and the rest is measured
// against what black leaves. Pure red gives black 0, cyan 0, magenta 1 and yellow 1. Full black
// would divide by zero, so its inks are 0.
double FlxColor::get_black() const { return 1 - get_brightness(); }
double FlxColor::get_cyan() const {
    double k = get_black();
    return k == 1 ? 0 : (1 - get_redFloat() - k) / (1 - k);
}
double FlxColor::get_magenta() const {
    double k = get_black();
    return k == 1 ? 0 : (1 - get_greenFloat() - k) / (1 - k);
}
double FlxColor::get_yellow() const {
    double k = get_black();
    return k == 1 ? 0 : (1 - get_blueFloat() - k) / (1 - k);
}

// Scales lightness towards 0: a factor of 0.2 takes 0.5 to 0.4, and 1 gives black.
FlxColor FlxColor::getDarkened(double factor) const {
    factor = std::clamp(factor, 0.0, 1.0);
    return withLightness(*this, get_lightness() * (1 - factor));
}

FlxColor FlxColor::getLightened(double factor) const {
    factor = std::clamp(factor, 0.0, 1.0);
    double l = get_lightness();
    // Covers a share of the distance left to white: a factor of 0.2 takes 0.5 to 0.6.
    return withLightness(*this, l + (1 - l) * factor);
}

// Flips the colour bits and keeps alpha: 0xFF102030 becomes 0xFFEFDFCF.
FlxColor FlxColor::getInverted() const { return FlxColor((~value & 0x00FFFFFFu) | (value & 0xFF000000u)); }

FlxColor FlxColor::getComplementHarmony() const {
    // Half a turn round the wheel, wrapped: hue 270 becomes 450, then 90.
    return fromHSB(std::fmod(get_hue() + 180, 360.0), get_saturation(), get_brightness(), get_alphaFloat());
}

hx::String FlxColor::toHexString(bool alpha, bool prefix) const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s = prefix ? "0x" : "";
    // One digit per four bits from the top, leading zeros included; starting at 20 instead of 28
    // skips the alpha byte and gives 6 digits instead of 8.
    for (int shift = alpha ? 28 : 20; shift >= 0; shift -= 4) s += digits[(value >> shift) & 0xF];
    return hx::String(std::move(s));
}

// Alpha is left out, so fromString reads the result back as opaque.
hx::String FlxColor::toWebString() const {
    std::string s = "#";
    s += toHexString(false, false).view();
    return hx::String(std::move(s));
}

HX_REGISTER {
    auto b = hx::bind<FlxColor>("flixel.util.FlxColor");
    for (const auto& n : namedColors) b.staticVar(n.name, &n.color);
    b.staticMethod("fromRGB", &FlxColor::fromRGB, hx::arg("Red"), hx::arg("Green"), hx::arg("Blue"),
                   hx::arg("Alpha") = 255)
        .staticMethod("fromRGBFloat", &FlxColor::fromRGBFloat, hx::arg("Red"), hx::arg("Green"), hx::arg("Blue"),
                      hx::arg("Alpha") = 1.0)
        .staticMethod("fromInt", [](FlxColor v) { return v; }, hx::arg("Value"))
        .staticMethod("fromHSB", &FlxColor::fromHSB, hx::arg("Hue"), hx::arg("Saturation"), hx::arg("Brightness"),
                      hx::arg("Alpha") = 1.0)
        .staticMethod("fromHSL", &FlxColor::fromHSL, hx::arg("Hue"), hx::arg("Saturation"), hx::arg("Lightness"),
                      hx::arg("Alpha") = 1.0)
        .staticMethod("fromCMYK", &FlxColor::fromCMYK, hx::arg("Cyan"), hx::arg("Magenta"), hx::arg("Yellow"),
                      hx::arg("Black"), hx::arg("Alpha") = 1.0)
        .staticMethod("fromString", [](std::string_view text) -> hx::Dynamic {
            // Scripts get null for text that can't be parsed, which stays distinct from a colour
            // whose Int value is 0.
            auto c = FlxColor::fromString(text);
            return c ? hx::Dynamic(c->toInt()) : hx::Dynamic();
        }, hx::arg("str"))
        .staticMethod("interpolate", &FlxColor::interpolate, hx::arg("Color1"), hx::arg("Color2"),
                      hx::arg("Factor") = 0.5);
}

} // namespace flixel
