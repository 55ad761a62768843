/*
 * Plays symbols, frame labels and named animations of an atlas by moving one frame number. play()
 * resolves a name and sets up symbol, range, rate and direction; update() turns elapsed time into
 * whole steps, and advance() wraps or ends the run. frame_ counts within the current animation, 0
 * to length - 1, and timelineFrame() translates it to the symbol's own timeline for drawing.
 * setAtlas() must have supplied an atlas before play() has any effect.
 */
#include "flxanimate/animate/FlxAnim.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flxanimate/animate/FlxSymbol.hpp"
#include "flxanimate/animate/SymbolAnimation.hpp"
#include "flxanimate/data/AnimationData.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <cmath>

namespace flxanimate {

FlxAnim::FlxAnim() : animsMap(hx::make<hx::StringMap>()) {}
FlxAnim::~FlxAnim() = default;

void FlxAnim::addBySymbol(hx::String name, hx::String symbol, double framerate, bool loop, double offsetX,
                          double offsetY) {
    // An empty index list means the symbol's frames in their own order.
    addBySymbolIndices(std::move(name), std::move(symbol), {}, framerate, loop, offsetX, offsetY);
}

// The symbol name is stored unchecked and looked up in play(), so animations may be added before
// an atlas is loaded. A name already in the map is replaced; a null name is ignored.
void FlxAnim::addBySymbolIndices(hx::String name, hx::String symbol, std::vector<int> indices, double framerate,
                                 bool loop, double offsetX, double offsetY) {
    if (name.isNull()) return;
    auto made = hx::make<SymbolAnimation>();
    made->name = name;
    made->symbol = std::move(symbol);
    made->indices = std::move(indices);
    made->frameRate = framerate;
    made->loop = loop;
    made->offsetX = offsetX;
    made->offsetY = offsetY;
    animsMap->set(std::string(name.view()), hx::Dynamic(made));
}

void FlxAnim::play(hx::String name, bool force, bool reverse, int frame) {
    if (!atlas_) return;
    hx::Ref<SymbolAnimation> wanted;
    if (!name.isNull())
        wanted = hx::Ref<SymbolAnimation>(animsMap->get(std::string(name.view())).as<SymbolAnimation>());
    const std::string symbolName(wanted ? wanted->symbol.view() : name.view());
    // The name is tried as an added animation, then as a symbol, then as a frame label, so a
    // symbol hides a label of the same name. A null name plays the main symbol.
    int symbol = wanted || !name.isNull() ? atlas_->findSymbol(symbolName) : atlas_->mainSymbol;
    const FrameLabel* label = symbol < 0 ? atlas_->findLabel(symbolName) : nullptr;
    if (label) symbol = label->symbol;
    if (symbol < 0) {
        std::string message = "FlxAnimate: no animation or symbol named \"";
        message += name.view();
        message += "\"";
        if (flixel::FlxG::log) flixel::FlxG::log->warn(hx::String(message));
        return;
    }
    // Asking again for what is already running keeps its position and ignores `frame`, so calling
    // play() every frame does not restart it; a paused run goes on. A finished one falls through
    // and starts over.
    if (!force && curSymbol && !finished && name == lastPlayedAnim && reverse == reversed) {
        isPlaying = true;
        return;
    }
    current_ = wanted;
    curSymbol = symbols_[symbol];
    // A label plays just its own stretch of the symbol; a span of 0 stands for the whole symbol.
    first_ = label ? label->start : 0;
    span_ = label ? label->length : 0;
    lastPlayedAnim = name;
    loop_ = wanted ? wanted->loop : true;
    // An added rate of 0 or less falls back to the atlas's rate.
    frameRate_ = wanted && wanted->frameRate > 0 ? wanted->frameRate : atlas_->frameRate;
    offsetX_ = wanted ? wanted->offsetX : 0;
    offsetY_ = wanted ? wanted->offsetY : 0;
    reversed = reverse;
    // get_length() depends on curSymbol, current_ and span_, so it is read after they are set.
    const int length = get_length();
    frame = std::clamp(frame, 0, std::max(0, length - 1));
    // In reverse, `frame` counts from the end: with length 10, frame 2 starts at 7.
    frame_ = reverse ? std::max(0, length - 1 - frame) : frame;
    elapsed_ = 0;
    finished = false;
    isPlaying = true;
}

void FlxAnim::pause() {
    isPlaying = false;
}

void FlxAnim::resume() {
    // After stop() or a natural end this does nothing; play() or set_curFrame() has to clear
    // `finished` first.
    if (curSymbol && !finished) isPlaying = true;
}

void FlxAnim::stop() {
    isPlaying = false;
    // Set without going through finish(), so finishCallback does not run.
    finished = true;
}

void FlxAnim::update(double elapsed) {
    // Written as !(x > 0) so that NaN is turned away along with zero and negative values.
    if (!isPlaying || !curSymbol || !(frameRate_ > 0) || !(elapsed > 0) || !std::isfinite(elapsed)) return;
    elapsed_ += elapsed;
    const double step = 1 / frameRate_; // 0 for an endless frame rate
    if (elapsed_ < step) return;
    // Bounded, so a huge pause or an endless frame rate is still a defined count of frames.
    constexpr double MAX_STEPS = 1 << 30;
    // At 24 frames a second, 0.1 seconds is 2 steps, and about 0.017 seconds stay in elapsed_ for
    // the next update.
    const long steps = static_cast<long>(std::min(std::floor(elapsed_ / step), MAX_STEPS));
    elapsed_ = step > 0 ? std::fmod(elapsed_, step) : 0;
    advance(steps);
}

void FlxAnim::advance(long steps) {
    // Grows in either direction, whatever the frame does; neither play() nor setAtlas() sets it
    // back.
    clock_ += steps;
    const int length = get_length();
    if (length <= 0) return;
    const long next = reversed ? frame_ - steps : frame_ + steps;
    if (loop_) {
        // The added length keeps the result from going negative: with length 10, 4 steps back from
        // frame 1 give -3, then 7.
        frame_ = static_cast<int>(((next % length) + length) % length);
    } else if (next >= length || next < 0) {
        frame_ = reversed ? 0 : length - 1;
        finish();
    } else {
        frame_ = static_cast<int>(next);
    }
}

void FlxAnim::finish() {
    finished = true;
    isPlaying = false;
    elapsed_ = 0;
    // Called last, when the state is settled, so the callback may call play() and nothing here
    // overwrites the new run.
    if (finishCallback) finishCallback(lastPlayedAnim);
}

int FlxAnim::set_curFrame(int value) {
    const int length = get_length();
    frame_ = std::clamp(value, 0, std::max(0, length - 1));
    elapsed_ = 0;
    // Landing on the last frame of a run that does not loop marks it finished, without the
    // callback; moving off it clears the mark, but isPlaying stays as it was.
    finished = curSymbol && !loop_ && frame_ == (reversed ? 0 : length - 1);
    return frame_;
}

int FlxAnim::get_length() const {
    if (!curSymbol) return 0;
    // An index list sets the length before a label's span does, and the span before the symbol's
    // own length.
    if (current_ && !current_->indices.empty()) return static_cast<int>(current_->indices.size());
    return span_ > 0 ? span_ : curSymbol->length;
}

double FlxAnim::set_framerate(double value) {
    // A rate of 0 or less holds the frame, as update() then returns at once. The value lasts until
    // play() starts a run and picks the rate anew.
    return frameRate_ = value;
}

int FlxAnim::timelineFrame() const {
    // Indices {4, 5, 8} at frame_ 2 give 8; a label starting at 30 gives 32 at the same frame_.
    return first_ + (current_ && !current_->indices.empty() && frame_ < static_cast<int>(current_->indices.size())
                         ? current_->indices[frame_]
                         : frame_);
}

// The start frame within the timeline of the label's symbol, or -1 with no atlas, a null name or
// an unknown label.
int FlxAnim::getFrameLabel(hx::String name) const {
    const FrameLabel* label = atlas_ && !name.isNull() ? atlas_->findLabel(name.view()) : nullptr;
    return label ? label->start : -1;
}

void FlxAnim::setAtlas(std::shared_ptr<const AtlasData> atlas) {
    // Added animations in animsMap survive the change and are resolved against the new atlas when
    // played.
    atlas_ = std::move(atlas);
    symbols_.clear();
    curSymbol = nullptr;
    current_ = nullptr;
    lastPlayedAnim = nullptr;
    finished = isPlaying = false;
    frame_ = first_ = span_ = 0;
    if (!atlas_) return;
    symbols_.reserve(atlas_->symbols.size());
    // Entry i stands for atlas symbol i; play() relies on this when it indexes symbols_ with the
    // atlas's number.
    for (size_t i = 0; i < atlas_->symbols.size(); ++i)
        symbols_.push_back(
            hx::make<FlxSymbol>(hx::String(atlas_->symbols[i].name), static_cast<int>(i), atlas_->symbols[i].length));
}

void FlxAnim::destroy() {
    setAtlas(nullptr);
    // Releases whatever the callback has captured.
    finishCallback = nullptr;
}

HX_REGISTER {
    hx::bind<FlxAnim>("flxanimate.animate.FlxAnim")
        .var("animsMap", &FlxAnim::animsMap)
        .var("curSymbol", &FlxAnim::curSymbol)
        .var("lastPlayedAnim", &FlxAnim::lastPlayedAnim)
        .var("finished", &FlxAnim::finished)
        .var("isPlaying", &FlxAnim::isPlaying)
        .var("reversed", &FlxAnim::reversed)
        .var("finishCallback", &FlxAnim::finishCallback)
        .prop("curFrame", &FlxAnim::get_curFrame, &FlxAnim::set_curFrame)
        .prop("length", &FlxAnim::get_length)
        .prop("framerate", &FlxAnim::get_framerate, &FlxAnim::set_framerate)
        .method("addBySymbol", &FlxAnim::addBySymbol, hx::arg("name"), hx::arg("symbolName"), hx::arg("framerate") = 0,
                hx::arg("looped") = true, hx::arg("x") = 0, hx::arg("y") = 0)
        .method("addBySymbolIndices", &FlxAnim::addBySymbolIndices, hx::arg("name"), hx::arg("symbolName"),
                hx::arg("indices"), hx::arg("framerate") = 0, hx::arg("looped") = true, hx::arg("x") = 0,
                hx::arg("y") = 0)
        .method("play", &FlxAnim::play, hx::arg("name") = nullptr, hx::arg("force") = false, hx::arg("reverse") = false,
                hx::arg("frame") = 0)
        .method("getFrameLabel", &FlxAnim::getFrameLabel, hx::arg("name"))
        .method("pause", &FlxAnim::pause)
        .method("resume", &FlxAnim::resume)
        .method("stop", &FlxAnim::stop)
        .method("update", &FlxAnim::update, hx::arg("elapsed"));
}

} // namespace flxanimate
