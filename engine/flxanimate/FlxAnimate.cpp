/*
 * Loads a texture atlas into a sprite and draws its current symbol through the cameras. Both
 * loaders clear the old atlas, read the new one into a separate AtlasData and hand it to install()
 * once reading has succeeded, so a throw midway leaves the sprite empty and not half loaded. The
 * player in `anim` then holds the atlas and picks symbol and frame; drawComplex() combines these
 * with the sprite's own transform and colour and passes them to a SymbolDrawer. Use counts taken
 * on the sheets in install() are given back by releaseSheets(), which finds the sheets through the
 * player.
 */
#include "flxanimate/FlxAnimate.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFrame.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "flxanimate/animate/FlxSymbol.hpp"
#include "flxanimate/data/AnimationData.hpp"
#include "flxanimate/data/AnimationReader.hpp"
#include "flxanimate/data/JsonFields.hpp"
#include "flxanimate/data/SpriteMapReader.hpp"
#include "flxanimate/display/BoundsSink.hpp"
#include "flxanimate/display/FilterRenderer.hpp"
#include "flxanimate/display/SymbolDrawer.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/ProgramSource.hpp"
#include "openfl/geom/ColorTransform.hpp"
#include "openfl/geom/Matrix.hpp"
#include "sys/FileSystem.hpp"
#include "sys/GameFolder.hpp"
#include "sys/io/File.hpp"

#include <algorithm>
#include <cmath>

namespace flxanimate {

namespace {

// Accepts an asset key, a graphic or a bitmap; other values give null, which the loaders store as
// a sheet without a picture and install() steps over.
hx::Ref<flixel::FlxGraphic> sheetOf(const hx::Dynamic& image) {
    if (image.isString()) return flixel::FlxGraphic::fromAssetKey(image.asString());
    if (auto* graphic = image.as<flixel::FlxGraphic>()) return hx::Ref<flixel::FlxGraphic>(graphic);
    if (auto* bitmap = image.as<openfl::BitmapData>())
        return flixel::FlxGraphic::fromBitmapData(hx::Ref<openfl::BitmapData>(bitmap));
    return nullptr;
}

// Every piece's quad straight to the camera, which batches them by sheet.
class CameraSink final : public QuadSink {
public:
    explicit CameraSink(flixel::FlxCamera& camera) : camera_(camera) {}
    void add(const openfl::Quad& quad) override { camera_.drawQuad(quad); }

private:
    flixel::FlxCamera& camera_;
};

// A parse error says the line and column; the modder also needs to know which description.
hx::Dynamic parseDescription(std::string_view text, const std::string& origin) {
    try {
        return hx::Json::parse(text, true);
    } catch (const hx::Exception& e) {
        hx::throwValue(hx::String("FlxAnimate: " + origin + ": " + e.what()));
    }
}

// Descriptions handed over as text are named by the sheet they come with.
std::string describedBy(const char* what, const hx::Ref<flixel::FlxGraphic>& sheet) {
    return std::string("the ") + what + " description for " + (sheet ? sheet->key.str() : std::string("no sheet"));
}

// A size in whole pixels from a drawn extent, which absurd matrices may make huge or NaN.
int extentOf(float edge) {
    // The clamp comes before the cast, since converting an out-of-range double to int is
    // undefined. 120.3 becomes 121, a negative edge 0, and NaN or infinity 0 as well.
    return std::isfinite(edge)
               ? static_cast<int>(std::clamp(std::ceil(double(edge)), 0.0, flixel::FlxFrame::MAX_EXTENT))
               : 0;
}

// A missing file and one outside the admitted folders both give empty text, which loadAtlas()
// takes as a sheet that is not there.
std::string readText(const std::string& path) {
    return sys::FileSystem::exists(hx::String(path)) && sys::GameFolder::admits(path, "FlxAnimate")
               ? std::string(sys::File::getContent(hx::String(path)).view())
               : std::string();
}

} // namespace

// The player is made in the initializer list because loadAtlas() starts by clearing it.
FlxAnimate::FlxAnimate(double x, double y, hx::String path, hx::Dynamic settings)
    : flixel::FlxSprite(x, y), anim(hx::make<FlxAnim>()) {
    const hx::Dynamic smoothing = field(settings, "antialiasing");
    if (smoothing.isBool()) antialiasing = smoothing.asBool();
    if (!path.isNull()) loadAtlas(path);
}

FlxAnimate::~FlxAnimate() {
    // After destroy() the player has no atlas left, so the counts are not given back a second
    // time.
    releaseSheets();
}

void FlxAnimate::loadAtlasEx(hx::Dynamic image, hx::String spritemap, hx::String animation) {
    clearAtlas();
    auto atlas = std::make_shared<AtlasData>();
    atlas->sheets.push_back(sheetOf(image));
    // A reference into the vector: nothing may be added to `sheets` while it is in use.
    const hx::Ref<flixel::FlxGraphic>& sheet = atlas->sheets.front();
    // A null sprite map counts as zero pieces and ends in the same exception as an unreadable one.
    const int pieces =
        spritemap.isNull()
            ? 0
            : SpriteMapReader::read(parseDescription(spritemap.view(), describedBy("sprite-map", sheet)), 0, *atlas);
    if (pieces == 0) throw hx::Exception(hx::String(EMPTY_FRAMES));
    if (animation.isNull()) throw hx::Exception(hx::String("FlxAnimate: no animation description was given"));
    AnimationReader::read(parseDescription(animation.view(), describedBy("animation", sheet)), *atlas);
    install(std::move(atlas));
}

void FlxAnimate::loadAtlas(hx::String folder) {
    clearAtlas();
    std::string base(folder.view());
    if (!base.empty() && base.back() != '/') base += '/';
    auto atlas = std::make_shared<AtlasData>();
    int pieces = 0;
    for (const char* suffix : {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        const std::string stem = base + "spritemap" + suffix;
        const std::string text = readText(stem + ".json");
        // Gaps in the numbering are allowed. The sheet index is the position in the list and not
        // the suffix: with spritemap1 and spritemap3 present, they become sheets 0 and 1.
        if (text.empty()) continue;
        const int sheet = static_cast<int>(atlas->sheets.size());
        atlas->sheets.push_back(flixel::FlxGraphic::fromAssetKey(hx::String(stem + ".png")));
        pieces += SpriteMapReader::read(parseDescription(text, stem + ".json"), sheet, *atlas);
    }
    if (pieces == 0) throw hx::Exception(hx::String(EMPTY_FRAMES));
    AnimationReader::read(parseDescription(readText(base + "Animation.json"), base + "Animation.json"), *atlas);
    install(std::move(atlas));
}

// Sheets in use are spared when the graphics cache is cleared.
void FlxAnimate::releaseSheets() {
    if (const AtlasData* atlas = anim ? anim->atlas() : nullptr)
        for (const auto& sheet : atlas->sheets)
            if (sheet) sheet->decrementUseCount();
}

void FlxAnimate::clearAtlas() {
    // Must come before setAtlas(nullptr), after which the sheets can no longer be reached through
    // the player.
    releaseSheets();
    anim->setAtlas(nullptr);
    frame = nullptr;
    set_graphic(nullptr);
    frameWidth = frameHeight = 0;
    resetSizeFromFrame();
}

void FlxAnimate::install(std::shared_ptr<AtlasData> atlas) {
    for (const std::string& kind : atlas->unknownFilters) {
        std::string line = "FlxAnimate: the filter \"";
        line += kind;
        line += "\" is not drawn";
        if (flixel::FlxG::log) flixel::FlxG::log->warn(hx::String(line));
    }
    // One count per list entry, matching what releaseSheets() takes off; a sheet listed twice is
    // counted twice both ways.
    for (const auto& sheet : atlas->sheets)
        if (sheet) sheet->incrementUseCount();
    // A sheet stands for the sprite's graphic and frame, so the sprite draws.
    for (const auto& sheet : atlas->sheets) {
        // The first sheet with a bitmap serves; its picture is not what drawComplex() shows.
        if (!sheet || !sheet->get_bitmap()) continue;
        set_graphic(sheet);
        frame = hx::Ref<flixel::FlxFrame>(sheet->get_imageFrame()->getByIndex(0));
        break;
    }
    // The pointer is copied, not moved, as the lines below still read the atlas.
    anim->setAtlas(atlas);
    if (atlas->mainSymbol >= 0) {
        BoundsSink extent;
        const openfl::Quad style;
        // Measures the main symbol by drawing its frame 0 into a sink that gathers bounds. Width
        // and height run from 0 to the right and bottom edges, so a symbol spanning -20 to 100
        // gives a width of 100.
        SymbolDrawer(*atlas, 0, style, extent).draw(atlas->mainSymbol, 0, atlas->stageMatrix, ColorEffect());
        frameWidth = extentOf(extent.right);
        frameHeight = extentOf(extent.bottom);
    }
    resetSizeFromFrame();
    origin->set(atlas->pivotX, atlas->pivotY);
}

void FlxAnimate::updateAnimation(double elapsed) {
    anim->update(elapsed);
}

void FlxAnimate::draw() {
    // Null until drawComplex() has run once.
    if (filters_) filters_->beginFrame();
    flixel::FlxSprite::draw();
}

void FlxAnimate::drawComplex(flixel::FlxCamera* camera) {
    const AtlasData* atlas = anim->atlas();
    if (!atlas) return;
    const bool playing = static_cast<bool>(anim->curSymbol);
    // With nothing played, the main symbol stands at frame 0.
    const int symbol = playing ? anim->curSymbol->index : atlas->mainSymbol;

    openfl::Matrix screen;
    // These four steps build on one another in `screen`, from the sprite's frame out to the
    // camera, so their order matters.
    transformFrame(screen);
    rotateFrame(screen);
    placeOnScreen(screen, *camera);
    applyCameraZoom(screen, *camera);
    const Affine toScreen{screen.a, screen.b, screen.c, screen.d, screen.tx, screen.ty};
    // Flips mirror about the origin; the animation's offset moves the symbol inside the sprite.
    const double fx = flipX ? -1 : 1, fy = flipY ? -1 : 1;
    // Leaves the origin where it is: with origin x 50 and flipX, x becomes 100 - x, so 50 stays
    // and 30 goes to 70.
    const Affine flip{fx, 0, 0, fy, origin->x * (1 - fx), origin->y * (1 - fy)};
    // The chain reads from the outside in: a point of the symbol is first moved by the offset,
    // then flipped, then taken to the screen.
    Affine matrix = toScreen.then(flip).then(Affine{1, 0, 0, 1, anim->offsetX(), anim->offsetY()});
    // The stage matrix belongs to the main symbol and applies when that symbol is played by name
    // too; install() measured with it as well.
    if (symbol == atlas->mainSymbol) matrix = matrix.then(atlas->stageMatrix);

    const openfl::ColorTransform& ct = *colorTransform;
    ColorEffect color;
    const double values[8] = {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                              ct.redOffset,     ct.greenOffset,     ct.blueOffset,     ct.alphaOffset};
    // The first four values are the multipliers and the last four the offsets, both in red, green,
    // blue, alpha order.
    for (int i = 0; i < 4; ++i) {
        color.multiplier[i] = static_cast<float>(values[i]);
        color.offset[i] = static_cast<float>(values[4 + i]);
    }
    openfl::Quad style;
    style.blend = blend;
    style.smoothing = antialiasing || camera->antialiasing;
    // A shader that is no ProgramSource, or none at all, leaves the quad's default program.
    if (auto* source = dynamic_cast<openfl::ProgramSource*>(shader.get())) style.program = source->glProgram();

    CameraSink sink(*camera);
    if (!filters_) filters_ = std::make_unique<FilterRenderer>();
    SymbolDrawer drawer(*atlas, anim->clock(), style, sink);
    drawer.setFilters(filters_.get(), camera->width, camera->height);
    drawer.draw(symbol, playing ? anim->timelineFrame() : 0, matrix, color);
    // Uses toScreen and not `matrix`, so the marker stays on the sprite's origin whatever the
    // animation's offset.
    if (showPivot)
        drawPivot(*camera, toScreen.a * origin->x + toScreen.c * origin->y + toScreen.tx,
                  toScreen.b * origin->x + toScreen.d * origin->y + toScreen.ty);
}

void FlxAnimate::drawPivot(flixel::FlxCamera& camera, double x, double y) const {
    constexpr float SIZE = 6;
    openfl::Quad marker; // no bitmap: a solid square of the multiplier's colour
    marker.a = marker.d = SIZE;
    // Centred on the point: x 100 gives a square from 97 to 103.
    marker.tx = static_cast<float>(x) - SIZE / 2;
    marker.ty = static_cast<float>(y) - SIZE / 2;
    marker.multiplier[0] = 1;
    marker.multiplier[1] = 0;
    marker.multiplier[2] = 1;
    camera.drawQuad(marker);
}

void FlxAnimate::destroy() {
    // Before the player is destroyed, since that drops the atlas the sheets are found through.
    releaseSheets();
    if (anim) anim->destroy();
    filters_.reset();
    flixel::FlxSprite::destroy();
}

HX_REGISTER {
    hx::bind<FlxAnimate>("flxanimate.FlxAnimate")
        .extends<flixel::FlxSprite>()
        .var("anim", &FlxAnimate::anim)
        .var("showPivot", &FlxAnimate::showPivot)
        .method("loadAtlasEx", &FlxAnimate::loadAtlasEx, hx::arg("img"), hx::arg("spritemap") = nullptr,
                hx::arg("animation") = nullptr)
        .method("loadAtlas", &FlxAnimate::loadAtlas, hx::arg("path"))
        .constructor<double, double, hx::String, hx::Dynamic>(hx::arg("x") = 0, hx::arg("y") = 0,
                                                              hx::arg("path") = nullptr, hx::arg("settings") = nullptr);
}

} // namespace flxanimate
