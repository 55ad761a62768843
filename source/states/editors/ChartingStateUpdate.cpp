// The chart editor's frame: audio and strum line in step, the cursor cell and clicks, the key
// table (unless a panel widget has the keyboard), the playback rate, the status text, and the
// receptors, hit sounds and metronome while the song plays.
#include "states/editors/ChartEntries.hpp"
#include "states/editors/ChartingState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/Conductor.hpp"
#include "backend/MusicBeatState.hpp"
#include "backend/Paths.hpp"
#include "backend/StageData.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxEase.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/FlxSubState.hpp"
#include "hx/Type.hpp"
#include "objects/AttachedSprite.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "states/LoadingState.hpp"
#include "states/PlayState.hpp"
#include "substates/SongExit.hpp"

#include <array>
#include <cmath>

namespace states::editors {

using backend::Conductor;
using flixel::FlxG;
using flixel::FlxKey;

namespace {

bool pressed(int key) {
    return FlxG::keys->pressed->check(key);
}
bool justPressed(int key) {
    return FlxG::keys->justPressed->check(key);
}

// Two decimals, in the engine's shortest number text.
hx::String seconds(double ms) {
    return hx::String(hx::formatNumber(std::round(ms / 1000 * 100) / 100));
}

hx::String number(double v) {
    return hx::String(hx::formatNumber(v));
}

} // namespace

// The order of the frame matters. The instrumental's time is brought into range before it is
// copied to the Conductor, clicks are handled before keys, and the position is settled again after
// the keys. Notes and metronome then compare the new position with lastConductorPos, which is
// overwritten only after both have run.
void ChartingState::update(double elapsed) {
    curStep = recalculateSteps();
    keepInstInBounds();
    followInst();
    if (UI_songTitle) _song->set("song", UI_songTitle->get_text());
    FlxG::mouse->set_visible(true);

    if (!disableAutoScrolling || !disableAutoScrolling->get_checked()) {
        // Reaching the bottom of the grid moves to the next section. The chart grows first if
        // there is none: with 4 sections and curSec 3, 4 <= 4 adds a fifth, so the change has a
        // section to land in.
        if (std::ceil(strumLine->y) >= gridBG->height) {
            if (chart::sectionCount(_song) <= curSec + 1) addSection();
            changeSection(curSec + 1, false);
        } else if (strumLine->y < -10) {
            // Ten pixels of slack above the grid keep a strum line resting near the top from
            // flipping back a section.
            changeSection(curSec - 1, false);
        }
    }

    updateCursorAndClicks();

    if (keyboardBlocked()) {
        // Enter here just takes focus from the field. As handleKeys is skipped in this branch, the
        // same press does not also start the song.
        if (justPressed(FlxKey::ENTER))
            for (const auto& field : blockPressWhileTypingOn)
                if (field->get_hasFocus()) field->set_hasFocus(false);
    } else if (handleKeys(elapsed)) {
        // True means the editor is being left, so the rest of the frame, including the base class
        // update, is skipped.
        return;
    }

    strumLineNotes->set_visible(vortex);
    quant->set_visible(vortex);

    // The keys may have moved the track's time, so the range check and the copying of its position
    // run a second time before anything is drawn from them.
    keepInstInBounds();
    followInst();
    const bool playing = music() && music()->get_playing();
    strumLineNotes->forEach([&](objects::StrumNote* strum) { strum->set_alpha(playing ? 1 : 0.35); });

    updatePlaybackRate();
    updateStatusText();
    updateRenderedNotes(elapsed);
    updateMetronome();
    // Must stay below updateRenderedNotes and updateMetronome: both need the previous frame's
    // position to tell what was crossed in this one.
    lastConductorPos = Conductor::songPosition;
    MusicBeatState::update(elapsed);
}

// Keeps the instrumental's time between 0 and its length. Scrubbing before the start pauses at 0;
// running past the end also pauses at 0 but calls changeSection as well, because the section on
// screen is then no longer the one being played.
void ChartingState::keepInstInBounds() {
    flixel::FlxSound* inst = music();
    if (!inst) return;
    if (inst->get_time() < 0) {
        inst->pause();
        inst->set_time(0);
    } else if (inst->get_time() > inst->get_length()) {
        inst->pause();
        inst->set_time(0);
        changeSection();
    }
}

// Takes the song position from the instrumental, so the track's clock drives the editor. Without a
// track songPosition keeps its last value. strumLineUpdateY comes before the two copies of
// strumLine->y, or the receptors and camera would lag a frame behind.
void ChartingState::followInst() {
    if (flixel::FlxSound* inst = music()) Conductor::songPosition = inst->get_time();
    strumLineUpdateY();
    strumLineNotes->forEach([&](objects::StrumNote* strum) { strum->set_y(strumLine->y); });
    camPos->set_y(strumLine->y);
}

// The edges themselves do not count as inside. The lower edge comes from the section's beats and
// the zoom rather than from gridBG->height: 4 beats at zoom 1 make 16 rows of GRID_SIZE.
bool ChartingState::pointerOverGrid() const {
    const double mx = FlxG::mouse->x, my = FlxG::mouse->y;
    return mx > gridBG->x && mx < gridBG->x + gridBG->width && my > gridBG->y &&
           my < gridBG->y + GRID_SIZE * getSectionBeats() * 4 * zoom();
}

void ChartingState::updateCursorAndClicks() {
    const bool overGrid = pointerOverGrid();
    if (overGrid) {
        dummyArrow->set_visible(true);
        // Flooring to a multiple of GRID_SIZE puts the marker on the left edge of the column under
        // the pointer.
        dummyArrow->set_x(std::floor(FlxG::mouse->x / GRID_SIZE) * GRID_SIZE);
        // Shift frees the marker from the row snap, so it follows the pointer's exact height.
        if (pressed(FlxKey::SHIFT)) {
            dummyArrow->set_y(FlxG::mouse->y);
        } else {
            // The snap sets the row height: quantization 16 gives one GRID_SIZE, 32 gives half of
            // it and 8 gives two. Dividing by 16.0 keeps the fraction that integer division would
            // drop.
            const double cell = GRID_SIZE / (quantization / 16.0);
            dummyArrow->set_y(std::floor(FlxG::mouse->y / cell) * cell);
        }
    } else {
        dummyArrow->set_visible(false);
    }

    // A press on the panel or an open list is the panel's, not the grid's.
    if (!FlxG::mouse->get_justPressed() || flixel::FlxUI::isPointerOverUI()) return;
    // Taken first: every edit below redraws the markers.
    std::vector<hx::Ref<objects::Note>> under;
    curRenderedNotes->forEachAlive([&](objects::Note* note) {
        if (FlxG::mouse->overlaps(hx::Ref<flixel::FlxBasic>(note))) under.emplace_back(note);
    });
    // Markers under the pointer take the click before the empty cell does, and each one that
    // overlaps is handled, so a plain click on a stack deletes the whole stack. Control is tested
    // before Alt and wins when both are held.
    if (!under.empty()) {
        for (const auto& note : under) {
            if (pressed(FlxKey::CONTROL)) {
                selectNote(note);
            } else if (pressed(FlxKey::ALT)) {
                selectNote(note);
                // The range check guards the index into curNoteTypes; slot 3 of the note's array
                // takes the type. The grid is redrawn afterwards even if no type was written.
                if (curSelectedNote && currentType >= 0 && currentType < static_cast<int>(curNoteTypes.size()))
                    curSelectedNote->set(3, curNoteTypes[currentType]);
                updateGrid();
            } else {
                deleteNote(note);
            }
        }
    } else if (overGrid) {
        FlxG::log->add("added note");
        addNote();
    }
}

// Besides answering, this switches the volume keys, so calling it has an effect. They are off
// while a text field or a stepper's field has focus. An open list blocks the editor's keys too,
// but leaves the volume keys on.
bool ChartingState::keyboardBlocked() const {
    bool typing = false;
    for (const auto& field : blockPressWhileTypingOn)
        typing = typing || field->get_hasFocus();
    for (const auto& stepper : blockPressWhileTypingOnStepper)
        typing = typing || (stepper->text_field && stepper->text_field->get_hasFocus());
    // Has to come before the early returns, so that the volume keys come back in the first frame
    // without focus.
    backend::ClientPrefs::toggleVolumeKeys(!typing);
    if (typing) return true;
    for (const auto& list : blockPressWhileScrolling)
        if (list->isOpen()) return true;
    return false;
}

void ChartingState::stopAllTracks() {
    if (flixel::FlxSound* inst = music()) inst->stop();
    if (vocals) vocals->stop();
    if (opponentVocals) opponentVocals->stop();
}

// Gives the track time, in milliseconds, one snap line before or after the current beat.
// Quantization 16 means 4 lines per beat, so a line is 0.25 beats: if quantize returns 5.25, going
// back aims at beat 5 and going forward at 5.5.
double ChartingState::snapTarget(bool back) const {
    const double snap = quantization / 4.0, increase = 1 / snap;
    return Conductor::beatToSeconds(backend::CoolUtil::quantize(curDecBeat, snap) + (back ? -increase : increase));
}

// Returns true only for Backspace, which leaves the editor. The other keys fall through, so
// several can act in one frame, and later blocks see what earlier ones changed.
bool ChartingState::handleKeys(double elapsed) {
    flixel::FlxSound* inst = music();
    const bool shift = pressed(FlxKey::SHIFT), control = pressed(FlxKey::CONTROL);

    if (justPressed(FlxKey::ESCAPE)) {
        if (inst) inst->stop();
        // The vocal tracks are paused and muted here, while the instrumental is stopped.
        for (flixel::FlxSound* track : {vocals.get(), opponentVocals.get()})
            if (track) {
                track->pause();
                track->set_volume(0);
            }
        autosaveSong();
        playtesting = true;
        // Read from the Conductor, which followInst filled earlier in this frame, because the
        // instrumental has already been stopped and its own time can't be relied on.
        playtestingTime = Conductor::songPosition;
        playtestingOnComplete = inst ? inst->onComplete : nullptr;
        // The test state is looked up by name and gets the playback speed as its single
        // constructor argument. An object that is no FlxSubState is not opened.
        if (hx::Class* cls = hx::Type::resolveClass("states.editors.EditorPlayState")) {
            auto made = hx::Type::createInstance(cls, hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{
                                                          playbackSpeed})));
            if (auto* sub = made.as<flixel::FlxSubState>()) openSubState(hx::Ref<flixel::FlxSubState>(sub));
        }
    } else if (justPressed(FlxKey::ENTER)) {
        autosaveSong();
        FlxG::mouse->set_visible(false);
        // PlayState reads the chart from this static, so it is set before the next state is asked
        // for.
        PlayState::SONG = _song;
        stopAllTracks();
        backend::StageData::loadDirectory(_song);
        if (auto play = substates::SongExit::makeState("states.PlayState"))
            FlxG::switchState(LoadingState::getNextState(play, false));
    }

    if (curSelectedNote) {
        // The change is one step's length in milliseconds, longer with E and shorter with Q.
        if (justPressed(FlxKey::E)) changeNoteSustain(Conductor::stepCrochet);
        if (justPressed(FlxKey::Q)) changeNoteSustain(-Conductor::stepCrochet);
    }

    if (justPressed(FlxKey::BACKSPACE)) {
        autosaveSong();
        PlayState::chartingMode = false;
        if (auto menu = substates::SongExit::makeState("states.editors.MasterEditorMenu"))
            backend::MusicBeatState::switchState(menu);
        FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music("freakyMenu")));
        FlxG::mouse->set_visible(false);
        // Stops update from working on with an editor that is being replaced.
        return true;
    }

    // Control+Z is tested first, so an undo does not also zoom out. Both zoom keys stop at the
    // ends of zoomList, which keeps curZoom a valid index.
    if (justPressed(FlxKey::Z) && control) {
        undo();
    } else if (justPressed(FlxKey::Z) && curZoom > 0) {
        --curZoom;
        updateZoom();
    }
    if (justPressed(FlxKey::X) && curZoom < static_cast<int>(zoomList.size()) - 1) {
        ++curZoom;
        updateZoom();
    }

    // Cycles through tabs 0 to 2 and wraps both ways: Shift+Tab on tab 0 gives -1 and becomes 2.
    // The 2 and the 3 must change together if a tab is added.
    if (justPressed(FlxKey::TAB)) {
        if (shift) {
            int tab = UI_box->get_selected_tab() - 1;
            if (tab < 0) tab = 2;
            UI_box->set_selected_tab(tab);
        } else {
            int tab = UI_box->get_selected_tab() + 1;
            if (tab >= 3) tab = 0;
            UI_box->set_selected_tab(tab);
        }
    }

    if (justPressed(FlxKey::SPACE) && inst) {
        if (vocals) vocals->play();
        if (opponentVocals) opponentVocals->play();
        // This runs between the two rounds of play() for the vocals. That is why the starting
        // branch plays them again, while the pausing branch leaves them as this call left them.
        pauseAndSetVocalsTime();
        if (inst->get_playing()) {
            inst->pause();
        } else {
            inst->play();
            if (vocals) vocals->play();
            if (opponentVocals) opponentVocals->play();
        }
    }

    if (justPressed(FlxKey::R) && !pressed(FlxKey::ALT)) resetSection(shift);

    if (FlxG::mouse->wheel != 0 && inst) {
        inst->pause();
        // Free scrolling moves 0.8 of a step per wheel unit, and scrolling up goes back in time:
        // wheel 2 at 150 ms a step is 240 ms earlier. With mouseQuant the wheel's sign alone
        // counts, and each event moves one snap line.
        if (!mouseQuant) inst->set_time(inst->get_time() - FlxG::mouse->wheel * Conductor::stepCrochet * 0.8);
        else inst->set_time(snapTarget(FlxG::mouse->wheel >= 1));
        pauseAndSetVocalsTime();
    }

    if ((pressed(FlxKey::W) || pressed(FlxKey::S)) && inst) {
        inst->pause();
        // Scaling by elapsed makes the speed independent of the frame rate: 700 ms of song per
        // second held, 175 with Control and 2800 with Shift. Control wins over Shift, and W wins
        // over S.
        const double amount = 700 * elapsed * (control ? 0.25 : shift ? 4 : 1);
        inst->set_time(inst->get_time() + (pressed(FlxKey::W) ? -amount : amount));
        pauseAndSetVocalsTime();
    }

    const bool up = justPressed(FlxKey::UP), down = justPressed(FlxKey::DOWN);
    // Outside vortex mode the jump is immediate; in vortex mode vortexKeys handles the same two
    // keys with a short tween instead. If both go down together, Up decides and the jump goes
    // back.
    if (!vortex && (up || down) && inst) {
        inst->pause();
        updateCurStep();
        inst->set_time(snapTarget(pressed(FlxKey::UP)));
    }

    if (justPressed(FlxKey::RIGHT)) {
        // Wraps at both ends. quantization is reloaded from the table on each change, so the two
        // fields agree.
        if (++curQuant >= static_cast<int>(quantizations.size())) curQuant = 0;
        quantization = quantizations[curQuant];
    }
    if (justPressed(FlxKey::LEFT)) {
        if (--curQuant < 0) curQuant = static_cast<int>(quantizations.size()) - 1;
        quantization = quantizations[curQuant];
    }
    // curQuant doubles as the frame to start from, so the order of quantizations has to match the
    // frames of this animation.
    quant->animation->play("q", true, false, curQuant);

    if (vortex) vortexKeys(up || down);

    if (justPressed(FlxKey::D)) changeSection(curSec + (shift ? 4 : 1));
    if (justPressed(FlxKey::A)) {
        // From the first section A wraps to the last: with 10 sections it goes from 0 to 9. Shift
        // makes the usual step four sections.
        if (curSec <= 0) changeSection(chart::sectionCount(_song) - 1);
        else changeSection(curSec - (shift ? 4 : 1));
    }
    return false;
}

// Handles the digit keys as columns and Up and Down as eased jumps. A digit still held during a
// jump stretches the selected note in that column towards the place jumped to.
void ChartingState::vortexKeys(bool upOrDown) {
    static constexpr std::array<int, 8> digits{FlxKey::ONE,  FlxKey::TWO, FlxKey::THREE, FlxKey::FOUR,
                                               FlxKey::FIVE, FlxKey::SIX, FlxKey::SEVEN, FlxKey::EIGHT};
    // Keys 1 to 8 stand for columns 0 to 7, and the note goes in at the current song position.
    // Shift replaces the chosen type with type 3.
    for (size_t k = 0; k < digits.size(); ++k)
        if (justPressed(digits[k]))
            doANoteThing(Conductor::songPosition, static_cast<int>(k), pressed(FlxKey::SHIFT) ? 3 : currentType);

    flixel::FlxSound* inst = music();
    if (!upOrDown || !inst) return;
    inst->pause();
    updateCurStep();
    const double target = snapTarget(pressed(FlxKey::UP));
    flixel::TweenOptions options;
    options.ease = &flixel::FlxEase::circOut;
    // The tween outlives this call, so its callback captures a reference of its own to the sound
    // instead of the raw pointer.
    hx::Ref<flixel::FlxSound> track(inst);
    flixel::FlxTween::num(inst->get_time(), target, 0.1, options, [track](double t) { track->set_time(t); });
    pauseAndSetVocalsTime();

    if (!curSelectedNote) return;
    bool any = false;
    for (int key : digits)
        any = any || pressed(key);
    if (!any) return;
    // The length runs from the note's start to the target, less one step. A start of 1000.6 is cut
    // to 1000, so a target of 1600 with 150 ms steps gives 450.
    for (size_t k = 0; k < digits.size(); ++k)
        if (pressed(digits[k]) && curSelectedNote->get(1) == hx::Dynamic(static_cast<int>(k)))
            curSelectedNote->set(2, (target - std::trunc(curSelectedNote->get(0).asFloat())) - Conductor::stepCrochet);
    updateGrid();
    updateNoteUI();
}

void ChartingState::updatePlaybackRate() {
    const bool shift = pressed(FlxKey::SHIFT);
    const bool holdL = pressed(FlxKey::LBRACKET), holdR = pressed(FlxKey::RBRACKET);
    const bool hitL = justPressed(FlxKey::LBRACKET), hitR = justPressed(FlxKey::RBRACKET);
    // Without Shift each press changes the rate by 0.01; with Shift the change repeats every frame
    // while the bracket is held.
    if ((!shift && hitL) || (shift && holdL)) playbackSpeed -= 0.01;
    if ((!shift && hitR) || (shift && holdR)) playbackSpeed += 0.01;
    // Comes after the steps, so Alt with a bracket gives exactly 1 whatever they added.
    if (pressed(FlxKey::ALT) && (hitL || hitR || holdL || holdR)) playbackSpeed = 1;
    playbackSpeed = std::clamp(playbackSpeed, 0.5, 3.0);
    for (flixel::FlxSound* track : {music(), vocals.get(), opponentVocals.get()})
        if (track) track->set_pitch(playbackSpeed);
}

void ChartingState::updateStatusText() {
    flixel::FlxSound* inst = music();
    const hx::String status = seconds(Conductor::songPosition) + " / " + seconds(inst ? inst->get_length() : 0) +
                              "\nSection: " + number(curSec) + "\n\nBeat: " + number(curDecBeat).substr(0, 4) +
                              "\n\nStep: " + number(curStep) + "\n\nBeat Snap: " + number(quantization) + "th";
    // Setting the text makes it render again, so an unchanged status is left alone.
    if (!(bpmTxt->get_text() == status)) bpmTxt->set_text(status);
}

void ChartingState::updateRenderedNotes(double elapsed) {
    const backend::ChartSection* sec = sectionAt(curSec);
    const bool mustHit = sec && sec->get("mustHitSection").truthy();
    flixel::FlxSound* inst = music();
    const bool playing = inst && inst->get_playing();
    const bool gfSings = _song->get("player1").asString() == hx::String("gf");
    std::array<bool, 4> played{};
    curRenderedNotes->forEachAlive([&](objects::Note* note) {
        note->set_alpha(1);
        // Turns a note's lane back into its grid column. A note whose side differs from the
        // section's sits in the second group of four: lane 2 with mustPress true in a section
        // where mustHit is false is column 6. Events have negative noteData and keep it.
        const int column = note->noteData > -1 && note->mustPress != mustHit ? note->noteData + 4 : note->noteData;
        if (hx::Array* selected = curSelectedNote.get()) {
            // Markers are matched by value, through their time plus column, or time plus being an
            // event.
            const bool same = selected->get(0) == hx::Dynamic(note->strumTime) &&
                              ((chart::isEventGroup(selected) && column < 0) ||
                               (chart::isNote(selected) && selected->get(1) == hx::Dynamic(column)));
            if (same) {
                // The selected marker pulses in grey between 0.4 and 1.0 of full brightness, that
                // is 102 to 255, with a full cycle every two seconds.
                colorSine += elapsed;
                const int v = static_cast<int>(std::round((0.7 + 0.3 * std::sin(M_PI * colorSine)) * 255));
                note->set_color(flixel::FlxColor::fromRGB(v, v, v, 255));
            }
        }
        if (note->strumTime > Conductor::songPosition) return;
        note->set_alpha(0.4);
        // Only notes crossed since the last frame react. Going from 1000 to 1016, a note at 1010
        // fires once; in the next frame it is no longer after lastConductorPos. Scrubbing while
        // paused dims notes without playing them.
        if (note->strumTime <= lastConductorPos || !playing || note->noteData < 0) return;
        const int lane = note->noteData % 4;
        if (column >= 0 && column < strumLineNotes->get_length()) {
            objects::StrumNote* strum = strumLineNotes->memberAt(static_cast<size_t>(column));
            strum->playAnim("confirm", true);
            // In real seconds: the hold plus 0.15, shortened by the rate. A 600 ms hold at rate
            // 1.5 gives 0.75 / 1.5 = 0.5.
            strum->resetAnim = (note->sustainLength / 1000 + 0.15) / playbackSpeed;
        }
        // Lanes are counted modulo 4, so notes of both sides hitting the same lane in one frame
        // make a single sound.
        if (played[lane] || !note->hitsoundChartEditor) return;
        if (!((playSoundBf->get_checked() && note->mustPress) || (playSoundDad->get_checked() && !note->mustPress)))
            return;
        const hx::String sound = gfSings ? hx::String("GF_") + number(lane + 1) : note->hitsound;
        if (auto s = FlxG::sound->play(hx::Dynamic(backend::Paths::sound(sound)))) s->set_pan(-0.3);
        played[lane] = true;
    });
}

void ChartingState::updateMetronome() {
    // An unmoved position means a paused song, and nothing to tick.
    if (!metronome || !metronome->get_checked() || lastConductorPos == Conductor::songPosition) return;
    const double interval = 60 / metronomeStepper->get_value();
    const double offset = metronomeOffsetStepper->get_value();
    // Beats are counted from the position: at 120 BPM the interval is 0.5 s, so 990 ms lies in
    // beat 1 and 1010 ms in beat 2, and the difference ticks. Moving backwards over a beat ticks
    // too, and crossing several in one frame ticks once.
    const double a = std::floor(((Conductor::songPosition + offset) / interval) / 1000);
    const double b = std::floor(((lastConductorPos + offset) / interval) / 1000);
    if (a != b) FlxG::sound->play(hx::Dynamic(backend::Paths::sound("Metronome_Tick")));
}

} // namespace states::editors
