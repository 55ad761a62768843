/*
 * Turns one character of a text into an animated sprite that stands on a common baseline. A shared
 * table gives the animation name and offsets for a character, and a shared atlas cache gives the
 * frames, so many letters can be made without reading the same description again. Setting a
 * character picks the table entry, builds the animation name from it and a style suffix, plays it,
 * and then recomputes hitbox and offset. The owning text is held weakly and supplies scale and
 * default boldness when it is still alive. The offset step adds to the sprite's offset, so it has
 * to follow a fresh hitbox update.
 */
#include "objects/AlphaCharacter.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Bind.hpp"
#include "hx/Map.hpp"
#include "hx/Sys.hpp"
#include "objects/Alphabet.hpp"
#include "sys/FileSystem.hpp"

namespace objects {

namespace {

using Pair = std::array<double, 2>;

// Keys are lower case, because lookups lower the character first. A character without an entry is
// shown as a question mark, so a new glyph in the atlas also needs a line here.
std::unordered_map<std::string, AlphabetLetterInfo> buildTable() {
    std::unordered_map<std::string, AlphabetLetterInfo> table;
    // Characters that name their own animation and sit on the baseline.
    const char* plain[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p",
                           "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "á", "é", "í", "ó", "ú", "à",
                           "è", "ì", "ò", "ù", "â", "ê", "î", "ô", "û", "ã", "ë", "ï", "õ", "ü", "ä", "ö",
                           "å", "ø", "æ", "ñ", "š", "ž", "ý", "ÿ", "ß", "0", "1", "2", "3", "4", "5", "6",
                           "7", "8", "9", "[", "_", "#", "$", "%", "@", "|", "{", "}"};
    for (const char* key : plain)
        table.emplace(key, AlphabetLetterInfo{});
    // A null animation name means that the character itself is the name, as with "&". The first
    // pair is for normal letters, the second for bold ones. A pair of zeros still counts as given
    // and appears in the record scripts see, while none leaves the field out.
    auto entry = [&](const char* key, hx::String anim, std::optional<Pair> offsets, std::optional<Pair> bold) {
        table[key] = AlphabetLetterInfo{std::move(anim), offsets, bold};
    };
    const std::nullopt_t none = std::nullopt;
    entry("ç", nullptr, none, Pair{0, -11});
    entry("&", nullptr, none, Pair{0, 2});
    entry("(", nullptr, none, Pair{0, 0});
    entry(")", nullptr, none, Pair{0, 0});
    entry("]", nullptr, Pair{0, -1}, none);
    entry("*", nullptr, Pair{0, 28}, Pair{0, 40});
    entry("+", nullptr, Pair{0, 7}, Pair{0, 12});
    entry("-", nullptr, Pair{0, 16}, Pair{0, 16});
    entry("<", nullptr, none, Pair{0, -2});
    entry(">", nullptr, none, Pair{0, -2});
    entry("'", "apostrophe", Pair{0, 32}, Pair{0, 40});
    entry("\"", "quote", Pair{0, 32}, Pair{0, 40});
    entry("!", "exclamation", none, none);
    entry("?", "question", none, none);
    entry(".", "period", none, none);
    entry("❝", "start quote", Pair{0, 24}, Pair{0, 40});
    entry("❞", "end quote", Pair{0, 24}, Pair{0, 40});
    entry(":", nullptr, Pair{0, 2}, Pair{0, 8});
    entry(";", nullptr, Pair{0, -2}, Pair{0, 4});
    entry("^", nullptr, Pair{0, 28}, Pair{0, 38});
    entry(",", "comma", Pair{0, -6}, Pair{0, -4});
    entry("\\", "back slash", Pair{0, 0}, none);
    entry("/", "forward slash", Pair{0, 0}, none);
    entry("~", nullptr, Pair{0, 16}, Pair{0, 20});
    entry("¡", "inverted exclamation", Pair{0, -20}, Pair{0, -20});
    entry("¿", "inverted question", Pair{0, -20}, Pair{0, -20});
    entry("•", "bullet", Pair{0, 18}, Pair{0, 20});
    return table;
}

bool endsWith(const hx::String& text, std::string_view tail) {
    const std::string_view v = text.view();
    return v.size() >= tail.size() && v.substr(v.size() - tail.size()) == tail;
}

hx::Dynamic pairValue(const std::optional<Pair>& pair) {
    return pair ? hx::Dynamic(hx::Array::of(std::vector<double>{(*pair)[0], (*pair)[1]})) : hx::Dynamic();
}

// An entry as scripts see it: a record, or null for a plain character.
hx::Dynamic infoRecord(const AlphabetLetterInfo& info) {
    if (info.anim.isNull() && !info.offsets && !info.offsetsBold) return {};
    auto record = hx::make<hx::Anon>();
    if (!info.anim.isNull()) record->set("anim", hx::Dynamic(info.anim));
    if (info.offsets) record->set("offsets", pairValue(info.offsets));
    if (info.offsetsBold) record->set("offsetsBold", pairValue(info.offsetsBold));
    return hx::Dynamic(record);
}

// Builds a new map on each read, so a script that changes it changes only its own copy and not the
// table the letters use.
hx::Ref<hx::StringMap> tableForScripts() {
    auto map = hx::make<hx::StringMap>();
    for (const auto& [key, info] : AlphaCharacter::allLetters())
        map->set(key, infoRecord(info));
    return map;
}

// The letter atlas, cut once per picture and description, with the frame lists of the letter
// animations found so far: a text makes one letter per character, and reading the description
// or scanning the atlas for each would cost far more than the layout.
struct LetterAtlas {
    // The picture the frames were cut from; a different or destroyed one makes the entry stale.
    hx::Ref<flixel::FlxGraphic> graphic;
    // Path of the mod folders' description file, if there is one. It is compared as well, because
    // switching mods can change the description while the picture stays the same.
    hx::String description;
    hx::Ref<flixel::FlxAtlasFrames> frames;
    // Animation name to frame indexes. The indexes count within frames, so they are worthless once
    // frames is replaced.
    std::unordered_map<std::string, std::vector<int>> animations;
};

// Never destroyed: the pictures must not outlive the renderer at exit.
std::unordered_map<std::string, LetterAtlas>& letterAtlases() {
    static auto& atlases = *new std::unordered_map<std::string, LetterAtlas>();
    return atlases;
}

// Returns null when the picture can't be found. Otherwise the cached atlas is reused as long as
// picture and description path are unchanged and the picture still exists.
hx::Ref<flixel::FlxAtlasFrames> letterFrames(const hx::String& name) {
    const hx::Ref<flixel::FlxGraphic> graphic = backend::Paths::image(name);
    if (!graphic) return nullptr;
    const hx::String modded = backend::Paths::modsXml(name);
    const hx::String description = sys::FileSystem::isFile(modded) ? modded : hx::String("");
    LetterAtlas& atlas = letterAtlases()[name.str()];
    // The whole entry is replaced, which also empties the animation lists, since their indexes
    // belong to the old frames.
    if (!atlas.frames || atlas.graphic != graphic || atlas.description != description || graphic->get_isDestroyed())
        atlas = {graphic, description, backend::Paths::getSparrowAtlas(name), {}};
    return atlas.frames;
}

} // namespace

// Built on the first call and constant from then on, so references to it stay valid for the rest
// of the program.
const std::unordered_map<std::string, AlphabetLetterInfo>& AlphaCharacter::allLetters() {
    static const std::unordered_map<std::string, AlphabetLetterInfo> table = buildTable();
    return table;
}

// Tells letters that have separate upper and lower case animations from the rest, judging by the
// first code point only. The ranges are A to Z, a to z and the Latin-1 letters, leaving out 215
// and 247, the multiplication and division signs. "é" is 233 and passes; "š" is 353 and doesn't,
// so it uses a "normal" animation.
bool AlphaCharacter::isTypeAlphabet(const hx::String& c) {
    if (c.empty()) return false;
    const uint32_t code = c.codePoints().front();
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || (code >= 192 && code <= 214) ||
           (code >= 216 && code <= 246) || (code >= 248 && code <= 255);
}

AlphaCharacter::AlphaCharacter() : flixel::FlxSprite(0, 0) {
    set_image("alphabet");
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
}

hx::String AlphaCharacter::set_image(hx::String name) {
    // On the first load, from the constructor, there is no animation to restore and no hitbox to
    // correct, so the method ends early. The current animation's name is read before the frames
    // are swapped, because it is needed to find the same letter in the new atlas.
    const bool firstLoad = !frames;
    const hx::Ref<flixel::FlxAnimation> current = animation->get_curAnim();
    const hx::String currentName = current ? current->name : hx::String();
    image = name;
    // The description comes from the mod folders first, then the built-in tree.
    set_frames(letterFrames(name));
    if (firstLoad) return name;
    if (Alphabet* owner = parent.get()) scale->set(owner->scaleX, owner->scaleY);
    alignOffset = 0;
    if (!currentName.isNull()) {
        // Every letter animation is named after its own atlas prefix.
        animation->addByPrefix(currentName, currentName, 24);
        animation->play(currentName, true);
        updateHitbox();
    }
    return name;
}

// A null character only moves and rescales the letter and keeps what it shows. Boldness that isn't
// given comes from the owning text, or counts as false without one. Examples of the names built
// here: "A" gives "a uppercase", bold "a" gives "a bold", and "?" gives "question normal".
void AlphaCharacter::setupAlphaCharacter(double x, double y, hx::String newCharacter, std::optional<bool> bold) {
    setPosition(x, y);
    if (Alphabet* owner = parent.get()) {
        if (!bold) bold = owner->bold;
        scale->set(owner->scaleX, owner->scaleY);
    }
    if (!newCharacter.isNull()) {
        character = newCharacter;
        // A new character may be reported again if its animation is missing.
        reportedMissing_ = false;
        const hx::String lowercase = newCharacter.toLowerCase();
        const auto& table = allLetters();
        auto found = table.find(lowercase.str());
        // The fallback entry carries the name "question", so an unknown character already asks for
        // the question mark animation here.
        curLetter = found != table.end() ? found->second : table.at("?");
        hx::String suffix;
        if (bold.value_or(false))
            suffix = " bold";
        else if (isTypeAlphabet(lowercase))
            suffix = lowercase == newCharacter ? " lowercase" : " uppercase";
        else
            suffix = " normal";
        const hx::String base = curLetter->anim.isNull() ? lowercase : curLetter->anim;
        playLetter(base + suffix);
        // Second fallback, for a character that is in the table but not in the loaded atlas. Only
        // the picture changes; curLetter and its offsets remain those of the character asked for.
        if (!animation->get_curAnim()) playLetter(hx::String("question") + (suffix == " bold" ? " bold" : " normal"));
    }
    updateHitbox();
}

void AlphaCharacter::playLetter(const hx::String& name) {
    auto atlas = letterAtlases().find(image.str());
    // The cached indexes fit only the very frames they were taken from, so the sprite must hold
    // the same frames object. A sprite given other frames searches by prefix itself.
    if (atlas != letterAtlases().end() && atlas->second.frames && atlas->second.frames.get() == frames.get()) {
        // The atlas is scanned only when the name is new. An empty result is stored too, so a
        // missing animation costs one scan and not one per letter.
        auto [found, added] = atlas->second.animations.try_emplace(name.str());
        if (added)
            for (flixel::FlxFrame* frame : animation->findByPrefix(name.view()))
                found->second.push_back(frames->getFrameIndex(frame));
        animation->add(name, found->second, 24);
    } else {
        animation->addByPrefix(name, name, 24);
    }
    // A name the atlas lacks must not leave the previous character showing.
    if (animation->exists(name.view()))
        animation->play(name, true);
    else
        animation->set_curAnim(nullptr);
}

// The order matters: the base method sets size and offset anew, and the letter's share is then
// added on top. Calling updateLetterOffset twice without it would add that share twice.
void AlphaCharacter::updateHitbox() {
    flixel::FlxSprite::updateHitbox();
    updateLetterOffset();
}

void AlphaCharacter::updateLetterOffset() {
    const hx::Ref<flixel::FlxAnimation>& current = animation->get_curAnim();
    if (!current) {
        // Reported once per character, although the hitbox may be updated many times.
        if (!reportedMissing_) hx::Sys::println(hx::String("Letter without an animation: ") + character);
        reportedMissing_ = true;
        return;
    }
    // Shifts the letter so that its bottom edge meets the baseline, 110 below the top for normal
    // letters and 70 for bold ones. A normal "*" at scale 1 with a height of 30 adds 28 - (110 -
    // 30) = -52 to offset.y, which draws it 52 pixels lower.
    double baseline = 110;
    if (endsWith(current->name, "bold")) {
        if (curLetter && curLetter->offsetsBold) letterOffset = *curLetter->offsetsBold;
        baseline = 70;
    } else if (curLetter && curLetter->offsets) {
        letterOffset = *curLetter->offsets;
    }
    // The height already includes the scale, so the baseline must be scaled before the two are
    // subtracted.
    baseline *= scale->y;
    offset->x += letterOffset[0] * scale->x;
    offset->y += letterOffset[1] * scale->y - (baseline - height);
}

HX_REGISTER {
    hx::bind<AlphaCharacter>("objects.AlphaCharacter")
        .extends<flixel::FlxSprite>()
        .prop("image", &AlphaCharacter::image, nullptr, &AlphaCharacter::set_image)
        .method("set_image", &AlphaCharacter::set_image, hx::arg("name"))
        .prop(
            "parent", [](AlphaCharacter& c) { return c.parent.lock(); },
            [](AlphaCharacter& c, hx::Ref<Alphabet> value) { c.parent = value; })
        .var("alignOffset", &AlphaCharacter::alignOffset)
        .prop(
            "letterOffset",
            [](AlphaCharacter& c) {
                // Scripts get a copy, so changing an element of it has no effect on the letter;
                // they have to assign a whole list.
                return hx::Array::of(std::vector<double>{c.letterOffset[0], c.letterOffset[1]});
            },
            [](AlphaCharacter& c, std::vector<double> value) {
                // Makes a list of any length fit: [5] becomes 5 and 0, and values after the second
                // are dropped.
                value.resize(2, 0);
                c.letterOffset = {value[0], value[1]};
            })
        .var("row", &AlphaCharacter::row)
        .var("rowWidth", &AlphaCharacter::rowWidth)
        .var("character", &AlphaCharacter::character)
        .prop("curLetter", [](AlphaCharacter& c) { return c.curLetter ? infoRecord(*c.curLetter) : hx::Dynamic(); })
        .method(
            "setupAlphaCharacter",
            [](AlphaCharacter& c, double x, double y, hx::String character, const hx::Dynamic& bold) {
                // Null must stay distinct from false here, since it is what makes the letter take
                // its boldness from the owning text.
                c.setupAlphaCharacter(x, y, std::move(character),
                                      bold.isNull() ? std::nullopt : std::optional<bool>(bold.asBool()));
            },
            hx::arg("x"), hx::arg("y"), hx::arg("character") = nullptr, hx::arg("bold") = nullptr)
        .method("updateHitbox", &AlphaCharacter::updateHitbox)
        .method("updateLetterOffset", &AlphaCharacter::updateLetterOffset)
        .staticMethod("isTypeAlphabet", &AlphaCharacter::isTypeAlphabet, hx::arg("c"))
        .staticProp("allLetters", [] { return tableForScripts(); });
}

} // namespace objects
