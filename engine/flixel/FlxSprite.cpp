/*
 * Gives a box a picture and puts it on the cameras. The loading methods turn their source into
 * frames and meet in set_frames, which swaps the counted graphic, clears stretch and baked
 * rotation, resets the animation and remeasures the box, so whatever a loader adds must come after
 * that call. Drawing builds one matrix per camera by scaling and turning about the origin,
 * placing, then zooming, and fills a quad from the current frame, clip and colour. Colour and
 * alpha reach the quad through colorTransform, which their setters keep up to date.
 */
#include "flixel/FlxSprite.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/graphics/frames/FlxTileFrames.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/ProgramSource.hpp"
#include "openfl/display/Quad.hpp"
#include "openfl/geom/ColorTransform.hpp"
#include "openfl/geom/Matrix.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <typeinfo>

namespace flixel {

// Read once in the constructor, so a change affects sprites made afterwards and not those that
// exist.
bool FlxSprite::defaultAntialiasing = false;

namespace {

// The graphic a loadGraphic argument names: a graphic, a bitmap, a sprite's graphic or a path.
hx::Ref<FlxGraphic> graphicOf(const hx::Dynamic& source, bool unique, const hx::String& key) {
    // `unique` and `key` matter for paths and bitmaps; a ready graphic, or one borrowed from a
    // sprite, is handed back as it is.
    if (source.isString()) return FlxGraphic::fromAssetKey(source.asString(), unique, key);
    hx::Object* object = source.asObject();
    if (auto* graphic = dynamic_cast<FlxGraphic*>(object)) return hx::Ref<FlxGraphic>(graphic);
    if (auto* bitmap = dynamic_cast<openfl::BitmapData*>(object))
        return FlxGraphic::fromBitmapData(hx::Ref<openfl::BitmapData>(bitmap), unique, key);
    if (auto* sprite = dynamic_cast<FlxSprite*>(object)) return sprite->graphic;
    return nullptr;
}

// Composes `outer` after the quad's own transform.
void concatInto(openfl::Quad& quad, double a, double b, double c, double d, double tx, double ty,
                const openfl::Matrix& outer) {
    // The products are taken in double and narrowed last. A tx of 5 under an outer scale of 2 and
    // shift of 10 becomes 20.
    quad.a = static_cast<float>(outer.a * a + outer.c * b);
    quad.b = static_cast<float>(outer.b * a + outer.d * b);
    quad.c = static_cast<float>(outer.a * c + outer.c * d);
    quad.d = static_cast<float>(outer.b * c + outer.d * d);
    quad.tx = static_cast<float>(outer.a * tx + outer.c * ty + outer.tx);
    quad.ty = static_cast<float>(outer.b * tx + outer.d * ty + outer.ty);
}

// Straight-alpha ARGB at (x, y), transparent outside the w × h region at (x0, y0).
uint32_t texel(const std::vector<uint32_t>& pixels, int stride, int x0, int y0, int w, int h, int x, int y) {
    // The test against the region, not the whole bitmap, keeps neighbouring cells of a sheet from
    // bleeding in. It also keeps negative coordinates out of the index below.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return pixels[static_cast<size_t>(y0 + y) * stride + x0 + x];
}

// Bilinear sample with the colours weighted by alpha, so transparent texels lend no colour.
uint32_t blended(const std::vector<uint32_t>& pixels, int stride, int x0, int y0, int w, int h, double x, double y) {
    // Floor, not a plain cast, because samples near the edge are negative: -0.3 gives texel -1 and
    // fraction 0.7, where a cast would give texel 0.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    double sum[4] = {0, 0, 0, 0}; // alpha, then alpha-weighted red, green, blue
    // The bits of k walk the four neighbours: bit 0 steps right, bit 1 steps down. The four
    // weights add up to 1.
    for (int k = 0; k < 4; ++k) {
        const int dx = k & 1, dy = k >> 1;
        const double weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
        const uint32_t p = texel(pixels, stride, x0, y0, w, h, ix + dx, iy + dy);
        const double a = (p >> 24) * weight;
        sum[0] += a;
        sum[1] += (p >> 16 & 255) * a;
        sum[2] += (p >> 8 & 255) * a;
        sum[3] += (p & 255) * a;
    }
    // Nothing visible was sampled, and the divisions below need a non-zero alpha. Halfway between
    // opaque red and a transparent texel, alpha is 127.5 and rounds to 128, while red stays 255
    // instead of darkening.
    if (sum[0] <= 0) return 0;
    auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return byte(sum[0]) << 24 | byte(sum[1] / sum[0]) << 16 | byte(sum[2] / sum[0]) << 8 | byte(sum[3] / sum[0]);
}

// `rotations` turned copies of a w × h region, side by side in cells of `cell` pixels.
std::vector<uint32_t> bakeRotations(const openfl::BitmapData& source, int x0, int y0, int w, int h, int rotations,
                                    int cell, bool smooth) {
    const std::vector<uint32_t>& pixels = source.pixels();
    const int stride = source.get_width();
    const int stripWidth = cell * rotations;
    std::vector<uint32_t> strip(static_cast<size_t>(stripWidth) * cell, 0);
    for (int k = 0; k < rotations; ++k) {
        // Copy k is turned by k / rotations of a full circle: with 16 rotations, copy 4 stands at
        // 90 degrees.
        const double turn = 2 * std::numbers::pi * k / rotations;
        const double cs = std::cos(turn), sn = std::sin(turn);
        // The loops walk the target and look up the source, so each cell pixel gets a value;
        // pushing source pixels forward would leave holes.
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                // Back from the cell's pixel centre into the region, about both centres.
                const double px = x + 0.5 - cell * 0.5, py = y + 0.5 - cell * 0.5;
                // This is the inverse of the turn, so the picture itself appears turned clockwise,
                // y pointing down.
                const double sx = cs * px + sn * py + w * 0.5, sy = -sn * px + cs * py + h * 0.5;
                // The bilinear path takes off half a pixel because `blended` puts texel centres on
                // whole numbers, while `texel` wants the index of the pixel that holds the point.
                // An unturned copy in a cell of the region's size thus reproduces the source
                // exactly.
                strip[static_cast<size_t>(y) * stripWidth + k * cell + x] =
                    smooth ? blended(pixels, stride, x0, y0, w, h, sx - 0.5, sy - 0.5)
                           : texel(pixels, stride, x0, y0, w, h, static_cast<int>(std::floor(sx)),
                                   static_cast<int>(std::floor(sy)));
            }
        }
    }
    return strip;
}

// Matrix::setTo, but where the compiler can fold it into the caller.
inline void assign(openfl::Matrix& m, double a, double b, double c, double d, double tx, double ty) {
    // The values arrive by copy and are worked out before the first write, so callers may build
    // them from the fields of m itself.
    m.a = a;
    m.b = b;
    m.c = c;
    m.d = d;
    m.tx = tx;
    m.ty = ty;
}

} // namespace

FlxSprite::FlxSprite(double x, double y, hx::Dynamic simpleGraphic)
    : FlxSprite(x, y, [](FlxSprite* owner) { return hx::make<FlxAnimationController>(owner); }) {
    // The delegated constructor has finished by now, so the animation, points and colour transform
    // that loading relies on exist.
    if (!simpleGraphic.isNull()) loadGraphic(simpleGraphic);
}

// The factory receives a sprite still under construction: it may keep the pointer but must not
// count on the sprite's frames, scale or other members being ready.
FlxSprite::FlxSprite(double x, double y, AnimationFactory makeAnimation)
    : FlxObject(x, y), animation(makeAnimation(this)), offset(hx::make<FlxPoint>()), origin(hx::make<FlxPoint>()),
      scale(hx::make<FlxPoint>(1, 1)), colorTransform(hx::make<openfl::ColorTransform>()),
      antialiasing(defaultAntialiasing) {}

FlxSprite::~FlxSprite() {
    // Returns the use taken in set_graphic. After destroy() the graphic is already null, so it is
    // not returned twice.
    if (graphic) graphic->decrementUseCount();
}

// A source that yields no bitmap clears the sprite's frames rather than keeping the old picture.
// Without `animated` the whole image is one frame.
FlxSprite* FlxSprite::loadGraphic(hx::Dynamic source, bool animated, int frameWidthArg, int frameHeightArg, bool unique,
                                  hx::String key) {
    hx::Ref<FlxGraphic> loaded = graphicOf(source, unique, key);
    if (!loaded || !loaded->get_bitmap()) {
        set_frames(nullptr);
        return this;
    }
    if (!animated) {
        set_frames(loaded->get_imageFrame());
        return this;
    }
    // Missing cell sizes default to squares. A 128 × 32 sheet with no sizes gives 32 × 32 cells,
    // and a 16 × 64 one gives 16 × 16, since the width is capped at the image's.
    int w = frameWidthArg > 0 ? frameWidthArg : (frameHeightArg > 0 ? frameHeightArg : loaded->get_height());
    w = std::min(w, loaded->get_width());
    int h = frameHeightArg > 0 ? frameHeightArg : std::min(w, loaded->get_height());
    set_frames(FlxTileFrames::fromGraphic(loaded, w, h));
    return this;
}

FlxSprite* FlxSprite::makeGraphic(int w, int h, FlxColor fill, bool unique, hx::String key) {
    // A side past what a texture may hold is one pixel, stretched when drawn.
    const int gw = w > MAX_SOLID_SIDE ? 1 : w, gh = h > MAX_SOLID_SIDE ? 1 : h;
    hx::Ref<FlxGraphic> made = FlxGraphic::fromRectangle(gw, gh, fill, unique, key);
    set_frames(made ? made->get_imageFrame() : nullptr);
    // This has to follow set_frames, which puts the stretch back to 1 and measures the shrunken
    // bitmap. For a shrunken width, gw is 1 and stretchX_ equals w; the hit box and origin are
    // then redone from the size asked for.
    if (frame && (gw != w || gh != h)) {
        stretchX_ = static_cast<double>(w) / gw;
        stretchY_ = static_cast<double>(h) / gh;
        frameWidth = w;
        frameHeight = h;
        resetSizeFromFrame();
        centerOrigin();
    }
    return this;
}

FlxSprite* FlxSprite::loadRotatedGraphic(hx::Dynamic source, int rotations, int frameIndex, bool smooth,
                                         bool autoBuffer) {
    hx::Ref<FlxGraphic> loaded = graphicOf(source, false, nullptr);
    const hx::Ref<openfl::BitmapData> bitmap = loaded ? loaded->get_bitmap() : nullptr;
    if (!bitmap || bitmap->get_width() == 0 || bitmap->get_height() == 0) {
        set_frames(nullptr);
        return this;
    }
    bitmap->requirePixels("FlxSprite.loadRotatedGraphic");
    // At least one copy: the count divides the full circle both here and in the baking.
    rotations = std::max(rotations, 1);
    int x0 = 0, w = bitmap->get_width(), h = bitmap->get_height();
    // A wide image is read as a row of square cells, and the index wraps round. In a 128 × 32
    // image, index 5 is 5 % 4 = 1, so x0 is 32 and the region 32 × 32. A negative index takes the
    // whole image.
    if (frameIndex >= 0 && w > h) {
        x0 = frameIndex % (w / h) * h;
        w = h;
    }
    // The diagonal holds the region at any angle: 30 × 40 needs a cell of 50. Without autoBuffer
    // the cell is 40, and corners that turn past its edge are cut off.
    const int cell = autoBuffer ? static_cast<int>(std::ceil(std::hypot(w, h))) : std::max(w, h);
    // Baked once per picture and setting: sprites asking the same share the strip.
    std::string key = loaded->key.isNull() ? std::string("pixels") : loaded->key.str();
    key += "[rotated";
    for (const int part : {rotations, x0, int(smooth), int(autoBuffer)}) {
        key += ':';
        key += std::to_string(part);
    }
    key += ']';
    hx::Ref<FlxGraphic> strip = FlxG::bitmap ? FlxG::bitmap->get(key) : nullptr;
    // Baking visits each pixel of each copy, so it runs only when the lookup found nothing.
    if (!strip) {
        auto pixels = bakeRotations(*bitmap, x0, 0, w, h, rotations, cell, smooth);
        strip = FlxGraphic::fromBitmapData(openfl::BitmapData::fromPixels(cell * rotations, cell, std::move(pixels)),
                                           false, hx::String(key));
    }
    set_frames(FlxTileFrames::fromGraphic(strip, cell, cell));
    if (!frames) return this;
    // From here on the order matters: set_frames has just cleared bakedRotationAngle, so it is set
    // afterwards.
    set_antialiasing(smooth);
    // With 16 rotations this is 22.5 degrees. While it is above zero, rotateFrame leaves the
    // matrix unturned, as the turn is already in the picture.
    bakedRotationAngle = 360.0 / rotations;
    animation->createPrerotated(bakedRotationAngle);
    // Applies the angle the sprite already has, so one turned before loading does not start at the
    // unturned copy.
    animation->setPrerotatedAngle(angle);
    return this;
}

// Takes over the other sprite's frames by reference; scale, colour and animations are not copied
// here. A null sprite leaves this one unchanged.
FlxSprite* FlxSprite::loadGraphicFromSprite(hx::Ref<FlxSprite> sprite) {
    if (!sprite) return this;
    set_frames(sprite->frames);
    return this;
}

hx::Ref<FlxGraphic> FlxSprite::set_graphic(hx::Ref<FlxGraphic> value) {
    if (value == graphic) return graphic;
    // The new graphic is counted before the old one is released, and the member already points to
    // the new one when the old count drops. Setting the same graphic again returns early and
    // leaves its count alone.
    if (value) value->incrementUseCount();
    hx::Ref<FlxGraphic> old = std::move(graphic);
    graphic = std::move(value);
    if (old) old->decrementUseCount();
    return graphic;
}

hx::Ref<FlxFramesCollection> FlxSprite::set_frames(hx::Ref<FlxFramesCollection> value) {
    // An empty collection is treated like none, so non-null frames hold at least one frame and
    // index 0 can be asked for below.
    frames = value && value->get_numFrames() > 0 ? std::move(value) : nullptr;
    stretchX_ = stretchY_ = 1;
    bakedRotationAngle = 0;
    set_graphic(frames ? frames->get_parent() : nullptr);
    // Cleared before the animation is reset, so the check after it can tell whether the animation
    // chose a frame. If not, the first one is shown.
    frame = nullptr;
    frameWidth = frameHeight = 0;
    if (animation) animation->resetFrames(frames);
    if (frames && !frame) set_frame(frames->getByIndex(0));
    // With no frames both sizes are 0 by now, so the hit box shrinks to nothing.
    resetSizeFromFrame();
    centerOrigin();
    return frames;
}

// Refreshes the frame size but not the hit box or origin, so stepping through an animation does
// not disturb collisions. A one-pixel solid with a stretch of 5000 reports a width of 5000. Null
// leaves the last size in place.
hx::Ref<FlxFrame> FlxSprite::set_frame(hx::Ref<FlxFrame> value) {
    frame = std::move(value);
    if (frame) {
        frameWidth = static_cast<int>(frame->sourceWidth * stretchX_);
        frameHeight = static_cast<int>(frame->sourceHeight * stretchY_);
    }
    return frame;
}

int FlxSprite::get_numFrames() const {
    return frames ? frames->get_numFrames() : 0;
}

hx::Ref<openfl::BitmapData> FlxSprite::get_pixels() const {
    // The bitmap of the whole graphic, not just of the current frame.
    return graphic ? graphic->get_bitmap() : nullptr;
}

hx::Ref<openfl::BitmapData> FlxSprite::set_pixels(hx::Ref<openfl::BitmapData> value) {
    hx::Ref<FlxGraphic> made = FlxGraphic::fromBitmapData(value);
    set_frames(made ? made->get_imageFrame() : nullptr);
    return value;
}

// Uses the unscaled frame size; updateHitbox is the one that takes scale into account.
void FlxSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

void FlxSprite::setGraphicSize(double w, double h) {
    settleFrame();
    // Also guards the divisions below against a sprite without a picture.
    if ((w <= 0 && h <= 0) || frameWidth <= 0 || frameHeight <= 0) return;
    const double sx = w / frameWidth;
    const double sy = h / frameHeight;
    // A side of zero or less follows the other and keeps the proportions: a 100 × 50 frame asked
    // for (200, 0) gets scale (2, 2). The hit box stays as it was until updateHitbox is called.
    scale->set(w <= 0 ? sy : sx, h <= 0 ? sx : sy);
}

void FlxSprite::updateHitbox() {
    settleFrame();
    // A negative scale mirrors the picture but must not give a negative size.
    set_width(std::fabs(scale->x) * frameWidth);
    set_height(std::fabs(scale->y) * frameHeight);
    // Lines the drawn picture up with the box. A frame 100 wide at scale 2 has width 200, offset
    // -50 and origin 50, so its left edge is drawn at x + 50 + 50 - 100 = x.
    offset->set(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
    centerOrigin();
}

void FlxSprite::centerOffsets(bool adjustPosition) {
    settleFrame();
    // A 100-wide frame around a 60-wide box gets offset 20, so the picture starts 20 left of the
    // box. Adding the offset to the position puts the picture at the old x and moves the box
    // inward instead.
    offset->set((frameWidth - get_width()) * 0.5, (frameHeight - get_height()) * 0.5);
    if (adjustPosition) {
        set_x(x + offset->x);
        set_y(y + offset->y);
    }
}

void FlxSprite::centerOrigin() {
    settleFrame();
    // In frame pixels: the point that scaling and turning leave in place when drawing.
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
}

hx::Ref<FlxPoint> FlxSprite::getGraphicMidpoint(hx::Ref<FlxPoint> point) {
    settleFrame();
    if (!point) point = hx::make<FlxPoint>();
    // The frame centre scaled about the origin; the angle is left out.
    point->set(x - offset->x + origin->x + scale->x * (frameWidth * 0.5 - origin->x),
               y - offset->y + origin->y + scale->y * (frameHeight * 0.5 - origin->y));
    return point;
}

// Follows the drawing steps up to placement but leaves out the camera's zoom, so the box passed on
// is in unzoomed view coordinates. Without any camera the answer is false.
bool FlxSprite::isOnScreen(hx::Ref<FlxCamera> camera) {
    settleFrame();
    FlxCamera* cam = camera ? camera.get() : FlxG::camera.get();
    if (!cam) return false;
    openfl::Matrix m;
    transformFrame(m);
    rotateFrame(m);
    placeOnScreen(m, *cam);
    // The frame's (0, 0) corner maps to (tx, ty), so the loop adds just the other three. The
    // result is the upright box round the turned picture: a 100 × 100 frame at 45 degrees spans
    // about 141.
    double left = m.tx, right = m.tx, top = m.ty, bottom = m.ty;
    for (const auto& [px, py] :
         {std::pair{double(frameWidth), 0.0}, {0.0, double(frameHeight)}, {double(frameWidth), double(frameHeight)}}) {
        const double cx = m.transformX(px, py), cy = m.transformY(px, py);
        left = std::min(left, cx);
        right = std::max(right, cx);
        top = std::min(top, cy);
        bottom = std::max(bottom, cy);
    }
    return cam->containsRect(left, top, right - left, bottom - top);
}

double FlxSprite::set_alpha(double value) {
    alpha = std::clamp(value, 0.0, 1.0);
    updateColorTransform();
    return alpha;
}

FlxColor FlxSprite::set_color(FlxColor value) {
    // The alpha byte is forced on, as opacity lives in `alpha` alone: 0x00FF0000 is stored as
    // 0xFFFF0000.
    color = FlxColor(value | 0xFF000000u);
    updateColorTransform();
    return color;
}

// Rewrites the multipliers and leaves the offsets. A later set_alpha or set_color therefore
// replaces multipliers given to setColorTransform with ones rebuilt from `color` and `alpha`.
void FlxSprite::updateColorTransform() {
    colorTransform->redMultiplier = color.get_redFloat();
    colorTransform->greenMultiplier = color.get_greenFloat();
    colorTransform->blueMultiplier = color.get_blueFloat();
    colorTransform->alphaMultiplier = alpha;
}

void FlxSprite::setColorTransform(double rm, double gm, double bm, double am, double ro, double go, double bo,
                                  double ao) {
    // `color` and `alpha` mirror the call for readers, while the transform takes the raw numbers:
    // an am of 1.5 leaves alpha at 1 and the multiplier at 1.5.
    color = FlxColor::fromRGBFloat(rm, gm, bm);
    alpha = std::clamp(am, 0.0, 1.0);
    openfl::ColorTransform& ct = *colorTransform;
    ct.redMultiplier = rm;
    ct.greenMultiplier = gm;
    ct.blueMultiplier = bm;
    ct.alphaMultiplier = am;
    ct.redOffset = ro;
    ct.greenOffset = go;
    ct.blueOffset = bo;
    ct.alphaOffset = ao;
}

bool FlxSprite::set_flipX(bool value) {
    return flipX = value;
}
bool FlxSprite::set_flipY(bool value) {
    return flipY = value;
}
bool FlxSprite::set_antialiasing(bool value) {
    return antialiasing = value;
}

hx::Ref<FlxRect> FlxSprite::set_clipRect(hx::Ref<FlxRect> rect) {
    // Rounds the caller's own rectangle, which the sprite then shares. Fields edited later are not
    // rounded until the rectangle is set again.
    if (rect) rect->round();
    clipRect = std::move(rect);
    return clipRect;
}

void FlxSprite::update(double elapsed) {
    // Motion comes first, so the animation advances with the position already up to date.
    FlxObject::update(elapsed);
    updateAnimation(elapsed);
}

void FlxSprite::updateAnimation(double elapsed) {
    if (animation) animation->update(elapsed);
}

void FlxSprite::draw() {
    if (!frame || !exists || !visible || alpha == 0) return;
    // The graphic is shared, so it may have been destroyed elsewhere while this sprite still
    // refers to it.
    if (graphic && graphic->get_isDestroyed()) return;
    const hx::Ref<hx::Array> list = get_cameras();
    if (!list) return;
    for (const hx::Dynamic& item : list->items) {
        hx::Object* object = item.asObject();
        // Lists normally hold plain cameras: spare them the full cast.
        auto* camera = object && typeid(*object) == typeid(FlxCamera) ? static_cast<FlxCamera*>(object)
                                                                      : dynamic_cast<FlxCamera*>(object);
        // Null entries and objects that are no camera come out of the casts as null and are
        // skipped.
        if (!camera || !camera->visible || !camera->exists) continue;
        drawComplex(camera);
    }
}

// The order of steps is fixed: scaling and turning need the origin at (0, 0), placement moves it
// to its spot, and zoom comes last because it works about the view centre.
void FlxSprite::drawComplex(FlxCamera* camera) {
    openfl::Matrix matrix;
    transformFrame(matrix);
    rotateFrame(matrix);
    placeOnScreen(matrix, *camera);
    applyCameraZoom(matrix, *camera);
    drawWith(*camera, matrix);
}

// The steps write the matrix fields directly: they run for every sprite on every camera.
void FlxSprite::transformFrame(openfl::Matrix& m) const {
    // Moves the origin to (0, 0) and scales about it: with origin 50 and scale 2, the frame's left
    // edge goes to -100.
    const double sx = scale->x, sy = scale->y;
    assign(m, m.a * sx, m.b * sy, m.c * sx, m.d * sy, (m.tx - origin->x) * sx, (m.ty - origin->y) * sy);
}

void FlxSprite::rotateFrame(openfl::Matrix& m) const {
    // `angle` is in degrees and the matrix turns in radians. Baked copies are not turned a second
    // time.
    if (angle != 0 && bakedRotationAngle <= 0) m.rotate(angle * std::numbers::pi / 180);
}

void FlxSprite::placeOnScreen(openfl::Matrix& m, const FlxCamera& camera) const {
    // Adds back the origin that transformFrame took off. At x 300, scroll 100, factor 0.5, offset
    // 0 and origin 50 this adds 300, so a left edge at -100 ends at 200.
    m.tx += x - camera.scroll->x * scrollFactor->x - offset->x + origin->x;
    m.ty += y - camera.scroll->y * scrollFactor->y - offset->y + origin->y;
}

void FlxSprite::applyCameraZoom(openfl::Matrix& m, const FlxCamera& camera) const {
    // Zoom about the view centre.
    const double z = camera.zoom;
    // The view centre stays put: in a view 800 wide at zoom 2, x 400 gives 800 - 400 = 400, while
    // x 0 goes to -400.
    assign(m, m.a * z, m.b * z, m.c * z, m.d * z, m.tx * z + camera.width * 0.5 * (1 - z),
           m.ty * z + camera.height * 0.5 * (1 - z));
    // Floored after the zoom, so the position lands on whole view pixels; scale and rotation are
    // not rounded.
    if (camera.pixelPerfectRender) {
        m.tx = std::floor(m.tx);
        m.ty = std::floor(m.ty);
    }
}

// False means there is nothing to draw, and the quad may then be only partly filled, so callers
// must drop it.
bool FlxSprite::fillQuad(openfl::Quad& quad, const openfl::Matrix& matrix, const FlxCamera& camera) const {
    if (!frame || !frame->parent) return false;
    // A borrowed pointer: the frame's graphic has to keep the bitmap alive while the quad uses it.
    openfl::BitmapData* bitmap = frame->parent->get_bitmap().get();
    if (!bitmap || bitmap->get_width() == 0) return false;

    const FlxAnimation* anim = animation ? animation->get_curAnim().get() : nullptr;
    // Two flips cancel: a flipped sprite playing a flipped animation shows the frame the right way
    // round.
    const bool fx = anim ? flipX != anim->flipX : flipX;
    const bool fy = anim ? flipY != anim->flipY : flipY;
    FlxFrame::Clip clip{};
    // The clip is given in stretched sizes but the frame works in its own pixels: at a stretch of
    // 4000, a clip width of 1000 is a quarter of the single pixel.
    if (clipRect)
        clip = {clipRect->x / stretchX_, clipRect->y / stretchY_, clipRect->width / stretchX_,
                clipRect->height / stretchY_};
    FramePlacement place;
    if (!frame->placement(place, fx, fy, clipRect ? &clip : nullptr)) return false;
    // Applied to the placement's output, after flip and clip: a, c and tx make up x, while b, d
    // and ty make up y.
    if (stretchX_ != 1 || stretchY_ != 1) {
        place.a *= static_cast<float>(stretchX_);
        place.c *= static_cast<float>(stretchX_);
        place.tx *= static_cast<float>(stretchX_);
        place.b *= static_cast<float>(stretchY_);
        place.d *= static_cast<float>(stretchY_);
        place.ty *= static_cast<float>(stretchY_);
    }
    quad.bitmap = bitmap;
    quad.sourceX = place.sourceX;
    quad.sourceY = place.sourceY;
    quad.sourceWidth = place.sourceWidth;
    quad.sourceHeight = place.sourceHeight;
    // Frame placement first, then the sprite and camera matrix, which takes the quad into view
    // coordinates.
    concatInto(quad, place.a, place.b, place.c, place.d, place.tx, place.ty, matrix);

    const openfl::ColorTransform& ct = *colorTransform;
    quad.multiplier[0] = static_cast<float>(ct.redMultiplier);
    quad.multiplier[1] = static_cast<float>(ct.greenMultiplier);
    quad.multiplier[2] = static_cast<float>(ct.blueMultiplier);
    quad.multiplier[3] = static_cast<float>(ct.alphaMultiplier);
    quad.offset[0] = static_cast<float>(ct.redOffset);
    quad.offset[1] = static_cast<float>(ct.greenOffset);
    quad.offset[2] = static_cast<float>(ct.blueOffset);
    quad.offset[3] = static_cast<float>(ct.alphaOffset);
    quad.blend = blend;
    // Either the sprite or the camera is enough to turn smoothing on.
    quad.smoothing = antialiasing || camera.antialiasing;
    // With no shader, or one that supplies no program, the quad keeps its default program.
    if (auto* source = dynamic_cast<openfl::ProgramSource*>(shader.get())) quad.program = source->glProgram();
    return true;
}

void FlxSprite::drawWith(FlxCamera& camera, const openfl::Matrix& matrix) {
    openfl::Quad quad;
    if (!fillQuad(quad, matrix, camera)) return;
    // Culled when wholly outside the camera (a turned camera shows its corners too).
    if (camera.angle == 0 || std::fmod(camera.angle, 360.0) == 0) {
        // All four corners are needed, because a turned or mirrored quad can have any of them
        // outermost. Zoom is already in the matrix, so they compare directly with the camera's
        // size. A quad that only touches an edge, such as one whose right side is at 0, is
        // dropped.
        const float xs[4] = {quad.tx, quad.tx + quad.a * quad.sourceWidth, quad.tx + quad.c * quad.sourceHeight,
                             quad.tx + quad.a * quad.sourceWidth + quad.c * quad.sourceHeight};
        const float ys[4] = {quad.ty, quad.ty + quad.b * quad.sourceWidth, quad.ty + quad.d * quad.sourceHeight,
                             quad.ty + quad.b * quad.sourceWidth + quad.d * quad.sourceHeight};
        if (std::max({xs[0], xs[1], xs[2], xs[3]}) <= 0 || std::min({xs[0], xs[1], xs[2], xs[3]}) >= camera.width ||
            std::max({ys[0], ys[1], ys[2], ys[3]}) <= 0 || std::min({ys[0], ys[1], ys[2], ys[3]}) >= camera.height)
            return;
    }
    camera.drawQuad(quad);
}

void FlxSprite::destroy() {
    FlxObject::destroy();
    if (animation) animation->destroy();
    frames = nullptr;
    frame = nullptr;
    // Goes through the setter so the use count is given back. With the frame gone too, a later
    // draw returns at once.
    set_graphic(nullptr);
    clipRect = nullptr;
    shader = nullptr;
}

// Properties listed with a set_ method route writes through it, so a script assigning `frames`
// gets the full reset. Entries bound with var, such as `scale`, name no setter here, so a script
// that changes scale calls updateHitbox itself to refit the box.
HX_REGISTER {
    auto getBlend = [](FlxSprite& s) { return hx::String(openfl::blendModeToString(s.blend)); };
    // Scripts pass the mode's name ("add") or its index.
    auto setBlend = [](FlxSprite& s, hx::Dynamic value) {
        // SUBTRACT is the highest index accepted, so a mode placed after it could not be chosen by
        // number. Other values, such as -1 or null, fall back to NORMAL.
        if (value.isString())
            s.blend = openfl::blendModeFromString(value.stringView());
        else if (value.isInt() && value.asInt() >= 0 && value.asInt() <= static_cast<int>(openfl::BlendMode::SUBTRACT))
            s.blend = static_cast<openfl::BlendMode>(value.asInt());
        else
            s.blend = openfl::BlendMode::NORMAL;
        // Hands back what was passed in, not the mode it led to.
        return value;
    };
    hx::bind<FlxSprite>("flixel.FlxSprite")
        .extends<FlxObject>()
        .staticVar("defaultAntialiasing", &FlxSprite::defaultAntialiasing)
        .var("animation", &FlxSprite::animation)
        .prop("graphic", &FlxSprite::graphic, nullptr, &FlxSprite::set_graphic)
        .prop("frames", &FlxSprite::frames, nullptr, &FlxSprite::set_frames)
        .prop("frame", &FlxSprite::frame, nullptr, &FlxSprite::set_frame)
        .prop("numFrames", &FlxSprite::get_numFrames)
        .var("frameWidth", &FlxSprite::frameWidth)
        .var("frameHeight", &FlxSprite::frameHeight)
        .prop("pixels", &FlxSprite::get_pixels, &FlxSprite::set_pixels)
        .var("offset", &FlxSprite::offset)
        .var("origin", &FlxSprite::origin)
        .var("scale", &FlxSprite::scale)
        .prop("alpha", &FlxSprite::alpha, nullptr, &FlxSprite::set_alpha)
        .prop("color", &FlxSprite::color, nullptr, &FlxSprite::set_color)
        .var("colorTransform", &FlxSprite::colorTransform)
        .prop("flipX", &FlxSprite::flipX, nullptr, &FlxSprite::set_flipX)
        .prop("flipY", &FlxSprite::flipY, nullptr, &FlxSprite::set_flipY)
        .prop("antialiasing", &FlxSprite::antialiasing, nullptr, &FlxSprite::set_antialiasing)
        .prop("clipRect", &FlxSprite::clipRect, nullptr, &FlxSprite::set_clipRect)
        .prop("blend", getBlend, setBlend)
        .var("shader", &FlxSprite::shader)
        .var("useFramePixels", &FlxSprite::useFramePixels)
        .method("loadGraphic", &FlxSprite::loadGraphic, hx::arg("graphic"), hx::arg("animated") = false,
                hx::arg("frameWidth") = 0, hx::arg("frameHeight") = 0, hx::arg("unique") = false,
                hx::arg("key") = nullptr)
        .method("makeGraphic", &FlxSprite::makeGraphic, hx::arg("width"), hx::arg("height"),
                hx::arg("color") = FlxColor::WHITE, hx::arg("unique") = false, hx::arg("key") = nullptr)
        .method("loadGraphicFromSprite", &FlxSprite::loadGraphicFromSprite, hx::arg("sprite"))
        .method("loadRotatedGraphic", &FlxSprite::loadRotatedGraphic, hx::arg("graphic"), hx::arg("rotations") = 16,
                hx::arg("frame") = -1, hx::arg("antialiasing") = false, hx::arg("autoBuffer") = false)
        .var("bakedRotationAngle", &FlxSprite::bakedRotationAngle)
        .method("setGraphicSize", &FlxSprite::setGraphicSize, hx::arg("width") = 0.0, hx::arg("height") = 0.0)
        .method("updateHitbox", &FlxSprite::updateHitbox)
        .method("centerOffsets", &FlxSprite::centerOffsets, hx::arg("adjustPosition") = false)
        .method("centerOrigin", &FlxSprite::centerOrigin)
        .method("getGraphicMidpoint", &FlxSprite::getGraphicMidpoint, hx::arg("point") = nullptr)
        .method("isOnScreen", &FlxSprite::isOnScreen, hx::arg("camera") = nullptr)
        .method("setColorTransform", &FlxSprite::setColorTransform, hx::arg("redMultiplier") = 1.0,
                hx::arg("greenMultiplier") = 1.0, hx::arg("blueMultiplier") = 1.0, hx::arg("alphaMultiplier") = 1.0,
                hx::arg("redOffset") = 0.0, hx::arg("greenOffset") = 0.0, hx::arg("blueOffset") = 0.0,
                hx::arg("alphaOffset") = 0.0)
        .method("updateAnimation", &FlxSprite::updateAnimation, hx::arg("elapsed"))
        .method("drawComplex", &FlxSprite::drawComplex, hx::arg("camera"))
        .method("set_alpha", &FlxSprite::set_alpha, hx::arg("value"))
        .method("set_color", &FlxSprite::set_color, hx::arg("value"))
        .method("set_clipRect", &FlxSprite::set_clipRect, hx::arg("rect"))
        .method("set_frames", &FlxSprite::set_frames, hx::arg("value"))
        .constructor<double, double, hx::Dynamic>(hx::arg("x") = 0.0, hx::arg("y") = 0.0,
                                                  hx::arg("simpleGraphic") = nullptr);
}

} // namespace flixel
