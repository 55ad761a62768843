/*
 * Recolours sprites through a shader whose uniforms mirror the fields of a palette. A change made
 * on a sprite's reference goes to its current palette, which updates the uniform and then the
 * field. While the palette is still the shared one, a value that differs from it first makes a
 * private copy, so other sprites keep their colours. Setters throw a null reference error when the
 * palette or shader they need has been cleared.
 */
#include "shaders/RGBPalette.hpp"

#include "flixel/FlxSprite.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"

namespace shaders {

// Each output colour is the sum of the three palette colours weighted by the pixel's channels,
// capped at 1. A pixel of (1, 0, 0) becomes exactly r, and (0.5, 0, 0) half of it. mult then fades
// between the original and the recoloured pixel.
const char* const RGBPaletteShader::RECOLOR_SOURCE = R"(
uniform vec3 r;
uniform vec3 g;
uniform vec3 b;
uniform float mult;

vec4 paletteRecolor(vec4 color) {
    vec4 newColor = color;
    newColor.rgb = min(color.r * r + color.g * g + color.b * b, vec3(1.0));
    newColor.a = color.a;

    color = mix(color, newColor, mult);

    if (color.a > 0.0) {
        return vec4(color.rgb, color.a);
    }
    return vec4(0.0, 0.0, 0.0, 0.0);
}
)";

namespace {

// Transparent pixels and a mult of 0 skip the recolouring, as it would change nothing visible.
const char* const fragmentMain = R"(
vec4 flixel_texture2DCustom(sampler2D image, vec2 coord) {
    vec4 color = flixel_texture2D(image, coord);
    if (!hasTransform || color.a == 0.0 || mult == 0.0) {
        return color;
    }
    return paletteRecolor(color);
}

void main() {
    gl_FragColor = flixel_texture2DCustom(bitmap, openfl_TextureCoordv);
}
)";

} // namespace

RGBPaletteShader::RGBPaletteShader() : flixel::FlxGraphicsShader(text()) {}

// Made once: a chart's recoloured notes each build a shader.
const std::string& RGBPaletteShader::text() {
    // The recolour function has to precede the main part, since GLSL needs it declared before it
    // is called.
    static const std::string source = std::string("#pragma header\n") + RECOLOR_SOURCE + fragmentMain;
    return source;
}

namespace {

// Scripts may clear the palette or shader a setter works on; that is their error, not a crash.
template <class T> T& present(const hx::Ref<T>& object) {
    if (!object) hx::throwNullReference();
    return *object;
}

// Turns 0..255 channels into 0..1, so 0xFFFF8000 is sent as 1, about 0.502 and 0. The colour's
// alpha is not used.
void setColorUniform(const hx::Ref<RGBPaletteShader>& shader, std::string_view name, flixel::FlxColor color) {
    present(shader).setParameterValues(name,
                                       {color.get_red() / 255.0, color.get_green() / 255.0, color.get_blue() / 255.0});
}

// The uniform is written only when the colour changes: every note of a lane sets its shared
// palette to the colours it already shows.
flixel::FlxColor setColor(const hx::Ref<RGBPaletteShader>& shader, std::string_view name, flixel::FlxColor& field,
                          flixel::FlxColor color) {
    // Checked ahead of the comparison, so a cleared shader is reported even when the colour is
    // unchanged.
    present(shader);
    if (field != color) {
        setColorUniform(shader, name, color);
        field = color;
    }
    return color;
}

// NaN compares false both ways and stays NaN here, as the bound does in the runtime.
double boundedMult(double value) {
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

} // namespace

// Pure red, green and blue map each channel to itself, so this palette leaves the art's colours as
// they are.
RGBPalette::RGBPalette() : RGBPalette(0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 1) {}

RGBPalette::RGBPalette(flixel::FlxColor red, flixel::FlxColor green, flixel::FlxColor blue, double multiplier)
    : shader(hx::make<RGBPaletteShader>()), r(red), g(green), b(blue), mult(boundedMult(multiplier)) {
    // Written directly because the fields already hold these colours, and setColor would see no
    // change and leave the uniforms unset.
    setColorUniform(shader, "r", red);
    setColorUniform(shader, "g", green);
    setColorUniform(shader, "b", blue);
    present(shader).setParameterValues("mult", {mult});
}

flixel::FlxColor RGBPalette::set_r(flixel::FlxColor color) {
    return setColor(shader, "r", r, color);
}

flixel::FlxColor RGBPalette::set_g(flixel::FlxColor color) {
    return setColor(shader, "g", g, color);
}

flixel::FlxColor RGBPalette::set_b(flixel::FlxColor color) {
    return setColor(shader, "b", b, color);
}

double RGBPalette::set_mult(double value) {
    const double bounded = boundedMult(value);
    RGBPaletteShader& target = present(shader);
    // NaN equals nothing, so it is written every time instead of being skipped.
    if (!(bounded == mult)) {
        target.setParameterValues("mult", {bounded});
        mult = bounded;
    }
    return mult;
}

// Starts on the shared palette and copies its values. Passing them through the setters makes no
// copy, because they equal the original's.
RGBShaderReference::RGBShaderReference(flixel::FlxSprite* owner, hx::Ref<RGBPalette> palette)
    : parent(palette), _owner(owner), _original(palette) {
    present(palette);
    showShader(parent);
    r = parent->r;
    set_g(parent->g);
    set_b(parent->b);
    set_mult(parent->mult);
}

void RGBShaderReference::showShader(const hx::Ref<RGBPalette>& palette) {
    // Does nothing once the sprite is gone, as the weak pointer is then null.
    if (flixel::FlxSprite* owner = _owner.get()) owner->shader = palette ? palette->shader : nullptr;
}

flixel::FlxColor RGBShaderReference::set_r(flixel::FlxColor color) {
    // The copy must be made before the colour is set, or every sprite on the shared palette would
    // change. Setting the shared colour again keeps the sharing, and after the copy is made,
    // returning to that colour stays on the copy.
    if (allowNew && color != present(_original).r) cloneOriginal();
    return r = present(parent).set_r(color);
}

flixel::FlxColor RGBShaderReference::set_g(flixel::FlxColor color) {
    if (allowNew && color != present(_original).g) cloneOriginal();
    return g = present(parent).set_g(color);
}

flixel::FlxColor RGBShaderReference::set_b(flixel::FlxColor color) {
    if (allowNew && color != present(_original).b) cloneOriginal();
    return b = present(parent).set_b(color);
}

double RGBShaderReference::set_mult(double value) {
    if (allowNew && !(value == present(_original).mult)) cloneOriginal();
    return mult = present(parent).set_mult(value);
}

bool RGBShaderReference::set_enabled(bool value) {
    // Turning it off only takes the shader from the sprite; the palette is kept in parent and
    // shown again when turned on.
    showShader(value ? parent : nullptr);
    return enabled = value;
}

void RGBShaderReference::cloneOriginal() {
    if (!allowNew) return;
    allowNew = false;
    // A palette already swapped in by other code is kept, and the one chance to copy is still used
    // up.
    if (parent != _original) return;
    const RGBPalette& original = present(_original);
    // The new palette builds its own shader, so the sprite has to be pointed at it next.
    parent = hx::make<RGBPalette>(original.r, original.g, original.b, original.mult);
    showShader(parent);
}

HX_REGISTER {
    hx::bind<RGBPaletteShader>("shaders.RGBPaletteShader").extends<flixel::FlxGraphicsShader>();

    using P = RGBPalette;
    hx::bind<P>("shaders.RGBPalette")
        .var("shader", &P::shader)
        .prop("r", &P::r, nullptr, &P::set_r)
        .prop("g", &P::g, nullptr, &P::set_g)
        .prop("b", &P::b, nullptr, &P::set_b)
        .prop("mult", &P::mult, nullptr, &P::set_mult)
        .method("set_r", &P::set_r, hx::arg("color"))
        .method("set_g", &P::set_g, hx::arg("color"))
        .method("set_b", &P::set_b, hx::arg("color"))
        .method("set_mult", &P::set_mult, hx::arg("value"));

    using R = RGBShaderReference;
    hx::bind<R>("shaders.RGBShaderReference")
        .prop("r", &R::r, nullptr, &R::set_r)
        .prop("g", &R::g, nullptr, &R::set_g)
        .prop("b", &R::b, nullptr, &R::set_b)
        .prop("mult", &R::mult, nullptr, &R::set_mult)
        .prop("enabled", &R::enabled, nullptr, &R::set_enabled)
        .var("parent", &R::parent)
        .prop(
            "_owner", [](const R& ref) { return hx::Ref<flixel::FlxSprite>(ref._owner.get()); },
            [](R& ref, hx::Ref<flixel::FlxSprite> owner) {
                // Only a weak pointer is stored, so assigning an owner from a script does not keep
                // the sprite alive.
                ref._owner = owner.get();
                return owner;
            })
        .var("_original", &R::_original)
        .var("allowNew", &R::allowNew)
        .method("set_r", &R::set_r, hx::arg("color"))
        .method("set_g", &R::set_g, hx::arg("color"))
        .method("set_b", &R::set_b, hx::arg("color"))
        .method("set_mult", &R::set_mult, hx::arg("value"))
        .method("set_enabled", &R::set_enabled, hx::arg("value"))
        .method("cloneOriginal", &R::cloneOriginal)
        .constructor<flixel::FlxSprite*, hx::Ref<RGBPalette>>(hx::arg("owner"), hx::arg("ref"));
}

} // namespace shaders
