// The waveform behind the note columns: one track's sample extremes over the current section,
// one bar per grid pixel row.
#include "states/editors/ChartingState.hpp"

#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/geom/Rectangle.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/media/SoundSamples.hpp"

#include <algorithm>
#include <cmath>

namespace states::editors {

using backend::Conductor;
using flixel::FlxG;

namespace {

// Alpha is the top byte, so CLEAR is fully transparent. fillRect overwrites pixels without
// blending, which is what lets a fill with CLEAR erase old bars.
constexpr uint32_t CLEAR = 0x00FFFFFF;
constexpr uint32_t BAR = 0xFF0000FF;

void fill(flixel::FlxSprite& sprite, double x, double y, double w, double h, uint32_t color) {
    if (auto pixels = sprite.get_pixels()) pixels->fillRect(openfl::Rectangle(x, y, w, h), color);
}

} // namespace

// Rebuilds the drawing surface for a new grid size. waveformSprite is the first tile and
// waveformTiles holds the rest, hence the tiles - 1 below. A height one pixel over WAVEFORM_TILE
// rounds up to two tiles.
void ChartingState::resizeWaveform(int width, int height) {
    // Tall sections are drawn as a column of tiles, each within what one texture holds.
    const int tiles = std::max(1, (height + WAVEFORM_TILE - 1) / WAVEFORM_TILE);
    while (static_cast<int>(waveformTiles.size()) > tiles - 1) {
        // Taken out of the state before being destroyed, so the state does not go on drawing a
        // dead sprite.
        remove(waveformTiles.back());
        waveformTiles.back()->destroy();
        waveformTiles.pop_back();
    }
    while (static_cast<int>(waveformTiles.size()) < tiles - 1) {
        auto tile = hx::make<flixel::FlxSprite>(waveformSprite->x, 0);
        // Placed right after waveformSprite and the tiles already made, so new tiles share its
        // depth and stay behind whatever is drawn later.
        const int at = members.array()->indexOf(hx::Dynamic(waveformSprite)) + 1 + static_cast<int>(waveformTiles.size());
        insert(at, tile);
        waveformTiles.push_back(tile);
    }
    for (int t = 0; t < tiles; ++t) {
        flixel::FlxSprite& tile = t == 0 ? *waveformSprite : *waveformTiles[t - 1];
        // The last tile takes just the remaining height. The final true asks for a bitmap of its
        // own; otherwise tiles of equal size would share a cached one, and a bar drawn in one
        // would show in the others.
        tile.makeGraphic(width, std::min(WAVEFORM_TILE, height - t * WAVEFORM_TILE), flixel::FlxColor(CLEAR), true);
        tile.set_y(waveformSprite->y + t * WAVEFORM_TILE);
    }
    lastWaveformHeight = height;
}

void ChartingState::updateWaveform() {
    const int width = GRID_SIZE * 8;
    const int height = static_cast<int>(std::trunc(gridBG->height));
    // The surface follows the grid even when nothing was drawn on it last time.
    if (height != lastWaveformHeight && height > 0) resizeWaveform(width, height);
    // Old bars are erased before the check for a chosen track, so switching the waveform off also
    // blanks it. The full height is passed to every tile, and fillRect clips it to the bitmap.
    if (waveformPrinted) {
        fill(*waveformSprite, 0, 0, width, height, CLEAR);
        for (const auto& tile : waveformTiles)
            fill(*tile, 0, 0, width, height, CLEAR);
    }
    waveformPrinted = false;

    if (!waveformChosen()) return;

    for (auto& channel : wavData)
        for (auto& list : channel)
            list.clear();
    const int steps = static_cast<int>(std::round(getSectionBeats() * 4));
    const double start = sectionStartTime();
    const double end = start + Conductor::stepCrochet * steps;

    // The player's vocals win if both flags are set, and the music is used if neither is.
    flixel::FlxSound* track = savedFlag("chart_waveformVoices")      ? vocals.get()
                              : savedFlag("chart_waveformOppVoices") ? opponentVocals.get()
                                                                     : FlxG::sound->music.get();
    if (track && track->sound()) {
        // The lists were emptied above, so passing wavData as the seed makes waveformData append
        // rows instead of adding to old ones.
        if (auto samples = track->sound()->samples()) wavData = waveformData(samples.get(), start, end, 1, &wavData, height);
    }

    const double half = width / 2.0, scale = width / 1.12;
    size_t rows = 0;
    for (const auto& channel : wavData)
        for (const auto& list : channel)
            rows = std::max(rows, list.size());
    // Rows missing from a shorter list count as silence. Clamping to half the width and then
    // halving means two channels together reach at most the edge.
    auto at = [&](int channel, int side, size_t row) {
        const auto& list = wavData[channel][side];
        const double v = row < list.size() ? list[row] : 0;
        return std::clamp(v * scale, -half, half) / 2;
    };
    for (size_t i = 0; i < rows && static_cast<int>(i) < height; ++i) {
        const double lmin = at(0, 0, i), lmax = at(0, 1, i), rmin = at(1, 0, i), rmax = at(1, 1, i);
        const int t = static_cast<int>(i) / WAVEFORM_TILE;
        flixel::FlxSprite& tile = t == 0 ? *waveformSprite : *waveformTiles[t - 1];
        // The bar grows from the centre line, left by the two minima and right by the two maxima.
        // Row i lies in tile i / WAVEFORM_TILE, at the remainder.
        fill(tile, half - (lmin + rmin), static_cast<double>(i % WAVEFORM_TILE), (lmin + rmin) + (lmax + rmax), 1, BAR);
    }
    waveformPrinted = true;
}

// Scans the frames from time to endTime once, keeping the peaks of each side and channel, and
// writes them out as a row every samplesPerRow frames. A missing or empty buffer yields lists with
// a single zero.
ChartingState::WavData ChartingState::waveformData(const openfl::SoundSamples* buffer, double time, double endTime,
                                                   double multiply, const WavData* array, int steps) {
    WavData table = array ? *array : WavData{{{0}, {0}}, {{0}, {0}}};
    if (!buffer || buffer->data.empty() || buffer->channels <= 0) return WavData{{{0}, {0}}, {{0}, {0}}};
    const double khz = buffer->rate / 1000.0;
    const int channels = buffer->channels;
    // 2000 ms at 44.1 kHz over 640 rows is 137.8, cut to 137 frames a row. The cut can leave more
    // rows than asked for, which the break at the end of the loop limits.
    const auto samplesPerRow = static_cast<int64_t>(std::trunc((endTime - time) * khz / steps));
    // Also protects the modulo below from dividing by zero when there are more rows than frames.
    if (samplesPerRow <= 0) return table;
    const int64_t last = std::min(buffer->frames(), static_cast<int64_t>(std::trunc(endTime * khz)));
    auto sample = [&](int64_t frame, int channel) { return buffer->data[frame * channels + channel] / 65535.0; };

    double lmin = 0, lmax = 0, rmin = 0, rmax = 0;
    int rowsMade = 0;
    for (auto index = static_cast<int64_t>(std::trunc(time * khz)); index < last; ++index) {
        // A range that starts before the track still counts its rows, which keeps later rows at
        // their right height, but reads no samples.
        if (index >= 0) {
            const double left = sample(index, 0);
            if (left > 0) lmax = std::max(lmax, left);
            else if (left < 0) lmin = std::min(lmin, left);
            if (channels >= 2) {
                const double right = sample(index, 1);
                if (right > 0) rmax = std::max(rmax, right);
                else if (right < 0) rmin = std::min(rmin, right);
            }
        }
        // Rows close at multiples counted from the start of the track, not of the section, so the
        // first row may cover fewer frames.
        if (index % samplesPerRow == 0) {
            ++rowsMade;
            const bool stereo = channels >= 2;
            // Minima are stored as magnitudes, and a mono track supplies its one channel for both.
            const double values[2][2] = {{std::abs(lmin) * multiply, lmax * multiply},
                                         {std::abs(stereo ? rmin : lmin) * multiply, (stereo ? rmax : lmax) * multiply}};
            for (int c = 0; c < 2; ++c)
                for (int s = 0; s < 2; ++s) {
                    auto& list = table[c][s];
                    // A row already in the seeded table is added to, so a filled table would be
                    // mixed with this track.
                    if (static_cast<int>(list.size()) < rowsMade) list.push_back(values[c][s]);
                    else list[rowsMade - 1] += values[c][s];
                }
            lmin = lmax = rmin = rmax = 0;
        }
        if (rowsMade > steps) break;
    }
    return table;
}

} // namespace states::editors
