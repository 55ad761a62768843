#pragma once
// An object with a picture: a graphic cut into frames, an animation controller that picks the
// frame, and the look of the draw (scale about the origin, angle, flips, offset, alpha, tint,
// colour transform, clip, blend, shader). draw() hands one quad per camera to the camera;
// drawComplex is the transformed draw, which subclasses extend.
#include "flixel/FlxObject.hpp"
#include "flixel/util/FlxColor.hpp"
#include "hx/Dynamic.hpp"
#include "openfl/display/BlendMode.hpp"

namespace openfl {
class BitmapData;
class ColorTransform;
class Matrix;
struct Quad;
} // namespace openfl

namespace flixel {

class FlxAnimationController;
class FlxFrame;
class FlxFramesCollection;
class FlxGraphic;
class FlxRect;

class FlxSprite : public FlxObject {
    HX_CLASS(FlxSprite, FlxObject)
    // `simpleGraphic` is anything loadGraphic takes; null leaves the sprite without a graphic.
    explicit FlxSprite(double x = 0, double y = 0, hx::Dynamic simpleGraphic = nullptr);
    // For sprites that bring their own animation controller: made once, never replaced.
    using AnimationFactory = hx::Ref<FlxAnimationController> (*)(FlxSprite* owner);
    FlxSprite(double x, double y, AnimationFactory makeAnimation);
    ~FlxSprite() override;

    // The smoothing new sprites start with.
    static bool defaultAntialiasing;

    hx::Ref<FlxAnimationController> animation;

    // `graphic` is an FlxGraphic, a BitmapData, a sprite (its graphic) or an asset path. With
    // `animated` the picture is cut into a grid of frameWidth × frameHeight frames, left to right
    // then top to bottom; a side given as 0 takes the other side's size, both 0 take the
    // picture's height as a square. A picture that does not load leaves no graphic.
    virtual FlxSprite* loadGraphic(hx::Dynamic graphic, bool animated = false, int frameWidth = 0, int frameHeight = 0,
                                   bool unique = false, hx::String key = nullptr);
    // A solid rectangle; graphics of one size and colour are shared unless `unique`. A side
    // longer than MAX_SOLID_SIDE (chart-editor columns run to tens of thousands of pixels) is
    // kept as one pixel stretched at draw, so its pixels are not the full size.
    static constexpr int MAX_SOLID_SIDE = 8192;
    virtual FlxSprite* makeGraphic(int width, int height, FlxColor color = FlxColor::WHITE, bool unique = false,
                                   hx::String key = nullptr);
    // A strip of `rotations` copies of the picture (of its square tile `frame` when frame ≥ 0:
    // tiles as tall as the picture), copy k turned by k × 360 / rotations degrees, each in a
    // square cell (with autoBuffer large enough for the turned corners). The copy shown follows
    // `angle`, and the draw does not turn it again. Throws for a picture on the GPU only.
    FlxSprite* loadRotatedGraphic(hx::Dynamic graphic, int rotations = 16, int frame = -1, bool antialiasing = false,
                                  bool autoBuffer = false);
    // Degrees between the pre-rotated copies; 0 when the frames are not pre-rotated, the only
    // case in which the draw turns the picture by `angle`. New frames set it back to 0.
    double bakedRotationAngle = 0;
    // Shares another sprite's graphic and frames.
    FlxSprite* loadGraphicFromSprite(hx::Ref<FlxSprite> sprite);

    hx::Ref<FlxGraphic> graphic;
    virtual hx::Ref<FlxGraphic> set_graphic(hx::Ref<FlxGraphic> value);
    // Assigning frames drops every animation and resets the size to the first frame.
    hx::Ref<FlxFramesCollection> frames;
    virtual hx::Ref<FlxFramesCollection> set_frames(hx::Ref<FlxFramesCollection> value);
    // The frame drawn now.
    hx::Ref<FlxFrame> frame;
    virtual hx::Ref<FlxFrame> set_frame(hx::Ref<FlxFrame> value);
    int get_numFrames() const;
    // The untrimmed size of the current frame.
    int frameWidth = 0;
    int frameHeight = 0;

    // The whole graphic's bitmap (for an atlas, the whole atlas). Setting it loads the bitmap.
    hx::Ref<openfl::BitmapData> get_pixels() const;
    hx::Ref<openfl::BitmapData> set_pixels(hx::Ref<openfl::BitmapData> value);

    // Drawing offset, subtracted from the position.
    hx::Ref<FlxPoint> offset;
    // Pivot of scale and rotation, in frame pixels.
    hx::Ref<FlxPoint> origin;
    hx::Ref<FlxPoint> scale;

    // scale = size / frame size; a side ≤ 0 follows the other's scale. The hit box is kept.
    void setGraphicSize(double width = 0, double height = 0);
    // Hit box = |scale| × frame size, offset centres the picture in it, origin = frame centre.
    virtual void updateHitbox();
    // offset = (frame size − hit box) / 2; with adjustPosition the position takes the offset.
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    // The centre of the drawn picture in world space: the frame centre scaled about the
    // origin, placed at position − offset (the angle is left out).
    hx::Ref<FlxPoint> getGraphicMidpoint(hx::Ref<FlxPoint> point = nullptr);
    // Whether the drawn picture's bounds show on the camera (the default camera when null).
    bool isOnScreen(hx::Ref<FlxCamera> camera = nullptr);

    double alpha = 1;
    virtual double set_alpha(double value); // kept within 0..1
    // A multiplicative tint; its alpha byte is ignored.
    FlxColor color = FlxColor::WHITE;
    virtual FlxColor set_color(FlxColor value);
    // Multipliers and offsets applied at draw; alpha and color write into it, and direct
    // writes of its fields take effect at the next draw.
    hx::Ref<openfl::ColorTransform> colorTransform;
    void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                           double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0,
                           double blueOffset = 0, double alphaOffset = 0);
    bool flipX = false;
    bool flipY = false;
    virtual bool set_flipX(bool value);
    virtual bool set_flipY(bool value);
    bool antialiasing = false;
    virtual bool set_antialiasing(bool value);
    // In unscaled frame pixels; the engine's setter rounds it to whole pixels.
    hx::Ref<FlxRect> clipRect;
    virtual hx::Ref<FlxRect> set_clipRect(hx::Ref<FlxRect> rect);
    openfl::BlendMode blend = openfl::BlendMode::NORMAL;
    // A shader object; when it is an openfl::ProgramSource the sprite draws with its program.
    hx::Ref<hx::Object> shader;
    bool useFramePixels = false;

    // Motion, then animation.
    void update(double elapsed) override;
    virtual void updateAnimation(double elapsed);
    // One quad into each visible camera of the sprite's list (culled when off the view);
    // a sprite without a frame, or alpha 0, draws nothing. Tiny alphas still draw.
    void draw() override;
    // The transformed draw into one camera.
    virtual void drawComplex(FlxCamera* camera);
    void destroy() override;

protected:
    // Brings the frame and its size up to date before they are read; a text lays itself out.
    virtual void settleFrame() {}
    // The draw pipeline's steps, for subclasses that add one of their own to drawComplex:
    // the frame matrix (−origin, scale; then the angle), the screen placement (position −
    // camera scroll × scroll factor − offset + origin), then the camera's zoom about its centre.
    void transformFrame(openfl::Matrix& matrix) const;
    void rotateFrame(openfl::Matrix& matrix) const;
    void placeOnScreen(openfl::Matrix& matrix, const FlxCamera& camera) const;
    void applyCameraZoom(openfl::Matrix& matrix, const FlxCamera& camera) const;
    // The frame's quad (source rectangle, clip, colour, blend, smoothing, shader) under `matrix`.
    bool fillQuad(openfl::Quad& quad, const openfl::Matrix& matrix, const FlxCamera& camera) const;
    // Hands the quad to the camera unless it falls wholly outside the view.
    void drawWith(FlxCamera& camera, const openfl::Matrix& matrix);
    // The hit box takes the frame size.
    void resetSizeFromFrame();
    // alpha and color into the colour transform's multipliers.
    void updateColorTransform();

private:
    // How far an oversize solid's picture is stretched to its frame size.
    double stretchX_ = 1;
    double stretchY_ = 1;
};

} // namespace flixel
