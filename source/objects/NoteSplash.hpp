#pragma once
// The burst drawn over a receptor when a note is hit well. Splashes are pooled: the play state
// recycles one per hit and readies it with setupNoteSplash, which reloads the atlas only when the
// texture changed, picks a variant and a frame rate, places it and recolours it through its own
// pixelating palette shader. A splash kills itself when its animation is over.
#include "flixel/FlxSprite.hpp"
#include "flixel/graphics/tile/FlxGraphicsShader.hpp"
#include "hx/Map.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace shaders {
class RGBPalette;
}

namespace objects {

class Note;

// The palette recolouring of RGBPaletteShader, sampled in blocks of uBlocksize texels.
class PixelSplashShader : public flixel::FlxGraphicsShader {
    HX_CLASS(PixelSplashShader, flixel::FlxGraphicsShader)
    PixelSplashShader();
};

// A splash's own shader and the colour values it shows.
class PixelSplashShaderRef : public hx::Object {
    HX_CLASS(PixelSplashShaderRef, hx::Object)
    // The block size is fixed at construction: the stage's pixel zoom on pixel stages, else 1.
    PixelSplashShaderRef();

    hx::Ref<PixelSplashShader> shader;

    // The palette's colours and strength; without one, strength 0 (the art's own colours).
    void copyValues(const hx::Ref<shaders::RGBPalette>& tempShader);
};

// The tuning text a splash texture may carry beside it ("images/" + texture + ".txt"): the
// animation prefix, the frame-rate range, then one [x, y] offset row per lane and variant.
class SplashTuningFile : public hx::Object {
    HX_CLASS(SplashTuningFile, hx::Object)
    SplashTuningFile() = default;

    hx::String anim;
    // No value (a missing line or field, or "null") is told from 0; play counts it as 0.
    std::optional<int> minFps;
    std::optional<int> maxFps;
    // A row holds the coordinates its line gave; a missing one counts as 0.
    std::vector<std::vector<double>> offsets;

    // The range splashes draw their frame rates from: with no positive rate 22 to 26, else
    // each bound at least 1.
    void frameRates(int& min, int& max) const;
    // The file's text: the prefix, the rates ("null" for none), one "x y" line per row, at
    // most `maxRows` of them.
    hx::String text(size_t maxRows = SIZE_MAX) const;
};

class NoteSplash : public flixel::FlxSprite {
    HX_CLASS(NoteSplash, flixel::FlxSprite)
    explicit NoteSplash(double x = 0, double y = 0);

    static hx::String defaultNoteSplash;
    // Texture name → its tuning record (a SplashTuningFile), until a splash is destroyed.
    static hx::Ref<hx::StringMap> configs;
    // Class-wide: reset by every setup, advanced by every live splash's update.
    static double aliveTime;
    static double buggedKillTime;

    hx::Ref<PixelSplashShaderRef> rgbShader;
    hx::String idleAnim;
    hx::String _textureLoaded;
    hx::String _configLoaded;
    // Complete variants (all four lanes) found by the last loadAnims.
    int maxAnims = 2;

    void setupNoteSplash(double x, double y, int direction = 0, hx::Ref<Note> note = nullptr);
    hx::Ref<SplashTuningFile> loadAnims(hx::String skin, hx::String animName = nullptr);
    bool addAnimAndCheck(hx::String name, hx::String anim, int framerate = 24, bool loop = false);

    static hx::Ref<SplashTuningFile> precacheConfig(hx::String skin);
    static hx::String getSplashSkinPostfix();

    void update(double elapsed) override;
    void destroy() override;

private:
    hx::String pickTexture(const Note* note) const;
    hx::Ref<shaders::RGBPalette> paletteFor(int direction, Note* note) const;
    // Adds the variant's tuned offset and gives the range frame rates are drawn from.
    void applyTuning(const SplashTuningFile* config, int direction, int variant, int& minFps, int& maxFps);
};

} // namespace objects
