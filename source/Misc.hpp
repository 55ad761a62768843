#pragma once
// The build's progress flags. They have no state here: each reads and writes its own key of
// the main save slot, and every write is flushed at once so it survives a crash.
class Misc {
public:
    static bool get_areSongsDone();
    static bool set_areSongsDone(bool value);
    static bool get_isOneshotUnlocked();
    static bool set_isOneshotUnlocked(bool value);
    static bool get_isWebCrashed();
    static bool set_isWebCrashed(bool value);
};
