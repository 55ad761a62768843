/*
 * Previews note splashes for four lanes and edits their tuning record: animation name, frame rate
 * range and one offset pair per lane and variant. Loading runs from loadGuarded through
 * loadFrames, which fetches atlas and record, to reloadAnims, which counts the variants, and
 * changeAnim, which plays one and applies its offsets. Lane (curSelected) and variant (curAnim)
 * together pick a pair in config->offsets, and the list grows on demand when a pair is looked up.
 * The widgets must exist before the first load, because loading writes into them.
 */
#include "states/editors/NoteSplashDebugState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Std.hpp"
#include "hx/Sys.hpp"
#include "objects/Note.hpp"
#include "shaders/RGBPalette.hpp"

namespace states::editors {

using backend::Paths;
using flixel::FlxG;
using objects::NoteSplash;
using objects::SplashTuningFile;

// Serves both as the initial text of the image field and as the texture loadGuarded falls back to.
// Scripts can change it.
hx::String NoteSplashDebugState::defaultTexture = "noteSplashes";

namespace {

// Text fixed to the screen: the zero scroll factor keeps it in place if the camera moves.
hx::Ref<flixel::FlxText> screenText(double x, double y, double width, int size) {
    auto text = hx::make<flixel::FlxText>(x, y, width, "", size);
    text->setFormat(Paths::font("vcr.ttf"), size, flixel::FlxColor::WHITE, "center",
                    flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    text->scrollFactor->set(0, 0);
    return text;
}

hx::Ref<flixel::FlxText> label(double x, double y, const char* text) {
    return hx::make<flixel::FlxText>(x, y, 0, text, 16);
}

// What play shows for a texture without any tuning file.
hx::Ref<SplashTuningFile> builtInTuning() {
    auto config = hx::make<SplashTuningFile>();
    config->anim = "note splash";
    config->minFps = 22;
    config->maxFps = 26;
    // One pair is enough for all lanes and variants, because selectedIndex fills the missing
    // entries from those present.
    config->offsets = {{-58, -55}};
    return config;
}

// Copies the offset list by value, so nudging a pair in the result leaves the source record
// unchanged.
hx::Ref<SplashTuningFile> copyOf(const SplashTuningFile& from) {
    auto config = hx::make<SplashTuningFile>();
    config->anim = from.anim;
    config->minFps = from.minFps;
    config->maxFps = from.maxFps;
    config->offsets = from.offsets;
    return config;
}

// Falls back to four lanes while colArray is not set. The count is also the stride between
// variants in the offset list.
int lanes() {
    return objects::Note::colArray ? objects::Note::colArray->get_length() : 4;
}

} // namespace

NoteSplashDebugState::NoteSplashDebugState(hx::Dynamic transIn, hx::Dynamic transOut)
    : backend::MusicBeatState(std::move(transIn), std::move(transOut)) {}

// The order matters: buildScreen creates the fields and sprites that loading fills, and
// changeSelection reads the config that loading leaves behind, which is set even after a failed
// load.
void NoteSplashDebugState::create() {
    FlxG::camera->set_bgColor(0xFF808080);
    buildScreen();
    loadGuarded();
    changeSelection();
    backend::MusicBeatState::create();
    FlxG::mouse->set_visible(true);
}

// The order of add calls is the drawing order: highlight, strum notes, splashes, fields and texts,
// and last the error backdrop with its message, which has to cover the rest.
void NoteSplashDebugState::buildScreen() {
    selection = hx::make<flixel::FlxSprite>(0, 270);
    selection->makeGraphic(150, 150, flixel::FlxColor::BLACK);
    selection->set_alpha(0.4);
    add(selection);

    notes = hx::make<flixel::FlxTypedGroup<objects::StrumNote>>();
    add(notes);
    splashes = hx::make<flixel::FlxTypedGroup<flixel::FlxSprite>>();
    add(splashes);
    for (int i = 0; i < maxNotes; ++i) {
        // Lanes are 220 pixels apart, at x 240, 460, 680 and 900. changeSelection uses the same
        // spacing for the highlight.
        const double x = 240 + 220 * i, y = 290;
        auto note = hx::make<objects::StrumNote>(x, y, i, 0);
        note->set_alpha(0.75);
        note->playAnim("static");
        notes->add(note);

        auto splash = hx::make<flixel::FlxSprite>(x, y);
        splash->setPosition(x - objects::Note::swagWidth * 0.95, y - objects::Note::swagWidth);
        // The splash shares its strum note's shader, so both are coloured by the same palette.
        if (note->rgbShader && note->rgbShader->parent) splash->shader = note->rgbShader->parent->shader;
        splash->set_antialiasing(backend::ClientPrefs::data->antialiasing);
        splashes->add(splash);
    }

    add(label(60, 520, "Image Name:"));
    imageInputText = hx::make<flixel::FlxInputText>(60, 540, 360, defaultTexture, 16);
    imageInputText->callback = [this](hx::String text, hx::String action) { onImageChange(text, action); };
    add(imageInputText);
    add(label(60, 640, "Animation Name:"));
    nameInputText = hx::make<flixel::FlxInputText>(60, 660, 360, "", 16);
    nameInputText->callback = [this](hx::String text, hx::String action) { onNameChange(text, action); };
    add(nameInputText);
    add(label(60, 590, "Min/Max Framerate:"));
    stepperMinFps = hx::make<flixel::FlxUINumericStepper>(60, 610, 1, 22, 1, 60, 0);
    // getEvent tells the two steppers apart by these names, so they must match the strings there.
    stepperMinFps->name = "min_fps";
    add(stepperMinFps);
    stepperMaxFps = hx::make<flixel::FlxUINumericStepper>(120, 610, 1, 26, 1, 60, 0);
    stepperMaxFps->name = "max_fps";
    add(stepperMaxFps);

    offsetsText = screenText(300, 150, 680, 16);
    add(offsetsText);
    curFrameText = screenText(300, 100, 680, 16);
    add(curFrameText);
    curAnimText = screenText(300, 50, 680, 16);
    add(curAnimText);
    auto help = screenText(0, 520, FlxG::width, 16);
    // Stays hidden behind nothing and static; the keys it lists are handled in updateKeys.
    help->set_text("Press SPACE to Reset animation\n\n\t\t\tPress ENTER twice to save to the loaded Note Splash PNG's "
                   "folder\n\n\t\t\tA/D change selected note - Arrow Keys to change offset (Hold shift for "
                   "10x)\n\n\t\t\tCtrl + C/V - Copy & Paste");
    add(help);
    savedText = screenText(0, 340, FlxG::width, 24);
    add(savedText);

    missingTextBG = hx::make<flixel::FlxSprite>();
    missingTextBG->makeGraphic(FlxG::width, FlxG::height, flixel::FlxColor::BLACK);
    missingTextBG->set_alpha(0.6);
    missingTextBG->set_visible(false);
    add(missingTextBG);
    missingText = screenText(50, 0, FlxG::width - 100, 24);
    missingText->set_visible(false);
    add(missingText);
}

// Loads atlas and tuning record for textureName and rebuilds the preview. It may throw, so go
// through loadGuarded unless the caller catches. The frames must be in place before reloadAnims,
// which searches them by prefix.
void NoteSplashDebugState::loadFrames() {
    texturePath = "noteSplashes/" + textureName;
    // One atlas for the four splashes; replacing frames drops every animation.
    const hx::Ref<flixel::FlxAtlasFrames> frames = Paths::getSparrowAtlas(texturePath);
    // A missing image only leaves the splashes empty; an image whose description is broken is
    // a failed load.
    if (!frames && Paths::fileExists("images/" + texturePath + ".png", "IMAGE"))
        hx::throwValue(hx::String("No readable atlas description for ") + texturePath);
    splashes->forEachAlive([&](flixel::FlxSprite* splash) { splash->set_frames(frames); });

    // Emptied first so that the lookup below does not return a record edited earlier in this
    // screen.
    NoteSplash::configs->clear();
    config = NoteSplash::precacheConfig(texturePath);
    if (!config) {
        // A texture without its own file edits a copy of the default's record: the record play
        // uses for the default texture stays as it is.
        const hx::Ref<SplashTuningFile> fallback = NoteSplash::precacheConfig(NoteSplash::defaultNoteSplash);
        config = fallback ? copyOf(*fallback) : builtInTuning();
    }
    // Shows the loaded values in the widgets before the animations are rebuilt from config.
    nameInputText->set_text(config->anim);
    stepperMinFps->set_value(config->minFps.value_or(0));
    stepperMaxFps->set_value(config->maxFps.value_or(0));
    reloadAnims();
}

// Returns true only if the requested texture loaded. After a failure it tries the default texture
// and still returns false, so the caller can report the name that failed even though a usable
// preview may be showing.
bool NoteSplashDebugState::loadGuarded() {
    try {
        loadFrames();
        return true;
    } catch (const std::exception& e) {
        hx::Sys::println(hx::String("ERROR! ") + e.what());
    }
    textureName = defaultTexture;
    imageInputText->set_text(defaultTexture);
    try {
        loadFrames();
    } catch (const std::exception& e) {
        hx::Sys::println(hx::String("ERROR! ") + e.what());
        // Nothing to show: the screen says so and the keys that need a variant stay off.
        splashes->forEachAlive([](flixel::FlxSprite* splash) { splash->set_frames(nullptr); });
        // changeAnim below reaches selectedIndex, which dereferences config, so there must be a
        // record even when nothing loaded.
        if (!config) config = builtInTuning();
        // Zero variants sends changeAnim into its "INVALID ANIMATION NAME" branch and makes
        // updateKeys stop after the lane keys.
        maxAnims = 0;
        changeAnim();
    }
    return false;
}

// Lays the message over the dimmed screen for 2.5 seconds. The editor keeps running underneath.
void NoteSplashDebugState::showLoadError(const hx::String& name) {
    missingText->set_text(hx::String("ERROR WHILE LOADING IMAGE:\n") + name);
    // Centred after the text is set, because the height depends on it: on a screen 720 high, a
    // text 60 high goes to y 330.
    missingText->set_y((FlxG::height - missingText->get_height()) / 2);
    missingText->set_visible(true);
    missingTextBG->set_visible(true);
    FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
    auto timer = hx::make<flixel::FlxTimer>();
    // The callback holds its own references to the two sprites instead of this, so it does not
    // depend on the state object when it fires.
    timer->start(2.5, [text = missingText, backing = missingTextBG](flixel::FlxTimer*) {
        text->set_visible(false);
        backing->set_visible(false);
    });
}

// Loads on enter alone; other edits are merely logged, since a half-typed name would usually fail
// to load.
void NoteSplashDebugState::onImageChange(const hx::String& text, const hx::String& action) {
    if (action != "enter") {
        hx::Sys::println(hx::String("changed image to ") + text);
        return;
    }
    // Dropping focus lets update treat the keyboard as editing keys again.
    flixel::UIInput::get().focus(nullptr);
    textureName = text;
    // Reports the typed text, not textureName, which loadGuarded has by now reset to the default.
    if (!loadGuarded()) showLoadError(text);
}

// Unlike the image name, each edit takes effect at once, because the atlas is already loaded and
// only the prefix search has to be repeated.
void NoteSplashDebugState::onNameChange(const hx::String& text, const hx::String& action) {
    if (action == "enter") {
        flixel::UIInput::get().focus(nullptr);
        return;
    }
    hx::Sys::println(hx::String("changed anim name to ") + text);
    config->anim = text;
    // Back to the first variant, as the new name may have fewer variants than the old one.
    curAnim = 1;
    reloadAnims();
}

// addByPrefix registers nothing when no frame name matches, so asking whether the animation exists
// afterwards tells whether the atlas has it.
bool NoteSplashDebugState::addAnimAndCheck(flixel::FlxSprite& spr, const hx::String& name, const hx::String& anim,
                                           int framerate, bool loop) {
    spr.animation->addByPrefix(name, anim, framerate, loop);
    return spr.animation->exists(name.view());
}

// Finds out how many variants the atlas holds by trying numbers from 1 upwards until a lane is
// missing. If 1 and 2 are complete and 3 is not, maxAnims ends at 2. A failed lookup is what ends
// the loop, so it relies on at least one living splash and one lane.
void NoteSplashDebugState::reloadAnims() {
    bool more = true;
    // Old animations have to go first; their names would otherwise satisfy the existence check for
    // a prefix that no longer matches.
    splashes->forEachAlive([](flixel::FlxSprite* splash) { splash->animation->destroyAnimations(); });
    maxAnims = 0;
    const int count = lanes();
    while (more) {
        const hx::String variant = hx::Std::string(maxAnims + 1);
        splashes->forEachAlive([&](flixel::FlxSprite* splash) {
            for (int lane = 0; lane < count; ++lane) {
                const hx::String name = "note" + hx::Std::string(lane) + "-" + variant;
                // The frame prefix is the animation name, the lane's colour and the variant
                // number, joined by spaces. Atlas frames must follow this pattern to be found.
                const hx::String prefix = config->anim + " " + objects::Note::laneColor(lane) + " " + variant;
                if (!addAnimAndCheck(*splash, name, prefix, 24, false)) {
                    more = false;
                    break;
                }
                splash->animation->play(name, true);
            }
        });
        // Counts a variant only when every lane was found on every living splash. Animations
        // already added for an incomplete one stay registered, but curAnim does not reach them.
        if (more) ++maxAnims;
    }
    hx::Sys::println(hx::String("maxAnims: ") + hx::Std::string(maxAnims));
    changeAnim();
}

// Steps the variant by change and restarts the preview; a change of 0 replays the current one.
// Either way a forced frame is switched off, with -1 standing for disabled.
void NoteSplashDebugState::changeAnim(int change) {
    maxFrame = 0;
    forceFrame = -1;
    if (maxAnims < 1) {
        curAnimText->set_text("INVALID ANIMATION NAME");
        curFrameText->set_text("");
        updateOffsetText();
        return;
    }
    // Wraps at both ends: with three variants, going up from 3 gives 1 and going down from 1 gives
    // 3.
    curAnim += change;
    if (curAnim > maxAnims) curAnim = 1;
    else if (curAnim < 1) curAnim = maxAnims;
    curAnimText->set_text("Current Animation: " + hx::Std::string(curAnim) + " / " + hx::Std::string(maxAnims) +
                          "\n(Press W/S to change)");
    curFrameText->set_text("Force Frame Disabled\n(Press Q/E to change)");

    // The preview draws its rates as play does.
    int minFps = 22, maxFps = 26;
    config->frameRates(minFps, maxFps);
    for (int i = 0; i < maxNotes && i < splashes->get_length(); ++i) {
        flixel::FlxSprite* splash = splashes->memberAt(static_cast<size_t>(i));
        splash->animation->play("note" + hx::Std::string(i) + "-" + hx::Std::string(curAnim), true);
        if (const hx::Ref<flixel::FlxAnimation>& current = splash->animation->get_curAnim()) {
            // Keeps the longest animation's frame count across the lanes, which updateKeys uses as
            // the limit for the forced frame.
            maxFrame = std::max(maxFrame, current->get_numFrames());
            // Each lane draws its own rate from the range, both ends included, so the splashes can
            // run at slightly different speeds.
            current->set_frameRate(FlxG::random->int_(minFps, maxFps));
        }
        applyOffset(i);
    }
    updateOffsetText();
}

// Adds a fixed 10 to both numbers; a missing number counts as 0. The pair -58, -55 gives an offset
// of -48, -45, and since Flixel subtracts offsets the splash is drawn 48 pixels right and 45 down.
void NoteSplashDebugState::applyOffset(int lane) {
    const std::vector<double>& pair = selectedArray(lane);
    splashes->memberAt(static_cast<size_t>(lane))
        ->offset->set(10 + (pair.size() > 0 ? pair[0] : 0), 10 + (pair.size() > 1 ? pair[1] : 0));
}

// Wraps around the lane count, then moves the highlight: lane 0 puts it at x 220 and lane 3 at
// 880, 20 pixels left of the strum note. updateOffsetText must follow, as it also refreshes
// selecIndex.
void NoteSplashDebugState::changeSelection(int change) {
    const int count = lanes();
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    else if (curSelected >= count) curSelected = 0;
    selection->set_x((curSelected + 1) * 220);
    updateOffsetText();
}

// Turns a lane into a position in the offset list, where a negative sel means the selected lane.
// The list holds all lanes of variant 1, then those of variant 2 and so on: with four lanes, lane
// 2 of variant 3 is 2 + 2 * 4 = 10. Missing entries up to that position are created, so even a
// lookup can lengthen the list.
int NoteSplashDebugState::selectedIndex(int sel) {
    if (sel < 0) sel = curSelected;
    const size_t index = static_cast<size_t>(sel + (curAnim - 1) * lanes());
    std::vector<std::vector<double>>& offsets = config->offsets;
    // An empty list starts with the pair play would use for it.
    if (offsets.empty()) offsets.push_back({0, 0});
    // New entries are copies of existing pairs. A list with the single pair -58, -55 gives that
    // pair to each new entry.
    while (offsets.size() <= index) {
        const std::vector<double> copy = offsets[index % offsets.size()];
        offsets.push_back(copy);
    }
    return static_cast<int>(index);
}

// The reference points into the list itself, so edits go straight to config. It stops being valid
// once the list grows, so do not hold it across another lookup.
std::vector<double>& NoteSplashDebugState::selectedArray(int sel) {
    return config->offsets[static_cast<size_t>(selectedIndex(sel))];
}

// Looks up the pair at selecIndex without growing the list, and gives null if there is no record
// or the index is out of range. It sees a new lane or variant only after updateOffsetText has run.
std::vector<double>* NoteSplashDebugState::selecArr() {
    if (!config || selecIndex < 0 || static_cast<size_t>(selecIndex) >= config->offsets.size()) return nullptr;
    return &config->offsets[static_cast<size_t>(selecIndex)];
}

void NoteSplashDebugState::updateOffsetText() {
    // selectedIndex has just made sure that this entry exists, which is why selecArr can be
    // dereferenced below without a null check.
    selecIndex = selectedIndex();
    const std::vector<double>& pair = *selecArr();
    std::string text = "[";
    text.append(hx::formatNumber(pair.size() > 0 ? pair[0] : 0)).append(",");
    text.append(hx::formatNumber(pair.size() > 1 ? pair[1] : 0)).append("]");
    offsetsText->set_text(hx::String(text));
}

// Keeps the minimum rate at or below the maximum by pulling the other stepper along: with 22 and
// 26, lowering the maximum to 18 sets the minimum to 18 as well.
void NoteSplashDebugState::getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic&,
                                    const hx::Dynamic&) {
    const auto* stepper = sender.as<flixel::FlxUINumericStepper>();
    // Events from other widgets arrive here too; the cast gives null for a sender that is not a
    // stepper.
    if (id != "change_numeric_stepper" || !stepper) return;
    if (stepper->name == "max_fps" && stepperMinFps->get_value() > stepper->get_value())
        stepperMinFps->set_value(stepper->get_value());
    else if (stepper->name == "min_fps" && stepper->get_value() > stepperMaxFps->get_value())
        stepperMaxFps->set_value(stepper->get_value());
    // Both rates are stored each time, since the adjustment above may have changed the stepper
    // that sent no event.
    config->minFps = static_cast<int>(stepperMinFps->get_value());
    config->maxFps = static_cast<int>(stepperMaxFps->get_value());
}

void NoteSplashDebugState::destroy() {
    // The previews are plain sprites: the cache still holds the edited record, which play
    // must not see.
    NoteSplash::configs->clear();
    backend::MusicBeatState::destroy();
}

// Exposes the state to scripts by name. The defaults given here apply to script calls, such as a
// change of 0 or a sel of -1 for the selected lane.
HX_REGISTER {
    using S = NoteSplashDebugState;
    hx::bind<S>("states.editors.NoteSplashDebugState")
        .extends<backend::MusicBeatState>()
        .staticVar("defaultTexture", &S::defaultTexture)
        .var("config", &S::config)
        .var("forceFrame", &S::forceFrame)
        .var("curSelected", &S::curSelected)
        .var("maxNotes", &S::maxNotes)
        .var("selection", &S::selection)
        .var("notes", &S::notes)
        .var("splashes", &S::splashes)
        .var("imageInputText", &S::imageInputText)
        .var("nameInputText", &S::nameInputText)
        .var("stepperMinFps", &S::stepperMinFps)
        .var("stepperMaxFps", &S::stepperMaxFps)
        .var("offsetsText", &S::offsetsText)
        .var("curFrameText", &S::curFrameText)
        .var("curAnimText", &S::curAnimText)
        .var("savedText", &S::savedText)
        .prop("selecArr",
              [](S& s) {
                  const std::vector<double>* pair = s.selecArr();
                  // Scripts read null when selecIndex points at no pair.
                  return pair ? hx::Convert<std::vector<double>>::to(*pair) : hx::Dynamic();
              })
        .var("missingTextBG", &S::missingTextBG)
        .var("missingText", &S::missingText)
        .var("curAnim", &S::curAnim)
        .var("visibleTime", &S::visibleTime)
        .var("pressEnterToSave", &S::pressEnterToSave)
        .var("textureName", &S::textureName)
        .var("texturePath", &S::texturePath)
        .prop("copiedArray",
              [](S& s) {
                  // Null until a pair has been copied with Ctrl+C.
                  return s.copiedArray ? hx::Convert<std::vector<double>>::to({(*s.copiedArray)[0], (*s.copiedArray)[1]})
                                       : hx::Dynamic();
              })
        .var("maxAnims", &S::maxAnims)
        .var("maxFrame", &S::maxFrame)
        .method("loadFrames", &S::loadFrames)
        .method("reloadAnims", &S::reloadAnims)
        .staticMethod(
            "addAnimAndCheck",
            [](hx::Ref<flixel::FlxSprite> spr, hx::String name, hx::String anim, int framerate, bool loop) {
                // A null sprite from a script gives false instead of being dereferenced.
                return spr && S::addAnimAndCheck(*spr, name, anim, framerate, loop);
            },
            hx::arg("spr"), hx::arg("name"), hx::arg("anim"), hx::arg("framerate") = 24, hx::arg("loop") = false)
        .method("changeAnim", &S::changeAnim, hx::arg("change") = 0)
        .method("changeSelection", &S::changeSelection, hx::arg("change") = 0)
        .method(
            "selectedArray",
            [](S& s, int sel) { return hx::Convert<std::vector<double>>::to(s.selectedArray(sel)); },
            hx::arg("sel") = -1)
        .method("updateOffsetText", &S::updateOffsetText)
        .method("saveFile", &S::saveFile)
        .method("destroy", &S::destroy)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("TransIn") = nullptr, hx::arg("TransOut") = nullptr);
}

} // namespace states::editors
