/*
 * Darkens each pixel by a colour-burn formula in a fragment shader, then mixes the result with the
 * original by the blend colour's alpha.
 */
#include "shaders/BurnShader.hpp"

#include "hx/Bind.hpp"

namespace shaders {

// With blend 0.5, a base of 0.8 gives 1 - 0.2 / 0.5 = 0.6, and 0.4 falls below zero and is held at
// 0.
const char* const BurnShader::FRAGMENT_SOURCE = R"(#pragma header

uniform vec4 uBlendColor;

float burn(float base, float blend) {
    return blend == 0.0 ? 0.0 : max(1.0 - (1.0 - base) / blend, 0.0);
}

vec4 blendColorBurn(vec4 base, vec4 blend) {
    return vec4(burn(base.r, blend.r), burn(base.g, blend.g), burn(base.b, blend.b), burn(base.a, blend.a));
}

vec4 blendColorBurn(vec4 base, vec4 blend, float opacity) {
    return blendColorBurn(base, blend) * opacity + base * (1.0 - opacity);
}

void main() {
    vec4 base = texture2D(bitmap, openfl_TextureCoordv);
    gl_FragColor = blendColorBurn(base, uBlendColor, uBlendColor.a);
}
)";

BurnShader::BurnShader() : flixel::FlxGraphicsShader(FRAGMENT_SOURCE) {}

HX_REGISTER {
    hx::bind<BurnShader>("shaders.BurnShader").extends<flixel::FlxGraphicsShader>();
}

} // namespace shaders
