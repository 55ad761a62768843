#pragma once
// One named animation: a list of frame indices into its controller's frames, played at a
// frame rate. curFrame counts within the animation; the controller shows its frame.
#include "hx/Class.hpp"
#include "hx/Convert.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace flixel {

class FlxAnimationController;

// Frame indices, shared by the animations made from one list: every note of a skin plays the
// same frames, and a copy per note is an allocation per note. Read-only; replace it whole.
class FrameList {
public:
    using value_type = int;
    using iterator = const int*;
    using const_iterator = const int*;

    FrameList() = default;
    FrameList(const std::vector<int>& indices) : FrameList(indices.data(), indices.size()) {}
    FrameList(std::initializer_list<int> indices) : FrameList(indices.begin(), indices.size()) {}
    FrameList(const int* indices, size_t count);
    FrameList(const FrameList& other) noexcept : block_(other.block_) {
        if (block_) ++block_->refs;
    }
    FrameList(FrameList&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    FrameList& operator=(FrameList other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~FrameList() { clear(); }

    size_t size() const noexcept { return block_ ? block_->size : 0; }
    bool empty() const noexcept { return size() == 0; }
    const int* begin() const noexcept { return block_ ? block_->indices() : nullptr; }
    const int* end() const noexcept { return begin() + size(); }
    int operator[](size_t i) const noexcept { return begin()[i]; }
    int at(size_t i) const;
    void clear() noexcept;
    std::vector<int> toVector() const { return {begin(), end()}; }
    friend bool operator==(const FrameList& a, const std::vector<int>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // The sharers' count and the length, then the indices.
    struct Block {
        int refs;
        int size;
        int* indices() { return reinterpret_cast<int*>(this + 1); }
    };
    Block* block_ = nullptr;
};

class FlxAnimation : public hx::Object {
    HX_CLASS(FlxAnimation, hx::Object)
    FlxAnimation(FlxAnimationController* parent, hx::String name, FrameList frames, double frameRate = 30,
                 bool looped = true, bool flipX = false, bool flipY = false);

    hx::String name;
    // Indices into the controller's frames collection.
    FrameList frames;
    bool looped = true;
    // Where a looped animation starts again.
    int loopPoint = 0;
    bool flipX = false;
    bool flipY = false;
    bool reversed = false;
    bool paused = true;
    bool finished = true;
    // This animation's own speed, on top of the controller's.
    double timeScale = 1;
    // Back-pointer; null once the controller lets the animation go.
    FlxAnimationController* parent = nullptr;

    double get_frameRate() const { return frameRate_; }
    // Takes effect at once, also while playing. 0 (or less) holds the current frame.
    double set_frameRate(double value);
    // Seconds per frame (0 at frame rate 0).
    double get_frameDuration() const { return frameDuration_; }
    double set_frameDuration(double value);
    int get_numFrames() const { return static_cast<int>(frames.size()); }
    int get_curFrame() const { return curFrame_; }
    // Clamped into the animation; shows the frame.
    int set_curFrame(int value);
    // The collection index of the current frame (-1 for an empty animation).
    int get_frameIndex() const { return frames.empty() ? -1 : frames[curFrame_]; }

    void play(bool force = false, bool reversed = false, int frame = 0);
    void restart();
    // Paused at the first frame, finished.
    void stop();
    // Jumps to the last frame (the first when reversed) and stops there.
    void finish();
    void reset();
    void pause() { paused = true; }
    void resume() { paused = false; }

    // Advances by `elapsed` seconds (already scaled by the controller), stepping frames at
    // the frame rate; a non-looped animation stops finished on its last frame.
    void update(double elapsed);

    hx::Ref<FlxAnimation> clone(FlxAnimationController* newParent) const;
    void destroy();

private:
    void setFrameQuiet(int frame);
    void showFrame();

    double frameRate_ = 0;
    double frameDuration_ = 0;
    double frameTimer_ = 0;
    int curFrame_ = 0;
};

} // namespace flixel

namespace hx {

// Scripts see a list of numbers: a copy to read, a new list to write.
template <> struct Convert<flixel::FrameList> {
    static flixel::FrameList from(const Dynamic& v) { return Convert<std::vector<int>>::from(v); }
    static Dynamic to(const flixel::FrameList& list) { return Convert<std::vector<int>>::to(list.toVector()); }
};

} // namespace hx
