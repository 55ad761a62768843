// The chart editor's grid: section lengths and starts under tempo changes, time to y and back,
// the strum line, moving between sections, appending one, the zoom and rebuilding the grid.
#include "backend/Conductor.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/display/FlxGridOverlay.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/text/FlxText.hpp"
#include "states/editors/ChartingState.hpp"

#include <cmath>

namespace states::editors {

using backend::Conductor;
using flixel::FlxSprite;

namespace {

// Reads as 0 when there is no music, so callers need no null check of their own.
double musicTime() {
    flixel::FlxSound* music = ChartingState::music();
    return music ? music->get_time() : 0;
}

double musicLength() {
    flixel::FlxSound* music = ChartingState::music();
    return music ? music->get_length() : 0;
}

// The music is paused before the seek and stays paused; this function does not resume it. Without
// music it does nothing.
void setMusicTime(double time) {
    if (flixel::FlxSound* music = ChartingState::music()) {
        music->pause();
        music->set_time(time);
    }
}

// A section's grid: one pixel per cell in the engine's two grid colours, scaled up to cells.
hx::Ref<FlxSprite> gridOf(int columns, double beats, double zoom) {
    // One row is a quarter of a beat at zoom 1: 4 beats at zoom 2 give 4 * 4 * 2 = 32 rows. The
    // cast drops a fraction of a row.
    auto grid = flixel::FlxGridOverlay::create(1, 1, columns, static_cast<int>(beats * 4 * zoom));
    // Smoothing would blur the single pixels into each other once they are scaled up to cells.
    grid->set_antialiasing(false);
    grid->scale->set(ChartingState::GRID_SIZE, ChartingState::GRID_SIZE);
    // Needed after the scale change, so that get_height returns the scaled height that the time
    // conversions and the layout depend on.
    grid->updateHitbox();
    return grid;
}

hx::Ref<FlxSprite> blackSprite(double x, double y, int width, int height) {
    auto sprite = hx::make<FlxSprite>(x, y);
    sprite->makeGraphic(width, height, flixel::FlxColor::BLACK);
    sprite->set_antialiasing(false);
    return sprite;
}

} // namespace

// Without an argument this is the length of the current section.
double ChartingState::getSectionBeats(std::optional<int> section) const {
    return Conductor::getSectionBeats(_song, section.value_or(curSec));
}

// Gives the start in milliseconds of the section add places after the current one, by summing the
// lengths of all the sections before it. For section 0 or lower the loop does not run and the
// result is 0.
double ChartingState::sectionStartTime(int add) const {
    double bpm = _song->get("bpm").asFloat();
    double position = 0;
    for (int i = 0; i < curSec + add; ++i) {
        const hx::Anon* section = sectionAt(i);
        if (!section) continue;
        // The tempo is switched before the section's length is added, and holds until the next
        // change. From 120 bpm, with two 4-beat sections of which the second changes to 60, the
        // third starts at 2000 + 4000 = 6000.
        if (section->get("changeBPM").truthy()) bpm = section->get("bpm").asFloat();
        position += 60000 / bpm * getSectionBeats(i);
    }
    return position;
}

// Inverse of getYfromStrum for the same doZoomCalc. The grid's height stands for 16 steps whatever
// the section's beats, and the time counts from the top of the grid, so addNote adds the section
// start itself.
double ChartingState::getStrumTime(double yPos, bool doZoomCalc) const {
    const double k = doZoomCalc ? zoom() : 1;
    return (yPos - gridBG->y) / (gridBG->get_height() * k) * 16 * Conductor::stepCrochet;
}

double ChartingState::getYfromStrum(double strumTime, bool doZoomCalc) const {
    const double k = doZoomCalc ? zoom() : 1;
    // With the grid at y 0, a height of 640, k of 1 and a step of 125 ms, a time of 1000 gives
    // 1000 / 2000 * 640 = 320.
    return gridBG->y + strumTime / (16 * Conductor::stepCrochet) * gridBG->get_height() * k;
}

double ChartingState::getYfromStrumNotes(double strumTime, double beats) const {
    // The beats cancel out, so a step takes GRID_SIZE * zoom pixels in a section of any length: a
    // time 3 steps in lands 3 cells below the top at zoom 1. The beats must not be zero.
    return GRID_SIZE * beats * 4 * zoom() * (strumTime / (beats * 4 * Conductor::stepCrochet)) + gridBG->y;
}

int ChartingState::recalculateSteps(double add) {
    const double time = musicTime();
    // Strictly before the music's time: a change exactly at it is not in force yet.
    const backend::BPMChange* change = Conductor::bpmChangeMap.lastAtTime(std::nextafter(time, -INFINITY));
    // With no tempo change before the music's time, steps count from the start of the song.
    const int step = change ? change->stepTime : 0;
    const double since = time - (change ? change->songTime : 0);
    // Steps are counted from the last change at the current step length. For a change at step 64
    // and 8000 ms, a step of 100 ms and a time of 8250, floor(2.5) = 2 gives step 66.
    curStep = step + static_cast<int>(std::floor((since + add) / Conductor::stepCrochet));
    updateBeat();
    return curStep;
}

void ChartingState::changeSection(int sec, bool updateMusic) {
    // A section that does not exist sends the editor back to the first one, and the music has to
    // move along even if the caller asked it not to.
    if (!sectionAt(sec)) {
        sec = 0;
        updateMusic = true;
    }
    bool rebuilt = false;
    // Checked again because a song without sections lacks section 0 as well; then curSec and the
    // grid stay as they are.
    if (sectionAt(sec)) {
        curSec = sec;
        if (updateMusic) {
            // curSec must already be set, as sectionStartTime counts from it. The vocals come
            // after the music because they copy its time.
            setMusicTime(sectionStartTime());
            pauseAndSetVocalsTime();
            updateCurStep();
        }
        const double beats = getSectionBeats();
        // A next section that starts past the end of the music counts as 0 beats. reloadGridLayer
        // stores its values by the same rule, which makes the comparison below valid.
        const double nextBeats = sectionStartTime(1) > musicLength() ? 0 : getSectionBeats(curSec + 1);
        // The grid sprites depend on the two lengths, so they are rebuilt just when one differs;
        // otherwise refreshing the contents is enough.
        if (beats != lastSecBeats || nextBeats != lastSecBeatsNext) {
            reloadGridLayer();
            rebuilt = true;
        } else {
            updateGrid();
        }
        updateSectionUI();
    }
    Conductor::songPosition = musicTime();
    // A rebuild has already refreshed the waveform if one is chosen.
    if (!rebuilt) updateWaveform();
}

// Moves the music back to the start of the current section, or of the song when songBeginning is
// set. The vocals and the current step follow after the final seek, since both depend on the
// music's time.
void ChartingState::resetSection(bool songBeginning) {
    updateGrid();
    setMusicTime(sectionStartTime());
    if (songBeginning) {
        setMusicTime(0);
        curSec = 0;
    }
    pauseAndSetVocalsTime();
    updateCurStep();
    updateGrid();
    updateSectionUI();
    updateWaveform();
}

void ChartingState::addSection(double sectionBeats) {
    auto section = hx::make<hx::Anon>();
    section->set("sectionNotes", hx::Dynamic(hx::make<hx::Array>()));
    section->set("sectionBeats", sectionBeats);
    section->set("mustHitSection", true);
    section->set("gfSection", false);
    // The song's tempo is stored as a starting value. It has no effect on sectionStartTime while
    // changeBPM is false.
    section->set("bpm", _song->get("bpm"));
    section->set("changeBPM", false);
    section->set("altAnim", false);
    _song->get("notes").as<hx::Array>()->push(hx::Dynamic(section));
}

void ChartingState::strumLineUpdateY() {
    const double sinceStart = Conductor::songPosition - sectionStartTime();
    const double m = std::fmod(zoom(), 16 * Conductor::stepCrochet);
    // getYfromStrum spreads 16 steps over the grid whatever its length. A 3-beat grid is just
    // three quarters as high as a 4-beat one, so dividing by 3 / 4 brings the line back to the
    // height of its step.
    strumLine->set_y(getYfromStrum(sinceStart / m) / (getSectionBeats() / 4));
}

void ChartingState::updateZoom() {
    const double z = zoom();
    // Below 1 the reciprocal is shown, rounded to the nearest whole number: 0.25 gives floor(4.5)
    // = 4 and reads "4 / 1". The new zoom also changes the number of grid rows, hence the rebuild.
    const std::string shown = z < 1 ? std::to_string(static_cast<long long>(std::floor(1 / z + 0.5))) + " / 1"
                                    : "1 / " + hx::formatNumber(z);
    zoomTxt->set_text(hx::String("Zoom: " + shown));
    reloadGridLayer();
}

void ChartingState::reloadGridLayer() {
    gridLayer->clear();
    // The current grid comes first, because the next grid, the shade and the lines are all placed
    // from its size.
    gridBG = gridOf(columns, getSectionBeats(), zoom());
    if (waveformChosen()) updateWaveform();

    const bool nextShown = sectionStartTime(1) <= musicLength();
    int height = static_cast<int>(gridBG->get_height());
    if (nextShown) {
        nextGridBG = gridOf(columns, getSectionBeats(curSec + 1), zoom());
        height = static_cast<int>(gridBG->get_height() + nextGridBG->get_height());
    } else {
        // A transparent pixel stands in when the next section lies past the music, so nextGridBG
        // is not null in either case.
        nextGridBG = hx::make<FlxSprite>();
        nextGridBG->makeGraphic(1, 1, flixel::FlxColor::TRANSPARENT);
    }
    nextGridBG->set_y(gridBG->get_height());
    // Order is drawing order: both grids first, then the shade that dims the next section, then
    // the lines on top.
    gridLayer->add(nextGridBG);
    gridLayer->add(gridBG);

    if (nextShown) {
        auto shade = blackSprite(0, gridBG->get_height(), GRID_SIZE * 9, static_cast<int>(nextGridBG->get_height()));
        shade->set_alpha(0.4);
        gridLayer->add(shade);
    }
    // Four cells from the right edge, between the two sides' lanes. It runs through the next
    // section too when that is shown.
    gridLayer->add(blackSprite(gridBG->x + gridBG->get_width() - GRID_SIZE * 4, 0, 2, height));
    // A faint line at every inner beat, for vortex charting only.
    if (vortex)
        for (int i = 1; i < static_cast<int>(getSectionBeats()); ++i) {
            // The loop starts at 1 and stops before the section's beats, so 4 beats give three
            // lines, each 4 cells below the one before at zoom 1.
            auto beatLine = hx::make<FlxSprite>(gridBG->x, GRID_SIZE * 4 * zoom() * i);
            beatLine->makeGraphic(static_cast<int>(gridBG->get_width()), 1, flixel::FlxColor(0x44FF0000));
            gridLayer->add(beatLine);
        }
    // One cell from the left, this splits the event column from the note columns.
    gridLayer->add(blackSprite(gridBG->x + GRID_SIZE, 0, 2, height));
    updateGrid();

    // Remembers the lengths this grid was built for; changeSection compares against them to decide
    // on the next rebuild.
    lastSecBeats = getSectionBeats();
    lastSecBeatsNext = sectionStartTime(1) > musicLength() ? 0 : getSectionBeats(curSec + 1);
}

void ChartingState::pauseAndSetVocalsTime() {
    // The time is read once, so both vocal tracks get the same position. They stay paused
    // afterwards.
    const double time = musicTime();
    for (flixel::FlxSound* track : {vocals.get(), opponentVocals.get()})
        if (track) {
            track->pause();
            track->set_time(time);
        }
}

} // namespace states::editors
