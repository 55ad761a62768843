#pragma once
// A view of the world. Sprites draw into a camera during the state's draw: each hands over
// quads already placed in the camera's own pixels (scroll, scroll factor and zoom about the
// view centre applied). When the display list renders, the camera's flash sprite replays them,
// straight into the game target under a clip, or through a render target of its own when the
// whole view needs one (filters, alpha below 1, an angle). That target is the flash sprite's
// cached bitmap, sized in the pixels it is drawn to.
#include "flixel/FlxBasic.hpp"
#include "flixel/util/FlxColor.hpp"
#include "openfl/display/Quad.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace openfl {
class DisplayObject;
class Matrix;
class OpenGLRenderer;
} // namespace openfl

namespace flixel {

class FlxObject;
class FlxPoint;
class FlxRect;

enum class FlxCameraFollowStyle { LOCKON, PLATFORMER, TOPDOWN, TOPDOWN_TIGHT, SCREEN_BY_SCREEN, NO_DEAD_ZONE };

class FlxCamera : public FlxBasic {
    HX_CLASS(FlxCamera, FlxBasic)
    // A width or height of 0 takes the game's; a zoom of 0 takes defaultZoom.
    explicit FlxCamera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);
    ~FlxCamera() override;

    // The zoom new cameras get when none is given.
    static double defaultZoom;

    // Position of the view in the game area, in game pixels.
    double x = 0;
    double y = 0;
    double set_x(double value);
    double set_y(double value);
    void setPosition(double x = 0, double y = 0);
    int width = 0;
    int height = 0;
    int set_width(int value);
    int set_height(int value);
    void setSize(int width, int height);

    // The view shows width / zoom by height / zoom world pixels about its centre.
    double zoom = 1;
    double initialZoom = 1;
    virtual double set_zoom(double value);
    // The world area on screen: margins are the part of the camera outside the view.
    double get_viewMarginX() const;
    double get_viewMarginY() const;
    double get_viewWidth() const;
    double get_viewHeight() const;
    double get_viewX() const;
    double get_viewY() const;
    double get_viewLeft() const { return get_viewX(); }
    double get_viewTop() const { return get_viewY(); }
    double get_viewRight() const { return get_viewX() + get_viewWidth(); }
    double get_viewBottom() const { return get_viewY() + get_viewHeight(); }

    double angle = 0; // degrees, the whole view about its centre
    double alpha = 1;
    double set_alpha(double value); // kept within 0..1
    double set_angle(double value);
    bool antialiasing = false;
    // Floors every drawn translation to whole camera pixels.
    bool pixelPerfectRender = false;

    // Cleared to this at the start of every draw. New cameras take the default camera's.
    FlxColor bgColor;
    FlxColor get_bgColor() const { return bgColor; }
    FlxColor set_bgColor(FlxColor value);

    // The world position at the view's top-left when zoom is 1; shared by reference.
    hx::Ref<FlxPoint> scroll;
    // Scroll bounds; infinite means unbounded.
    double minScrollX = -std::numeric_limits<double>::infinity();
    double maxScrollX = std::numeric_limits<double>::infinity();
    double minScrollY = -std::numeric_limits<double>::infinity();
    double maxScrollY = std::numeric_limits<double>::infinity();
    void setScrollBounds(double minX, double maxX, double minY, double maxY);
    void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0,
                             bool updateWorld = false);
    // Keeps `point` (the scroll when null) inside the bounds, the view size taken into account.
    void bindScrollPos(hx::Ref<FlxPoint> point = nullptr);

    // Following.
    hx::Ref<FlxObject> target;
    hx::Ref<FlxPoint> targetOffset;
    // In camera pixels; null follows the target's midpoint.
    hx::Ref<FlxRect> deadzone;
    FlxCameraFollowStyle style = FlxCameraFollowStyle::LOCKON;
    hx::Ref<FlxPoint> followLead;
    // 0 never moves, 1 snaps; kept within 0..1.
    double followLerp = 1;
    virtual double set_followLerp(double value);
    // Sets the target, the style's dead zone and the lerp.
    void follow(hx::Ref<FlxObject> target, FlxCameraFollowStyle style = FlxCameraFollowStyle::LOCKON,
                double lerp = 1);
    // Jumps the scroll to the follow position now.
    void snapToTarget();
    // Centres the view on a world point.
    void focusOn(hx::Ref<FlxPoint> point);

    // Effects. A running one is replaced only when forced.
    void shake(double intensity = 0.05, double duration = 0.5, std::function<void()> onComplete = nullptr,
               bool force = true, int axes = 0x11);
    void flash(FlxColor color = FlxColor::WHITE, double duration = 1, std::function<void()> onComplete = nullptr,
               bool force = false);
    // Fades to `color` (or, with fadeIn, from it); onComplete runs once when it ends.
    void fade(FlxColor color = FlxColor::BLACK, double duration = 1, bool fadeIn = false,
              std::function<void()> onComplete = nullptr, bool force = false);
    void stopFX();
    void stopFlash();
    void stopFade();
    void stopShake();

    // Filter objects applied to the whole view (a null list means none).
    hx::Ref<hx::Array> filters;
    bool filtersEnabled = true;
    void setFilters(hx::Ref<hx::Array> filters) { this->filters = std::move(filters); }

    // The display object the camera renders through; FlxG.cameras parents it. Read-only to
    // scripts: it holds the camera's render target.
    hx::Ref<openfl::DisplayObject> flashSprite;

    // The frame step: follow (when there is a target), bounds, flash, fade, the flash sprite's
    // filters (the camera's when filtersEnabled, else none), flash-sprite position, shake.
    void update(double elapsed) override;
    void destroy() override;
    // The follow step: moves the scroll toward the scroll target by the lerp.
    virtual void updateFollowDelta(double elapsed = 0);
    // Computes _scrollTarget from the target, the dead zone and the lead.
    void updateScrollTarget();
    void updateScroll();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void updateShake(double elapsed);
    void updateFlashSpritePosition();

    // Whether a world rectangle (already less scroll × scroll factor) shows in the view.
    bool containsRect(double x, double y, double width, double height) const;

    // Drawing, for sprites and the camera list.
    // Camera pixels of a screen position (world less scroll × scroll factor).
    double toCameraX(double screenX) const { return (screenX - width * 0.5) * zoom + width * 0.5; }
    double toCameraY(double screenY) const { return (screenY - height * 0.5) * zoom + height * 0.5; }
    // Starts a new draw: every camera's quads from before are dropped when it is next drawn
    // into or rendered (cameras outside the list included, so none piles up quads).
    static void beginDrawFrame() { ++drawFrame_; }
    // A quad whose transform maps to camera pixels.
    void drawQuad(const openfl::Quad& quad);
    // Adds the flash and fade overlays at the end of the frame's quads.
    void drawFX();
    // Replays the frame's quads; `matrix` maps camera pixels to the renderer's target.
    void render(openfl::OpenGLRenderer& renderer, const openfl::Matrix& matrix, double parentAlpha);
    // The view needs a render target of its own: filters, the flash sprite cached as a bitmap,
    // alpha below 1 or an angle.
    bool needsRenderTarget() const;
    // Whether the last render went through one.
    bool get_usedRenderTarget() const { return usedRenderTarget_; }
    size_t queuedQuads() const { return stamp_ == drawFrame_ ? quads_.size() : 0; }

protected:
    // The follow state a subclass with its own follow step works on.
    hx::Ref<FlxPoint> _scrollTarget;
    hx::Ref<FlxPoint> _lastTargetPosition;
    hx::Ref<FlxPoint> _point;

private:
    void renderQuads(openfl::OpenGLRenderer& renderer, const openfl::Matrix& matrix, double alpha);

    struct Effect {
        bool active = false;
        FlxColor color;
        double duration = 0;
        double alpha = 0;
        std::function<void()> onComplete;
    };
    Effect flash_;
    Effect fade_;
    bool fadeIn_ = false;
    bool fadeComplete_ = false;
    double shakeIntensity_ = 0;
    double shakeDuration_ = 0;
    int shakeAxes_ = 0x11;
    std::function<void()> shakeComplete_;
    double shakeX_ = 0;
    double shakeY_ = 0;

    // The frame's quads (capacity kept from frame to frame), valid while stamp_ is this draw.
    std::vector<openfl::Quad>& frameQuads();
    static uint64_t drawFrame_;
    uint64_t stamp_ = 0;
    std::vector<openfl::Quad> quads_;
    bool usedRenderTarget_ = false;
};

} // namespace flixel
