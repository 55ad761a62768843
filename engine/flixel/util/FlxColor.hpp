#pragma once
// A colour as one 32-bit ARGB value, 0xAARRGGBB. Scripts see it as a signed Int (opaque red
// is -65536), and any Int or Float they pass reads back as the same 32 bits.
#include "hx/Convert.hpp"
#include "hx/String.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace flixel {

struct FlxColor {
    uint32_t value = 0;

    constexpr FlxColor() = default;
    constexpr FlxColor(uint32_t argb) : value(argb) {}
    constexpr operator uint32_t() const { return value; }
    // As scripts see it.
    constexpr int32_t toInt() const { return static_cast<int32_t>(value); }

    static const FlxColor TRANSPARENT, WHITE, GRAY, BLACK, GREEN, LIME, YELLOW, ORANGE, RED, PURPLE, BLUE,
        BROWN, PINK, MAGENTA, CYAN;

    // Channels are clamped to 0..255 (0..1 for the float forms).
    static FlxColor fromRGB(int red, int green, int blue, int alpha = 255);
    static FlxColor fromRGBFloat(double red, double green, double blue, double alpha = 1);
    static FlxColor fromInt(int64_t value) { return FlxColor(static_cast<uint32_t>(value)); }
    // hue in degrees (any value, wrapped to 0..360), the rest 0..1.
    static FlxColor fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    static FlxColor fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    static FlxColor fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    // "#RRGGBB", "0xRRGGBB", "#AARRGGBB", "0xAARRGGBB" (any case, surrounding blanks ignored), or
    // one of the colour names above; nothing otherwise.
    static std::optional<FlxColor> fromString(std::string_view text);
    // Channel by channel, factor 0 gives `from`, 1 gives `to`.
    static FlxColor interpolate(FlxColor from, FlxColor to, double factor = 0.5);

    constexpr int get_red() const { return static_cast<int>((value >> 16) & 0xFF); }
    constexpr int get_green() const { return static_cast<int>((value >> 8) & 0xFF); }
    constexpr int get_blue() const { return static_cast<int>(value & 0xFF); }
    constexpr int get_alpha() const { return static_cast<int>(value >> 24); }
    double get_redFloat() const { return get_red() / 255.0; }
    double get_greenFloat() const { return get_green() / 255.0; }
    double get_blueFloat() const { return get_blue() / 255.0; }
    double get_alphaFloat() const { return get_alpha() / 255.0; }
    void set_red(int v);
    void set_green(int v);
    void set_blue(int v);
    void set_alpha(int v);
    void set_redFloat(double v);
    void set_greenFloat(double v);
    void set_blueFloat(double v);
    void set_alphaFloat(double v);

    double get_hue() const; // degrees 0..360
    double get_saturation() const; // HSB saturation
    double get_brightness() const;
    double get_lightness() const;
    double get_cyan() const;
    double get_magenta() const;
    double get_yellow() const;
    double get_black() const;

    // Moves lightness down or up by factor (0..1) of its range; alpha kept.
    FlxColor getDarkened(double factor = 0.2) const;
    FlxColor getLightened(double factor = 0.2) const;
    // Each colour channel inverted, alpha kept.
    FlxColor getInverted() const;
    // The hue turned 180 degrees.
    FlxColor getComplementHarmony() const;

    // "0xAARRGGBB" (or without alpha / prefix), upper-case digits.
    hx::String toHexString(bool alpha = true, bool prefix = true) const;
    // "#RRGGBB".
    hx::String toWebString() const;
};

inline constexpr FlxColor FlxColor::TRANSPARENT{0x00000000u};
inline constexpr FlxColor FlxColor::WHITE{0xFFFFFFFFu};
inline constexpr FlxColor FlxColor::GRAY{0xFF808080u};
inline constexpr FlxColor FlxColor::BLACK{0xFF000000u};
inline constexpr FlxColor FlxColor::GREEN{0xFF008000u};
inline constexpr FlxColor FlxColor::LIME{0xFF00FF00u};
inline constexpr FlxColor FlxColor::YELLOW{0xFFFFFF00u};
inline constexpr FlxColor FlxColor::ORANGE{0xFFFFA500u};
inline constexpr FlxColor FlxColor::RED{0xFFFF0000u};
inline constexpr FlxColor FlxColor::PURPLE{0xFF800080u};
inline constexpr FlxColor FlxColor::BLUE{0xFF0000FFu};
inline constexpr FlxColor FlxColor::BROWN{0xFF8B4513u};
inline constexpr FlxColor FlxColor::PINK{0xFFFFC0CBu};
inline constexpr FlxColor FlxColor::MAGENTA{0xFFFF00FFu};
inline constexpr FlxColor FlxColor::CYAN{0xFF00FFFFu};

} // namespace flixel

namespace hx {

// Crosses as a signed Int; an Int or Float (even one past 2^31) reads as its low 32 bits.
template <> struct Convert<flixel::FlxColor> {
    static flixel::FlxColor from(const Dynamic& v) {
        if (v.isInt()) return flixel::FlxColor(static_cast<uint32_t>(v.asInt()));
        if (v.isFloat()) {
            double f = std::trunc(v.asFloat());
            return flixel::FlxColor(std::isfinite(f) && std::fabs(f) < 9.2e18
                                        ? static_cast<uint32_t>(static_cast<int64_t>(f))
                                        : 0u);
        }
        if (v.isNull()) return flixel::FlxColor();
        throwInvalidCast();
    }
    static Dynamic to(flixel::FlxColor c) { return Dynamic(c.toInt()); }
};

} // namespace hx
