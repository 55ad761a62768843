// Steps, beats and sections: keeping the vocals in time, dances and icon pulses, zoom bumps,
// tempo changes, and pointing the camera at whoever sings.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxSort.hpp"
#include "hx/StringTools.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Note.hpp"
#include "states/PlayState.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <cmath>

namespace states {

using backend::prefs;
using backend::Conductor;
using flixel::FlxG;

namespace {

// The chart's section at `index`, or null.
hx::Anon* sectionAt(int index) {
    auto* sections = PlayState::chartField("notes").as<hx::Array>();
    if (!sections || index < 0 || index >= sections->get_length()) return nullptr;
    return sections->items[static_cast<size_t>(index)].as<hx::Anon>();
}

double entry(const hx::Ref<hx::Array>& list, int i) {
    return list && i < list->get_length() ? list->get(i).asFloat() : 0;
}
double entry(const std::vector<double>& list, size_t i) {
    return i < list.size() ? list[i] : 0;
}

// A height as an unsigned number that sorts as FlxSort.byValues with `order` does: ascending
// for a negative order, descending otherwise.
uint64_t sortableHeight(double y, int order) {
    uint64_t bits = std::bit_cast<uint64_t>(y == 0 ? 0.0 : y); // -0 and 0 are equal heights
    bits = bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
    return order < 0 ? bits : ~bits;
}

// One stable counting pass over a byte of the key; a byte all entries share is skipped.
template <class Entry, class Byte> void radixPass(std::vector<Entry>& entries, std::vector<Entry>& spare, Byte byteOf) {
    size_t counts[256] = {};
    for (const Entry& e : entries)
        ++counts[byteOf(e)];
    if (std::find(std::begin(counts), std::end(counts), entries.size()) != std::end(counts)) return;
    size_t at = 0;
    for (size_t& c : counts)
        at += std::exchange(c, at);
    for (const Entry& e : entries)
        spare[counts[byteOf(e)]++] = e;
    entries.swap(spare);
}

bool drifted(flixel::FlxSound* track, double reference, double tolerance) {
    return track && track->get_length() > 0 && std::abs(track->get_time() - reference) > tolerance;
}

} // namespace

void PlayState::stepHit() {
    flixel::FlxSound* music = FlxG::sound ? FlxG::sound->music.get() : nullptr;
    if (chartField("needsVoices").asBool() && music && music->get_time() >= -prefs().noteOffset) {
        // The clock stands where last frame left it, while the music may have played on through
        // this frame: up to that advance is not drift (at 30 fps it alone passes the tolerance).
        // A music still waiting for its device to start is measured against the clock itself.
        const double clock = Conductor::songPosition - Conductor::offset;
        const double reference = clock + std::clamp(music->get_time() - clock, 0.0, FlxG::elapsed * 1000 * playbackRate);
        const double tolerance = 20 * playbackRate;
        if (drifted(music, reference, tolerance) || drifted(vocals.get(), reference, tolerance) ||
            drifted(opponentVocals.get(), reference, tolerance))
            resyncVocals();
    }
    MusicBeatState::stepHit();
    if (curStep == lastStepHit) return;
    lastStepHit = curStep;
    setOnScripts("curStep", hx::Dynamic(curStep));
    callOnScripts("onStepHit");
}

// By y as FlxSort.byY orders (stable, empty slots last), but kept together by picture and
// shader, in the order the groups first appear: the lanes each draw with their own palette,
// and interleaved by height they would cost a draw call per note. Within a lane the order is
// the height order.
void PlayState::sortNotesByY(int order) {
    std::vector<hx::Dynamic>& members = notes->members.array()->items;
    noteOrder_.clear();
    drawGroups_.clear();
    for (size_t i = 0; i < members.size(); ++i) {
        objects::Note* note = notes->memberAt(i);
        uint32_t group = UINT32_MAX; // empty slots last
        uint64_t height = 0;
        if (note) {
            const std::pair<const void*, const void*> key{note->graphic.get(), note->shader.get()};
            const auto found = std::find(drawGroups_.begin(), drawGroups_.end(), key);
            group = static_cast<uint32_t>(found - drawGroups_.begin());
            if (found == drawGroups_.end()) drawGroups_.push_back(key);
            height = sortableHeight(note->y, order);
        }
        noteOrder_.push_back({height, group, static_cast<uint32_t>(i)});
    }
    // Least significant first; each pass is stable, so equal heights keep their places. A
    // random order costs a comparison sort a mispredicted branch per step; this costs none.
    noteOrderSpare_.resize(noteOrder_.size());
    for (int shift = 0; shift < 64; shift += 8)
        radixPass(noteOrder_, noteOrderSpare_, [shift](const NoteOrder& o) { return (o.height >> shift) & 0xFF; });
    for (int shift = 0; shift < 32; shift += 8)
        radixPass(noteOrder_, noteOrderSpare_, [shift](const NoteOrder& o) { return (o.group >> shift) & 0xFF; });
    // The same members moved, not stored anew: nothing to check or count again.
    sortedNotes_.clear();
    for (const NoteOrder& o : noteOrder_)
        sortedNotes_.push_back(std::move(members[o.index]));
    members.swap(sortedNotes_);
    sortedNotes_.clear();
}

void PlayState::beatHit() {
    if (lastBeatHit >= curBeat) return;
    if (generatedMusic && notes)
        sortNotesByY(prefs().downScroll ? flixel::FlxSort::ASCENDING : flixel::FlxSort::DESCENDING);
    for (objects::HealthIcon* icon : {iconP1.get(), iconP2.get()}) {
        if (!icon) continue;
        icon->scale->set(1.2, 1.2);
        icon->updateHitbox();
    }
    characterBopper(curBeat);
    MusicBeatState::beatHit();
    lastBeatHit = curBeat;
    setOnScripts("curBeat", hx::Dynamic(curBeat));
    callOnScripts("onBeatHit");
}

void PlayState::sectionHit() {
    if (hx::Anon* section = sectionAt(curSection)) {
        if (generatedMusic && !endingSong && !isCameraOnForcedPos) moveCameraSection();
        if (camZooming && FlxG::camera->zoom < 1.35 && prefs().camZooms) {
            FlxG::camera->set_zoom(FlxG::camera->zoom + 0.015 * camZoomingMult);
            camHUD->set_zoom(camHUD->zoom + 0.03 * camZoomingMult);
        }
        if (section->get("changeBPM").asBool()) {
            Conductor::set_bpm(section->get("bpm").asFloat());
            setOnScripts("curBpm", hx::Dynamic(Conductor::bpm));
            setOnScripts("crochet", hx::Dynamic(Conductor::crochet));
            setOnScripts("stepCrochet", hx::Dynamic(Conductor::stepCrochet));
        }
        setOnScripts("mustHitSection", hx::Dynamic(section->get("mustHitSection").asBool()));
        setOnScripts("altAnim", hx::Dynamic(section->get("altAnim").asBool()));
        setOnScripts("gfSection", hx::Dynamic(section->get("gfSection").asBool()));
    }
    MusicBeatState::sectionHit();
    setOnScripts("curSection", hx::Dynamic(curSection));
    callOnScripts("onSectionHit");
}

void PlayState::characterBopper(int beat) {
    auto bop = [beat](objects::Character* character, int divisor) {
        // A divisor of 0 (set by a script) means no dancing on beats.
        if (!character || divisor == 0 || beat % divisor != 0) return;
        if (!hx::StringTools::startsWith(character->getAnimationName(), "sing") && !character->stunned)
            character->dance();
    };
    if (gf) bop(gf.get(), gfSpeed * gf->danceEveryNumBeats);
    if (boyfriend) bop(boyfriend.get(), boyfriend->danceEveryNumBeats);
    if (dad) bop(dad.get(), dad->danceEveryNumBeats);
}

void PlayState::playerDance() {
    if (!boyfriend) return;
    const hx::String anim = boyfriend->getAnimationName();
    const flixel::FlxSound* music = FlxG::sound ? FlxG::sound->music.get() : nullptr;
    const double pitch = music ? music->get_pitch() : 1;
    if (boyfriend->holdTimer > 0.0011 / pitch * Conductor::stepCrochet * boyfriend->singDuration &&
        hx::StringTools::startsWith(anim, "sing") && !hx::StringTools::endsWith(anim, "miss"))
        boyfriend->dance();
}

void PlayState::moveCameraSection(std::optional<int> sec) {
    const int index = std::max(sec.value_or(curSection), 0);
    hx::Anon* section = sectionAt(index);
    if (!section || !camFollow) return;
    if (gf && section->get("gfSection").asBool()) {
        const auto mid = gf->getMidpoint();
        camFollow->setPosition(mid->x + entry(gf->cameraPosition, 0) + entry(girlfriendCameraOffset, 0),
                               mid->y + entry(gf->cameraPosition, 1) + entry(girlfriendCameraOffset, 1));
        tweenCamIn();
        const hx::Dynamic who[] = {hx::Dynamic("gf")};
        callOnScripts("onMoveCamera", who);
        return;
    }
    const bool isDad = !section->get("mustHitSection").asBool();
    moveCamera(isDad);
    const hx::Dynamic who[] = {hx::Dynamic(isDad ? "dad" : "boyfriend")};
    callOnScripts("onMoveCamera", who);
}

void PlayState::moveCamera(bool isDad) {
    if (!camFollow) return;
    if (isDad) {
        if (!dad) return;
        const auto mid = dad->getMidpoint();
        camFollow->setPosition(mid->x + 150 + entry(dad->cameraPosition, 0) + entry(opponentCameraOffset, 0),
                               mid->y - 100 + entry(dad->cameraPosition, 1) + entry(opponentCameraOffset, 1));
        tweenCamIn();
        return;
    }
    if (!boyfriend) return;
    const auto mid = boyfriend->getMidpoint();
    // The player's own x offset counts toward the left, the stage's toward the right.
    camFollow->setPosition(mid->x - 100 - entry(boyfriend->cameraPosition, 0) + entry(boyfriendCameraOffset, 0),
                           mid->y - 100 + entry(boyfriend->cameraPosition, 1) + entry(boyfriendCameraOffset, 1));
    if (songName == starterSong && !cameraTwn && FlxG::camera->zoom != 1) zoomCameraTo(1);
}

void PlayState::tweenCamIn() {
    if (songName == starterSong && !cameraTwn && FlxG::camera->zoom != 1.3) zoomCameraTo(1.3);
}

void PlayState::zoomCameraTo(double zoom) {
    flixel::TweenOptions options;
    options.ease = flixel::FlxEase::elasticInOut;
    const auto self = weakSelf();
    options.onComplete = [self](flixel::FlxTween*) {
        if (PlayState* state = self->get()) state->cameraTwn = nullptr;
    };
    auto target = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"zoom", zoom}});
    cameraTwn = flixel::FlxTween::tween(hx::Dynamic(FlxG::camera), hx::Dynamic(target),
                                        Conductor::stepCrochet * 4 / 1000, options);
}

} // namespace states
