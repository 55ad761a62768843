#pragma once
// The animations of a sprite (its `animation` member). The sprite hands the controller its
// frames through resetFrames (which removes every animation, as assigning frames does); the
// controller tells the sprite which frame to show through FlxSprite::set_frame.
#include "flixel/animation/FlxAnimation.hpp"
#include "hx/Array.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace flixel {

class FlxFrame;
class FlxFramesCollection;
class FlxSprite;

class FlxAnimationController : public hx::Object {
    HX_CLASS(FlxAnimationController, hx::Object)
    explicit FlxAnimationController(FlxSprite* sprite = nullptr);
    ~FlxAnimationController() override;

    // The owner; raw, since the sprite owns the controller.
    FlxSprite* _sprite = nullptr;
    // Speed of every animation of this controller; 1 is normal.
    double timeScale = 1;
    // Called as callback(name, frameNumber, frameIndex) whenever the shown frame changes.
    std::function<void(hx::String, int, int)> callback;
    // Called with the animation's name whenever an animation ends (once per ending).
    std::function<void(hx::String)> finishCallback;

    // Advances the current animation by elapsed × timeScale × FlxG.animationTimeScale; without
    // one, the pre-rotated frame follows the sprite's angle.
    virtual void update(double elapsed);
    // Advances the current animation by `time` seconds, unscaled: what subclasses with their
    // own update build on.
    void advance(double time);

    // The frames are one picture baked at every `bakedAngle` degrees (FlxSprite's
    // loadRotatedGraphic); 0 removes that. New frames remove it too.
    void createPrerotated(double bakedAngle);
    bool get_hasPrerotated() const { return prerotatedStep_ > 0; }
    // Shows the baked frame nearest `angle` degrees.
    void setPrerotatedAngle(double angle);
    // With a pre-rotated picture, its angle becomes the sprite's.
    void followPrerotated();

    // The sprite's new frames: every animation goes, the first frame (or none) is shown.
    void resetFrames(hx::Ref<FlxFramesCollection> frames);
    const hx::Ref<FlxFramesCollection>& framesCollection() const { return frames_; }
    // Takes a copy of every animation of `other`, and its frames.
    void copyFrom(const FlxAnimationController& other);

    // Adding under a name in use replaces that animation (also as the current one). Indices
    // outside the frames are left out; an animation left without frames is not added. A list
    // that is all inside is shared, not copied.
    void add(hx::String name, FrameList frames, double frameRate = 30, bool looped = true, bool flipX = false,
             bool flipY = false);
    // The frames whose names begin with `prefix`, ordered by the number after the prefix.
    // No matching frame: nothing is added.
    void addByPrefix(hx::String name, hx::String prefix, double frameRate = 30, bool looped = true, bool flipX = false,
                     bool flipY = false);
    // The frames at `indices` of the prefix's ordered list (only names ending with the
    // postfix count); indices outside it are left out.
    void addByIndices(hx::String name, hx::String prefix, std::vector<int> indices, hx::String postfix,
                      double frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);
    // The frames named prefix + index + postfix.
    void addByStringIndices(hx::String name, hx::String prefix, std::vector<hx::String> indices, hx::String postfix,
                            double frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);
    void addByNames(hx::String name, std::vector<hx::String> frameNames, double frameRate = 30, bool looped = true,
                    bool flipX = false, bool flipY = false);
    // The frames whose names begin with `prefix`, ordered as addByPrefix orders them.
    std::vector<FlxFrame*> findByPrefix(std::string_view prefix) const;
    // Their indices in the frames collection, in the same order.
    std::vector<int> findIndicesByPrefix(std::string_view prefix) const;

    FlxAnimation* getByName(std::string_view name) const;
    bool exists(std::string_view name) const { return getByName(name) != nullptr; }
    std::vector<hx::String> getNameList() const;
    // Removing the current animation leaves none current.
    void remove(hx::String name);
    void rename(hx::String oldName, hx::String newName);
    void destroyAnimations();

    // An unforced play of the current, unfinished animation continues it; otherwise the
    // animation starts at `frame` (counted from the end when reversed). An unknown name
    // changes nothing.
    void play(hx::String name, bool force = false, bool reversed = false, int frame = 0);
    void pause();
    void resume();
    void stop();
    void finish();
    void reset();

    const hx::Ref<FlxAnimation>& get_curAnim() const { return curAnim_; }
    hx::Ref<FlxAnimation> set_curAnim(hx::Ref<FlxAnimation> value);
    hx::String get_name() const;
    hx::String set_name(hx::String value);
    bool get_finished() const;
    bool set_finished(bool value);
    bool get_paused() const;
    bool set_paused(bool value);
    // The shown frame's index in the frames collection.
    int get_frameIndex() const { return frameIndex_; }
    int set_frameIndex(int value);
    hx::String get_frameName() const;
    hx::String set_frameName(hx::String value);
    // How many frames the collection has.
    int get_numFrames() const;

    void destroy();

    // FlxAnimation tells the controller that its frame changed, or that it ended.
    void onFrameShown(const FlxAnimation& anim);
    void onFinished(const FlxAnimation& anim);

private:
    FlxFrame* frameAt(int index) const;
    void show(int index, bool notify);
    void store(hx::Ref<FlxAnimation> anim);

    // An animation under the name it was added with (a script may rename the animation itself).
    struct Entry {
        hx::String name;
        hx::Ref<FlxAnimation> anim;
    };
    // The small-object memory, for a list that every sprite has.
    template <class T> struct SmallAllocator {
        using value_type = T;
        SmallAllocator() = default;
        template <class U> SmallAllocator(const SmallAllocator<U>&) noexcept {}
        T* allocate(size_t n) { return static_cast<T*>(hx::detail::allocateObject(n * sizeof(T))); }
        void deallocate(T* p, size_t n) noexcept { hx::detail::freeObject(p, n * sizeof(T)); }
        friend bool operator==(const SmallAllocator&, const SmallAllocator&) { return true; }
    };
    using Entries = std::vector<Entry, SmallAllocator<Entry>>;
    Entries::iterator find(std::string_view name);
    Entries::const_iterator find(std::string_view name) const;

    hx::Ref<FlxFramesCollection> frames_;
    // In the order they were added. A sprite has a handful, so a scan beats a hash table and
    // costs no allocation per look-up.
    Entries animations_;
    hx::Ref<FlxAnimation> curAnim_;
    int frameIndex_ = -1;
    double prerotatedStep_ = 0;
};

} // namespace flixel
