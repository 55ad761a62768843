#pragma once
// The atlas player (`anim` of an FlxAnimate): the named animations, each a symbol played whole
// or by a list of its frames, and the playhead of the one playing now. A name that is not an
// animation but a symbol of the atlas plays that symbol whole, looped, at the atlas's rate.
// Where a symbol name is looked for, a frame label (a named key frame) also serves: it plays
// its symbol's frames from the label for the key frame's duration, and indices count from it.
#include "hx/Class.hpp"
#include "hx/Map.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace flxanimate {

struct AtlasData;
class FlxSymbol;
class SymbolAnimation;

class FlxAnim : public hx::Object {
    HX_CLASS(FlxAnim, hx::Object)
    FlxAnim();
    ~FlxAnim() override;

    // Name → SymbolAnimation. Taking a name out of the map makes it unplayable.
    hx::Ref<hx::StringMap> animsMap;
    // A frame rate of 0 or less plays at the atlas's rate.
    void addBySymbol(hx::String name, hx::String symbol, double framerate = 0, bool loop = true, double offsetX = 0,
                     double offsetY = 0);
    // Plays the listed frames of the symbol's timeline, in list order.
    void addBySymbolIndices(hx::String name, hx::String symbol, std::vector<int> indices, double framerate = 0,
                            bool loop = true, double offsetX = 0, double offsetY = 0);

    // Restarts only when forced, finished, or another name; reversed plays from the end, and
    // `frame` counts from the side it starts on. A null name plays the main animation.
    void play(hx::String name = nullptr, bool force = false, bool reversed = false, int frame = 0);
    void pause();
    void resume();
    void stop();
    void update(double elapsed);

    // The symbol playing; null before the first play.
    hx::Ref<FlxSymbol> curSymbol;
    hx::String lastPlayedAnim;
    bool finished = false;
    bool isPlaying = false;
    bool reversed = false;
    // Called with the animation's name when a non-looping one reaches its end.
    std::function<void(hx::String)> finishCallback;

    // The frame a label starts on in its symbol's timeline; -1 when there is no such label.
    int getFrameLabel(hx::String name) const;

    int get_curFrame() const { return frame_; }
    // Kept within the animation; the last frame of a non-looping one finishes it.
    int set_curFrame(int value);
    int get_length() const;
    double get_framerate() const { return frameRate_; }
    double set_framerate(double value);

    // The atlas the names refer to; null empties the player (its animations stay defined).
    void setAtlas(std::shared_ptr<const AtlasData> atlas);
    const AtlasData* atlas() const { return atlas_.get(); }

    // For drawing: the frame of the current symbol's timeline showing now, the frames played
    // since the first play (movie clips run on it), and the current animation's offset.
    int timelineFrame() const;
    long clock() const { return clock_; }
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }

    void destroy();

private:
    void advance(long steps);
    void finish();

    std::shared_ptr<const AtlasData> atlas_;
    std::vector<hx::Ref<FlxSymbol>> symbols_;
    hx::Ref<SymbolAnimation> current_; // null when a symbol plays by its own name
    bool loop_ = true;
    double frameRate_ = 0;
    double offsetX_ = 0;
    double offsetY_ = 0;
    int frame_ = 0;
    int first_ = 0; // where a label starts in the timeline
    int span_ = 0;  // a label's frames; 0: the whole timeline
    double elapsed_ = 0;
    long clock_ = 0;
};

} // namespace flxanimate
