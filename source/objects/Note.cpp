/*
 * Builds the notes of a chart, tap notes and the pieces of held ones, and moves, colours, clips
 * and judges them during play. Construction stores the timing, loads the skin, adds the lane
 * position and links the note to the one before; a sustain piece then turns its predecessor from
 * an end cap into a stretched body. During play, update decides whether the note can be hit or is
 * late, while followStrumNote and clipToStrumNote place and cut it against its strum. Static
 * caches of lane names, atlas frames and palettes are shared between notes to keep building cheap.
 */
#include "objects/Note.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/NoteTypesConfig.hpp"
#include "backend/Paths.hpp"
#include "backend/animation/KavroAnimationController.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "objects/StrumNote.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/PlayState.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace objects {

using backend::ClientPrefs;
using backend::Conductor;
using states::PlayState;

int Note::SUSTAIN_SIZE = 44;
// Comes to 112, the step from one lane to the next: lane 2 starts 224 right of lane 0.
double Note::swagWidth = 160 * 0.7;
hx::Ref<hx::Array> Note::colArray = hx::Array::of(std::vector<hx::String>{"purple", "blue", "green", "red"});
hx::String Note::defaultNoteSkin = "noteSkins/NOTE_assets";
// One palette per lane, filled on first use; a null slot has not been asked for yet.
std::vector<hx::Ref<shaders::RGBPalette>> Note::globalRgbShaders;
// The last skin name, user postfix included, whose picture was found. It spares the next note on
// that skin a file check.
hx::String Note::_lastValidChecked;

namespace {

// Texts every note needs, made once: a chart builds thousands of notes.
const hx::String EMPTY = "";
const hx::String UNKNOWN = "unknown";
const hx::String HITSOUND = "hitsound";
const hx::String SPLASHES = "noteSplashes";
const hx::String HURT_SPLASHES = "noteSplashes/noteSplashes-electric";
const hx::String HURT_HITSOUND = "cancelMenu";
const hx::String PIXEL_FOLDER = "pixelUI/";
// An atlas naming of the purple end piece.
const hx::String PURPLE_END = "purpleholdend";
const hx::String PURPLE_END_PREFIX = "pruple end hold";

// The animation names and atlas prefixes of one lane, rebuilt when its colour word changes.
struct LaneNames {
    // For the word "purple" these are purpleScroll from "purple0", purpleholdend from "purple hold
    // end", and purplehold from "purple hold piece".
    hx::String color, scroll, scrollPrefix, holdEnd, holdEndPrefix, hold, holdPrefix;
};

// The reference points into a growing vector, so a later call with a higher lane can invalidate
// it. Negative lanes share slot 0, and the colour comparison rebuilds the slot when the word
// differs.
const LaneNames& laneNames(int lane) {
    static std::vector<LaneNames> lanes;
    const hx::String color = Note::laneColor(lane);
    const auto slot = static_cast<size_t>(std::max(lane, 0));
    if (slot >= lanes.size()) lanes.resize(slot + 1);
    LaneNames& names = lanes[slot];
    if (names.color.isNull() || !(names.color == color))
        names = {color,          color + "Scroll",     color + "0", color + "holdend", color + " hold end",
                 color + "hold", color + " hold piece"};
    return names;
}

// The frame indices a prefix gives in one atlas, kept for the skin's few prefixes: every note
// of a chart adds the same animations from the same frames, and a prefix scan of the atlas per
// note is most of a note's building time.
struct PrefixFrames {
    // Weak, so the cache does not keep an unused atlas in memory. Entries match by the identity of
    // the collection.
    hx::Weak<flixel::FlxFramesCollection> frames;
    hx::String prefix;
    // Shared with every animation made from it.
    flixel::FrameList indices;
};

// addByPrefix, through the cache above.
void addByKnownPrefix(flixel::FlxAnimationController& animation, const hx::Ref<flixel::FlxFramesCollection>& frames,
                      const hx::String& name, const hx::String& prefix, double framerate, bool looped) {
    static std::vector<PrefixFrames> known;
    if (!frames) return;
    for (const PrefixFrames& k : known)
        if (k.frames.get() == frames.get() && k.prefix == prefix) {
            // An empty list records that an earlier scan found no frames, so the scan is not
            // repeated and no animation is added.
            if (!k.indices.empty()) animation.add(name, k.indices, framerate, looped);
            return;
        }
    // When the prefix matches nothing, an animation already held under this name stays. Comparing
    // the two pointers keeps its frames from being recorded for the wrong prefix.
    const flixel::FlxAnimation* before = animation.getByName(name.view());
    animation.addByPrefix(name, prefix, framerate, looped);
    const flixel::FlxAnimation* added = animation.getByName(name.view());
    // Entries of atlases that are gone give way to new ones.
    std::erase_if(known, [](const PrefixFrames& k) { return !k.frames.get(); });
    known.push_back({frames.get(), prefix, added && added != before ? added->frames : flixel::FrameList()});
}

// a + b without a new text when one side is empty.
hx::String joined(const hx::String& a, const hx::String& b) {
    if (b.length() == 0) return a;
    if (a.length() == 0) return b;
    return a + b;
}

// The lane's three colours from the settings, or null when the lane has no full entry.
hx::Array* laneColors(int lane) {
    const auto& data = ClientPrefs::data;
    // Pixel stages have a colour table of their own. The pointer returned belongs to that table
    // and is meant for immediate use.
    const hx::Ref<hx::Array>& table = PlayState::get_isPixelStage() ? data->arrowRGBPixel : data->arrowRGB;
    if (!table || lane < 0 || lane >= table->get_length()) return nullptr;
    auto* entry = table->items[static_cast<size_t>(lane)].as<hx::Array>();
    // Lanes past the colour count and entries short of three colours are left uncoloured.
    if (!entry || lane > entry->get_length() || entry->get_length() < 3) return nullptr;
    return entry;
}

// Puts the lane's colours on a palette or a sprite's reference; false when it has none.
template <class Target> bool paintLane(Target& target, int lane) {
    // The entry is checked before the first colour is set, so a false result leaves the target as
    // it was.
    hx::Array* entry = laneColors(lane);
    if (!entry) return false;
    target.set_r(hx::Convert<flixel::FlxColor>::from(entry->items[0]));
    target.set_g(hx::Convert<flixel::FlxColor>::from(entry->items[1]));
    target.set_b(hx::Convert<flixel::FlxColor>::from(entry->items[2]));
    return true;
}

// The songSpeed of whatever built the note: the play state directly, anything else by name.
hx::Dynamic songSpeedOf(const hx::Dynamic& from) {
    // A null source gives a null speed, which the constructor takes as no speed factor.
    if (from.isNull()) return {};
    if (auto* play = from.as<PlayState>()) return play->songSpeed;
    return hx::Reflect::getProperty(from, "songSpeed");
}

} // namespace

hx::String Note::laneColor(int lane) {
    if (!colArray || colArray->items.empty() || lane < 0) return EMPTY;
    // Lanes wrap around the list: with the default four words, lane 5 gives "blue".
    return colArray->items[static_cast<size_t>(lane) % colArray->items.size()].toString();
}

hx::String Note::getNoteSkinPostfix() {
    const hx::String& skin = ClientPrefs::data->noteSkin;
    if (skin == ClientPrefs::defaultData->noteSkin) return EMPTY;
    // A skin chosen as "My Skin" gives "-my_skin", while the default skin has no postfix.
    return "-" + hx::StringTools::replace(hx::StringTools::trim(skin).toLowerCase(), " ", "_");
}

hx::Ref<shaders::RGBPalette> Note::initializeGlobalRGBShader(int lane) {
    // A negative lane has no slot, so each call gets a new palette that is not shared.
    if (lane < 0) return hx::make<shaders::RGBPalette>();
    const auto slot = static_cast<size_t>(lane);
    if (slot >= globalRgbShaders.size()) globalRgbShaders.resize(slot + 1);
    // A filled slot is returned as it is, so later changes to the colour settings do not reach it
    // until the slot is replaced.
    if (!globalRgbShaders[slot]) {
        auto palette = hx::make<shaders::RGBPalette>();
        paintLane(*palette, lane);
        globalRgbShaders[slot] = palette;
    }
    return globalRgbShaders[slot];
}

// The order matters: prevNote is stored before the texture loads because reloadNote may borrow its
// frames, and the sustain sizing needs the width that loading gives.
Note::Note(double strumTime, int noteData, hx::Ref<Note> prevNote, bool sustainNote, bool inEditor,
           hx::Dynamic createdFrom)
    : flixel::FlxSprite(0, 0, &backend::animation::KavroAnimationController::make), eventName(EMPTY), eventVal1(EMPTY),
      eventVal2(EMPTY), animSuffix(EMPTY), noteSplashData(hx::make<NoteSplashData>()), rating(UNKNOWN),
      hitsound(HITSOUND) {
    const bool pixel = PlayState::get_isPixelStage();
    const bool noRGB = PlayState::chartField("disableNoteRGB").asBool();
    noteSplashData->useRGBShader = !noRGB;
    noteSplashData->antialiasing = !pixel;
    noteSplashData->a = ClientPrefs::data->splashAlpha;

    antialiasing = ClientPrefs::data->antialiasing;

    // The creator is only asked for its songSpeed, which sizes the sustain pieces; the running
    // play state stands in when none is given.
    if (createdFrom.isNull() && PlayState::instance) createdFrom = hx::Dynamic(PlayState::instance);
    // A note with no predecessor points to itself, so prev can be used below without null checks.
    Note* prev = prevNote ? prevNote.get() : this;
    this->prevNote = prev;

    isSustainNote = sustainNote;
    this->inEditor = inEditor;
    // Position comes from followStrumNote, so the sprite's own velocity motion is turned off.
    moves = false;

    x += (ClientPrefs::data->middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X) + 50;
    // Keeps the note far above the screen until it is first placed against its strum.
    y -= 2000;
    // In play, an offset of 20 turns a charted time of 1000 into 1020; the editor keeps the
    // charted time.
    this->strumTime = strumTime + (inEditor ? 0 : ClientPrefs::data->noteOffset);
    this->noteData = noteData;

    // A negative noteData gets no skin, shader or lane position, so rgbShader stays unset for it.
    if (noteData > -1) {
        set_texture(EMPTY);
        rgbShader = hx::make<shaders::RGBShaderReference>(this, initializeGlobalRGBShader(noteData));
        if (noRGB) rgbShader->set_enabled(false);
        x += swagWidth * noteData;
        // A lane past the colour list starts without its scroll animation playing.
        if (!isSustainNote && noteData < colArray->get_length()) playAnim(laneNames(noteData).scroll);
    }

    prev->nextNote = this;

    if (isSustainNote) {
        set_alpha(0.6);
        // followStrumNote recomputes alpha as the strum's alpha times this factor, so setting
        // alpha alone would not last.
        multAlpha = 0.6;
        hitsoundDisabled = true;
        if (ClientPrefs::data->downScroll) set_flipY(true);

        // Adds half the width before the end piece is chosen and takes off half the width after,
        // which centres the narrow tail on the note. Widths of 110 and then 36 give 55 - 18 = 37.
        offsetX += width / 2;
        copyAngle = false;
        // Each new piece starts as the end cap; the block below turns the previous piece into a
        // body once another follows it.
        playAnim(laneNames(noteData).holdEnd);
        updateHitbox();
        offsetX -= width / 2;
        if (pixel) offsetX += 30;

        if (prev->isSustainNote) {
            prev->playAnim(laneNames(prev->noteData).hold);
            // Stretches the body to span one step. A step of 150 ms gives a factor of 1.575, and a
            // song speed of 2 makes it 3.15.
            prev->scale->y *= Conductor::stepCrochet / 100 * 1.05;
            const hx::Dynamic speed = songSpeedOf(createdFrom);
            if (!speed.isNull()) prev->scale->y *= speed.asFloat();
            if (pixel) {
                prev->scale->y *= 1.19;
                // A skin that failed to load has no height to size by.
                if (height > 0) prev->scale->y *= 6 / height;
            }
            prev->updateHitbox();
        }
        if (pixel) {
            // Done after the previous piece is sized, because that calculation reads this piece's
            // height before the zoom.
            scale->y *= PlayState::daPixelZoom;
            updateHitbox();
        }
        // Removes the early half of the hit window, so a sustain piece cannot be hit before its
        // own time.
        earlyHitMult = 0;
    } else {
        centerOffsets();
        centerOrigin();
    }
    // Applied last, once the sustain branch has settled the final offset.
    x += offsetX;
}

void Note::playAnim(const hx::String& name, bool force) {
    // An unknown name plays nothing.
    animation->play(name, force);
}

hx::String Note::set_texture(hx::String value) {
    // Assigning the current name loads nothing; reloadNote has to be called directly to force a
    // reload. During the reload the member still holds the old name.
    if (!(value == texture)) reloadNote(value);
    texture = value;
    return value;
}

hx::String Note::set_noteType(hx::String value) {
    // Scripts may have cleared these records: an error for the script, not a crash.
    if (!noteSplashData) hx::throwNullReference();
    // The splash texture and lane colours go back to their defaults first, so that the type below
    // can override them.
    noteSplashData->texture = PlayState::SONG ? PlayState::chartField("splashSkin").asString() : SPLASHES;
    defaultRGB();

    if (noteData > -1 && !(value == noteType)) {
        if (value == "Hurt Note") {
            // Reads mustPress at this moment, so mustPress has to be set before the type.
            ignoreNote = mustPress;
            if (!rgbShader) hx::throwNullReference();
            rgbShader->set_r(0xFF101010);
            rgbShader->set_g(0xFFFF0000);
            rgbShader->set_b(0xFF990022);
            noteSplashData->r = 0xFFFF0000;
            noteSplashData->g = 0xFF101010;
            noteSplashData->texture = HURT_SPLASHES;
            lowPriority = true;
            missHealth = isSustainNote ? 0.25 : 0.1;
            hitCausesMiss = true;
            hitsound = HURT_HITSOUND;
            hitsoundChartEditor = false;
        } else if (value == "Alt Animation") {
            animSuffix = "-alt";
        } else if (value == "No Animation") {
            noAnimation = true;
            noMissAnimation = true;
        } else if (value == "GF Sing") {
            gfNote = true;
        }
        // Runs after the built-in cases, so custom type data can override their values. Null,
        // empty and one-character names are skipped, and noteType still holds the old name during
        // the call.
        if (!value.isNull() && value.length() > 1)
            backend::NoteTypesConfig::applyNoteTypeData(hx::Dynamic(static_cast<hx::Object*>(this)), value);
        // Requests a non-default hit sound now and drops the result, so that it is loaded ahead of
        // the hit. This is skipped when hit sounds are muted.
        if (!(hitsound == HITSOUND) && ClientPrefs::data->hitsoundVolume > 0) backend::Paths::sound(hitsound);
        noteType = value;
    }
    return value;
}

void Note::defaultRGB() {
    // Notes with a negative noteData have no shader reference, hence the check.
    if (rgbShader) applyLaneColors(*rgbShader, noteData);
}

bool Note::applyLaneColors(shaders::RGBShaderReference& target, int lane) {
    return paintLane(target, lane);
}

void Note::reloadNote(hx::String texture, hx::String postfix) {
    if (texture.isNull()) texture = EMPTY;
    if (postfix.isNull()) postfix = EMPTY;

    hx::String skin = joined(texture, postfix);
    // Without a texture, the chart's arrowSkin is used without the postfix argument; if that is
    // empty too, the default skin takes the postfix.
    if (texture.length() == 0) {
        skin = PlayState::chartField("arrowSkin").asString();
        if (skin.isNull() || skin.length() == 0) skin = joined(defaultNoteSkin, postfix);
    }

    // Loading new frames drops the current animation and sizing rewrites the scale, so both are
    // saved here and restored at the end. On the first load there is no animation and the name
    // stays null.
    const flixel::FlxAnimation* current = animation->get_curAnim().get();
    const hx::String animName = current ? current->name : hx::String();
    const double lastScaleY = scale->y;

    // Kept without the user's postfix, because the pixel key puts "ENDS" between the two parts, as
    // in pixelUI/noteSkins/NOTE_assetsENDS-my_skin.
    const hx::String skinPixel = skin;
    hx::String skinPostfix = getNoteSkinPostfix();
    const hx::String customSkin = joined(skin, skinPostfix);
    const bool pixel = PlayState::get_isPixelStage();
    const hx::String& path = pixel ? PIXEL_FOLDER : EMPTY;
    // The file is looked for only when the name differs from the last one found.
    if (customSkin == _lastValidChecked ||
        backend::Paths::fileExists("images/" + path + customSkin + ".png", "IMAGE")) {
        skin = customSkin;
        _lastValidChecked = customSkin;
    } else {
        // Clearing the postfix also makes the pixel key below fall back to the plain sheet.
        skinPostfix = EMPTY;
    }

    if (pixel) {
        const hx::String key = PIXEL_FOLDER + skinPixel + (isSustainNote ? "ENDS" : "") + skinPostfix;
        if (hx::Ref<flixel::FlxGraphic> sheet = backend::Paths::image(key)) {
            // Sheets have four columns, one per lane, with five rows for notes and two for sustain
            // pieces.
            const int rows = isSustainNote ? 2 : 5;
            loadGraphic(hx::Dynamic(sheet), true, sheet->get_width() / 4, sheet->get_height() / rows);
            if (isSustainNote) originalHeight = sheet->get_height() / 2.0;
        }
        // A pixel sheet is not an atlas, so no skin name is recorded and a following note cannot
        // borrow these frames as one.
        loadedSkin_ = nullptr;
        setGraphicSize(static_cast<int>(width * PlayState::daPixelZoom));
        loadPixelNoteAnims();
        set_antialiasing(false);
        if (isSustainNote) {
            // Takes back the shift of the previous load before adding the new one, so repeated
            // reloads do not push the note sideways. With a zoom of 6, a width of 11 shifts it by
            // (11 - 7) × 3 = 12.
            offsetX += _lastNoteOffX;
            _lastNoteOffX = (width - 7) * (PlayState::daPixelZoom / 2);
            offsetX -= _lastNoteOffX;
        }
    } else {
        // A chart builds thousands of notes in a row on one skin: the note before holds the
        // very frames the look-up would give.
        const Note* prev = prevNote.get();
        if (prev && prev != this && prev->frames && prev->loadedSkin_ == skin)
            set_frames(prev->frames);
        else
            set_frames(backend::Paths::getSparrowAtlas(skin));
        loadedSkin_ = skin;
        loadNoteAnims();
        if (!isSustainNote) {
            centerOffsets();
            centerOrigin();
        }
    }

    // Sizing changed both axes; a sustain piece keeps its vertical stretch because its length
    // depends on it.
    if (isSustainNote) scale->y = lastScaleY;
    updateHitbox();
    // Forced, so the restored animation starts on the new frames.
    if (!animName.isNull()) playAnim(animName, true);
}

void Note::loadNoteAnims() {
    const LaneNames& n = laneNames(noteData);
    if (isSustainNote) {
        // With the default words, lane 0's own end name is also purpleholdend. Adding this one
        // first lets an atlas that has "purple hold end" frames replace it, while an atlas without
        // them keeps it.
        attemptToAddAnimationByPrefix(PURPLE_END, PURPLE_END_PREFIX, 24, true);
        addByKnownPrefix(*animation, frames, n.holdEnd, n.holdEndPrefix, 24, true);
        addByKnownPrefix(*animation, frames, n.hold, n.holdPrefix, 24, true);
    } else {
        addByKnownPrefix(*animation, frames, n.scroll, n.scrollPrefix, 30, true);
    }
    // A 160-pixel frame becomes 112 wide, exactly one lane.
    setGraphicSize(static_cast<int>(width * 0.7));
    updateHitbox();
}

void Note::loadPixelNoteAnims() {
    const LaneNames& n = laneNames(noteData);
    if (isSustainNote) {
        // The end caps are in the second row and the bodies in the first: lane 2 uses frame 6 for
        // the end and frame 2 for the body.
        animation->add(n.holdEnd, {noteData + 4}, 24, true);
        animation->add(n.hold, {noteData}, 24, true);
    } else {
        // The first row of the note sheet is skipped, so lane 2 uses frame 6.
        animation->add(n.scroll, {noteData + 4}, 24, true);
    }
}

void Note::attemptToAddAnimationByPrefix(hx::String name, hx::String prefix, double framerate, bool doLoop) {
    // The cached add does nothing when no frame has the prefix.
    addByKnownPrefix(*animation, frames, name, prefix, framerate, doLoop);
}

void Note::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);

    const double p = Conductor::songPosition;
    const double z = Conductor::safeZoneOffset;
    // Notes the player must press are only judged for their window here; the others mark
    // themselves as hit when their time comes.
    if (mustPress) {
        checkHitWindow(p);
    } else {
        canBeHit = false;
        if (strumTime < p + z * earlyHitMult) {
            const Note* prev = prevNote.get();
            // A sustain piece follows as soon as its predecessor was hit and it is inside the
            // early window; otherwise the note waits until its strum time has passed.
            if ((isSustainNote && prev && prev->wasGoodHit) || strumTime <= p) wasGoodHit = true;
        }
    }

    // Only lowers alpha, so a note already fainter than 0.3 keeps its value.
    if (tooLate && !inEditor && alpha > 0.3) set_alpha(0.3);
}

void Note::checkHitWindow(double position) {
    if (!mustPress) return;
    const double z = Conductor::safeZoneOffset;
    // At position 1000 with a zone of 160 and both multipliers at 1, strum times strictly between
    // 840 and 1160 can be hit. An early multiplier of 0 moves the upper bound to 1000.
    canBeHit = strumTime > position - z * lateHitMult && strumTime < position + z * earlyHitMult;
    // Lateness uses the full zone whatever lateHitMult is, and this method does not clear the flag
    // once it is set.
    if (strumTime < position - z && !wasGoodHit) tooLate = true;
}

void Note::followStrumNote(StrumNote* myStrum, double /*myCrochet*/, double songSpeed) {
    if (!myStrum) hx::throwNullReference();
    const double strumX = myStrum->x;
    const double strumY = myStrum->y;
    const double strumAngle = myStrum->angle;
    const double strumAlpha = myStrum->alpha;
    const double strumDirection = myStrum->direction;
    const bool down = myStrum->downScroll;

    // A note 1000 ms ahead at speed 2 and multSpeed 1 gives -900. Upscroll negates it, so the note
    // waits 900 below its strum, while downscroll leaves it 900 above.
    distance = (Conductor::songPosition - strumTime) * 0.45 * songSpeed * multSpeed;
    if (!down) distance = -distance;

    // A direction of 90 degrees is straight vertical: the cosine adds nothing to x and the sine
    // passes the full distance to y. It also gives a base angle of 0.
    const double rad = strumDirection * std::numbers::pi / 180;
    if (copyAngle) set_angle(strumDirection - 90 + strumAngle + offsetAngle);
    if (copyAlpha) set_alpha(strumAlpha * multAlpha);
    if (copyX) x = strumX + offsetX + std::cos(rad) * distance;
    if (copyY) {
        y = strumY + offsetY + correctionOffset + std::sin(rad) * distance;
        if (down && isSustainNote) {
            if (PlayState::get_isPixelStage()) y -= PlayState::daPixelZoom * 9.5;
            // In downscroll the piece has to extend upwards from its position, so it is raised by
            // its drawn height less half a lane.
            y -= frameHeight * scale->y - swagWidth / 2;
        }
    }
}

void Note::clipToStrumNote(StrumNote* myStrum) {
    if (!myStrum) hx::throwNullReference();
    // The line the tail disappears into, half a lane below the strum's top edge.
    const double center = myStrum->y + offsetY + swagWidth / 2;
    const Note* prev = prevNote.get();
    // An opponent's piece is cut unless it is ignored. A player's piece has to be hit already, or
    // to follow a hit piece while it cannot be hit itself.
    const bool qualifies = isSustainNote && (mustPress || !ignoreNote) &&
                           (!mustPress || wasGoodHit || (prev && prev->wasGoodHit && !canBeHit));
    if (!qualifies) return;

    // An existing rectangle is reused and changed in place. Its units are unscaled frame pixels,
    // hence the divisions by scale below.
    hx::Ref<flixel::FlxRect> rect = clipRect ? clipRect : hx::make<flixel::FlxRect>(0, 0, frameWidth, frameHeight);
    if (myStrum->downScroll) {
        if (y - offset->y * scale->y + height >= center) {
            // The picture is flipped in downscroll, so the frame's bottom rows are drawn at the
            // top and are the ones kept. With y 100, centre 160, scale 2 and a 44-pixel frame, the
            // height is 30 and the start row 14.
            rect->width = frameWidth;
            rect->height = (center - y) / scale->y;
            rect->y = frameHeight - rect->height;
        }
    } else if (y + offset->y * scale->y <= center) {
        // Upscroll cuts from the top: with y 100, centre 160 and scale 2, the first 30 frame rows
        // go and the rest stay.
        rect->y = (center - y) / scale->y;
        rect->width = width / scale->x;
        rect->height = height / scale->y - rect->y;
    }
    set_clipRect(rect);
}

hx::Ref<flixel::FlxRect> Note::set_clipRect(hx::Ref<flixel::FlxRect> rect) {
    // Stored as given: the draw cuts the current frame by it, so it takes effect at once.
    clipRect = std::move(rect);
    return clipRect;
}

void Note::resizeByRatio(double ratio) {
    const flixel::FlxAnimation* current = animation ? animation->get_curAnim().get() : nullptr;
    // End caps, whose animation names finish in "end", keep their shape; only the bodies between
    // them stretch with speed.
    if (!isSustainNote || !current || hx::StringTools::endsWith(current->name, "end")) return;
    scale->y *= ratio;
    updateHitbox();
}

double Note::set_multSpeed(double value) {
    // Zero would flatten the piece and leave nothing to scale back from, so the last non-zero
    // speed is remembered. Going from 2 to 0 to 3 leaves the size alone at 0 and then scales by 3
    // / 2.
    if (value != 0) {
        resizeByRatio(value / stretchSpeed_);
        stretchSpeed_ = value;
    }
    multSpeed = value;
    return value;
}

void Note::destroy() {
    flixel::FlxSprite::destroy();
    // The remembered skin name is shared between notes, so clearing it makes the next reload check
    // for the file again.
    _lastValidChecked = EMPTY;
}

namespace {

// Makes a getter and setter for one weak link, so that scripts handle ordinary references while
// the field stays weak. Notes linked to each other therefore do not keep one another alive.
template <class C> auto weakNote(hx::Weak<Note> C::*field) {
    return std::pair{[field](const C& n) { return hx::Ref<Note>((n.*field).get()); },
                     [field](C& n, hx::Ref<Note> value) {
                         // Only the weak link is stored; whoever passes the note in has to keep it
                         // alive.
                         n.*field = value.get();
                         return value;
                     }};
}

} // namespace

// The note links go through the weak accessors, and noteType, texture and multSpeed are bound with
// their setters so that assigning them also reloads, recolours or rescales the note. The other
// fields are bound without a setter, so changing them has no immediate side effect.
HX_REGISTER {
    using D = NoteSplashData;
    hx::bind<D>("objects.NoteSplashData")
        .var("disabled", &D::disabled)
        .var("texture", &D::texture)
        .var("useGlobalShader", &D::useGlobalShader)
        .var("useRGBShader", &D::useRGBShader)
        .var("antialiasing", &D::antialiasing)
        .var("r", &D::r)
        .var("g", &D::g)
        .var("b", &D::b)
        .var("a", &D::a);

    using N = Note;
    auto [getPrev, setPrev] = weakNote(&N::prevNote);
    auto [getNext, setNext] = weakNote(&N::nextNote);
    auto [getParent, setParent] = weakNote(&N::parent);
    hx::bind<N>("objects.Note")
        .extends<flixel::FlxSprite>()
        .staticVar("SUSTAIN_SIZE", &N::SUSTAIN_SIZE)
        .staticVar("swagWidth", &N::swagWidth)
        .staticVar("colArray", &N::colArray)
        .staticVar("defaultNoteSkin", &N::defaultNoteSkin)
        .staticVar("globalRgbShaders", &N::globalRgbShaders)
        .staticVar("_lastValidChecked", &N::_lastValidChecked)
        .staticMethod("getNoteSkinPostfix", &N::getNoteSkinPostfix)
        .staticMethod("initializeGlobalRGBShader", &N::initializeGlobalRGBShader, hx::arg("noteData"))
        .var("extraData", &N::extraData)
        .var("strumTime", &N::strumTime)
        .var("noteData", &N::noteData)
        .var("mustPress", &N::mustPress)
        .var("canBeHit", &N::canBeHit)
        .var("tooLate", &N::tooLate)
        .var("wasGoodHit", &N::wasGoodHit)
        .var("missed", &N::missed)
        .var("ignoreNote", &N::ignoreNote)
        .var("hitByOpponent", &N::hitByOpponent)
        .var("noteWasHit", &N::noteWasHit)
        .prop("prevNote", getPrev, setPrev)
        .prop("nextNote", getNext, setNext)
        .var("spawned", &N::spawned)
        .var("tail", &N::tail)
        .prop("parent", getParent, setParent)
        .var("blockHit", &N::blockHit)
        .var("sustainLength", &N::sustainLength)
        .var("isSustainNote", &N::isSustainNote)
        .prop("noteType", &N::noteType, nullptr, &N::set_noteType)
        .var("eventName", &N::eventName)
        .var("eventLength", &N::eventLength)
        .var("eventVal1", &N::eventVal1)
        .var("eventVal2", &N::eventVal2)
        .var("rgbShader", &N::rgbShader)
        .var("inEditor", &N::inEditor)
        .var("animSuffix", &N::animSuffix)
        .var("gfNote", &N::gfNote)
        .var("earlyHitMult", &N::earlyHitMult)
        .var("lateHitMult", &N::lateHitMult)
        .var("lowPriority", &N::lowPriority)
        .var("noteSplashData", &N::noteSplashData)
        .var("offsetX", &N::offsetX)
        .var("offsetY", &N::offsetY)
        .var("offsetAngle", &N::offsetAngle)
        .var("multAlpha", &N::multAlpha)
        .prop("multSpeed", &N::multSpeed, nullptr, &N::set_multSpeed)
        .var("copyX", &N::copyX)
        .var("copyY", &N::copyY)
        .var("copyAngle", &N::copyAngle)
        .var("copyAlpha", &N::copyAlpha)
        .var("hitHealth", &N::hitHealth)
        .var("missHealth", &N::missHealth)
        .var("rating", &N::rating)
        .var("ratingMod", &N::ratingMod)
        .var("ratingDisabled", &N::ratingDisabled)
        .prop("texture", &N::texture, nullptr, &N::set_texture)
        .var("noAnimation", &N::noAnimation)
        .var("noMissAnimation", &N::noMissAnimation)
        .var("hitCausesMiss", &N::hitCausesMiss)
        .var("distance", &N::distance)
        .var("hitsoundDisabled", &N::hitsoundDisabled)
        .var("hitsoundChartEditor", &N::hitsoundChartEditor)
        .var("hitsound", &N::hitsound)
        .var("_lastNoteOffX", &N::_lastNoteOffX)
        .var("originalHeight", &N::originalHeight)
        .var("correctionOffset", &N::correctionOffset)
        .method("set_noteType", &N::set_noteType, hx::arg("value"))
        .method("set_texture", &N::set_texture, hx::arg("value"))
        .method("set_multSpeed", &N::set_multSpeed, hx::arg("value"))
        .method("reloadNote", &N::reloadNote, hx::arg("tex") = "", hx::arg("postfix") = "")
        .method("loadNoteAnims", &N::loadNoteAnims)
        .method("loadPixelNoteAnims", &N::loadPixelNoteAnims)
        .method("attemptToAddAnimationByPrefix", &N::attemptToAddAnimationByPrefix, hx::arg("name"), hx::arg("prefix"),
                hx::arg("framerate") = 24.0, hx::arg("doLoop") = true)
        .method("defaultRGB", &N::defaultRGB)
        .method("update", &N::update, hx::arg("elapsed"))
        .method("followStrumNote", &N::followStrumNote, hx::arg("myStrum"), hx::arg("fakeCrochet"),
                hx::arg("songSpeed") = 1.0)
        .method("clipToStrumNote", &N::clipToStrumNote, hx::arg("myStrum"))
        .method("set_clipRect", &N::set_clipRect, hx::arg("rect"))
        .method("resizeByRatio", &N::resizeByRatio, hx::arg("ratio"))
        .method("destroy", &N::destroy)
        .constructor<double, int, hx::Ref<Note>, bool, bool, hx::Dynamic>(
            hx::arg("strumTime"), hx::arg("noteData"), hx::arg("prevNote") = nullptr, hx::arg("sustainNote") = false,
            hx::arg("inEditor") = false, hx::arg("createdFrom") = nullptr);
}

} // namespace objects
