/*
 * Builds a stage sprite from a JSON character file and then decides which of its named animations
 * plays. The constructor finds the file, loadCharacterFile applies it, and recalculateDanceIdle
 * has to run before the first dance so that the resting style is known. Those decisions share
 * animOffsets: an animation counts as present when it has an entry there. From then on update runs
 * each frame, ending special and miss animations, firing timed cues and returning sung poses to
 * the dance, with playAnim as the way to start an animation. isAnimateAtlas chooses the player
 * behind all this, the sprite's own controller or the owned atlas.
 */
#include "objects/Character.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "backend/animation/KavroAnimationController.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/Sys.hpp"
#include "objects/AnimationRequest.hpp"
#include "openfl/geom/ColorTransform.hpp"
#include "openfl/utils/Assets.hpp"
#include "states/PlayState.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace objects {

hx::String Character::DEFAULT_CHARACTER = "bf";

namespace {

using backend::Paths;

constexpr const char* MISS_ANIMATIONS[] = {"singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"};

// Disk comes before the assets, the same order in which contentText reads, so both mean the same
// copy. An empty path, which characterFile returns for a refused name, counts as absent.
bool contentExists(const hx::String& path) {
    return !path.view().empty() && (sys::FileSystem::isFile(path) || openfl::Assets::exists(path));
}

hx::String contentText(const hx::String& path) {
    return sys::FileSystem::isFile(path) ? sys::File::getContent(path) : openfl::Assets::getText(path);
}

const hx::Anon& recordOf(const hx::Dynamic& value) {
    const auto* record = value.as<hx::Anon>();
    if (!record) hx::throwInvalidCast();
    return *record;
}

// Anything but an array becomes a null reference instead of an exception, so a missing key and a
// wrong type look alike to callers.
hx::Ref<hx::Array> listOf(const hx::Dynamic& value) {
    return hx::Ref<hx::Array>(value.as<hx::Array>());
}

// A text field of a file: null stays null, anything else reads as its text.
hx::String textOrNull(const hx::Dynamic& value) {
    return value.isNull() ? hx::String() : value.toString();
}

std::vector<int> intsOf(const hx::Dynamic& value) {
    std::vector<int> out;
    if (const auto* list = value.as<hx::Array>())
        for (const hx::Dynamic& i : list->items)
            out.push_back(i.asInt());
    return out;
}

// A name that would leave the content trees counts as a character without a file.
hx::String characterFile(const hx::String& name) {
    if (!Paths::isSafeKey(name.view())) return {};
    return Paths::getPath(hx::String("characters/") + name + ".json", "TEXT", {}, true);
}

// The current mod is where a song finds all of its content, so a character is looked up there
// first. Only a file no mod layer has is sought in the top mod, which then stays current while
// the character loads its file and images, and is given back afterwards.
class TopModFallback {
    const hx::String saved_ = backend::Mods::currentModDirectory;

public:
    TopModFallback(const hx::String& name, bool wanted) : path(characterFile(name)) {
        // A path under "mods/" came from a mod layer and settles the search. Anything else, even
        // the empty path of a refused name, goes on to the top mod if that is wanted.
        if (!wanted || path.view().starts_with("mods/")) return;
        backend::Mods::loadTopMod();
        if (backend::Mods::currentModDirectory == saved_) return;
        // The top mod's copy counts only if it lies under "mods/". Otherwise the first path stands
        // and the folder is put back at once, so the images are sought in the original mod too.
        if (hx::String topPath = characterFile(name); topPath.view().starts_with("mods/")) path = topPath;
        else backend::Mods::currentModDirectory = saved_;
    }
    // Runs on every way out of the owning scope, exceptions included. Copying is deleted because a
    // copy would restore the folder a second time, at its own end.
    ~TopModFallback() { backend::Mods::currentModDirectory = saved_; }
    TopModFallback(const TopModFallback&) = delete;
    TopModFallback& operator=(const TopModFallback&) = delete;

    hx::String path;
};

// Zero or less holds the music still; the hold then lasts its nominal time.
double musicPitch() {
    // Without a sound system or loaded music the pitch counts as 1, which leaves the hold time in
    // holdSingPose unscaled.
    const flixel::FlxSound* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr;
    const double pitch = music ? music->get_pitch() : 1;
    return pitch > 0 ? pitch : 1;
}

double playbackRate() {
    return states::PlayState::instance ? states::PlayState::instance->playbackRate : 1;
}

} // namespace

Character::Character(double x, double y, hx::String character, bool isPlayer, bool fromTopMod)
    : FlxSprite(x, y, &backend::animation::KavroAnimationController::make), extraData(hx::make<hx::StringMap>()),
      curCharacter(DEFAULT_CHARACTER), animationNotes(hx::make<hx::Array>()), animationsArray(hx::make<hx::Array>()),
      positionArray(hx::Array::of(std::vector<double>{0, 0})), cameraPosition(hx::Array::of(std::vector<double>{0, 0})),
      healthColorArray(hx::Array::of(std::vector<int>{255, 0, 0})) {
    animOffsets = hx::make<hx::StringMap>();
    curCharacter = character.isNull() ? hx::String("bf") : character;
    this->isPlayer = isPlayer;

    // Lives to the end of the constructor, so the chosen mod is still current while the file, its
    // images and the cue chart are looked up.
    const TopModFallback topMod(curCharacter, fromTopMod);
    hx::String path = topMod.path;
    // A character without a file keeps its own name in curCharacter but borrows the default
    // character's file, tinted black at alpha 0.6.
    if (!contentExists(path)) {
        path = Paths::getSharedPath(hx::String("characters/") + DEFAULT_CHARACTER + ".json");
        set_color(flixel::FlxColor::BLACK);
        set_alpha(0.6);
    }
    try {
        loadCharacterFile(hx::Json::parse(contentText(path).view()));
    } catch (const std::exception& e) {
        hx::Sys::println(hx::String("Error loading character file of \"") + curCharacter + "\": " + e.what());
        // The load may have stopped after registering some animations, so the flag is worked out
        // from the offsets that made it in.
        updateMissAnimations();
    }

    // dance reads the danceIdle set here, so the order matters. danced starts false and is flipped
    // first, so a two-sided dancer opens with danceRight.
    recalculateDanceIdle();
    dance();

    // With skipDance set, later calls to dance return at once and the cues decide what is shown.
    // Playing shoot1 gives the character a current animation, without which update returns before
    // it reaches playCues.
    if (curCharacter == CUE_CHARACTER) {
        skipDance = true;
        loadMappedAnims();
        playAnim("shoot1");
    }
}

Character::~Character() = default;

// The steps build on each other: the kind of atlas is settled before addAnimation picks a player,
// frames are in place before animations are cut from them, and offsets are filled before the miss
// flag is read from them. An exception leaves the finished steps in force.
void Character::loadCharacterFile(const hx::Dynamic& json) {
    const hx::Anon& file = recordOf(json);
    loadedFile = json;
    isAnimateAtlas = false;
    // A reloaded file defines the whole set: offsets of the last file must not linger.
    animOffsets->clear();
    hasMissAnimations = false;

    const hx::String image = textOrNull(file.get("image"));
    // A null image still needs a key for the lookups and is sought as the text "null", while
    // imageFile keeps the null itself.
    const hx::String imageKey = image.isNull() ? hx::String("null") : image;
    isAnimateAtlas =
        contentExists(Paths::getPath(hx::String("images/") + imageKey + "/Animation.json", "TEXT", {}, true));

    // Back to natural size first, or a reloaded file without a scale would keep the scale of the
    // last one.
    scale->set(1, 1);
    updateHitbox();

    if (!isAnimateAtlas) {
        set_frames(Paths::getAtlas(imageKey));
    } else {
        // Releases the player of an earlier load before its reference is overwritten.
        destroyAtlas();
        atlas = hx::make<flxanimate::FlxAnimate>();
        atlas->showPivot = false;
        loadAtlas(atlas, imageKey);
    }
    imageFile = image;

    // A file without a scale draws at its natural size.
    const hx::Dynamic fileScale = file.get("scale");
    jsonScale = fileScale.isNull() ? 1 : fileScale.asFloat();
    if (jsonScale != 1) {
        scale->set(jsonScale, jsonScale);
        updateHitbox();
    }

    positionArray = listOf(file.get("position"));
    cameraPosition = listOf(file.get("camera_position"));
    healthIcon = textOrNull(file.get("healthicon"));
    singDuration = file.get("sing_duration").asFloat();

    // Only an explicit true flips; a file without the key is drawn as drawn.
    originalFlipX = file.get("flip_x").asBool();
    // The two flips cancel out: art with flip_x true is drawn unflipped for the player, while
    // either condition alone mirrors it.
    set_flipX(originalFlipX != isPlayer);

    hx::Ref<hx::Array> colors = listOf(file.get("healthbar_colors"));
    // Three channels are needed. A shorter list such as [255, 0] is replaced whole by the grey,
    // not padded.
    healthColorArray = colors && colors->get_length() > 2 ? colors : hx::Array::of(std::vector<int>{161, 161, 161});

    const hx::Dynamic vocals = file.get("vocals_file");
    vocalsFile = vocals.isNull() ? hx::String("") : vocals.toString();

    const hx::Dynamic editorSide = file.get("_editor_isPlayer");
    // Keeps three states apart: true, false, and empty for a file that does not say.
    editorIsPlayer = editorSide.isNull() ? std::nullopt : std::optional<bool>(editorSide.asBool());

    noAntialiasing = file.get("no_antialiasing").asBool();
    // The file can only switch smoothing off; it cannot turn it on against the user's preference.
    set_antialiasing(backend::ClientPrefs::data->antialiasing && !noAntialiasing);

    animationsArray = listOf(file.get("animations"));
    loadAnimations();
    updateMissAnimations();

    // Comes last so that the atlas receives the flip, scale and antialiasing set above.
    if (isAnimateAtlas) copyAtlasValues();
}

void Character::loadAnimations() {
    if (!animationsArray) return;
    for (const hx::Dynamic& item : animationsArray->items) {
        // "anim" is the name the animation is played by, "name" the prefix or symbol it is cut
        // from. The offset is stored whether or not the player found matching frames.
        const hx::Anon& entry = recordOf(item);
        const hx::String name = entry.get("anim").toString();
        addAnimation(name, entry.get("name").toString(), entry.get("fps").asInt(), entry.get("loop").asBool(),
                     intsOf(entry.get("indices")));
        const hx::Ref<hx::Array> offsets = listOf(entry.get("offsets"));
        // Both numbers are needed. With fewer, as in [5], the entry becomes 0, 0 instead of being
        // left out, because hasOffset takes the entry as proof that the animation exists.
        if (offsets && offsets->get_length() > 1)
            addOffset(name, offsets->get(0).asFloat(), offsets->get(1).asFloat());
        else
            addOffset(name, 0, 0);
    }
}

void Character::addAnimation(hx::String name, hx::String symbol, double fps, bool loop, std::vector<int> indices) {
    if (!isAnimateAtlas) {
        if (!indices.empty())
            animation->addByIndices(std::move(name), std::move(symbol), std::move(indices), "", fps, loop);
        else
            animation->addByPrefix(std::move(name), std::move(symbol), fps, loop);
    } else if (atlas && atlas->anim) {
        if (!indices.empty())
            atlas->anim->addBySymbolIndices(std::move(name), std::move(symbol), std::move(indices), fps, loop);
        else
            atlas->anim->addBySymbol(std::move(name), std::move(symbol), fps, loop);
    }
}

// The exception ends here, so loadCharacterFile goes on to the remaining fields when an atlas
// cannot be read.
void Character::loadAtlas(const hx::Ref<flxanimate::FlxAnimate>& player, const hx::String& image) {
    try {
        Paths::loadAnimateAtlas(player, hx::Dynamic(image));
    } catch (const std::exception& e) {
        flixel::FlxG::log->warn(hx::Dynamic(hx::String("Could not load atlas ") + image + ": " + e.what()));
    }
}

// One of the four names is enough. addOffset does not refresh the flag, so call this after the
// offsets change.
void Character::updateMissAnimations() {
    hasMissAnimations = std::any_of(std::begin(MISS_ANIMATIONS), std::end(MISS_ANIMATIONS),
                                    [&](const char* name) { return hasOffset(name); });
}

// Flattens the notes of all sections into the one queue that playCues empties from the front. It
// appends, so notes already queued stay, and sections that are not records are passed over.
void Character::loadMappedAnims() {
    try {
        const hx::Ref<hx::Anon>& song = states::PlayState::SONG;
        if (!song) return;
        const hx::Ref<backend::SongChart> cues =
            backend::Song::loadFromJson(CUE_CHART, Paths::formatToSongPath(song->get("song").toString()));
        if (!cues) return;
        if (const auto* sections = cues->get("notes").as<hx::Array>())
            for (const hx::Dynamic& section : sections->items)
                if (const auto* record = section.as<hx::Anon>())
                    if (const auto* notes = record->get("sectionNotes").as<hx::Array>())
                        for (const hx::Dynamic& note : notes->items)
                            animationNotes->push(note);
        // playCues looks only at the first entry, so the queue must be in time order. The stable
        // sort keeps cues of equal time in chart order.
        std::stable_sort(
            animationNotes->items.begin(), animationNotes->items.end(),
            [this](const hx::Dynamic& a, const hx::Dynamic& b) { return sortAnims(listOf(a), listOf(b)) < 0; });
    } catch (const std::exception&) {
        // A song without cues, or with a broken cue chart, simply has none.
    }
}

// Reaches only the sprite's own controller and stores no offset, so hasOffset does not know the
// name until addOffset is called for it.
void Character::quickAnimAdd(hx::String name, hx::String anim) {
    animation->addByPrefix(std::move(name), std::move(anim), 24, false);
}

// Element 0 is the time, and a null list counts as time 0. [500, 1] against [750, 0] gives -1.
int Character::sortAnims(const hx::Ref<hx::Array>& a, const hx::Ref<hx::Array>& b) const {
    const double ta = a ? a->get(0).asFloat() : 0;
    const double tb = b ? b->get(0).asFloat() : 0;
    return ta < tb ? -1 : ta > tb ? 1 : 0;
}

void Character::addOffset(hx::String name, double x, double y) {
    animOffsets->set(std::string(name.view()), hx::Dynamic(hx::Array::of(std::vector<double>{x, y})));
}

// Each call overwrites key_ although the method is const, so read the joined name before the next
// lookup. "idle" with "-alt" leaves "idle-alt".
bool Character::hasOffset(std::string_view name, std::string_view suffix) const {
    key_.assign(name).append(suffix);
    return animOffsets && animOffsets->exists(key_);
}

// ---- playing

void Character::playAnim(hx::String AnimName, bool Force, bool Reversed, int Frame, hx::Dynamic overwriteAnim) {
    // The hook receives the arguments as fields it can change. The play below reads them back from
    // the request, not from the parameters.
    auto request = hx::make<AnimationRequest>(AnimName, Force, Reversed, Frame, std::move(overwriteAnim));
    if (preAnimationCallback && animation && animation->get_curAnim()) preAnimationCallback(request);
    // A cancelled play leaves here before this method touches the running animation, the offset,
    // specialAnim or danced.
    if (request->overrideCall) return;
    // Every play that goes through clears the flag, so code starting a special animation must set
    // it after this call.
    specialAnim = false;

    const hx::String& name = request->AnimName;
    if (isAnimateAtlas) {
        if (atlas && atlas->anim) atlas->anim->play(name, request->Force, request->Reversed, request->Frame);
    } else if (animation) {
        animation->play(name, request->Force, request->Reversed, request->Frame);
    }

    // The check leaves the name in key_ for the lookup below. An animation without an entry keeps
    // the offset of the one before it.
    if (hasOffset(name.view())) {
        const auto* pair = animOffsets->get(key_).as<hx::Array>();
        if (pair && pair->get_length() > 1) offset->set(pair->get(0).asFloat(), pair->get(1).asFloat());
    }

    // The side follows what the caller asked to sing, even when the hook played something else.
    const std::string_view who = curCharacter.view();
    // Accepts "gf" and names such as "gf-alt", but not "gfx".
    if (who == "gf" || who.starts_with("gf-")) {
        // dance flips danced before choosing a side, so true after singLEFT makes the next dance
        // danceLeft, and false after singRIGHT makes it danceRight.
        const std::string_view anim = AnimName.view();
        if (anim == "singLEFT")
            danced = true;
        else if (anim == "singRIGHT")
            danced = false;
        // Cancels the flip of the next dance so that the same side returns: after danceRight
        // danced is true, singUP makes it false, and dance flips it back to danceRight.
        if (anim == "singUP" || anim == "singDOWN") danced = !danced;
    }
}

void Character::dance() {
    // A set specialAnim blocks the dance, which is why update clears the flag before calling here.
    if (debugMode || skipDance || specialAnim) return;
    if (danceIdle) {
        danced = !danced;
        playAnim(hx::String(danced ? "danceRight" : "danceLeft") + idleSuffix);
    } else if (hasOffset("idle", idleSuffix.view())) {
        // key_ still holds "idle" plus the suffix from the condition above.
        playAnim(hx::String(key_));
    }
}

void Character::recalculateDanceIdle() {
    const bool lastDanceIdle = danceIdle;
    // Both sides must exist under the current suffix, so this has to run again when idleSuffix or
    // the offsets change.
    danceIdle = hasOffset("danceLeft", idleSuffix.view()) && hasOffset("danceRight", idleSuffix.view());
    // The first run sets the interval outright. Later runs scale the current value, and only when
    // the style changed, so an interval set from outside keeps its proportion.
    if (settingCharacterUp) {
        danceEveryNumBeats = danceIdle ? 1 : 2;
    } else if (lastDanceIdle != danceIdle) {
        // Gaining the two-sided dance turns 2 into 1 and 3 into 2, as 1.5 rounds up, while 1 stays
        // 1 instead of dropping to a half. Losing it turns 1 into 2.
        double beats = danceEveryNumBeats;
        beats = danceIdle ? beats / 2 : beats * 2;
        danceEveryNumBeats = static_cast<int>(std::floor(std::max(beats, 1.0) + 0.5));
    }
    settingCharacterUp = false;
}

// ---- both animation players

bool Character::isAnimationNull() const {
    // The methods below test this first, and may then follow atlas->anim or get_curAnim without
    // null checks of their own.
    if (isAnimateAtlas) return !atlas || !atlas->anim || !atlas->anim->curSymbol;
    return !animation || !animation->get_curAnim();
}

hx::String Character::getAnimationName() const {
    if (isAnimationNull()) return "";
    const hx::String& name = isAnimateAtlas ? atlas->anim->lastPlayedAnim : animation->get_curAnim()->name;
    return name.isNull() ? hx::String("") : name;
}

int Character::getAnimationFrame() const {
    if (isAnimationNull()) return 0;
    return isAnimateAtlas ? atlas->anim->get_curFrame() : animation->get_curAnim()->get_curFrame();
}

bool Character::isAnimationFinished() const {
    if (isAnimationNull()) return false;
    return isAnimateAtlas ? atlas->anim->finished : animation->get_curAnim()->finished;
}

int Character::animationLength() const {
    if (isAnimationNull()) return 0;
    return isAnimateAtlas ? atlas->anim->get_length() : animation->get_curAnim()->get_numFrames();
}

void Character::setAnimationFrame(int frame) {
    if (isAnimationNull()) return;
    if (isAnimateAtlas)
        atlas->anim->set_curFrame(frame);
    else
        animation->get_curAnim()->set_curFrame(frame);
}

void Character::finishAnimation() {
    if (isAnimationNull()) return;
    // Frames count from 0, so an atlas animation of 10 frames is put on frame 9.
    if (isAnimateAtlas)
        atlas->anim->set_curFrame(atlas->anim->get_length() - 1);
    else
        animation->get_curAnim()->finish();
}

bool Character::get_animPaused() const {
    if (isAnimationNull()) return false;
    return isAnimateAtlas ? !atlas->anim->isPlaying : animation->get_curAnim()->paused;
}

bool Character::set_animPaused(bool value) {
    if (isAnimationNull()) return value;
    if (!isAnimateAtlas)
        animation->get_curAnim()->paused = value;
    else if (value)
        atlas->anim->pause();
    else
        atlas->anim->resume();
    return value;
}

// ---- per frame

void Character::update(double elapsed) {
    // The base update does not know the atlas, so it is advanced here, ahead of the early return,
    // and keeps playing in debug mode.
    if (isAnimateAtlas && atlas) atlas->update(elapsed);
    if (debugMode || isAnimationNull()) {
        FlxSprite::update(elapsed);
        return;
    }

    // While this timer runs, the two branches after it are skipped. At a playback rate of 2, a
    // frame of 0.1 seconds uses up 0.2.
    if (heyTimer > 0) {
        heyTimer -= elapsed * playbackRate();
        if (heyTimer <= 0) {
            const hx::String name = getAnimationName();
            // A different special animation that has replaced the gesture is left alone; the
            // finished test below ends it on a later frame.
            if (specialAnim && (name == "hey" || name == "cheer")) {
                specialAnim = false;
                dance();
            }
            heyTimer = 0;
        }
    } else if (specialAnim && isAnimationFinished()) {
        specialAnim = false;
        dance();
    } else if (getAnimationName().view().ends_with("miss") && isAnimationFinished()) {
        // Rest on the idle's last frame rather than replaying it.
        dance();
        finishAnimation();
    }

    if (curCharacter == CUE_CHARACTER) playCues();
    holdSingPose(elapsed);

    // When "idle" has ended and "idle-loop" is registered, the check leaves "idle-loop" in key_
    // and that animation takes over.
    if (isAnimationFinished() && hasOffset(getAnimationName().view(), "-loop")) playAnim(hx::String(key_));

    FlxSprite::update(elapsed);
}

// Takes at most one cue per frame, so several overdue cues play out over successive frames. The
// closing repeat starts at frame 9 of a 12-frame animation, and at 0 when there are three frames
// or fewer.
void Character::playCues() {
    if (animationNotes->get_length() > 0) {
        const hx::Ref<hx::Array> cue = listOf(animationNotes->get(0));
        // An entry that is not a list counts as due, so it is dropped below and cannot block the
        // queue.
        const bool due = !cue || cue->get(0).asFloat() < backend::Conductor::songPosition;
        if (cue && due) {
            // Columns above 2 give shoot3 or shoot4, the others shoot1 or shoot2, as the random
            // step adds 0 or 1.
            int shot = cue->get(1).asFloat() > 2 ? 3 : 1;
            shot += flixel::FlxG::random->int_(0, 1);
            playAnim(hx::String("shoot" + std::to_string(shot)), true);
        }
        if (due) animationNotes->shift();
    }
    // The last three frames repeat until the next cue.
    if (isAnimationFinished()) playAnim(getAnimationName(), false, false, std::max(0, animationLength() - 3));
}

// The player's timer restarts as soon as another animation shows. For the others it keeps its
// value here until the limit is reached.
void Character::holdSingPose(double elapsed) {
    if (getAnimationName().view().starts_with("sing"))
        holdTimer += elapsed;
    else if (isPlayer)
        holdTimer = 0;

    // The player's keys decide when the player stops singing.
    if (!isPlayer && holdTimer >= backend::Conductor::stepCrochet * (0.0011 / musicPitch()) * singDuration) {
        // With stepCrochet 150, pitch 1 and singDuration 4 the limit is 0.66 seconds; pitch 2
        // halves it to 0.33.
        dance();
        holdTimer = 0;
    }
}

// ---- drawing and ending

void Character::copyAtlasValues() {
    if (!atlas) return;
    atlas->set_cameras(ownCameras());
    atlas->scrollFactor = scrollFactor;
    atlas->scale = scale;
    atlas->offset = offset;
    atlas->origin = origin;
    atlas->set_x(x);
    atlas->set_y(y);
    atlas->set_angle(angle);
    atlas->set_alpha(alpha);
    atlas->set_visible(visible);
    atlas->set_flipX(flipX);
    atlas->set_flipY(flipY);
    atlas->shader = shader;
    atlas->set_antialiasing(antialiasing);
    atlas->colorTransform = colorTransform;
    atlas->set_color(color);
}

void Character::draw() {
    if (!isAnimateAtlas) {
        FlxSprite::draw();
        return;
    }
    if (!atlas) return;
    // Repeated at every draw, because position, alpha, colour and the like may have changed since
    // the last one.
    copyAtlasValues();
    atlas->draw();
}

void Character::destroyAtlas() {
    if (atlas) atlas->destroy();
    // update and draw test this reference, so null keeps them off the destroyed player and makes a
    // second call do nothing.
    atlas = nullptr;
}

void Character::destroy() {
    FlxSprite::destroy();
    destroyAtlas();
}

// Binds the members under the names scripts use, so renaming a string here breaks lookups by that
// name. The defaults are written out again and must be kept in step with the header. The
// constructor bound here takes no fromTopMod.
HX_REGISTER {
    using C = Character;
    hx::bind<C>("objects.Character")
        .extends<flixel::FlxSprite>()
        .staticVar("DEFAULT_CHARACTER", &C::DEFAULT_CHARACTER)
        .var("animOffsets", &C::animOffsets)
        .var("debugMode", &C::debugMode)
        .var("extraData", &C::extraData)
        .var("isPlayer", &C::isPlayer)
        .var("curCharacter", &C::curCharacter)
        .var("holdTimer", &C::holdTimer)
        .var("heyTimer", &C::heyTimer)
        .var("specialAnim", &C::specialAnim)
        .var("animationNotes", &C::animationNotes)
        .var("stunned", &C::stunned)
        .var("singDuration", &C::singDuration)
        .var("idleSuffix", &C::idleSuffix)
        .var("danceIdle", &C::danceIdle)
        .var("skipDance", &C::skipDance)
        .var("healthIcon", &C::healthIcon)
        .var("animationsArray", &C::animationsArray)
        .var("positionArray", &C::positionArray)
        .var("cameraPosition", &C::cameraPosition)
        .var("healthColorArray", &C::healthColorArray)
        .var("hasMissAnimations", &C::hasMissAnimations)
        .var("vocalsFile", &C::vocalsFile)
        .var("preAnimationCallback", &C::preAnimationCallback)
        .var("imageFile", &C::imageFile)
        .var("jsonScale", &C::jsonScale)
        .var("noAntialiasing", &C::noAntialiasing)
        .var("originalFlipX", &C::originalFlipX)
        .prop(
            "editorIsPlayer",
            [](const C& self) { return self.editorIsPlayer ? hx::Dynamic(*self.editorIsPlayer) : hx::Dynamic(); },
            [](C& self, const hx::Dynamic& value) {
                // Null stands for the empty state in both directions, so a script can clear the
                // value as well as read that it is unset.
                self.editorIsPlayer = value.isNull() ? std::nullopt : std::optional<bool>(value.asBool());
            })
        .var("danced", &C::danced)
        .var("blockIdle", &C::blockIdle)
        .var("danceEveryNumBeats", &C::danceEveryNumBeats)
        .var("settingCharacterUp", &C::settingCharacterUp)
        .var("isAnimateAtlas", &C::isAnimateAtlas)
        .var("atlas", &C::atlas)
        .prop("animPaused", &C::get_animPaused, &C::set_animPaused)
        .method("get_animPaused", &C::get_animPaused)
        .method("set_animPaused", &C::set_animPaused, hx::arg("value"))
        .method("loadCharacterFile", &C::loadCharacterFile, hx::arg("json"))
        .method("loadMappedAnims", &C::loadMappedAnims)
        .method("quickAnimAdd", &C::quickAnimAdd, hx::arg("name"), hx::arg("anim"))
        .method("sortAnims", &C::sortAnims, hx::arg("Obj1"), hx::arg("Obj2"))
        .method("addOffset", &C::addOffset, hx::arg("name"), hx::arg("x") = 0, hx::arg("y") = 0)
        .method("playAnim", &C::playAnim, hx::arg("AnimName"), hx::arg("Force") = false, hx::arg("Reversed") = false,
                hx::arg("Frame") = 0, hx::arg("overwriteAnim") = false)
        .method("dance", &C::dance)
        .method("recalculateDanceIdle", &C::recalculateDanceIdle)
        .method("finishAnimation", &C::finishAnimation)
        .method("getAnimationName", &C::getAnimationName)
        .method("getAnimationFrame", &C::getAnimationFrame)
        .method("isAnimationFinished", &C::isAnimationFinished)
        .method("isAnimationNull", &C::isAnimationNull)
        .method("copyAtlasValues", &C::copyAtlasValues)
        .method("destroyAtlas", &C::destroyAtlas)
        .method("update", &C::update, hx::arg("elapsed"))
        .method("draw", &C::draw)
        .method("destroy", &C::destroy)
        .constructor<double, double, hx::String, bool>(hx::arg("x") = 0, hx::arg("y") = 0, hx::arg("character") = "bf",
                                                       hx::arg("isPlayer") = false);
}

} // namespace objects
