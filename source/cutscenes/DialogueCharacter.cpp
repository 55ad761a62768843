/*
 * Turns a portrait's JSON record into a sprite with two animations per expression, one for talking
 * and one for idling. The constructor loads the record, then the atlas it names, then registers
 * the animations. playAnim() picks one of the pair and applies its offsets. While a line is typed,
 * keepTalking() repeats the talking animation, and afterwards it settles the portrait into the
 * idle one.
 */
#include "cutscenes/DialogueCharacter.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "hx/Array.hpp"
#include "hx/Bind.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Json.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

namespace cutscenes {

using backend::Paths;

// An expression "happy" is stored as "happy" and "happy-IDLE". animationIsLoop() tells the two
// apart by this ending alone.
hx::String DialogueCharacter::IDLE_SUFFIX = "-IDLE";
hx::String DialogueCharacter::DEFAULT_CHARACTER = "bf";
double DialogueCharacter::DEFAULT_SCALE = 0.7;

// Gives an empty string, not null, for a value that is no string.
hx::String recordText(const hx::Dynamic& value) {
    return value.isString() ? value.asString() : hx::String("");
}

// Gives 0 for a missing list, a short one or an entry that is no number. The index must not be
// negative.
double recordNumber(const hx::Dynamic& list, int i) {
    const auto* items = list.as<hx::Array>();
    return items && i < items->get_length() && items->get(i).isNumber() ? items->get(i).asFloat() : 0;
}

namespace {

// The portrait record of the file at `path`, or null when it cannot be read or is no object.
hx::Ref<hx::Anon> readPortrait(const hx::String& path) {
    // A failed read or parse becomes null, which sends reloadCharacterJson() on to its fallback.
    try {
        return hx::Ref<hx::Anon>(hx::Json::parse(sys::File::getContent(path).view()).as<hx::Anon>());
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

DialogueCharacter::DialogueCharacter(double x, double y, hx::String character)
    : flixel::FlxSprite(x, y), dialogueAnimations(hx::make<hx::StringMap>()) {
    if (character.isNull()) character = DEFAULT_CHARACTER;
    // Keeps the requested name even when the default file is loaded instead, because the dialogue
    // box matches its lines against this name.
    curCharacter = character;
    reloadCharacterJson(character);
    // The frames must be in place before reloadAnimations(), which looks them up by prefix.
    set_frames(Paths::getSparrowAtlas(hx::String("dialogue/") + recordText(jsonFile->get("image"))));
    reloadAnimations();
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
    // The portrait's file can only switch smoothing off, never on against the player's setting.
    if (jsonFile->get("no_antialiasing") == hx::Dynamic(true)) set_antialiasing(false);
}

// Tries the mod file, the shared file, the default portrait and finally an empty record, so
// jsonFile is never null on return.
void DialogueCharacter::reloadCharacterJson(hx::String character) {
    const hx::String key = hx::String("images/dialogue/") + character + ".json";
    // A name that would leave the content trees counts as missing.
    hx::String path;
    if (!character.isNull() && Paths::isSafeKey(key.view())) {
        path = Paths::modFolders(key);
        if (!sys::FileSystem::exists(path)) path = Paths::getSharedPath(key);
    }
    // The assignment is part of the test: a file that exists but cannot be read also falls through
    // to the default.
    if (!path.isNull() && sys::FileSystem::exists(path) && (jsonFile = readPortrait(path))) return;
    path = Paths::getSharedPath(hx::String("images/dialogue/") + DEFAULT_CHARACTER + ".json");
    if ((jsonFile = readPortrait(path))) return;
    // Said once: an editor reloads the portrait at every keystroke.
    flixel::FlxG::log->warn(hx::Dynamic(hx::String("No readable portrait file, not even ") + path));
    jsonFile = hx::make<hx::Anon>();
}

void DialogueCharacter::reloadAnimations() {
    dialogueAnimations->clear();
    const auto* list = jsonFile->get("animations").as<hx::Array>();
    if (!list) return;
    for (const hx::Dynamic& entry : list->items) {
        const auto* anim = entry.as<hx::Anon>();
        if (!anim) continue;
        const hx::String name = recordText(anim->get("anim"));
        // Unless isGhost is set, the talking animation runs once and keepTalking() restarts it.
        // The flag is read only here, so a change needs another reloadAnimations().
        animation->addByPrefix(name, recordText(anim->get("loop_name")), 24, isGhost);
        animation->addByPrefix(name + IDLE_SUFFIX, recordText(anim->get("idle_name")), 24, true);
        // Stores the record entry itself, from which playAnim() reads the animation names and
        // offsets.
        dialogueAnimations->set(name.str(), entry);
    }
}

void DialogueCharacter::playAnim(hx::String animName, bool playIdle) {
    // An unknown or null name picks a random expression. With no expressions at all, the name
    // stays as it was.
    if (animName.isNull() || !dialogueAnimations->exists(animName.str())) {
        const std::vector<std::string> names = dialogueAnimations->keys();
        if (!names.empty())
            animName = hx::String(
                names[static_cast<size_t>(flixel::FlxG::random->int_(0, static_cast<int>(names.size()) - 1))]);
    }
    const hx::Dynamic entry = animName.isNull() ? hx::Dynamic() : dialogueAnimations->get(animName.str());
    if (const auto* anim = entry.as<hx::Anon>()) {
        const hx::String loopName = recordText(anim->get("loop_name"));
        // An expression without a talking animation of its own always idles.
        if (loopName.empty() || loopName == recordText(anim->get("idle_name"))) playIdle = true;
    }
    const hx::String name = animName.isNull() ? hx::String("") : animName;
    // Not forced, so asking for the animation that is already running does not restart it.
    animation->play(playIdle ? name + IDLE_SUFFIX : name, false);
    if (const auto* anim = entry.as<hx::Anon>()) {
        const hx::Dynamic pair = anim->get(playIdle ? "idle_offsets" : "loop_offsets");
        offset->set(recordNumber(pair, 0), recordNumber(pair, 1));
        return;
    }
    offset->set(0, 0);
    hx::Sys::println(hx::String("Offsets not found! Dialogue character is badly formatted, anim: ") + name + ", " +
                     (playIdle ? "idle anim" : "loop anim"));
}

// "Loop" here means the talking animation, whether or not it repeats by itself.
bool DialogueCharacter::animationIsLoop() {
    const hx::Ref<flixel::FlxAnimation>& current = animation->get_curAnim();
    return current && !hx::StringTools::endsWith(current->name, IDLE_SUFFIX);
}

hx::String DialogueCharacter::side() const {
    const hx::Dynamic value = jsonFile ? jsonFile->get("dialogue_pos") : hx::Dynamic();
    return value.isString() ? value.asString() : hx::String();
}

// Index 0 is the x shift and 1 the y shift that spawnCharacters() adds.
double DialogueCharacter::positionAt(int i) const {
    return jsonFile ? recordNumber(jsonFile->get("position"), i) : 0;
}

// Null for an index out of range, but an empty string for an entry without a name.
hx::String DialogueCharacter::expressionName(int index) const {
    const auto* list = jsonFile ? jsonFile->get("animations").as<hx::Array>() : nullptr;
    const auto* entry = list && index >= 0 && index < list->get_length() ? list->get(index).as<hx::Anon>() : nullptr;
    return entry ? recordText(entry->get("anim")) : hx::String();
}

// A frame 400 wide at scale 1 becomes 400 * 0.7 = 280 wide. A missing scale counts as 0 and leaves
// the size alone, and the hitbox is refreshed either way.
void DialogueCharacter::fitToScale() {
    const hx::Dynamic scale = jsonFile ? jsonFile->get("scale") : hx::Dynamic();
    const double width = frameWidth * DEFAULT_SCALE * (scale.isNumber() ? scale.asFloat() : 0);
    if (static_cast<int>(width) > 0) setGraphicSize(static_cast<int>(width));
    updateHitbox();
}

void DialogueCharacter::keepTalking(bool textFinished, bool idleAtOnce) {
    const hx::Ref<flixel::FlxAnimation>& current = animation->get_curAnim();
    if (!current) return;
    if (textFinished) {
        // Switches to idle at the end of a talking cycle, or immediately with idleAtOnce. The
        // current name has no idle suffix here, so playAnim() adds it just once.
        if (animationIsLoop() && (idleAtOnce || current->finished)) playAnim(current->name, true);
    } else if (current->finished) {
        // Restarts the animation directly, which leaves the sprite's offset as playAnim() set it.
        current->play(true);
    }
}

// A script calling playAnim without arguments passes a null name and so gets a random expression.
HX_REGISTER {
    using S = DialogueCharacter;
    hx::bind<S>("cutscenes.DialogueCharacter")
        .extends<flixel::FlxSprite>()
        .staticVar("IDLE_SUFFIX", &S::IDLE_SUFFIX)
        .staticVar("DEFAULT_CHARACTER", &S::DEFAULT_CHARACTER)
        .staticVar("DEFAULT_SCALE", &S::DEFAULT_SCALE)
        .var("jsonFile", &S::jsonFile)
        .var("dialogueAnimations", &S::dialogueAnimations)
        .var("startingPos", &S::startingPos)
        .var("isGhost", &S::isGhost)
        .var("curCharacter", &S::curCharacter)
        .method("reloadCharacterJson", &S::reloadCharacterJson, hx::arg("character"))
        .method("reloadAnimations", &S::reloadAnimations)
        .method("playAnim", &S::playAnim, hx::arg("animName") = nullptr, hx::arg("playIdle") = false)
        .method("animationIsLoop", &S::animationIsLoop)
        .constructor<double, double, hx::String>(hx::arg("x") = 0.0, hx::arg("y") = 0.0,
                                                 hx::arg("character") = nullptr);
}

} // namespace cutscenes
