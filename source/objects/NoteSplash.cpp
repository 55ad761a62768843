/*
 * Draws the burst over a receptor, from choosing its atlas to ending it. A setup picks a texture,
 * has loadAnims register the lane animations when that texture is new, then finds a palette,
 * copies its values into the splash's own shader and plays a random variant. Tuning text beside
 * the atlas supplies the prefix, the frame rates and the offsets; precacheConfig parses it and
 * shares the records between splashes by texture name. The animations must be loaded before a
 * variant is drawn, because the draw's upper bound is the count that loading leaves in maxAnims.
 */
#include "objects/NoteSplash.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "backend/animation/KavroAnimationController.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/math/FlxMath.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "hx/Bind.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"
#include "objects/Note.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/PlayState.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace objects {

using backend::ClientPrefs;
using states::PlayState;

// ---- the shader

namespace {

// Snaps the coordinate to the corner of its block before sampling, so a whole block shows one
// colour. A 600 texel side with blocks of 6 has 100 blocks: 0.237 becomes 23.7, floors to 23 and
// samples at 0.23. A mult of 0 skips the recolouring and applies only the alpha.
const char* const fragmentMain = R"(
uniform vec2 uBlocksize;

vec4 flixel_texture2DCustom(sampler2D image, vec2 coord) {
    vec2 blocks = openfl_TextureSize / uBlocksize;
    vec4 color = flixel_texture2D(image, floor(coord * blocks) / blocks);
    if (!hasTransform) {
        return color;
    }
    if (color.a == 0.0 || mult == 0.0) {
        return color * openfl_Alphav;
    }
    return paletteRecolor(color);
}

void main() {
    gl_FragColor = flixel_texture2DCustom(bitmap, openfl_TextureCoordv);
}
)";

// The text is joined on the first call and kept. The recolouring source goes ahead of fragmentMain
// because GLSL needs a function declared before the code that calls it.
const std::string& fragmentSource() {
    static const std::string source =
        std::string("#pragma header\n") + shaders::RGBPaletteShader::RECOLOR_SOURCE + fragmentMain;
    return source;
}

} // namespace

PixelSplashShader::PixelSplashShader() : flixel::FlxGraphicsShader(fragmentSource()) {}

// Until copyValues runs, the three colours are black at full strength. The block size is left out
// of copyValues, so it is set here for good, once per axis.
PixelSplashShaderRef::PixelSplashShaderRef() : shader(hx::make<PixelSplashShader>()) {
    shader->setParameterValues("r", {0, 0, 0});
    shader->setParameterValues("g", {0, 0, 0});
    shader->setParameterValues("b", {0, 0, 0});
    shader->setParameterValues("mult", {1});
    const double p = PlayState::get_isPixelStage() ? PlayState::daPixelZoom : 1;
    shader->setParameterValues("uBlocksize", {p, p});
}

// Copies numbers rather than holding on to the palette, so later changes to a note's or lane's
// colours don't reach a splash already playing. The shader object stays the same, which keeps the
// sprite's own reference to it valid. On a null palette the old colours remain but have no effect
// at strength 0.
void PixelSplashShaderRef::copyValues(const hx::Ref<shaders::RGBPalette>& tempShader) {
    if (!tempShader) {
        shader->setParameterValues("mult", {0});
        return;
    }
    const openfl::Shader& from = *tempShader->shader;
    for (const char* name : {"r", "g", "b"})
        shader->setParameterValues(
            name, {from.parameterValue(name, 0), from.parameterValue(name, 1), from.parameterValue(name, 2)});
    shader->setParameterValues("mult", {from.parameterValue("mult", 0)});
}

// ---- tuning files

namespace {

// Returns a null string past the end, which callers can tell from a line that is present but
// blank.
hx::String lineText(const std::vector<hx::String>& lines, size_t index) {
    return index < lines.size() ? lines[index] : hx::String();
}

hx::String field(const std::vector<hx::String>& fields, size_t index) {
    return index < fields.size() ? fields[index] : hx::String();
}

// Both a missing field and text that is no number give no value: "24" gives 24, "0" gives 0 and
// "null" gives nothing.
std::optional<int> intField(const std::vector<hx::String>& fields, size_t index) {
    const hx::String text = field(fields, index);
    if (text.isNull()) return std::nullopt;
    const hx::Dynamic value = hx::Std::parseInt(text);
    return value.isNull() ? std::nullopt : std::optional<int>(value.asInt());
}

// The path may carry a library prefix ending in a colon, which the file system doesn't know, so
// only the part after the last colon is used. Without a colon lastIndexOf gives -1 and the whole
// path stays. Trimming the full text drops trailing blank lines, which would otherwise become
// offset rows; trimming the single lines removes carriage returns.
std::vector<hx::String> readLines(const hx::String& skin) {
    const hx::String resolved = backend::Paths::getPath("images/" + skin + ".txt", "TEXT", {}, true);
    const hx::String path = resolved.substr(resolved.lastIndexOf(":") + 1);
    if (!sys::FileSystem::exists(path) || sys::FileSystem::isDirectory(path)) return {};
    std::vector<hx::String> lines = hx::StringTools::trim(sys::File::getContent(path)).split("\n");
    for (hx::String& line : lines)
        line = hx::StringTools::trim(line);
    return lines;
}

} // namespace

// Gives the shared record of a skin, parsing its file on first request. Null means no skin or no
// readable file; that result isn't stored, so the next call looks at the disk again.
hx::Ref<SplashTuningFile> NoteSplash::precacheConfig(hx::String skin) {
    if (skin.isNull()) return nullptr;
    if (configs->exists(skin.str())) return hx::Ref<SplashTuningFile>(configs->get(skin.str()).as<SplashTuningFile>());

    const std::vector<hx::String> lines = readLines(skin);
    if (lines.empty()) return nullptr;

    auto config = hx::make<SplashTuningFile>();
    config->anim = lines[0];
    const hx::String fpsLine = lineText(lines, 1);
    if (!fpsLine.isNull()) {
        const std::vector<hx::String> fps = fpsLine.split(" ");
        config->minFps = intField(fps, 0);
        config->maxFps = intField(fps, 1);
    }
    for (size_t i = 2; i < lines.size(); ++i) {
        std::vector<double>& row = config->offsets.emplace_back();
        for (const hx::String& coordinate : lines[i].split(" ")) {
            if (row.size() == 2) break;
            const double value = hx::Std::parseFloat(coordinate);
            // A coordinate that is no number counts as missing: it adds nothing.
            row.push_back(std::isfinite(value) ? value : 0.0);
        }
    }
    configs->set(skin.str(), hx::Dynamic(config));
    return config;
}

// The default skin has no postfix; another is lowered and joined with underscores, so "Neon Pink"
// gives "-neon_pink".
hx::String NoteSplash::getSplashSkinPostfix() {
    const hx::String& skin = ClientPrefs::data->splashSkin;
    if (skin == ClientPrefs::defaultData->splashSkin) return "";
    return "-" + hx::StringTools::replace(hx::StringTools::trim(skin).toLowerCase(), " ", "_");
}

// ---- the splash

hx::String NoteSplash::defaultNoteSplash = "noteSplashes/noteSplashes";
hx::Ref<hx::StringMap> NoteSplash::configs = hx::make<hx::StringMap>();
double NoteSplash::aliveTime = 0;
// Seconds a splash without a current animation may live before update kills it.
double NoteSplash::buggedKillTime = 0.5;

namespace {

hx::String chartSplashSkin() {
    return PlayState::chartField("splashSkin").asString();
}

} // namespace

// Reads the tuning record ahead of the first hit but loads no atlas. _textureLoaded stays null
// here, so the first setup goes through loadAnims.
NoteSplash::NoteSplash(double x, double y)
    : flixel::FlxSprite(x, y, &backend::animation::KavroAnimationController::make) {
    hx::String texture = chartSplashSkin();
    if (texture.empty()) texture = defaultNoteSplash + getSplashSkinPostfix();
    rgbShader = hx::make<PixelSplashShaderRef>();
    shader = rgbShader->shader;
    precacheConfig(texture);
    _configLoaded = std::move(texture);
    scrollFactor->set(0, 0);
}

// The note's own texture wins, then the chart's, then the skin from the settings. For the note
// only null counts as unset, while an empty chart field falls through.
hx::String NoteSplash::pickTexture(const Note* note) const {
    if (note && note->noteSplashData && !note->noteSplashData->texture.isNull()) return note->noteSplashData->texture;
    hx::String texture = chartSplashSkin();
    if (!texture.empty()) return texture;
    return defaultNoteSplash + getSplashSkinPostfix();
}

// Null means the art keeps its own colours: the chart or the note turned recolouring off, or the
// lane has no palette. Otherwise a note's own shader comes before the lane's shared one. The
// note's parent palette is read after the setters have run, so the splash colours they applied are
// included.
hx::Ref<shaders::RGBPalette> NoteSplash::paletteFor(int direction, Note* note) const {
    const NoteSplashData* data = note ? note->noteSplashData.get() : nullptr;
    const bool chartAllows = !PlayState::chartField("disableNoteRGB").asBool();
    if (!chartAllows || (data && !data->useRGBShader)) return nullptr;

    if (data && !data->useGlobalShader && note->rgbShader) {
        // White is how a note says "keep my colour" (-1 to scripts).
        constexpr flixel::FlxColor KEEP = 0xFFFFFFFF;
        if (data->r != KEEP) note->rgbShader->set_r(data->r);
        if (data->g != KEEP) note->rgbShader->set_g(data->g);
        if (data->b != KEEP) note->rgbShader->set_b(data->b);
        return note->rgbShader->parent;
    }
    const auto& lanes = Note::globalRgbShaders;
    if (direction < 0 || direction >= static_cast<int>(lanes.size())) return nullptr;
    return lanes[direction];
}

// Readies a recycled splash, so whatever the last hit changed has to be set again here. The
// position is moved from the given point by the lane width: with a width of 100, (500, 300)
// becomes (405, 200).
void NoteSplash::setupNoteSplash(double x, double y, int direction, hx::Ref<Note> note) {
    setPosition(x - Note::swagWidth * 0.95, y - Note::swagWidth);
    aliveTime = 0;

    const NoteSplashData* data = note ? note->noteSplashData.get() : nullptr;
    hx::String texture = pickTexture(note.get());
    // _textureLoaded holds the texture asked for and _configLoaded the skin that was really used,
    // which differ after a fallback. Comparing the former avoids reloading, and the latter finds
    // the matching record.
    const hx::Ref<SplashTuningFile> config =
        texture == _textureLoaded ? precacheConfig(_configLoaded) : loadAnims(texture);

    const hx::Ref<shaders::RGBPalette> palette = paletteFor(direction, note.get());
    set_alpha(data ? data->a : ClientPrefs::data->splashAlpha);
    rgbShader->copyValues(palette);

    if (data) set_antialiasing(data->antialiasing);
    // Comes after the note's choice so that pixel stages and the player's setting can still turn
    // smoothing off.
    if (PlayState::get_isPixelStage() || !ClientPrefs::data->antialiasing) set_antialiasing(false);

    _textureLoaded = std::move(texture);
    // Assigned, not added, because the tuning below adds to it and a pooled splash still carries
    // its last offset.
    offset->set(10, 10);

    // With no complete variant the draw may give 0, which names no animation: the time-out ends it.
    const int variant = flixel::FlxG::random->int_(1, maxAnims);
    // The name must match the ones loadAnims registers: direction 2 and variant 1 play "note2-1".
    // Forcing restarts it when the same variant is drawn twice running.
    animation->play("note" + hx::Std::string(direction) + "-" + hx::Std::string(variant), true);

    int minFps = 22, maxFps = 26;
    if (config) {
        applyTuning(config.get(), direction, variant, minFps, maxFps);
    } else {
        // Without a tuning record the offset ends at (-48, -45), which draws the splash right and
        // down since flixel subtracts offsets.
        offset->x -= 58;
        offset->y -= 55;
    }
    if (const hx::Ref<flixel::FlxAnimation>& current = animation->get_curAnim())
        current->set_frameRate(flixel::FlxG::random->int_(minFps, maxFps));
}

// One usable bound is enough to keep the record's range: a missing minimum with a maximum of 30
// gives 1 to 30.
void SplashTuningFile::frameRates(int& min, int& max) const {
    const int low = minFps.value_or(0), high = maxFps.value_or(0);
    // A range without any positive rate would hold the first frame for good and the splash
    // would never end: such a record keeps the default range.
    if (low < 1 && high < 1) {
        min = 22;
        max = 26;
        return;
    }
    min = std::max(low, 1);
    max = std::max(high, 1);
}

// Writes the layout precacheConfig reads, and "null" parses back to no value. Rates of 24 and none
// with a row [5] give the lines "24 null" and "5 0" after the prefix.
hx::String SplashTuningFile::text(size_t maxRows) const {
    auto rate = [](const std::optional<int>& fps) { return fps ? std::to_string(*fps) : std::string("null"); };
    std::string out = anim.str() + "\n" + rate(minFps) + " " + rate(maxFps);
    // A row short of a coordinate is written with 0 for it.
    for (size_t i = 0; i < offsets.size() && i < maxRows; ++i) {
        const std::vector<double>& row = offsets[i];
        out += "\n";
        out += hx::formatNumber(row.size() > 0 ? row[0] : 0) + " " + hx::formatNumber(row.size() > 1 ? row[1] : 0);
    }
    return hx::String(out);
}

// Rows run through the lanes of variant 1, then those of variant 2. With 4 lanes, direction 1 of
// variant 2 asks for row 5; a file of 4 rows wraps that to row 1, reusing the lane's first offset.
// No rows means no wrap range, so the offset is left alone.
void NoteSplash::applyTuning(const SplashTuningFile* config, int direction, int variant, int& minFps, int& maxFps) {
    const int rows = static_cast<int>(config->offsets.size());
    if (rows > 0) {
        const int lanes = Note::colArray ? Note::colArray->get_length() : 4;
        const int index = flixel::FlxMath::wrap(direction + (variant - 1) * lanes, 0, rows - 1);
        const std::vector<double>& row = config->offsets[index];
        if (row.size() > 0) offset->x += row[0];
        if (row.size() > 1) offset->y += row[1];
    }
    config->frameRates(minFps, maxFps);
}

// Tries the skin, then the settings' skin, then the plain default, and takes the record of the one
// it ended on, so that prefix and offsets fit the atlas.
hx::Ref<SplashTuningFile> NoteSplash::loadAnims(hx::String skin, hx::String animName) {
    maxAnims = 0;
    set_frames(backend::Paths::getSparrowAtlas(skin));
    if (!frames) {
        skin = defaultNoteSplash + getSplashSkinPostfix();
        set_frames(backend::Paths::getSparrowAtlas(skin));
        if (!frames) {
            skin = defaultNoteSplash;
            set_frames(backend::Paths::getSparrowAtlas(skin));
        }
    }
    hx::Ref<SplashTuningFile> config = precacheConfig(skin);
    _configLoaded = skin;
    if (animName.isNull()) animName = config ? config->anim : hx::String("note splash");

    // Stops at the first prefix the atlas lacks, and counts a variant only once its four lanes are
    // in. If variant 3 lacks lane 2, maxAnims stays 2, and the two animations already added for it
    // are not drawn by setup.
    for (;;) {
        const hx::String variant = hx::Std::string(maxAnims + 1);
        for (int lane = 0; lane < 4; ++lane) {
            const hx::String name = "note" + hx::Std::string(lane) + "-" + variant;
            const hx::String prefix = animName + " " + Note::laneColor(lane) + " " + variant;
            if (!addAnimAndCheck(name, prefix, 24, false)) return config;
        }
        ++maxAnims;
    }
}

// The frames are looked up first so that the caller learns of a missing prefix, which is what ends
// the loop in loadAnims.
bool NoteSplash::addAnimAndCheck(hx::String name, hx::String anim, int framerate, bool loop) {
    if (animation->findByPrefix(anim.view()).empty()) return false;
    animation->addByPrefix(std::move(name), std::move(anim), framerate, loop);
    return true;
}

// A playing animation decides the end by itself, however long it runs; the clock counts only when
// there is no current animation.
void NoteSplash::update(double elapsed) {
    aliveTime += elapsed;
    const hx::Ref<flixel::FlxAnimation>& current = animation->get_curAnim();
    if (current ? current->finished : aliveTime >= buggedKillTime) kill();
    flixel::FlxSprite::update(elapsed);
}

// Clears the records shared by the class, so the next precacheConfig for a skin reads its file
// again.
void NoteSplash::destroy() {
    configs->clear();
    flixel::FlxSprite::destroy();
}

// Default arguments are repeated here because a member function pointer doesn't carry them; keep
// them equal to the header's.
HX_REGISTER {
    hx::bind<PixelSplashShader>("objects.PixelSplashShader").extends<flixel::FlxGraphicsShader>();

    using R = PixelSplashShaderRef;
    hx::bind<R>("objects.PixelSplashShaderRef")
        .var("shader", &R::shader)
        .method("copyValues", &R::copyValues, hx::arg("tempShader"));

    using T = SplashTuningFile;
    hx::bind<T>("objects.SplashTuningFile")
        .var("anim", &T::anim)
        .var("minFps", &T::minFps)
        .var("maxFps", &T::maxFps)
        .var("offsets", &T::offsets);

    using S = NoteSplash;
    hx::bind<S>("objects.NoteSplash")
        .extends<flixel::FlxSprite>()
        .staticVar("defaultNoteSplash", &S::defaultNoteSplash)
        .staticVar("configs", &S::configs)
        .staticVar("aliveTime", &S::aliveTime)
        .staticVar("buggedKillTime", &S::buggedKillTime)
        .var("rgbShader", &S::rgbShader)
        .var("idleAnim", &S::idleAnim)
        .var("_textureLoaded", &S::_textureLoaded)
        .var("_configLoaded", &S::_configLoaded)
        .var("maxAnims", &S::maxAnims)
        .method("setupNoteSplash", &S::setupNoteSplash, hx::arg("x"), hx::arg("y"), hx::arg("direction") = 0,
                hx::arg("note") = nullptr)
        .method("loadAnims", &S::loadAnims, hx::arg("skin"), hx::arg("animName") = nullptr)
        .method("addAnimAndCheck", &S::addAnimAndCheck, hx::arg("name"), hx::arg("anim"), hx::arg("framerate") = 24,
                hx::arg("loop") = false)
        .method("update", &S::update, hx::arg("elapsed"))
        .method("destroy", &S::destroy)
        .staticMethod("precacheConfig", &S::precacheConfig, hx::arg("skin"))
        .staticMethod("getSplashSkinPostfix", &S::getSplashSkinPostfix)
        .constructor<double, double>(hx::arg("x") = 0, hx::arg("y") = 0);
}

} // namespace objects
