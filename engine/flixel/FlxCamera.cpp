/*
 * Runs a camera: it follows a target, keeps the scroll within bounds, plays flash, fade and shake,
 * and draws the quads collected for the frame. The update pass moves scroll first, clamps it, then
 * advances the effects and places flashSprite, the camera's node in the display list. During
 * drawing, quads gather in a list stamped with the frame number; when the display list reaches
 * flashSprite, its view calls back into render. That either draws straight into the current target
 * or, for filters, caching, transparency or rotation, goes through a target of the camera's own.
 */
#include "flixel/FlxCamera.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/DisplayObject.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"
#include "openfl/filters/FilterChain.hpp"
#include "openfl/geom/Matrix.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flixel {

namespace {

// The camera's place in the display list: rendering it replays the camera's quads. Its cached
// target is the camera's own render target, so dropping the flash sprite's cache (as the
// game does on every resize) makes the camera rebuild it.
class CameraView : public openfl::DisplayObject {
public:
    explicit CameraView(FlxCamera* camera) : camera(camera) {}
    // A plain pointer back to the owner, not a counted one, so camera and view do not keep each
    // other alive. The camera's destructor sets it to null.
    FlxCamera* camera;
    using DisplayObject::cacheTarget;
    using DisplayObject::filterChain;

protected:
    void renderSelf(openfl::OpenGLRenderer& renderer, const openfl::Matrix& matrix, double alpha) override {
        if (camera) camera->render(renderer, matrix, alpha);
    }
    // Cached or filtered, the camera draws through its own target (see needsRenderTarget) and
    // runs the filters there, before its angle and alpha.
    void renderCached(openfl::OpenGLRenderer& renderer, const openfl::Matrix& matrix, double alpha) override {
        renderSelf(renderer, matrix, alpha);
    }
};

// Effect durations of 0 still run one step, so their callbacks fire.
double positiveDuration(double duration) { return duration > 0 ? duration : 0.000001; }

void setColor(openfl::Quad& quad, FlxColor color, double alpha) {
    quad.multiplier[0] = static_cast<float>(color.get_redFloat());
    quad.multiplier[1] = static_cast<float>(color.get_greenFloat());
    quad.multiplier[2] = static_cast<float>(color.get_blueFloat());
    // The colour's own alpha and the given one multiply: a half transparent colour at alpha 0.5
    // ends up at about 0.25.
    quad.multiplier[3] = static_cast<float>(color.get_alphaFloat() * alpha);
}

// A pseudo-random offset in [-range, range]; the shake needs no quality, only no allocation.
double jitter(uint32_t& state, double range) {
    // A linear congruential step; unsigned overflow simply wraps. Dropping the low 8 bits leaves 0
    // to 16777215, which the division maps to 0 to 1 and the rest to -range to range.
    state = state * 1664525u + 1013904223u;
    return (static_cast<double>(state >> 8) / 16777215.0 * 2 - 1) * range;
}

// One sequence shared by all cameras. The start value is fixed, so the same series of calls gives
// the same offsets on each run.
uint32_t shakeSeed = 0x2545F491u;

} // namespace

double FlxCamera::defaultZoom = 1;

// Sizes of 0 or less take the game's size, and a zoom of 0 or less the default zoom. Members
// initialise in the order the class declares them, so zoom has to be declared before initialZoom,
// which reads it.
FlxCamera::FlxCamera(double x, double y, int width, int height, double zoom)
    : x(x), y(y), width(width > 0 ? width : FlxG::width), height(height > 0 ? height : FlxG::height),
      zoom(zoom > 0 ? zoom : defaultZoom), initialZoom(this->zoom),
      bgColor(FlxG::cameras ? FlxG::cameras->get_bgColor() : FlxColor::BLACK), scroll(hx::make<FlxPoint>()),
      targetOffset(hx::make<FlxPoint>()), followLead(hx::make<FlxPoint>()), flashSprite(hx::make<CameraView>(this)),
      _scrollTarget(hx::make<FlxPoint>()), _point(hx::make<FlxPoint>()) {
    updateFlashSpritePosition();
}

FlxCamera::~FlxCamera() {
    // Someone else may still hold the view after the camera is gone; with a null camera it draws
    // nothing.
    if (flashSprite) static_cast<CameraView*>(flashSprite.get())->camera = nullptr;
}

double FlxCamera::set_x(double value) {
    x = value;
    updateFlashSpritePosition();
    return value;
}

double FlxCamera::set_y(double value) {
    y = value;
    updateFlashSpritePosition();
    return value;
}

void FlxCamera::setPosition(double px, double py) {
    set_x(px);
    set_y(py);
}

int FlxCamera::set_width(int value) {
    // A size of 0 or less is ignored and the old one returned, because render divides by the
    // width. A dead zone made by follow is not recomputed here.
    if (value > 0) width = value;
    return width;
}

int FlxCamera::set_height(int value) {
    if (value > 0) height = value;
    return height;
}

void FlxCamera::setSize(int w, int h) {
    set_width(w);
    set_height(h);
}

double FlxCamera::set_zoom(double value) {
    // Zero stands for the default zoom, since the view getters divide by zoom. The scroll is not
    // clamped here; the next updateScroll applies the bounds with the new margins.
    zoom = value == 0 ? defaultZoom : value;
    return zoom;
}

// The strip hidden on each side by zooming in, in world units. With width 1280 and zoom 2 it is
// 320, leaving 640 visible. Below zoom 1 it turns negative, as the view then reaches beyond the
// unzoomed frame.
double FlxCamera::get_viewMarginX() const { return width * (1 - 1 / zoom) / 2; }
double FlxCamera::get_viewMarginY() const { return height * (1 - 1 / zoom) / 2; }
double FlxCamera::get_viewWidth() const { return width / zoom; }
double FlxCamera::get_viewHeight() const { return height / zoom; }
double FlxCamera::get_viewX() const { return scroll->x + get_viewMarginX(); }
double FlxCamera::get_viewY() const { return scroll->y + get_viewMarginY(); }

double FlxCamera::set_alpha(double value) { return alpha = std::clamp(value, 0.0, 1.0); }
double FlxCamera::set_angle(double value) { return angle = value; }

FlxColor FlxCamera::set_bgColor(FlxColor value) { return bgColor = value; }

void FlxCamera::setScrollBounds(double minX, double maxX, double minY, double maxY) {
    minScrollX = minX;
    maxScrollX = maxX;
    minScrollY = minY;
    maxScrollY = maxY;
    updateScroll();
}

void FlxCamera::setScrollBoundsRect(double bx, double by, double bw, double bh, bool updateWorld) {
    // The world bounds are changed in place, so other holders of that rectangle see the new
    // values.
    if (updateWorld && FlxG::worldBounds) FlxG::worldBounds->set(bx, by, bw, bh);
    setScrollBounds(bx, bx + bw, by, by + bh);
}

// Clamps the given point in place, or the camera's own scroll when the point is null. For bounds 0
// to 2000, width 1280 and zoom 2 the margin is 320, so x may run from -320 to 1040. At 1040 the
// visible part spans 1360 to 2000, ending exactly on the bound.
void FlxCamera::bindScrollPos(hx::Ref<FlxPoint> point) {
    FlxPoint& p = point ? *point : *scroll;
    const double mx = get_viewMarginX();
    const double my = get_viewMarginY();
    // The bounds hold the whole view: the left bound wins when the view is wider than they are.
    p.x = std::max(std::min(p.x, maxScrollX + mx - width), minScrollX - mx);
    p.y = std::max(std::min(p.y, maxScrollY + my - height), minScrollY - my);
}

double FlxCamera::set_followLerp(double value) { return followLerp = std::clamp(value, 0.0, 1.0); }

// The dead zone is worked out once, from the camera's and the target's size at this moment. If
// either changes later, follow has to be called again for the zone to match.
void FlxCamera::follow(hx::Ref<FlxObject> newTarget, FlxCameraFollowStyle followStyle, double lerp) {
    target = std::move(newTarget);
    style = followStyle;
    set_followLerp(lerp);
    // Forgetting the old position keeps the lead from treating the distance between the old and
    // the new target as movement.
    _lastTargetPosition = nullptr;
    const double w = target ? target->get_width() : 0;
    const double h = target ? target->get_height() : 0;
    switch (followStyle) {
    case FlxCameraFollowStyle::LOCKON:
        // A dead zone of the target's own size in the middle keeps it centred.
        deadzone = hx::make<FlxRect>((width - w) / 2, (height - h) / 2, w, h);
        break;
    case FlxCameraFollowStyle::PLATFORMER: {
        // At 1280 by 720 the zone is 160 by 240 with its corner at 560, 180: centred across, but
        // raised by a quarter of its height from the middle.
        const double dw = width / 8.0, dh = height / 3.0;
        deadzone = hx::make<FlxRect>((width - dw) / 2, (height - dh) / 2 - dh * 0.25, dw, dh);
        break;
    }
    case FlxCameraFollowStyle::TOPDOWN:
    case FlxCameraFollowStyle::TOPDOWN_TIGHT: {
        // A square based on the longer side: at 1280 by 720 it measures 320, or 160 for the tight
        // style. The divisors are doubles, so odd sizes keep their fraction.
        const double side = std::max(width, height) / (followStyle == FlxCameraFollowStyle::TOPDOWN ? 4.0 : 8.0);
        deadzone = hx::make<FlxRect>((width - side) / 2, (height - side) / 2, side, side);
        break;
    }
    case FlxCameraFollowStyle::SCREEN_BY_SCREEN:
        // updateScrollTarget does not read these numbers in this style. The zone only has to
        // exist, since a null one selects the midpoint branch.
        deadzone = hx::make<FlxRect>(0, 0, width, height);
        break;
    case FlxCameraFollowStyle::NO_DEAD_ZONE:
        deadzone = nullptr;
        break;
    }
}

// Works out where scroll should go and stores it in _scrollTarget, leaving scroll itself alone.
// Dead zone decisions therefore build on the unsmoothed position, and updateFollowDelta or
// snapToTarget carries it over.
void FlxCamera::updateScrollTarget() {
    if (!target) return;
    FlxObject& t = *target;
    if (!deadzone) {
        t.getMidpoint(_point);
        // Half the camera size is right at any zoom, because zooming keeps the centre of the view
        // at scroll plus half the size.
        _scrollTarget->x = _point->x + targetOffset->x - width * 0.5;
        _scrollTarget->y = _point->y + targetOffset->y - height * 0.5;
        return;
    }
    const double tx = t.x + targetOffset->x;
    const double ty = t.y + targetOffset->y;
    if (style == FlxCameraFollowStyle::SCREEN_BY_SCREEN) {
        // Equal to width divided by zoom, one visible screen. At width 1280 and zoom 2 a step is
        // 640.
        const double viewW = width - 2 * get_viewMarginX();
        const double viewH = height - 2 * get_viewMarginY();
        // The target must have left the view entirely before the screen turns. A call moves by at
        // most one screen on each axis.
        if (tx >= get_viewRight()) _scrollTarget->x += viewW;
        else if (tx + t.get_width() < get_viewLeft()) _scrollTarget->x -= viewW;
        if (ty >= get_viewBottom()) _scrollTarget->y += viewH;
        else if (ty + t.get_height() < get_viewTop()) _scrollTarget->y -= viewH;
        bindScrollPos(_scrollTarget);
    } else {
        const FlxRect& dz = *deadzone;
        // Scrolls just far enough to bring the target back to the zone's edge. With a zone from
        // 560 to 720 and a scroll of 0, a target at x 500 gives -60, which shows it at 560.
        double edge = tx - dz.x;
        if (_scrollTarget->x > edge) _scrollTarget->x = edge;
        // The same for the far edge: a target 40 wide at x 800 gives 800 + 40 - 560 - 160 = 120,
        // so its right side shows at 720. If the target is wider than the zone, this later check
        // wins and the right sides line up.
        edge = tx + t.get_width() - dz.x - dz.width;
        if (_scrollTarget->x < edge) _scrollTarget->x = edge;
        edge = ty - dz.y;
        if (_scrollTarget->y > edge) _scrollTarget->y = edge;
        edge = ty + t.get_height() - dz.y - dz.height;
        if (_scrollTarget->y < edge) _scrollTarget->y = edge;
    }
    // The lead applies to sprites only, and only with a dead zone, since the midpoint branch has
    // returned already.
    if (dynamic_cast<FlxSprite*>(&t)) {
        // On the first call after follow the stored position equals the current one, so the lead
        // adds nothing.
        if (!_lastTargetPosition) _lastTargetPosition = hx::make<FlxPoint>(t.x, t.y);
        // Shifts by the movement since the last call times the lead: 5 units moved with a lead of
        // 2 adds 10.
        _scrollTarget->x += (t.x - _lastTargetPosition->x) * followLead->x;
        _scrollTarget->y += (t.y - _lastTargetPosition->y) * followLead->y;
        _lastTargetPosition->x = t.x;
        _lastTargetPosition->y = t.y;
    }
}

void FlxCamera::updateFollowDelta(double elapsed) {
    updateScrollTarget();
    // The lerp is a share per 1/60 s, turned into the same decay for any frame length.
    const double m = followLerp >= 1 ? 1 : 1 - std::pow(1 - followLerp, elapsed * 60);
    scroll->x += (_scrollTarget->x - scroll->x) * m;
    scroll->y += (_scrollTarget->y - scroll->y) * m;
}

// Skips the lerp, then applies the bounds at once instead of waiting for the next update.
void FlxCamera::snapToTarget() {
    updateScrollTarget();
    scroll->x = _scrollTarget->x;
    scroll->y = _scrollTarget->y;
    updateScroll();
}

void FlxCamera::focusOn(hx::Ref<FlxPoint> point) {
    if (!point) return;
    // Puts the point in the middle of the view at any zoom. Bounds are not applied until the next
    // updateScroll, and a followed target draws the scroll back on later updates.
    scroll->x = point->x - width * 0.5;
    scroll->y = point->y - height * 0.5;
}

void FlxCamera::shake(double intensity, double duration, std::function<void()> onComplete, bool force, int axes) {
    // Unforced, a running shake goes on and the new callback is dropped. Forced, the new shake
    // replaces the old one, whose callback is never called.
    if (!force && shakeDuration_ > 0) return;
    shakeIntensity_ = intensity;
    shakeDuration_ = duration;
    shakeComplete_ = std::move(onComplete);
    shakeAxes_ = axes;
    shakeX_ = shakeY_ = 0;
}

void FlxCamera::flash(FlxColor color, double duration, std::function<void()> onComplete, bool force) {
    // A flash still visible counts as running, and an unforced call leaves it alone.
    if (!force && flash_.alpha > 0) return;
    flash_ = {true, color, positiveDuration(duration), 1, std::move(onComplete)};
}

void FlxCamera::fade(FlxColor color, double duration, bool fadeIn, std::function<void()> onComplete, bool force) {
    // Unforced, a fade still under way is kept; a finished one may be replaced.
    if (!force && fade_.active && !fadeComplete_) return;
    // The alpha is that of the covering colour: fading in starts fully covered and falls to 0,
    // fading out starts clear and rises to 1.
    fade_ = {true, color, positiveDuration(duration), fadeIn ? 1.0 : 0.0, std::move(onComplete)};
    fadeIn_ = fadeIn;
    fadeComplete_ = false;
}

void FlxCamera::stopFlash() {
    // Resetting the whole effect also discards its callback without calling it.
    flash_ = {};
}

void FlxCamera::stopFade() {
    fade_ = {};
    fadeComplete_ = false;
}

void FlxCamera::stopShake() {
    shakeDuration_ = 0;
    shakeComplete_ = nullptr;
    shakeX_ = shakeY_ = 0;
    // Moves the view back at once, or it would keep the last shake offset until something else
    // placed it.
    updateFlashSpritePosition();
}

void FlxCamera::stopFX() {
    stopFlash();
    stopFade();
    stopShake();
}

// The order matters: following moves scroll before the bounds clamp it, and the shake comes last
// so that its new offset is the one shown this frame.
void FlxCamera::update(double elapsed) {
    if (target) updateFollowDelta(elapsed);
    updateScroll();
    updateFlash(elapsed);
    updateFade(elapsed);
    // The view gets the list only while filters are enabled. Switching them off keeps the camera's
    // own list for later.
    if (flashSprite) flashSprite->filters = filtersEnabled ? filters : nullptr;
    updateFlashSpritePosition();
    updateShake(elapsed);
}

void FlxCamera::updateScroll() { bindScrollPos(scroll); }

void FlxCamera::updateFlash(double elapsed) {
    if (!flash_.active) return;
    // Alpha doubles as the timer, running from 1 to 0: with a duration of 0.5, a frame of 0.1
    // takes off 0.2.
    flash_.alpha -= elapsed / flash_.duration;
    if (flash_.alpha > 0) return;
    // The callback is moved out and the flash cleared before the call, so a callback may start a
    // new flash without having it wiped here.
    std::function<void()> done = std::move(flash_.onComplete);
    flash_ = {};
    if (done) done();
}

void FlxCamera::updateFade(double elapsed) {
    // A finished fade stays active but no longer advances. That keeps a faded-out view covered
    // until stopFade or another fade.
    if (!fade_.active || fadeComplete_) return;
    const double step = elapsed / fade_.duration;
    fade_.alpha = fadeIn_ ? fade_.alpha - step : fade_.alpha + step;
    if (fade_.alpha > 0 && fade_.alpha < 1) return;
    fade_.alpha = std::clamp(fade_.alpha, 0.0, 1.0);
    // Marked complete before the callback runs, so that an unforced fade started from inside it is
    // accepted.
    fadeComplete_ = true;
    std::function<void()> done = std::move(fade_.onComplete);
    // A moved-from function is left in an unspecified state, so it is emptied explicitly.
    fade_.onComplete = nullptr;
    if (done) done();
}

void FlxCamera::updateShake(double elapsed) {
    if (shakeDuration_ <= 0) return;
    shakeDuration_ -= elapsed;
    if (shakeDuration_ <= 0) {
        // As with the flash, the callback is taken out first, because stopShake clears it, and
        // runs last so that it can start another shake.
        std::function<void()> done = std::move(shakeComplete_);
        stopShake();
        if (done) done();
        return;
    }
    // Bit 0x01 shakes sideways and bit 0x10 up and down. The intensity is a share of the camera
    // size: 0.05 at width 1280 and zoom 1 gives offsets of up to 64 either way.
    shakeX_ = (shakeAxes_ & 0x01) ? jitter(shakeSeed, shakeIntensity_ * width) * zoom : 0;
    shakeY_ = (shakeAxes_ & 0x10) ? jitter(shakeSeed, shakeIntensity_ * height) * zoom : 0;
    updateFlashSpritePosition();
}

void FlxCamera::updateFlashSpritePosition() {
    if (!flashSprite) return;
    // The shake is added only to the view, so x and y keep the camera's real position.
    flashSprite->x = x + shakeX_;
    flashSprite->y = y + shakeY_;
}

// Effects stop without their callbacks being called, and references to the target and filters are
// let go. The base call sets exists to false, which makes render return early if the view is still
// in the display list.
void FlxCamera::destroy() {
    FlxBasic::destroy();
    stopFX();
    target = nullptr;
    deadzone = nullptr;
    filters = nullptr;
    quads_.clear();
    if (flashSprite) {
        flashSprite->filters = nullptr;
        flashSprite->resetCache();
    }
}

bool FlxCamera::containsRect(double rx, double ry, double rw, double rh) const {
    // Opposite corners are converted and then ordered by max and min, so a mirrored result still
    // compares correctly. The comparisons are strict: a rectangle merely touching the camera's
    // edge is not contained.
    const double left = toCameraX(rx), right = toCameraX(rx + rw);
    const double top = toCameraY(ry), bottom = toCameraY(ry + rh);
    return std::max(left, right) > 0 && std::min(left, right) < width && std::max(top, bottom) > 0 &&
           std::min(top, bottom) < height;
}

// The number of the current drawing frame, shared by all cameras. A quad list stamped with a
// different number is stale.
uint64_t FlxCamera::drawFrame_ = 1;

std::vector<openfl::Quad>& FlxCamera::frameQuads() {
    // The old quads are dropped on first use in a new frame, whether by drawing or by rendering. A
    // camera nothing was drawn on therefore shows an empty list, not the previous picture, and
    // clearing keeps the memory for reuse.
    if (stamp_ != drawFrame_) {
        quads_.clear();
        stamp_ = drawFrame_;
    }
    return quads_;
}

void FlxCamera::drawQuad(const openfl::Quad& quad) { frameQuads().push_back(quad); }

void FlxCamera::drawFX() {
    // Flash goes in first and fade second, so the fade covers the flash. Both cover whatever was
    // queued before this call and are covered by what is queued later.
    for (const Effect* fx : {&flash_, &fade_}) {
        if (!fx->active || fx->alpha <= 0) continue;
        openfl::Quad quad;
        quad.sourceWidth = static_cast<float>(width);
        quad.sourceHeight = static_cast<float>(height);
        setColor(quad, fx->color, fx->alpha);
        frameQuads().push_back(quad);
    }
}

// Decides whether the picture must be finished before it is placed. Overlapping quads each drawn
// at half alpha would show through one another, so alpha has to act on the whole. An empty filter
// list does not count, nor does a full turn: an angle of 720 still draws directly.
bool FlxCamera::needsRenderTarget() const {
    const bool filtered = filtersEnabled && filters && filters->get_length() > 0;
    const bool cached = flashSprite && flashSprite->cacheAsBitmap;
    return filtered || cached || alpha < 1 || std::fmod(angle, 360.0) != 0;
}

void FlxCamera::renderQuads(openfl::OpenGLRenderer& renderer, const openfl::Matrix& m, double quadAlpha) {
    // A camera shown as it is, at full alpha, hands its quads over untouched.
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0 && quadAlpha == 1) {
        for (const openfl::Quad& q : frameQuads()) renderer.draw(q);
        return;
    }
    for (const openfl::Quad& q : frameQuads()) {
        // Works on a copy, so the queued quads stay as they were and the list can be rendered
        // again in the same frame.
        openfl::Quad out = q;
        out.a = static_cast<float>(m.a * q.a + m.c * q.b);
        out.b = static_cast<float>(m.b * q.a + m.d * q.b);
        out.c = static_cast<float>(m.a * q.c + m.c * q.d);
        out.d = static_cast<float>(m.b * q.c + m.d * q.d);
        // The quad's own transform applies first, then m. With m scaling by 2 and moving by 10, a
        // quad at x 5 lands at 20.
        out.tx = static_cast<float>(m.a * q.tx + m.c * q.ty + m.tx);
        out.ty = static_cast<float>(m.b * q.tx + m.d * q.ty + m.ty);
        out.multiplier[3] = static_cast<float>(q.multiplier[3] * quadAlpha);
        renderer.draw(out);
    }
}

void FlxCamera::render(openfl::OpenGLRenderer& renderer, const openfl::Matrix& matrix, double parentAlpha) {
    // Reset before the early return, so a camera that draws nothing does not keep the answer of an
    // earlier render.
    usedRenderTarget_ = false;
    if (!visible || !exists || width <= 0 || height <= 0) return;
    openfl::Quad background;
    background.sourceWidth = static_cast<float>(width);
    background.sourceHeight = static_cast<float>(height);

    if (!needsRenderTarget()) {
        // Straight into the current target, clipped to the camera's rectangle.
        const double x0 = matrix.tx, y0 = matrix.ty;
        // The far corner may lie left of or above the near one when the scale is negative; the min
        // and max below sort that out.
        const double x1 = matrix.a * width + matrix.tx, y1 = matrix.d * height + matrix.ty;
        const int left = static_cast<int>(std::lround(std::min(x0, x1)));
        const int top = static_cast<int>(std::lround(std::min(y0, y1)));
        // Both edges are rounded and then subtracted, rather than rounding the size. Edges at 0.4
        // and 100.6 clip from 0 to 101, and two cameras meeting at one edge round it to the same
        // pixel.
        renderer.setClip(left, top, static_cast<int>(std::lround(std::max(x0, x1))) - left,
                         static_cast<int>(std::lround(std::max(y0, y1))) - top);
        if (bgColor.get_alpha() > 0) {
            setColor(background, bgColor, parentAlpha);
            background.a = static_cast<float>(matrix.a);
            background.d = static_cast<float>(matrix.d);
            background.tx = static_cast<float>(matrix.tx);
            background.ty = static_cast<float>(matrix.ty);
            renderer.draw(background);
        }
        renderQuads(renderer, matrix, parentAlpha);
        // The clip must not outlast this camera, or it would cut what is drawn next.
        renderer.clearClip();
        return;
    }

    auto* flash = dynamic_cast<CameraView*>(flashSprite.get());
    if (!flash) return;
    // The target is sized in the pixels it lands on, so a window resize rebuilds it at the
    // new size instead of stretching the old picture.
    const int targetWidth = std::max(1, static_cast<int>(std::lround(width * std::hypot(matrix.a, matrix.b))));
    const int targetHeight = std::max(1, static_cast<int>(std::lround(height * std::hypot(matrix.c, matrix.d))));
    // Taken from the rounded size, not the matrix, so the content fills the target exactly: 100
    // units at scale 1.503 make 150 pixels and a factor of 1.5.
    const double toTargetX = static_cast<double>(targetWidth) / width;
    const double toTargetY = static_cast<double>(targetHeight) / height;
    // The caller's target may itself be an offscreen one, so it is remembered with its size before
    // another is bound.
    openfl::RenderTarget* previous = renderer.get_target();
    const int previousWidth = renderer.get_targetWidth();
    const int previousHeight = renderer.get_targetHeight();
    openfl::RenderTarget& target = flash->cacheTarget(targetWidth, targetHeight);
    renderer.bindTarget(&target);
    renderer.clear(bgColor);
    // Quads are drawn at alpha 1 here; the camera's and the parent's alpha are applied once, to
    // the finished picture below.
    renderQuads(renderer, openfl::Matrix(toTargetX, 0, 0, toTargetY), 1);
    openfl::RenderTarget* picture = &target;
    // The filter chain may answer a different target from the one passed in, so only picture is
    // used from here on.
    if (filtersEnabled && filters) picture = &flash->filterChain().apply(renderer, target, filters.get());
    renderer.bindTarget(previous, previousWidth, previousHeight);

    // The whole view turns about its centre.
    openfl::Matrix place(1 / toTargetX, 0, 0, 1 / toTargetY);
    // The steps apply in order: target pixels shrink back to camera units, the centre moves to the
    // origin, the view turns, moves back, and only then takes on the parent's matrix.
    place.translate(-width * 0.5, -height * 0.5);
    place.rotate(angle * std::numbers::pi / 180);
    place.translate(width * 0.5, height * 0.5);
    place.concat(matrix);
    openfl::Quad view;
    view.bitmap = picture->bitmapData().get();
    view.sourceWidth = static_cast<float>(targetWidth);
    view.sourceHeight = static_cast<float>(targetHeight);
    view.setTransform(place);
    view.multiplier[3] = static_cast<float>(alpha * parentAlpha);
    // Quarter turns keep pixels on the grid and can stay unsmoothed; any other angle is smoothed
    // even without antialiasing.
    view.smoothing = antialiasing || std::fmod(angle, 90.0) != 0;
    renderer.draw(view);
    usedRenderTarget_ = true;
}

// Makes the camera available to scripts by name, with default arguments. The constructor's zeros
// for width, height and zoom are the values it replaces with the game's size and the default zoom,
// and the shake's default axes 0x11 set both direction bits.
HX_REGISTER {
    hx::bindEnum<FlxCameraFollowStyle>("flixel.FlxCameraFollowStyle", {"LOCKON", "PLATFORMER", "TOPDOWN",
                                                                        "TOPDOWN_TIGHT", "SCREEN_BY_SCREEN",
                                                                        "NO_DEAD_ZONE"});
    hx::bind<FlxCamera>("flixel.FlxCamera")
        .extends<FlxBasic>()
        .staticVar("defaultZoom", &FlxCamera::defaultZoom)
        .prop("x", &FlxCamera::x, nullptr, &FlxCamera::set_x)
        .prop("y", &FlxCamera::y, nullptr, &FlxCamera::set_y)
        .prop("width", &FlxCamera::width, nullptr, &FlxCamera::set_width)
        .prop("height", &FlxCamera::height, nullptr, &FlxCamera::set_height)
        .prop("zoom", &FlxCamera::zoom, nullptr, &FlxCamera::set_zoom)
        .var("initialZoom", &FlxCamera::initialZoom)
        .prop("angle", &FlxCamera::angle, nullptr, &FlxCamera::set_angle)
        .prop("alpha", &FlxCamera::alpha, nullptr, &FlxCamera::set_alpha)
        .var("antialiasing", &FlxCamera::antialiasing)
        .var("pixelPerfectRender", &FlxCamera::pixelPerfectRender)
        .prop("bgColor", &FlxCamera::bgColor, &FlxCamera::get_bgColor, &FlxCamera::set_bgColor)
        .var("scroll", &FlxCamera::scroll)
        .var("minScrollX", &FlxCamera::minScrollX)
        .var("maxScrollX", &FlxCamera::maxScrollX)
        .var("minScrollY", &FlxCamera::minScrollY)
        .var("maxScrollY", &FlxCamera::maxScrollY)
        .var("target", &FlxCamera::target)
        .var("targetOffset", &FlxCamera::targetOffset)
        .var("deadzone", &FlxCamera::deadzone)
        .var("style", &FlxCamera::style)
        .var("followLead", &FlxCamera::followLead)
        .prop("followLerp", &FlxCamera::followLerp, nullptr, &FlxCamera::set_followLerp)
        .var("filters", &FlxCamera::filters)
        .var("filtersEnabled", &FlxCamera::filtersEnabled)
        .prop("flashSprite", [](FlxCamera& camera) { return camera.flashSprite; })
        .prop("viewMarginX", &FlxCamera::get_viewMarginX)
        .prop("viewMarginY", &FlxCamera::get_viewMarginY)
        .prop("viewWidth", &FlxCamera::get_viewWidth)
        .prop("viewHeight", &FlxCamera::get_viewHeight)
        .prop("viewX", &FlxCamera::get_viewX)
        .prop("viewY", &FlxCamera::get_viewY)
        .prop("viewLeft", &FlxCamera::get_viewLeft)
        .prop("viewTop", &FlxCamera::get_viewTop)
        .prop("viewRight", &FlxCamera::get_viewRight)
        .prop("viewBottom", &FlxCamera::get_viewBottom)
        .method("set_followLerp", &FlxCamera::set_followLerp, hx::arg("value"))
        .method("set_zoom", &FlxCamera::set_zoom, hx::arg("value"))
        .method("setPosition", &FlxCamera::setPosition, hx::arg("x") = 0, hx::arg("y") = 0)
        .method("setSize", &FlxCamera::setSize, hx::arg("width"), hx::arg("height"))
        .method("setScrollBounds", &FlxCamera::setScrollBounds, hx::arg("minX"), hx::arg("maxX"), hx::arg("minY"),
                hx::arg("maxY"))
        .method("setScrollBoundsRect", &FlxCamera::setScrollBoundsRect, hx::arg("x") = 0, hx::arg("y") = 0,
                hx::arg("width") = 0, hx::arg("height") = 0, hx::arg("updateWorld") = false)
        .method("bindScrollPos", &FlxCamera::bindScrollPos, hx::arg("scrollPos") = nullptr)
        .method("follow", &FlxCamera::follow, hx::arg("target"), hx::arg("style") = FlxCameraFollowStyle::LOCKON,
                hx::arg("lerp") = 1.0)
        .method("snapToTarget", &FlxCamera::snapToTarget)
        .method("focusOn", &FlxCamera::focusOn, hx::arg("point"))
        .method("shake", &FlxCamera::shake, hx::arg("intensity") = 0.05, hx::arg("duration") = 0.5,
                hx::arg("onComplete") = nullptr, hx::arg("force") = true, hx::arg("axes") = 0x11)
        .method("flash", &FlxCamera::flash, hx::arg("color") = FlxColor::WHITE, hx::arg("duration") = 1.0,
                hx::arg("onComplete") = nullptr, hx::arg("force") = false)
        .method("fade", &FlxCamera::fade, hx::arg("color") = FlxColor::BLACK, hx::arg("duration") = 1.0,
                hx::arg("fadeIn") = false, hx::arg("onComplete") = nullptr, hx::arg("force") = false)
        .method("stopFX", &FlxCamera::stopFX)
        .method("stopFlash", &FlxCamera::stopFlash)
        .method("stopFade", &FlxCamera::stopFade)
        .method("stopShake", &FlxCamera::stopShake)
        .method("setFilters", &FlxCamera::setFilters, hx::arg("filters"))
        .method("updateFollowDelta", &FlxCamera::updateFollowDelta, hx::arg("elapsed") = 0.0)
        .method("updateScroll", &FlxCamera::updateScroll)
        .method("updateFlash", &FlxCamera::updateFlash, hx::arg("elapsed"))
        .method("updateFade", &FlxCamera::updateFade, hx::arg("elapsed"))
        .method("updateShake", &FlxCamera::updateShake, hx::arg("elapsed"))
        .method("updateFlashSpritePosition", &FlxCamera::updateFlashSpritePosition)
        .constructor<double, double, int, int, double>(hx::arg("x") = 0, hx::arg("y") = 0, hx::arg("width") = 0,
                                                       hx::arg("height") = 0, hx::arg("zoom") = 0);
}

} // namespace flixel
