/*
 * Builds the dialogue scene in its constructor and then plays it line by line. startNextDialog()
 * sets up the bubble, text and portrait for one line, and update() hands each frame to
 * updateTalking() or, once dialogueEnded is set, to updateClosing(). The two share currentText,
 * the index of the next line to show, and lastCharacter, the speaker's index in arrayCharacters.
 * Closing runs until both bubble and backdrop are gone, then drops the portraits, calls
 * finishThing and kills the group.
 */
#include "cutscenes/DialogueBoxKavro.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/StringTools.hpp"
#include "lime/utils/Assets.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <algorithm>

namespace cutscenes {

using backend::Paths;
using flixel::FlxG;

int DialogueBoxKavro::DEFAULT_TEXT_X = 175;
int DialogueBoxKavro::DEFAULT_TEXT_Y = 460;
double DialogueBoxKavro::LEFT_CHAR_X = -60;
double DialogueBoxKavro::RIGHT_CHAR_X = -100;
double DialogueBoxKavro::DEFAULT_CHAR_Y = 60;
// How far a text with more than two rows is raised: from y 460 to 436.
int DialogueBoxKavro::LONG_TEXT_ADD = 24;

namespace {

// Bubble animations are named prefix + mood, plus "Open" for the opening, as in
// "center-angryOpen".
const char* const PREFIXES[] = {"", "center-"};

// Null for anything but a string, so callers can tell a missing field from an empty one.
hx::String textOf(const hx::Dynamic& value) {
    return value.isString() ? value.asString() : hx::String();
}

hx::String positionOf(const DialogueCharacter& portrait) {
    return textOf(portrait.jsonFile->get("dialogue_pos"));
}

hx::String currentAnimation(const flixel::FlxSprite& sprite) {
    const hx::Ref<flixel::FlxAnimation>& current = sprite.animation->get_curAnim();
    return current ? current->name : hx::String();
}

} // namespace

DialogueBoxKavro::DialogueBoxKavro(hx::Ref<hx::Anon> dialogueList, hx::String song)
    : flixel::FlxSpriteGroup(0, 0), textBoxTypes(hx::Array::of(std::vector<hx::String>{"normal", "angry"})) {
    // Cached up front, so typing never reads a file.
    Paths::sound("dialogue");
    Paths::sound("dialogueClose");
    if (!song.isNull() && !song.empty()) {
        // Starts silent and fades in over two seconds. Without a song the current music plays on.
        FlxG::sound->playMusic(hx::Dynamic(Paths::music(song)), 0);
        if (FlxG::sound->music) FlxG::sound->music->fadeIn(2, 0, 1);
    }

    bgFade = hx::make<flixel::FlxSprite>(-500, -500);
    bgFade->makeGraphic(FlxG::width * 2, FlxG::height * 2, flixel::FlxColor::WHITE);
    bgFade->scrollFactor->set(0, 0);
    bgFade->set_visible(true);
    bgFade->set_alpha(0);
    // The order of the add calls is the drawing order: backdrop, portraits, bubble, text.
    add(bgFade);

    // Must be set before spawnCharacters(), which reads the portrait names through lines().
    this->dialogueList = std::move(dialogueList);
    spawnCharacters();

    // The keys must match the names startNextDialog() puts together from prefix, mood and "Open".
    box = makeBubble({
        {"normal", "speech bubble normal"},
        {"normalOpen", "Speech Bubble Normal Open"},
        {"angry", "AHH speech bubble"},
        {"angryOpen", "speech bubble loud open"},
        {"center-normal", "speech bubble middle"},
        {"center-normalOpen", "Speech Bubble Middle Open"},
        {"center-angry", "AHH Speech Bubble middle"},
        {"center-angryOpen", "speech bubble Middle loud open"},
    });
    box->set_visible(false);
    add(box);

    daText = hx::make<objects::TypedAlphabet>(DEFAULT_TEXT_X, DEFAULT_TEXT_Y, "");
    daText->setScale(0.7);
    add(daText);

    // Needs the bubble, text and portraits in place. The callbacks are still unset here, so
    // nextDialogueThing is not called for the first line.
    startNextDialog();
}

// A missing list or a "dialogue" that is no array gives an empty array, which makes
// startNextDialog() close the box at once.
hx::Ref<hx::Array> DialogueBoxKavro::lines() const {
    auto* list = dialogueList ? dialogueList->get("dialogue").as<hx::Array>() : nullptr;
    return list ? hx::Ref<hx::Array>(list) : hx::make<hx::Array>();
}

// Creates one portrait per distinct name and parks it out of view, with startingPos as the place
// it slides to when it speaks. A left portrait starts at -60 - 600 = -660 and rests at -60. On a
// 1280 wide screen a right portrait 300 wide rests at 880 and starts at 1480. A centred one waits
// below the screen and moves vertically.
void DialogueBoxKavro::spawnCharacters() {
    // Portraits in order of first appearance, so they draw the same way every time.
    std::vector<hx::String> names;
    for (const hx::Dynamic& line : lines()->items) {
        const auto* record = line.as<hx::Anon>();
        if (!record) continue;
        const hx::String name = textOf(record->get("portrait"));
        if (!name.isNull() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    for (const hx::String& name : names) {
        double y = DEFAULT_CHAR_Y;
        auto portrait = hx::make<DialogueCharacter>(LEFT_CHAR_X + offsetPos, y, name);
        portrait->fitToScale();
        portrait->scrollFactor->set(0, 0);
        // The same floor updateTalking() fades silent portraits down to.
        portrait->set_alpha(0.00001);
        add(portrait);

        const hx::String position = positionOf(*portrait);
        double x = placeX(position, portrait->get_width());
        if (position == "center") {
            portrait->set_x(x);
            y = portrait->y;
            portrait->set_y(FlxG::height + 50);
        } else if (position == "right") {
            portrait->set_x(x - offsetPos);
        }
        // The file's shift goes into both the resting place and the current place, so the sliding
        // distance stays the same.
        x += portrait->positionAt(0);
        y += portrait->positionAt(1);
        portrait->set_x(portrait->x + portrait->positionAt(0));
        portrait->set_y(portrait->y + portrait->positionAt(1));
        // Holds a y for centred portraits and an x for the others. updateTalking() reads it by the
        // same rule.
        portrait->startingPos = position == "center" ? y : x;
        arrayCharacters.push(portrait.get());
    }
}

// Null before the first line, when lastCharacter is -1, and when there are no portraits.
DialogueCharacter* DialogueBoxKavro::speaker() const {
    return lastCharacter >= 0 && static_cast<size_t>(lastCharacter) < arrayCharacters.size()
               ? arrayCharacters[static_cast<size_t>(lastCharacter)]
               : nullptr;
}

void DialogueBoxKavro::startNextDialog() {
    // A closing box has no text left to show a line in.
    if (dialogueEnded) return;
    const hx::Ref<hx::Array> list = lines();
    hx::Anon* line = currentText < list->get_length() ? list->get(currentText).as<hx::Anon>() : nullptr;
    // A missing line ends the dialogue instead of showing nothing.
    if (!line) {
        startClosing();
        return;
    }
    // Defaults are written back into the line's record, so dialogueList itself changes and later
    // readers see the filled-in values.
    const hx::Dynamic text = line->get("text");
    if (!text.isString() || text.asString().empty()) line->set("text", hx::Dynamic(hx::String(" ")));
    if (line->get("boxState").isNull()) line->set("boxState", hx::Dynamic(hx::String("normal")));
    if (!line->get("speed").isNumber()) line->set("speed", hx::Dynamic(0.05));
    const double speed = line->get("speed").asFloat();

    // A mood not listed in textBoxTypes falls back to the first one.
    hx::String boxType = textBoxTypes->get(0).asString();
    if (textBoxTypes->contains(line->get("boxState"))) boxType = line->get("boxState").asString();

    // A line without a portrait, or one of another name, speaks with the first portrait.
    int character = 0;
    const hx::String portraitName = textOf(line->get("portrait"));
    for (size_t i = 0; i < arrayCharacters.size(); ++i)
        if (arrayCharacters[i]->curCharacter == portraitName) {
            character = static_cast<int>(i);
            break;
        }
    DialogueCharacter* portrait = static_cast<size_t>(character) < arrayCharacters.size()
                                      ? arrayCharacters[static_cast<size_t>(character)]
                                      : nullptr;

    box->set_visible(true);
    const hx::String prefix = portrait && positionOf(*portrait) == "center" ? "center-" : "";
    // A new speaker gets the opening animation, while a new mood of the same speaker goes straight
    // to its loop. With neither change the bubble is left alone. lastCharacter starts at -1, so
    // the first line plays an opening.
    if (character != lastCharacter) {
        box->animation->play(prefix + boxType + "Open", true);
        updateBoxOffsets(*box);
        box->set_flipX(portrait && positionOf(*portrait) == "left");
    } else if (boxType != lastBoxType) {
        box->animation->play(prefix + boxType, true);
        updateBoxOffsets(*box);
    }
    lastCharacter = character;
    lastBoxType = boxType;

    daText->set_text(line->get("text").asString());
    daText->delay = speed;
    const hx::String sound = textOf(line->get("sound"));
    // A missing or blank sound falls back to the default typing sound.
    daText->sound = sound.isNull() || hx::StringTools::trim(sound).empty() ? hx::String("dialogue") : sound;
    daText->set_y(DEFAULT_TEXT_Y);
    if (daText->rows > 2) daText->set_y(daText->y - LONG_TEXT_ADD);

    if (portrait) {
        portrait->playAnim(textOf(line->get("expression")), daText->finishedText);
        // Comes after playAnim(), since the rate belongs to the animation that call has just
        // selected.
        if (const hx::Ref<flixel::FlxAnimation>& current = portrait->animation->get_curAnim())
            current->set_frameRate(talkingRate(speed));
    }
    // Advanced before the callback, which therefore sees the index of the following line.
    ++currentText;
    if (nextDialogueThing) nextDialogueThing();
}

// Removes the "Open" part by comparison: both "center-angry" and "center-angryOpen" give
// "center-angry". Null when no animation is set or its name fits no known form.
hx::String DialogueBoxKavro::bubbleForm() const {
    const hx::String name = currentAnimation(*box);
    if (name.isNull()) return nullptr;
    for (const char* prefix : PREFIXES)
        for (const hx::Dynamic& mood : textBoxTypes->items) {
            const hx::String form = hx::String(prefix) + mood.asString();
            if (name == form || name == form + "Open") return form;
        }
    return nullptr;
}

void DialogueBoxKavro::update(double elapsed) {
    // The first update skips the input check, so an ACCEPT press in that frame neither completes
    // nor advances the first line.
    if (ignoreThisFrame) {
        ignoreThisFrame = false;
        flixel::FlxSpriteGroup::update(elapsed);
        return;
    }
    if (!dialogueEnded)
        updateTalking(elapsed);
    else
        updateClosing(elapsed);
    flixel::FlxSpriteGroup::update(elapsed);
}

void DialogueBoxKavro::updateTalking(double elapsed) {
    // Half opacity is reached after one second.
    bgFade->set_alpha(std::min(bgFade->alpha + 0.5 * elapsed, 0.5));
    // ACCEPT first completes a line still being typed, then closes after the last line or moves on
    // to the next. The sound plays in all three cases.
    if (backend::Controls::instance->get_ACCEPT()) {
        if (!daText->finishedText) {
            daText->finishText();
            if (skipDialogueThing) skipDialogueThing();
        } else if (currentText >= lines()->get_length()) {
            startClosing();
        } else {
            startNextDialog();
        }
        FlxG::sound->play(hx::Dynamic(Paths::sound(closeSound)), closeVolume);
    } else if (DialogueCharacter* portrait = speaker()) {
        portrait->keepTalking(daText->finishedText);
    }

    // Loops do not finish, so this catches an opening that has played out and switches it to its
    // loop. The offsets are then set again for the new animation.
    if (box && box->animation->get_curAnim() && box->animation->get_curAnim()->finished) {
        if (const hx::String form = bubbleForm(); !form.isNull()) box->animation->play(form, true);
        updateBoxOffsets(*box);
    }

    if (lastCharacter == -1 || arrayCharacters.empty()) return;
    // At 4000 pixels a second, the 600 pixels between hidden and resting place take 0.15 seconds.
    const double step = scrollSpeed * elapsed;
    for (size_t i = 0; i < arrayCharacters.size(); ++i) {
        DialogueCharacter& portrait = *arrayCharacters[i];
        const bool speaking = static_cast<int>(i) == lastCharacter;
        const hx::String position = positionOf(portrait);
        const double rest = portrait.startingPos;
        // min and max stop the slide exactly at its target, whatever the frame time. offsetPos is
        // negative, so adding it moves a left portrait out to the left and subtracting it moves a
        // right one out to the right.
        if (position == "left") {
            portrait.set_x(speaking ? std::min(portrait.x + step, rest)
                                    : std::max(portrait.x - step, rest + offsetPos));
        } else if (position == "center") {
            portrait.set_y(speaking ? std::max(portrait.y - step, rest)
                                    : std::min(portrait.y + step, rest + FlxG::height));
        } else if (position == "right") {
            portrait.set_x(speaking ? std::max(portrait.x - step, rest)
                                    : std::min(portrait.x + step, rest - offsetPos));
        }
        // A full fade takes a third of a second. It also applies to portraits whose side is none
        // of the three, which do not slide.
        portrait.set_alpha(speaking ? std::min(portrait.alpha + 3 * elapsed, 1.0)
                                    : std::max(portrait.alpha - 3 * elapsed, 0.00001));
    }
}

// Takes the member itself by reference, so setting it to null is what tells updateClosing() that
// this part is gone.
void DialogueBoxKavro::dropMember(hx::Ref<flixel::FlxSprite>& sprite) {
    sprite->kill();
    remove(sprite);
    sprite->destroy();
    sprite = nullptr;
}

void DialogueBoxKavro::updateClosing(double elapsed) {
    // startClosing() plays the opening backwards, so frame 0 means the bubble has shut.
    if (box && box->animation->get_curAnim() && box->animation->get_curAnim()->get_curFrame() <= 0) dropMember(box);
    if (bgFade) {
        bgFade->set_alpha(bgFade->alpha - 0.5 * elapsed);
        if (bgFade->alpha <= 0) dropMember(bgFade);
    }
    // No clamping here: portraits keep sliding outward until they are removed, and fade out within
    // a tenth of a second.
    const double step = scrollSpeed * elapsed;
    for (DialogueCharacter* portrait : arrayCharacters) {
        const hx::String position = positionOf(*portrait);
        if (position == "left")
            portrait->set_x(portrait->x - step);
        else if (position == "center")
            portrait->set_y(portrait->y + step);
        else if (position == "right")
            portrait->set_x(portrait->x + step);
        portrait->set_alpha(portrait->alpha - 10 * elapsed);
    }
    // The portraits and finishThing wait for both the bubble and the backdrop.
    if (box || bgFade) return;
    while (!arrayCharacters.empty()) {
        // Keeps the portrait alive after it leaves the array and the group, so destroy() still has
        // an object to work on.
        hx::Ref<DialogueCharacter> portrait(arrayCharacters[0]);
        arrayCharacters.erase(0);
        portrait->kill();
        remove(portrait);
        portrait->destroy();
    }
    if (finishThing) finishThing();
    // A killed group gets no more updates, so finishThing is not called again from here.
    kill();
}

// Switches update() over to updateClosing(). The text is destroyed and nulled here, so nothing may
// use daText after dialogueEnded is set. startNextDialog() checks that flag first.
void DialogueBoxKavro::startClosing() {
    dialogueEnded = true;
    // The last argument plays the opening in reverse. bubbleForm() also copes with a bubble that
    // is still opening.
    if (const hx::String form = bubbleForm(); !form.isNull()) box->animation->play(form + "Open", true, true);
    if (daText) {
        daText->kill();
        remove(daText);
        daText->destroy();
        daText = nullptr;
    }
    updateBoxOffsets(*box);
    if (FlxG::sound->music) FlxG::sound->music->fadeOut(1, 0);
}

hx::Ref<flixel::FlxSprite>
DialogueBoxKavro::makeBubble(std::initializer_list<std::pair<const char*, const char*>> forms) {
    auto bubble = hx::make<flixel::FlxSprite>(70, 370);
    bubble->set_antialiasing(backend::ClientPrefs::data->antialiasing);
    bubble->set_frames(Paths::getSparrowAtlas("speech_bubble"));
    bubble->scrollFactor->set(0, 0);
    // The "Open" ending of the name decides looping. Openings must not loop, or updateTalking()
    // would never see them finish.
    for (const auto& [name, prefix] : forms)
        bubble->animation->addByPrefix(name, prefix, 24, !hx::StringTools::endsWith(hx::String(name), "Open"));
    bubble->animation->play("normal", true);
    // Ninety percent of the width of the "normal" form, which is why that form is played first.
    bubble->setGraphicSize(static_cast<int>(bubble->get_width() * 0.9));
    bubble->updateHitbox();
    return bubble;
}

// The fixed offsets have to come last, because centerOffsets() and updateHitbox() write the offset
// too. An unflipped bubble gets 10 more in y, so "angry" ends at (50, 75) unflipped and (50, 65)
// flipped.
void DialogueBoxKavro::updateBoxOffsets(flixel::FlxSprite& box) {
    box.centerOffsets();
    box.updateHitbox();
    const hx::String name = currentAnimation(box);
    // "angry" before "center-angry": the order the bubbles were tuned with.
    if (hx::StringTools::startsWith(name, "angry"))
        box.offset->set(50, 65);
    else if (hx::StringTools::startsWith(name, "center-angry"))
        box.offset->set(50, 30);
    else
        box.offset->set(10, 0);
    if (!box.flipX) box.offset->y += 10;
}

// For a width of 300 on a 1280 wide screen: centre 490, right 880, and -60 for left or any unknown
// side.
double DialogueBoxKavro::placeX(const hx::String& side, double width) {
    if (side == "center") return FlxG::width / 2.0 - width / 2;
    if (side == "right") return FlxG::width - width + RIGHT_CHAR_X;
    return LEFT_CHAR_X;
}

// A longer letter delay slows the mouth: 0.05 gives 24 frames a second, 0.1 gives 19.2, and from
// 0.175 on the lower bound of 12 holds. A delay of 0 gives 28.8.
double DialogueBoxKavro::talkingRate(double speed) {
    return std::clamp(24 - ((speed - 0.05) / 5) * 480, 12.0, 48.0);
}

// The path is checked before anything is read. A path outside the two trees throws, and so does
// JSON whose top level is not an object.
hx::Ref<hx::Anon> DialogueBoxKavro::parseDialogue(const hx::String& path) {
    const std::string_view key = path.view();
    if (!Paths::isSafeKey(key) || !(key.starts_with("assets/") || key.starts_with("mods/")))
        hx::throwValue(hx::String("Dialogue file outside the content trees: ") + path);
    const hx::String text = sys::FileSystem::exists(path) ? sys::File::getContent(path) : lime::Assets::getText(path);
    hx::Ref<hx::Anon> record(hx::Json::parse(text.view()).as<hx::Anon>());
    if (!record) hx::throwValue(path + ": not a dialogue file");
    return record;
}

HX_REGISTER {
    using S = DialogueBoxKavro;
    hx::bind<S>("cutscenes.DialogueBoxKavro")
        .extends<flixel::FlxSpriteGroup>()
        .var("scrollSpeed", &S::scrollSpeed)
        .var("dialogueList", &S::dialogueList)
        .var("finishThing", &S::finishThing)
        .var("nextDialogueThing", &S::nextDialogueThing)
        .var("skipDialogueThing", &S::skipDialogueThing)
        .var("bgFade", &S::bgFade)
        .var("box", &S::box)
        .prop("arrayCharacters", [](S& s) { return s.arrayCharacters.array(); })
        .var("currentText", &S::currentText)
        .var("offsetPos", &S::offsetPos)
        .var("textBoxTypes", &S::textBoxTypes)
        .var("dialogueEnded", &S::dialogueEnded)
        .var("daText", &S::daText)
        .var("ignoreThisFrame", &S::ignoreThisFrame)
        .var("closeSound", &S::closeSound)
        .var("closeVolume", &S::closeVolume)
        .var("lastCharacter", &S::lastCharacter)
        .var("lastBoxType", &S::lastBoxType)
        .staticVar("DEFAULT_TEXT_X", &S::DEFAULT_TEXT_X)
        .staticVar("DEFAULT_TEXT_Y", &S::DEFAULT_TEXT_Y)
        .staticVar("LEFT_CHAR_X", &S::LEFT_CHAR_X)
        .staticVar("RIGHT_CHAR_X", &S::RIGHT_CHAR_X)
        .staticVar("DEFAULT_CHAR_Y", &S::DEFAULT_CHAR_Y)
        .staticVar("LONG_TEXT_ADD", &S::LONG_TEXT_ADD)
        .staticMethod("parseDialogue", &S::parseDialogue, hx::arg("path"))
        .staticMethod(
            "updateBoxOffsets",
            [](hx::Ref<flixel::FlxSprite> box) {
                // The bound method takes a reference, so a null sprite from a script is ignored
                // here.
                if (box) S::updateBoxOffsets(*box);
            },
            hx::arg("box"))
        .method("spawnCharacters", &S::spawnCharacters)
        .method("startNextDialog", &S::startNextDialog)
        .method("update", &S::update, hx::arg("elapsed"))
        .constructor<hx::Ref<hx::Anon>, hx::String>(hx::arg("dialogueList"), hx::arg("song") = nullptr);
}

} // namespace cutscenes
