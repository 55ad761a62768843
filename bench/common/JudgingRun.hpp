#pragma once
// What the judging benchmarks share: the song track they play and the presses they make.
#include "objects/Note.hpp"
#include "states/PlayState.hpp"
#include "tests/engine/media/SoundFixtures.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A 20-second song track in a throw-away folder; `path` is empty when it could not be written.
class SongTrack {
    tone::TempDir dir_; // first: the path is made in it

    static std::string written(const std::string& path) {
        return tone::write(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone::samples(20)) ? path : std::string();
    }

public:
    const std::string path = written(dir_.file("inst.ogg"));
};

// Every player head of the play state's chart as (song time, lane), in order, pressed off its
// note by a spread of up to 30 ms either way, so the presses fall all across the frames.
inline std::vector<std::pair<double, int>> spreadPresses(const states::PlayState& play) {
    std::vector<std::pair<double, int>> presses;
    for (const auto& n : play.unspawnNotes)
        if (n->mustPress && !n->isSustainNote)
            presses.emplace_back(n->strumTime + std::fmod(static_cast<double>(presses.size()) * 13.7, 60) - 30,
                                 n->noteData);
    return presses;
}

} // namespace bench
