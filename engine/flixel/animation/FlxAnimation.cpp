/*
 * Plays a list of frame indices over time and tells the owning controller what to show. update
 * gathers elapsed time, turns it into whole frame steps, and calls showFrame only if the position
 * changed; a non-looped animation then reports its finish. play, finish, reset and set_curFrame
 * set the position directly and clear the gathered time. The indices sit in a counted block that
 * copies of a FrameList share.
 */
#include "flixel/animation/FlxAnimation.hpp"

#include "flixel/animation/FlxAnimationController.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace flixel {

// The header and the indices share one allocation. An empty list allocates nothing and keeps a
// null block, which the accessors treat as size 0.
FrameList::FrameList(const int* indices, size_t count) {
    if (count == 0) return;
    void* memory = hx::detail::allocateObject(sizeof(Block) + count * sizeof(int));
    block_ = new (memory) Block{1, static_cast<int>(count)};
    std::copy(indices, indices + count, block_->indices());
}

int FrameList::at(size_t i) const {
    if (i >= size()) throw std::out_of_range("FrameList::at");
    return (*this)[i];
}

// The last sharer frees the block, with the same size it was allocated with. The count is a plain
// int, so lists sharing a block must stay on one thread.
void FrameList::clear() noexcept {
    if (!block_) return;
    if (--block_->refs == 0) hx::detail::freeObject(block_, sizeof(Block) + block_->size * sizeof(int));
    block_ = nullptr;
}

FlxAnimation::FlxAnimation(FlxAnimationController* parent, hx::String name, FrameList frames, double frameRate,
                           bool looped, bool flipX, bool flipY)
    : name(std::move(name)), frames(std::move(frames)), looped(looped), flipX(flipX), flipY(flipY), parent(parent) {
    set_frameRate(frameRate);
}

// Rate and duration are kept as a pair: 25 frames a second gives 0.04 seconds. A rate of 0 or less
// stores duration 0, which update takes as standing still.
double FlxAnimation::set_frameRate(double value) {
    frameRate_ = value;
    frameDuration_ = value > 0 ? 1 / value : 0;
    return value;
}

double FlxAnimation::set_frameDuration(double value) {
    frameDuration_ = value > 0 ? value : 0;
    frameRate_ = value > 0 ? 1 / value : 0;
    return value;
}

// Moves without telling the controller, so callers can finish their other state changes before
// showFrame. An empty animation stays at 0, because the clamp needs an upper bound of at least 0.
void FlxAnimation::setFrameQuiet(int frame) {
    curFrame_ = frames.empty() ? 0 : std::clamp(frame, 0, get_numFrames() - 1);
}

void FlxAnimation::showFrame() {
    if (parent) parent->onFrameShown(*this);
}

int FlxAnimation::set_curFrame(int value) {
    setFrameQuiet(value);
    frameTimer_ = 0;
    showFrame();
    return curFrame_;
}

void FlxAnimation::play(bool force, bool reversed, int frame) {
    // An animation still under way is only unpaused; `reversed` and `frame` are ignored unless
    // `force` is set.
    if (!force && !finished) {
        paused = false;
        return;
    }
    this->reversed = reversed;
    paused = false;
    // An empty animation counts as finished at once, as it has no frame to wait for.
    finished = frames.empty();
    frameTimer_ = 0;
    // When reversed, `frame` counts from the end: frame 2 of 8 starts at position 5.
    setFrameQuiet(reversed ? get_numFrames() - 1 - frame : frame);
    showFrame();
}

void FlxAnimation::restart() {
    play(true, reversed);
}

void FlxAnimation::stop() {
    finished = true;
    paused = true;
}

// Shows the end frame but does not call the controller's onFinished; only update does that.
void FlxAnimation::finish() {
    stop();
    frameTimer_ = 0;
    setFrameQuiet(reversed ? 0 : get_numFrames() - 1);
    showFrame();
}

// Goes to the frame where playing would begin, and leaves the animation paused and finished.
void FlxAnimation::reset() {
    stop();
    frameTimer_ = 0;
    setFrameQuiet(reversed ? get_numFrames() - 1 : 0);
    showFrame();
}

void FlxAnimation::update(double elapsed) {
    if (paused || finished || frameDuration_ <= 0 || frames.empty()) return;
    frameTimer_ += elapsed * timeScale;
    // Written as a negation so that a NaN timer also returns here.
    if (!(frameTimer_ >= frameDuration_)) return;
    const int last = get_numFrames() - 1;
    const int start = curFrame_;
    // A frame ends once its full duration has passed; a non-looped animation finishes when
    // its last frame has had its time. The frames passed are counted at once, so an absurd
    // frame rate or a long step costs no more than one frame.
    const double steps = std::floor(frameTimer_ / frameDuration_);
    // Steps left before the end in the playing direction: at position 5 of 8 that is 2 forward and
    // 5 reversed.
    const int toEnd = reversed ? curFrame_ : last - curFrame_;
    // Compared as doubles; the cast to int below is reached only for a count known to fit.
    if (steps <= toEnd) {
        curFrame_ += (reversed ? -1 : 1) * static_cast<int>(steps);
        frameTimer_ -= steps * frameDuration_;
    } else if (!looped) {
        curFrame_ = reversed ? 0 : last;
        finished = true;
        frameTimer_ -= (toEnd + 1.0) * frameDuration_;
    } else {
        // From the end, each step jumps to the loop start and walks to the end again.
        const int loopStart = reversed ? last - std::clamp(loopPoint, 0, last) : std::clamp(loopPoint, 0, last);
        // With 8 frames, loop point 2, position 5 and 4 steps forward: 2 steps reach the end, one
        // jumps to 2 and one is left over, so the cycle of 6 gives position 3. Reversed, the loop
        // starts at 5 and runs down to 0.
        const int cycle = (reversed ? loopStart : last - loopStart) + 1;
        // Past every count (an infinite step): the loop start.
        const double passed = steps - toEnd - 1;
        const int into = std::isfinite(passed) ? static_cast<int>(std::fmod(passed, cycle)) : 0;
        curFrame_ = reversed ? loopStart - into : loopStart + into;
        // Only the part of a frame not yet used is carried over, which keeps the timing even
        // across loops.
        frameTimer_ = std::isfinite(frameTimer_) ? std::fmod(frameTimer_, frameDuration_) : 0;
    }
    if (curFrame_ != start) showFrame();
    // Comes after showFrame, so the last frame is on show when the finish is reported. The parent
    // is tested again because a frame callback may have removed this animation.
    if (finished && parent) parent->onFinished(*this);
}

// The copy shares the frame indices but not the playing state: it starts at position 0, paused and
// finished, until it is played.
hx::Ref<FlxAnimation> FlxAnimation::clone(FlxAnimationController* newParent) const {
    auto copy = hx::make<FlxAnimation>(newParent, name, frames, frameRate_, looped, flipX, flipY);
    copy->loopPoint = loopPoint;
    copy->reversed = reversed;
    copy->timeScale = timeScale;
    return copy;
}

void FlxAnimation::destroy() {
    parent = nullptr;
    frames.clear();
}

// For scripts, `delay` is a second name for frameDuration, and `parent` can only be read.
HX_REGISTER {
    hx::bind<FlxAnimation>("flixel.animation.FlxAnimation")
        .constructor<FlxAnimationController*, hx::String, FrameList, double, bool, bool, bool>(
            hx::arg("parent"), hx::arg("name"), hx::arg("frames"), hx::arg("frameRate") = 30, hx::arg("looped") = true,
            hx::arg("flipX") = false, hx::arg("flipY") = false)
        .var("name", &FlxAnimation::name)
        .var("frames", &FlxAnimation::frames)
        .var("looped", &FlxAnimation::looped)
        .var("loopPoint", &FlxAnimation::loopPoint)
        .var("flipX", &FlxAnimation::flipX)
        .var("flipY", &FlxAnimation::flipY)
        .var("reversed", &FlxAnimation::reversed)
        .var("paused", &FlxAnimation::paused)
        .var("finished", &FlxAnimation::finished)
        .var("timeScale", &FlxAnimation::timeScale)
        .prop("parent", [](const FlxAnimation& a) { return a.parent; })
        .prop("frameRate", &FlxAnimation::get_frameRate, &FlxAnimation::set_frameRate)
        .prop("frameDuration", &FlxAnimation::get_frameDuration, &FlxAnimation::set_frameDuration)
        .prop("delay", &FlxAnimation::get_frameDuration, &FlxAnimation::set_frameDuration)
        .prop("numFrames", &FlxAnimation::get_numFrames)
        .prop("curFrame", &FlxAnimation::get_curFrame, &FlxAnimation::set_curFrame)
        .prop("curIndex", &FlxAnimation::get_frameIndex)
        .method("play", &FlxAnimation::play, hx::arg("force") = false, hx::arg("reversed") = false,
                hx::arg("frame") = 0)
        .method("restart", &FlxAnimation::restart)
        .method("stop", &FlxAnimation::stop)
        .method("finish", &FlxAnimation::finish)
        .method("reset", &FlxAnimation::reset)
        .method("pause", &FlxAnimation::pause)
        .method("resume", &FlxAnimation::resume)
        .method("update", &FlxAnimation::update, hx::arg("elapsed"))
        .method("destroy", &FlxAnimation::destroy);
}

} // namespace flixel
