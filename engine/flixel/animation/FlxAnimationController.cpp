/*
 * Keeps a sprite's named animations and decides which frame the sprite shows. The add methods all
 * reduce their input to indices into the frame collection and end in add, which stores the
 * animation under its name. update passes scaled time to the current animation; that calls back
 * through onFrameShown and onFinished, and show puts the frame on the sprite and runs the script
 * callback. With no current animation, the frame may follow the sprite's angle instead. Animations
 * hold a bare pointer back to the controller, so whatever drops one must clear that pointer.
 */
#include "flixel/animation/FlxAnimationController.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>

namespace flixel {

namespace {

// The number a frame name carries after the prefix (its last run of digits); -1 without one.
long long suffixNumber(std::string_view name, size_t prefixLength) {
    // Digits inside the prefix do not count, and text after the number is skipped: "idle0003 alt"
    // with prefix "idle" gives 3.
    std::string_view rest = name.substr(prefixLength);
    size_t end = rest.size();
    // The cast is needed because isdigit is undefined for negative char values, which bytes
    // outside ASCII can be.
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(rest[end - 1])))
        --end;
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(rest[begin - 1])))
        --begin;
    if (begin == end) return -1;
    long long n = 0;
    // Stops taking digits once the value reaches the limit, so a very long run of digits cannot
    // overflow.
    for (size_t i = begin; i < end && n < 1'000'000'000'000LL; ++i)
        n = n * 10 + (rest[i] - '0');
    return n;
}

} // namespace

FlxAnimationController::FlxAnimationController(FlxSprite* sprite) : _sprite(sprite) {}

// Scripts or other holders may keep an animation longer than the controller; with its parent null
// it can still be used without calling back here.
FlxAnimationController::~FlxAnimationController() {
    for (Entry& e : animations_)
        e.anim->parent = nullptr;
}

void FlxAnimationController::update(double elapsed) {
    // The controller's own speed and the global one are applied here; the animation applies its
    // own timeScale on top.
    if (curAnim_)
        advance(elapsed * timeScale * FlxG::animationTimeScale);
    else
        followPrerotated();
}

// `bakedAngle` is the number of degrees between neighbouring frames. 0 or less turns the following
// of the angle off.
void FlxAnimationController::createPrerotated(double bakedAngle) {
    prerotatedStep_ = std::max(bakedAngle, 0.0);
}

void FlxAnimationController::setPrerotatedAngle(double angle) {
    const int count = get_numFrames();
    if (prerotatedStep_ <= 0 || count <= 0 || !std::isfinite(angle)) return;
    double turned = std::fmod(angle, 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270.
    if (turned < 0) turned += 360;
    // Rounds to the nearest baked frame. With 16 frames at 22.5 degrees, 270 gives frame 12, while
    // 350 rounds to 16 and wraps to 0.
    const int index = static_cast<int>(std::lround(turned / prerotatedStep_)) % count;
    // An unchanged index is skipped, so the sprite's frame is not set again on every update.
    if (index != frameIndex_) show(index, false);
}

void FlxAnimationController::followPrerotated() {
    if (prerotatedStep_ > 0 && _sprite) setPrerotatedAngle(_sprite->angle);
}

// Takes time as already scaled: a direct call bypasses the controller's timeScale and the global
// one.
void FlxAnimationController::advance(double time) {
    if (!curAnim_) return;
    // The finish callback may remove or replace the animation while it updates.
    hx::Ref<FlxAnimation> anim = curAnim_;
    anim->update(time);
}

FlxFrame* FlxAnimationController::frameAt(int index) const {
    return frames_ ? frames_->getByIndex(index) : nullptr;
}

int FlxAnimationController::get_numFrames() const {
    return frames_ ? frames_->get_numFrames() : 0;
}

// The sprite has its new frame before the callback runs. Callers pass `notify` as false when the
// change does not come from an animation, such as new frames or a turned sprite.
void FlxAnimationController::show(int index, bool notify) {
    frameIndex_ = index;
    if (_sprite) _sprite->set_frame(hx::Ref<FlxFrame>(frameAt(index)));
    if (notify && callback && curAnim_) callback(curAnim_->name, curAnim_->get_curFrame(), index);
}

void FlxAnimationController::onFrameShown(const FlxAnimation& anim) {
    // Other stored animations may also be moved by code; only the current one reaches the sprite.
    if (curAnim_.get() == &anim) show(anim.get_frameIndex(), true);
}

void FlxAnimationController::onFinished(const FlxAnimation& anim) {
    if (curAnim_.get() == &anim && finishCallback) finishCallback(anim.name);
}

// The animations go first because their indices refer to the old collection. The sprite then shows
// frame 0, or index -1 when there are no frames.
void FlxAnimationController::resetFrames(hx::Ref<FlxFramesCollection> frames) {
    destroyAnimations();
    prerotatedStep_ = 0;
    frames_ = std::move(frames);
    show(get_numFrames() > 0 ? 0 : -1, false);
}

void FlxAnimationController::copyFrom(const FlxAnimationController& other) {
    // Copying onto itself would destroy the animations before they could be cloned.
    if (&other == this) return;
    destroyAnimations();
    frames_ = other.frames_;
    prerotatedStep_ = other.prerotatedStep_;
    for (const Entry& e : other.animations_)
        store(e.anim->clone(this));
    if (other.curAnim_) {
        // The current animation is matched by name, since the other controller's object must not
        // become current here. The clone is not playing, though the sprite shows the same frame as
        // the source; callbacks and timeScale are not copied.
        if (auto it = find(other.curAnim_->name.view()); it != animations_.end()) curAnim_ = it->anim;
    }
    show(other.frameIndex_, false);
}

FlxAnimationController::Entries::iterator FlxAnimationController::find(std::string_view name) {
    return std::find_if(animations_.begin(), animations_.end(), [name](const Entry& e) { return e.name == name; });
}

FlxAnimationController::Entries::const_iterator FlxAnimationController::find(std::string_view name) const {
    return std::find_if(animations_.begin(), animations_.end(), [name](const Entry& e) { return e.name == name; });
}

// A name is stored once. Adding it again replaces the animation in its old place, so the order of
// the name list does not change.
void FlxAnimationController::store(hx::Ref<FlxAnimation> anim) {
    auto it = find(anim->name.view());
    if (it == animations_.end()) {
        if (animations_.empty()) animations_.reserve(4);
        hx::String name = anim->name;
        animations_.push_back({std::move(name), std::move(anim)});
        return;
    }
    // If the replaced animation was current, the new one takes its place at once, but stands still
    // until played.
    if (curAnim_ == it->anim) curAnim_ = anim;
    it->anim->parent = nullptr;
    it->anim = std::move(anim);
}

void FlxAnimationController::add(hx::String name, FrameList frames, double frameRate, bool looped, bool flipX,
                                 bool flipY) {
    const int count = get_numFrames();
    auto outside = [count](int i) { return i < 0 || i >= count; };
    // Filters only when an index is out of range, so a valid list goes on sharing its block. With
    // 4 frames, {0, 3, 4} becomes {0, 3}.
    if (std::any_of(frames.begin(), frames.end(), outside)) {
        std::vector<int> inside;
        std::remove_copy_if(frames.begin(), frames.end(), std::back_inserter(inside), outside);
        frames = inside;
    }
    // When nothing usable is left, an earlier animation of the same name stays as it was.
    if (frames.empty() || name.isNull()) return;
    store(hx::make<FlxAnimation>(this, std::move(name), std::move(frames), frameRate, looped, flipX, flipY));
}

// Orders matches by the number in the name, not by its text, so "run2" comes before "run10". Names
// without a number sort first, having -1.
std::vector<int> FlxAnimationController::findIndicesByPrefix(std::string_view prefix) const {
    if (!frames_) return {};
    // The index travels with each match: looking it up again per frame made a large atlas quadratic.
    struct Match {
        long long number;
        int index;
    };
    std::vector<Match> found;
    const std::vector<hx::Ref<FlxFrame>>& list = frames_->get_frames();
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string_view frameName = list[i]->name.view();
        if (frameName.starts_with(prefix)) found.push_back({suffixNumber(frameName, prefix.size()), static_cast<int>(i)});
    }
    // The sort must be stable: frames with equal numbers keep their order in the collection.
    std::stable_sort(found.begin(), found.end(), [](const Match& a, const Match& b) { return a.number < b.number; });
    std::vector<int> indices;
    indices.reserve(found.size());
    for (const Match& m : found)
        indices.push_back(m.index);
    return indices;
}

// The pointers are borrowed from the frame collection, not owned by the list returned.
std::vector<FlxFrame*> FlxAnimationController::findByPrefix(std::string_view prefix) const {
    std::vector<FlxFrame*> found;
    for (int i : findIndicesByPrefix(prefix))
        found.push_back(frameAt(i));
    return found;
}

void FlxAnimationController::addByPrefix(hx::String name, hx::String prefix, double frameRate, bool looped, bool flipX,
                                         bool flipY) {
    add(std::move(name), findIndicesByPrefix(prefix.view()), frameRate, looped, flipX, flipY);
}

// `indices` are positions among the sorted matches, not the numbers in the names: if the names
// begin at "run0001", index 0 picks that frame.
void FlxAnimationController::addByIndices(hx::String name, hx::String prefix, std::vector<int> indices,
                                          hx::String postfix, double frameRate, bool looped, bool flipX, bool flipY) {
    std::vector<int> ordered = findIndicesByPrefix(prefix.view());
    // Filtered before positions are counted, so a frame with another ending takes up no position.
    std::erase_if(ordered, [&](int i) { return !frameAt(i)->name.view().ends_with(postfix.view()); });
    std::vector<int> picked;
    // Positions past the matches are skipped, and a position given twice appears twice.
    for (int i : indices)
        if (i >= 0 && i < static_cast<int>(ordered.size())) picked.push_back(ordered[static_cast<size_t>(i)]);
    add(std::move(name), std::move(picked), frameRate, looped, flipX, flipY);
}

// Builds exact frame names, so the digits must be written as in the collection: "run", "0003" and
// ".png" look for "run0003.png".
void FlxAnimationController::addByStringIndices(hx::String name, hx::String prefix, std::vector<hx::String> indices,
                                                hx::String postfix, double frameRate, bool looped, bool flipX,
                                                bool flipY) {
    std::vector<hx::String> names;
    for (const hx::String& i : indices) {
        std::string full = prefix.str();
        full += i.view();
        full += postfix.view();
        names.emplace_back(std::move(full));
    }
    addByNames(std::move(name), std::move(names), frameRate, looped, flipX, flipY);
}

// Names not found are left out and the rest keep the order given; if none is found, add stores
// nothing.
void FlxAnimationController::addByNames(hx::String name, std::vector<hx::String> frameNames, double frameRate,
                                        bool looped, bool flipX, bool flipY) {
    if (!frames_) return;
    std::vector<int> picked;
    for (const hx::String& n : frameNames)
        if (int i = frames_->getIndexByName(n.view()); i >= 0) picked.push_back(i);
    add(std::move(name), std::move(picked), frameRate, looped, flipX, flipY);
}

FlxAnimation* FlxAnimationController::getByName(std::string_view name) const {
    auto it = find(name);
    return it == animations_.end() ? nullptr : it->anim.get();
}

std::vector<hx::String> FlxAnimationController::getNameList() const {
    std::vector<hx::String> names;
    names.reserve(animations_.size());
    for (const Entry& e : animations_)
        names.push_back(e.name);
    return names;
}

// The sprite keeps the frame it has; removing the current animation only ends the playing.
void FlxAnimationController::remove(hx::String name) {
    auto it = find(name.view());
    if (it == animations_.end()) return;
    if (curAnim_ == it->anim) curAnim_ = nullptr;
    it->anim->parent = nullptr;
    animations_.erase(it);
}

// A name already in use is refused, as two entries would then answer to it. The entry's name
// serves lookups and the animation's own name goes to the callbacks, so both are changed together.
void FlxAnimationController::rename(hx::String oldName, hx::String newName) {
    auto it = find(oldName.view());
    if (it == animations_.end() || newName.isNull() || exists(newName.view())) return;
    it->anim->name = newName;
    it->name = std::move(newName);
}

// Parents are cleared before the list lets go, because an animation may have other holders.
void FlxAnimationController::destroyAnimations() {
    for (Entry& e : animations_)
        e.anim->parent = nullptr;
    animations_.clear();
    curAnim_ = nullptr;
}

// An unknown name changes nothing, and the current animation plays on.
void FlxAnimationController::play(hx::String name, bool force, bool reversed, int frame) {
    FlxAnimation* anim = getByName(name.view());
    if (!anim) return;
    // Switching forces a start. Without it, an animation left halfway earlier would carry on from
    // there instead of starting at `frame`.
    const bool other = curAnim_.get() != anim;
    // Must be set before the animation plays: its first frame comes back through onFrameShown,
    // which ignores any animation that is not current.
    curAnim_ = hx::Ref<FlxAnimation>(anim);
    anim->play(force || other, reversed, frame);
}

void FlxAnimationController::pause() {
    if (curAnim_) curAnim_->pause();
}

void FlxAnimationController::resume() {
    if (curAnim_) curAnim_->resume();
}

void FlxAnimationController::stop() {
    if (curAnim_) curAnim_->stop();
}

void FlxAnimationController::finish() {
    if (curAnim_) curAnim_->finish();
}

void FlxAnimationController::reset() {
    if (curAnim_) curAnim_->reset();
}

hx::Ref<FlxAnimation> FlxAnimationController::set_curAnim(hx::Ref<FlxAnimation> value) {
    // Accepts only the very object stored under its name; a foreign or removed animation would not
    // report here. Null is accepted and leaves no current animation.
    if (value && getByName(value->name.view()) != value.get()) return curAnim_;
    curAnim_ = std::move(value);
    // Shows where the animation stands now, without starting it.
    if (curAnim_) show(curAnim_->get_frameIndex(), true);
    return curAnim_;
}

hx::String FlxAnimationController::get_name() const {
    return curAnim_ ? curAnim_->name : hx::String();
}

// Assigning the name plays the animation unforced, so naming the one already under way does not
// restart it. The result is the name actually current.
hx::String FlxAnimationController::set_name(hx::String value) {
    play(value);
    return get_name();
}

// With no current animation this is true, so code waiting for the end does not wait forever.
bool FlxAnimationController::get_finished() const {
    return !curAnim_ || curAnim_->finished;
}

// Setting false has no effect; only playing clears the state.
bool FlxAnimationController::set_finished(bool value) {
    if (value) finish();
    return get_finished();
}

bool FlxAnimationController::get_paused() const {
    return curAnim_ && curAnim_->paused;
}

bool FlxAnimationController::set_paused(bool value) {
    value ? pause() : resume();
    return get_paused();
}

int FlxAnimationController::set_frameIndex(int value) {
    // Also guards the clamp below, whose upper bound would be -1 with no frames.
    if (get_numFrames() == 0) return frameIndex_;
    // The animation's own position is not moved, so one that is playing replaces this frame at its
    // next step.
    show(std::clamp(value, 0, get_numFrames() - 1), true);
    return frameIndex_;
}

hx::String FlxAnimationController::get_frameName() const {
    FlxFrame* f = frameAt(frameIndex_);
    return f ? f->name : hx::String();
}

// An unknown name keeps the present frame, and the name returned is the one really shown.
hx::String FlxAnimationController::set_frameName(hx::String value) {
    if (frames_) {
        if (int i = frames_->getIndexByName(value.view()); i >= 0) set_frameIndex(i);
    }
    return get_frameName();
}

// Clearing the callbacks also releases whatever they hold. The sprite is not touched, and with its
// pointer null later calls cannot reach it.
void FlxAnimationController::destroy() {
    destroyAnimations();
    frames_ = nullptr;
    frameIndex_ = -1;
    prerotatedStep_ = 0;
    callback = nullptr;
    finishCallback = nullptr;
    _sprite = nullptr;
}

// For scripts, `frames` is the number of frames, the same value as numFrames, and not the
// collection.
HX_REGISTER {
    using C = FlxAnimationController;
    hx::bind<C>("flixel.animation.FlxAnimationController")
        .constructor<FlxSprite*>(hx::arg("sprite") = nullptr)
        .var("timeScale", &C::timeScale)
        .var("callback", &C::callback)
        .var("finishCallback", &C::finishCallback)
        .prop("curAnim", &C::get_curAnim, &C::set_curAnim)
        .prop("name", &C::get_name, &C::set_name)
        .prop("finished", &C::get_finished, &C::set_finished)
        .prop("paused", &C::get_paused, &C::set_paused)
        .prop("frameIndex", &C::get_frameIndex, &C::set_frameIndex)
        .prop("frameName", &C::get_frameName, &C::set_frameName)
        .prop("frames", &C::get_numFrames)
        .prop("numFrames", &C::get_numFrames)
        .method("update", &C::update, hx::arg("elapsed"))
        .method("advance", &C::advance, hx::arg("time"))
        .method("createPrerotated", &C::createPrerotated, hx::arg("bakedAngle"))
        .prop("hasPrerotated", &C::get_hasPrerotated)
        .method(
            "copyFrom",
            [](C& self, C* other) {
                // copyFrom takes a reference, so a null from a script is dropped here and leaves
                // the controller unchanged.
                if (other) self.copyFrom(*other);
            },
            hx::arg("controller"))
        .method("add", &C::add, hx::arg("name"), hx::arg("frames"), hx::arg("frameRate") = 30, hx::arg("looped") = true,
                hx::arg("flipX") = false, hx::arg("flipY") = false)
        .method("addByPrefix", &C::addByPrefix, hx::arg("name"), hx::arg("prefix"), hx::arg("frameRate") = 30,
                hx::arg("looped") = true, hx::arg("flipX") = false, hx::arg("flipY") = false)
        .method("addByIndices", &C::addByIndices, hx::arg("name"), hx::arg("prefix"), hx::arg("indices"),
                hx::arg("postfix") = "", hx::arg("frameRate") = 30, hx::arg("looped") = true, hx::arg("flipX") = false,
                hx::arg("flipY") = false)
        .method("addByStringIndices", &C::addByStringIndices, hx::arg("name"), hx::arg("prefix"), hx::arg("indices"),
                hx::arg("postfix") = "", hx::arg("frameRate") = 30, hx::arg("looped") = true, hx::arg("flipX") = false,
                hx::arg("flipY") = false)
        .method("addByNames", &C::addByNames, hx::arg("name"), hx::arg("frameNames"), hx::arg("frameRate") = 30,
                hx::arg("looped") = true, hx::arg("flipX") = false, hx::arg("flipY") = false)
        .method("findByPrefix", &C::findByPrefix, hx::arg("prefix"))
        .method("getByName", &C::getByName, hx::arg("name"))
        .method("exists", &C::exists, hx::arg("name"))
        .method("getNameList", &C::getNameList)
        .method("remove", &C::remove, hx::arg("name"))
        .method("rename", &C::rename, hx::arg("oldName"), hx::arg("newName"))
        .method("destroyAnimations", &C::destroyAnimations)
        .method("play", &C::play, hx::arg("animName"), hx::arg("force") = false, hx::arg("reversed") = false,
                hx::arg("frame") = 0)
        .method("pause", &C::pause)
        .method("resume", &C::resume)
        .method("stop", &C::stop)
        .method("finish", &C::finish)
        .method("reset", &C::reset)
        .method("destroy", &C::destroy);
}

} // namespace flixel
