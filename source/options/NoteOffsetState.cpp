/*
 * Runs the calibration screen in one of two modes, chosen by onComboMenu: placing the rating and
 * combo numbers, or setting the note delay. create() builds the scene; each update() then settles
 * which input device is in use, passes the frame to comboInput() or delayInput(), handles the mode
 * switch and the way out, and hands the music time to the Conductor. Combo changes go through
 * setComboValue() and need repositionCombo() afterwards to show, while delay changes go through
 * barPercent and updateNoteDelay(). beatHit() drives the dancing and the beat pulse.
 */
#include "options/NoteOffsetState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Controls.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/KavroCamera.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxEase.hpp"
#include "hx/Bind.hpp"
#include "hx/Math.hpp"
#include "hx/Type.hpp"
#include "options/OptionsState.hpp"
#include "states/MenuEffects.hpp"

#include <algorithm>

namespace options {

using backend::ClientPrefs;
using backend::Paths;
using flixel::FlxG;
using flixel::FlxGamepadInputID;
using flixel::FlxKey;
using states::menuEffects::eased;
using states::menuEffects::values;

namespace {

constexpr double HOLD_DELAY = 0.5;
// Pixels per second at full stick: a frame of 0.016 s moves the pointer 16 pixels.
constexpr double POINTER_SPEED = 1000;

hx::Ref<hx::Array> onlyOn(const hx::Ref<flixel::FlxCamera>& camera) {
    auto list = hx::make<hx::Array>();
    list->push(hx::Dynamic(camera));
    return list;
}

// Adds a see-through camera that is not a default draw target (the false), so a sprite must be
// given it explicitly, as with the lists from onlyOn().
hx::Ref<flixel::FlxCamera> overlayCamera() {
    auto camera = hx::make<flixel::FlxCamera>();
    camera->set_bgColor(flixel::FlxColor::TRANSPARENT);
    FlxG::cameras->add(camera, false);
    return camera;
}

// Shifts the character from its stage position by its own x and y offsets; running it twice would
// shift it twice.
void placeCharacter(objects::Character& character) {
    const hx::Ref<hx::Array>& offsets = character.positionArray;
    if (!offsets) return;
    character.set_x(character.x + offsets->get(0).asFloat());
    character.set_y(character.y + offsets->get(1).asFloat());
}

bool keyJustPressed(int code) {
    return FlxG::keys->checkStatus(code, flixel::FlxInputState::JUST_PRESSED);
}

// Edges count as inside. Point and box must share one coordinate space: the caller passes camHUD
// screen positions, and the boxes tested are drawn on camHUD.
bool inside(const flixel::FlxPoint& point, flixel::FlxObject& box) {
    const double dx = point.x - box.x;
    const double dy = point.y - box.y;
    return dx >= 0 && dx <= box.get_width() && dy >= 0 && dy <= box.get_height();
}

} // namespace

NoteOffsetState::NoteOffsetState()
    : startMousePos(hx::make<flixel::FlxPoint>(0, 0)), startComboOffset(hx::make<flixel::FlxPoint>(0, 0)) {}

int NoteOffsetState::comboValue(int index) {
    return ClientPrefs::comboOffsetAt(index);
}

// Works through a reference to the settings field, so a list created here for a null one is stored
// in the settings. Writing index 2 to an empty list first pads it to three zeros.
void NoteOffsetState::setComboValue(int index, int value) {
    hx::Ref<hx::Array>& offsets = ClientPrefs::data->comboOffset;
    if (!offsets) offsets = hx::make<hx::Array>();
    while (offsets->get_length() <= index) offsets->push(0);
    offsets->set(index, value);
}

void NoteOffsetState::create() {
    backend::DiscordClient::changePresence("Delay/Combo Offset Menu");
    camGame = initKavroCamera();
    camHUD = overlayCamera();
    camOther = overlayCamera();
    FlxG::camera->scroll->set(120, 130);
    persistentUpdate = true;
    FlxG::sound->pause();

    Paths::setCurrentLevel(stageDirectory);
    if (hx::Class* stage = hx::Type::resolveClass("states.stages.StageWeek1")) stage->construct({});

    gf = hx::make<objects::Character>(400, 130, "gf", false);
    placeCharacter(*gf);
    gf->scrollFactor->set(0.95, 0.95);
    boyfriend = hx::make<objects::Character>(770, 100, "bf", true);
    placeCharacter(*boyfriend);
    add(gf);
    add(boyfriend);

    const bool smooth = ClientPrefs::data->antialiasing;
    // Not added to the state: it serves as the x anchor from which repositionCombo() places the
    // rating and the numbers. On a screen 1280 wide that anchor is 448.
    coolText = hx::make<flixel::FlxText>(0, 0, 0, "", 32);
    coolText->screenCenter();
    coolText->set_x(FlxG::width * 0.35);

    rating = hx::make<flixel::FlxSprite>();
    rating->loadGraphic(hx::Dynamic(Paths::image("sick")));
    rating->set_cameras(onlyOn(camHUD));
    rating->set_antialiasing(smooth);
    rating->setGraphicSize(static_cast<int>(rating->get_width() * 0.7));
    // setGraphicSize() scales the picture but not its hitbox; this call keeps centring and the
    // drag test in line with what is drawn.
    rating->updateHitbox();
    add(rating);

    comboNums = hx::make<flixel::FlxSpriteGroup>();
    comboNums->set_cameras(onlyOn(camHUD));
    add(comboNums);
    for (int k = 0; k < 3; ++k) {
        const int digit = FlxG::random->int_(0, 9);
        auto number = hx::make<flixel::FlxSprite>(43 * k, 0);
        number->loadGraphic(hx::Dynamic(Paths::image(hx::String("num" + std::to_string(digit)))));
        number->set_cameras(onlyOn(camHUD));
        number->set_antialiasing(smooth);
        number->setGraphicSize(static_cast<int>(number->get_width() * 0.5));
        number->updateHitbox();
        comboNums->add(number);
    }

    dumbTexts = hx::make<flixel::FlxTypedGroup<flixel::FlxText>>();
    dumbTexts->set_cameras(onlyOn(camHUD));
    add(dumbTexts);
    createTexts();
    repositionCombo();

    beatText = hx::make<objects::Alphabet>(0, 0, "Beat Hit!", true);
    beatText->setScale(0.6, 0.6);
    beatText->set_x(beatText->x + 260);
    beatText->set_alpha(0);
    beatText->acceleration->y = 250;
    beatText->set_visible(false);
    add(beatText);

    const hx::String font = Paths::font("vcr.ttf");
    timeTxt = hx::make<flixel::FlxText>(0, 600, FlxG::width, "", 32);
    timeTxt->setFormat(font, 32, flixel::FlxColor::WHITE, "center", flixel::FlxTextBorderStyle::OUTLINE,
                       flixel::FlxColor::BLACK);
    timeTxt->scrollFactor->set(0, 0);
    timeTxt->set_borderSize(2);
    timeTxt->set_visible(false);
    timeTxt->set_cameras(onlyOn(camHUD));

    // The saved delay is loaded before the first updateNoteDelay(), because that call writes
    // barPercent back to the settings: a barPercent still at 0 would erase the player's value.
    barPercent = ClientPrefs::data->noteOffset;
    updateNoteDelay();

    // The bar sits a third of the way down the text, so the text is created first but added after
    // the bar to be drawn on top. The callback lets the bar follow barPercent; a delay of 0 falls
    // in the middle of -500 to 500.
    timeBar = hx::make<objects::Bar>(0, timeTxt->y + timeTxt->get_height() / 3, "healthBar",
                                     [this] { return barPercent; }, delayMin, delayMax);
    timeBar->scrollFactor->set(0, 0);
    timeBar->screenCenter(flixel::FlxAxes::X);
    timeBar->set_visible(false);
    timeBar->set_cameras(onlyOn(camHUD));
    timeBar->leftBar->set_color(flixel::FlxColor(0xFF00FF00));
    add(timeBar);
    add(timeTxt);

    auto blackBox = hx::make<flixel::FlxSprite>();
    blackBox->makeGraphic(FlxG::width, 40, flixel::FlxColor::BLACK);
    blackBox->scrollFactor->set(0, 0);
    blackBox->set_alpha(0.6);
    blackBox->set_cameras(onlyOn(camHUD));
    add(blackBox);

    changeModeText = hx::make<flixel::FlxText>(0, 4, FlxG::width, "", 32);
    changeModeText->setFormat(font, 32, flixel::FlxColor::WHITE, "center");
    changeModeText->scrollFactor->set(0, 0);
    changeModeText->set_cameras(onlyOn(camHUD));
    add(changeModeText);

    controllerPointer = hx::make<flixel::FlxShapeCircle>(0, 0, 20, values({{"thickness", 0}}), flixel::FlxColor::WHITE);
    // Half the width of the circle of radius 20, so that the object's x and y mark its centre, the
    // point used for picking.
    controllerPointer->offset->set(20, 20);
    controllerPointer->screenCenter();
    controllerPointer->set_alpha(0.6);
    controllerPointer->set_cameras(onlyOn(camHUD));
    add(controllerPointer);

    updateMode();
    // With keyboard and mouse in use this differs from the real mode, so the first
    // trackControllerMode() runs a full refresh.
    _lastControllerMode = true;

    backend::Conductor::set_bpm(128);
    FlxG::sound->playMusic(hx::Dynamic(Paths::music("offsetSong")), 1, true);
    quitSaver_.start();
    backend::MusicBeatState::create();
}

void NoteOffsetState::createTexts() {
    for (int i = 0; i < 4; ++i) {
        // The extra 24 pixels separate the rating's two lines from the numbers' two lines, giving
        // y values 48, 78, 132 and 162.
        auto text = hx::make<flixel::FlxText>(10, 48 + i * 30 + (i >= 2 ? 24 : 0), 0, "", 24);
        text->setFormat(Paths::font("vcr.ttf"), 24, flixel::FlxColor::WHITE, "left",
                        flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
        text->scrollFactor->set(0, 0);
        text->set_borderSize(2);
        text->set_cameras(onlyOn(camHUD));
        dumbTexts->add(text);
    }
}

// Matches texts to lines by position, so the group must keep the order of createTexts(). Offsets
// 10 and -5 show as "[10, -5]".
void NoteOffsetState::reloadTexts() {
    auto pair = [](int a, int b) {
        return hx::String("[") + std::to_string(comboValue(a)) + ", " + std::to_string(comboValue(b)) + "]";
    };
    const hx::String lines[] = {"Rating Offset:", pair(0, 1), "Numbers Offset:", pair(2, 3)};
    int i = 0;
    dumbTexts->forEach([&](flixel::FlxText* text) {
        if (i < 4) text->set_text(lines[i]);
        ++i;
    });
}

// Rebuilds both positions from the anchor and the saved offsets. Centring first resets y, so
// repeated calls do not add up. The y offsets are subtracted because screen y grows downwards: a
// positive value raises the picture.
void NoteOffsetState::repositionCombo() {
    rating->screenCenter();
    rating->set_x(coolText->x - 40 + comboValue(0));
    rating->set_y(rating->y - 60 - comboValue(1));
    comboNums->screenCenter();
    comboNums->set_x(coolText->x - 90 + comboValue(2));
    comboNums->set_y(comboNums->y + 80 - comboValue(3));
    reloadTexts();
}

// Stores whole milliseconds but leaves the fraction in barPercent, so slow slides still add up:
// 10.4 is saved as 10 and the next frame goes on from 10.4.
void NoteOffsetState::updateNoteDelay() {
    ClientPrefs::data->noteOffset = hx::Math::round(barPercent);
    timeTxt->set_text(hx::String("Current offset: " + std::to_string(ClientPrefs::data->noteOffset) + " ms"));
}

// Shows the objects of the active mode and hides those of the other. Must run after a change of
// onComboMenu or of the controller mode, and needs the objects made in create().
void NoteOffsetState::updateMode() {
    rating->set_visible(onComboMenu);
    comboNums->set_visible(onComboMenu);
    dumbTexts->set_visible(onComboMenu);
    timeBar->set_visible(!onComboMenu);
    timeTxt->set_visible(!onComboMenu);
    beatText->set_visible(!onComboMenu);

    const bool pad = backend::Controls::instance->controllerMode;
    // Both pointers are hidden first, which is how they stay hidden in delay mode.
    controllerPointer->set_visible(false);
    FlxG::mouse->set_visible(false);
    if (onComboMenu) {
        FlxG::mouse->set_visible(!pad);
        controllerPointer->set_visible(pad);
    }
    const std::string mode = onComboMenu ? "Combo Offset" : "Note/Beat Delay";
    const std::string hint = pad ? "(Press Start to Switch)" : "(Press Accept to Switch)";
    changeModeText->set_text(hx::String("< " + mode + " " + hint + " >").toUpperCase());
}

hx::Ref<flixel::FlxPoint> NoteOffsetState::pointerPosition() const {
    if (backend::Controls::instance->controllerMode)
        return controllerPointer->getScreenPosition(nullptr, camHUD);
    return FlxG::mouse->getScreenPosition(camHUD);
}

// A pad press selects pad mode and a mouse click leaves it; when both fall in one frame the pad
// wins.
void NoteOffsetState::trackControllerMode() {
    backend::Controls& controls = *backend::Controls::instance;
    if (FlxG::gamepads->anyJustPressed(FlxGamepadInputID::ANY)) controls.controllerMode = true;
    else if (FlxG::mouse->get_justPressed()) controls.controllerMode = false;
    if (controls.controllerMode == _lastControllerMode) return;
    FlxG::mouse->set_visible(!controls.controllerMode);
    controllerPointer->set_visible(controls.controllerMode);
    if (controls.controllerMode) {
        const hx::Ref<flixel::FlxPoint> mouse = FlxG::mouse->getScreenPosition(camHUD);
        controllerPointer->setPosition(mouse->x, mouse->y);
    }
    updateMode();
    _lastControllerMode = controls.controllerMode;
}

// Handles one frame of combo placement: single steps first, then the pointer and its drag, then
// reset. A drag runs from a press on an object to the release and keeps its state in
// holdingObjectType, startMousePos and startComboOffset.
void NoteOffsetState::comboInput(double elapsed, int step) {
    const bool pad = backend::Controls::instance->controllerMode;
    if (FlxG::keys->checkStatus(FlxKey::ANY, flixel::FlxInputState::JUST_PRESSED) ||
        FlxG::gamepads->anyJustPressed(FlxGamepadInputID::ANY)) {
        struct Step {
            int key, button, index, sign;
        };
        // Each row ties a key and a pad button to an entry of comboOffset and a sign. Entries 0
        // and 1 are the rating's x and y, 2 and 3 those of the numbers; up is positive.
        static constexpr Step steps[] = {
            {FlxKey::LEFT, FlxGamepadInputID::DPAD_LEFT, 0, -1},
            {FlxKey::RIGHT, FlxGamepadInputID::DPAD_RIGHT, 0, 1},
            {FlxKey::UP, FlxGamepadInputID::DPAD_UP, 1, 1},
            {FlxKey::DOWN, FlxGamepadInputID::DPAD_DOWN, 1, -1},
            {FlxKey::A, FlxGamepadInputID::RIGHT_STICK_DIGITAL_LEFT, 2, -1},
            {FlxKey::D, FlxGamepadInputID::RIGHT_STICK_DIGITAL_RIGHT, 2, 1},
            {FlxKey::W, FlxGamepadInputID::RIGHT_STICK_DIGITAL_UP, 3, 1},
            {FlxKey::S, FlxGamepadInputID::RIGHT_STICK_DIGITAL_DOWN, 3, -1},
        };
        bool moved = false;
        for (const Step& s : steps) {
            if (!(pad ? FlxG::gamepads->anyJustPressed(s.button) : keyJustPressed(s.key))) continue;
            setComboValue(s.index, comboValue(s.index) + s.sign * step);
            moved = true;
        }
        if (moved) repositionCombo();
    }

    bool stickMoved = false;
    bool padPress = false;
    bool padRelease = false;
    if (pad) {
        double stickX = 0, stickY = 0;
        const hx::Ref<hx::Array> pads = FlxG::gamepads->getActiveGamepads();
        for (const hx::Dynamic& entry : pads->items) {
            auto* gamepad = entry.as<flixel::FlxGamepad>();
            if (!gamepad) continue;
            stickX = gamepad->getXAxis(FlxGamepadInputID::LEFT_ANALOG_STICK);
            stickY = gamepad->getYAxis(FlxGamepadInputID::LEFT_ANALOG_STICK);
            // The first pad found with its left stick off centre moves the pointer; the rest are
            // ignored for this frame.
            if (stickX != 0 || stickY != 0) {
                stickMoved = true;
                break;
            }
        }
        controllerPointer->set_x(
            std::max(0.0, std::min<double>(FlxG::width, controllerPointer->x + stickX * POINTER_SPEED * elapsed)));
        controllerPointer->set_y(
            std::max(0.0, std::min<double>(FlxG::height, controllerPointer->y + stickY * POINTER_SPEED * elapsed)));
        backend::Controls& controls = *backend::Controls::instance;
        // Start switches modes in update(), so a press of it must not also begin a drag, even if
        // it is bound to accept.
        padPress = !FlxG::gamepads->anyJustPressed(FlxGamepadInputID::START) && controls.get_ACCEPT();
        padRelease = !FlxG::gamepads->anyJustReleased(FlxGamepadInputID::START) && controls.justReleased("accept");
    }

    if (FlxG::mouse->get_justPressed() || padPress) {
        holdingObjectType.reset();
        const hx::Ref<flixel::FlxPoint> start = pointerPosition();
        startMousePos->set(start->x, start->y);
        // The numbers are tested first and so win where the two boxes overlap; they are also drawn
        // on top of the rating.
        if (inside(*startMousePos, *comboNums)) {
            holdingObjectType = true;
            startComboOffset->set(comboValue(2), comboValue(3));
        } else if (inside(*startMousePos, *rating)) {
            holdingObjectType = false;
            startComboOffset->set(comboValue(0), comboValue(1));
        }
    }

    if (FlxG::mouse->get_justReleased() || padRelease) {
        holdingObjectType.reset();
    } else if (holdingObjectType && (FlxG::mouse->justMoved || stickMoved)) {
        const hx::Ref<flixel::FlxPoint> now = pointerPosition();
        const int base = *holdingObjectType ? 2 : 0;
        // The offset is worked out from the start of the drag, not from the last frame, so
        // rounding errors do not pile up.
        setComboValue(base, hx::Math::round((now->x - startMousePos->x) + startComboOffset->x));
        // The outer minus turns screen y into an offset where up is positive. From a start offset
        // of 20, dragging 15 pixels down gives -(15 - 20) = 5.
        setComboValue(base + 1, -hx::Math::round((now->y - startMousePos->y) - startComboOffset->y));
        repositionCombo();
    }

    if (get_controls()->get_RESET()) {
        for (int i = 0; i < 4; ++i) setComboValue(i, 0);
        repositionCombo();
    }
}

// A tap moves the delay by 1 ms whatever the step is; holding past HOLD_DELAY slides it.
// setDelay() clamps to delayMin and delayMax, then saves.
void NoteOffsetState::delayInput(double elapsed, int step) {
    backend::Controls& controls = *get_controls();
    auto setDelay = [this](double value) {
        barPercent = std::clamp<double>(value, delayMin, delayMax);
        updateNoteDelay();
    };
    if (controls.get_UI_LEFT_P()) setDelay(ClientPrefs::data->noteOffset - 1);
    else if (controls.get_UI_RIGHT_P()) setDelay(ClientPrefs::data->noteOffset + 1);

    double direction = 1;
    if (controls.get_UI_LEFT() || controls.get_UI_RIGHT()) {
        holdTime += elapsed;
        if (controls.get_UI_LEFT()) direction = -1;
    }
    // Releasing either direction restarts the wait. The slide goes on from barPercent rather than
    // the rounded setting, which keeps fractions: step 1 means 100 ms per second, so a 0.016 s
    // frame adds 1.6 ms, and step 3 means 300 ms per second.
    if (controls.get_UI_LEFT_R() || controls.get_UI_RIGHT_R()) holdTime = 0;
    else if (holdTime > HOLD_DELAY) setDelay(barPercent + elapsed * step * 100 * direction);

    if (controls.get_RESET()) {
        holdTime = 0;
        setDelay(0);
    }
}

void NoteOffsetState::leave() {
    // The tweens' callbacks capture this state, so both are cancelled before it is left.
    if (zoomTween) zoomTween->cancel();
    if (beatTween) beatTween->cancel();
    persistentUpdate = false;
    backend::MusicBeatState::switchState(hx::make<OptionsState>());
    // With onPlayState set, the chosen pause music comes back: "None" mutes the current music, a
    // track that is found replaces it, and one that is not found stops it. Otherwise the menu
    // music starts.
    if (OptionsState::onPlayState) {
        const hx::String pauseMusic = ClientPrefs::data->pauseMusic;
        if (pauseMusic == "None") {
            if (FlxG::sound->music) FlxG::sound->music->set_volume(0);
        } else if (hx::Ref<openfl::Sound> track = Paths::music(Paths::formatToSongPath(pauseMusic))) {
            FlxG::sound->playMusic(hx::Dynamic(track), 1, true);
        } else if (FlxG::sound->music) {
            FlxG::sound->music->stop();
        }
    } else {
        FlxG::sound->playMusic(hx::Dynamic(Paths::music("freakyMenu")), 1, true);
    }
    FlxG::mouse->set_visible(false);
}

void NoteOffsetState::update(double elapsed) {
    const bool shift = FlxG::keys->checkStatus(FlxKey::SHIFT, flixel::FlxInputState::PRESSED) ||
                       FlxG::gamepads->anyPressed(FlxGamepadInputID::LEFT_SHOULDER);
    const int step = shift ? (onComboMenu ? 10 : 3) : 1;
    trackControllerMode();
    if (onComboMenu) comboInput(elapsed, step);
    else delayInput(elapsed, step);

    // With a pad only Start switches, because accept already serves as the pointer's button in
    // comboInput().
    const bool switchMode = backend::Controls::instance->controllerMode
                                ? FlxG::gamepads->anyJustPressed(FlxGamepadInputID::START)
                                : get_controls()->get_ACCEPT();
    // Tested after the input handlers, so this frame's input went to the mode that was on screen.
    if (switchMode) {
        onComboMenu = !onComboMenu;
        updateMode();
    }
    if (get_controls()->get_BACK()) leave();

    // Set before the base update so that it works with the music time of this frame.
    if (FlxG::sound->music) backend::Conductor::songPosition = FlxG::sound->music->get_time();
    backend::MusicBeatState::update(elapsed);
}

void NoteOffsetState::beatHit() {
    backend::MusicBeatState::beatHit();
    // Skips a beat that has already been handled, so nothing is animated twice.
    if (curBeat == lastBeatHit) return;
    if (curBeat % 2 == 0) {
        boyfriend->dance();
        gf->dance();
    }
    // True for beats 2, 6, 10 and so on. At 128 BPM that is every 1.875 s, so the one-second
    // tweens normally finish in between.
    if (curBeat % 4 == 2) {
        FlxG::camera->set_zoom(1.15);
        if (zoomTween) zoomTween->cancel();
        zoomTween = flixel::FlxTween::tween(
            hx::Dynamic(FlxG::camera), values({{"zoom", 1}}), 1,
            eased(flixel::FlxEase::circOut, 0, [this](flixel::FlxTween*) { zoomTween = nullptr; }));

        beatText->set_alpha(1);
        // Height and speed are reset for each pulse, since the downward acceleration keeps
        // building up speed. Starting at -150 against 250, the text rises about 45 pixels in 0.6 s
        // and then falls.
        beatText->set_y(320);
        beatText->velocity->y = -150;
        if (beatTween) beatTween->cancel();
        beatTween = flixel::FlxTween::tween(
            hx::Dynamic(beatText), values({{"alpha", 0}}), 1,
            eased(flixel::FlxEase::sineIn, 0, [this](flixel::FlxTween*) { beatTween = nullptr; }));
    }
    lastBeatHit = curBeat;
}

void NoteOffsetState::destroy() {
    quitSaver_.stop();
    backend::MusicBeatState::destroy();
}

// holdingObjectType is bound through a getter that maps an empty optional to a null Dynamic; no
// setter is given for it.
HX_REGISTER {
    using S = NoteOffsetState;
    hx::bind<S>("options.NoteOffsetState")
        .extends<backend::MusicBeatState>()
        .var("stageDirectory", &S::stageDirectory)
        .var("boyfriend", &S::boyfriend)
        .var("gf", &S::gf)
        .var("camHUD", &S::camHUD)
        .var("camGame", &S::camGame)
        .var("camOther", &S::camOther)
        .var("coolText", &S::coolText)
        .var("rating", &S::rating)
        .var("comboNums", &S::comboNums)
        .var("dumbTexts", &S::dumbTexts)
        .var("barPercent", &S::barPercent)
        .var("delayMin", &S::delayMin)
        .var("delayMax", &S::delayMax)
        .var("timeBar", &S::timeBar)
        .var("timeTxt", &S::timeTxt)
        .var("beatText", &S::beatText)
        .var("beatTween", &S::beatTween)
        .var("changeModeText", &S::changeModeText)
        .var("controllerPointer", &S::controllerPointer)
        .var("_lastControllerMode", &S::_lastControllerMode)
        .var("holdTime", &S::holdTime)
        .var("onComboMenu", &S::onComboMenu)
        .prop("holdingObjectType",
              [](S& s) { return s.holdingObjectType ? hx::Dynamic(*s.holdingObjectType) : hx::Dynamic(); })
        .var("startMousePos", &S::startMousePos)
        .var("startComboOffset", &S::startComboOffset)
        .var("zoomTween", &S::zoomTween)
        .var("lastBeatHit", &S::lastBeatHit)
        .method("createTexts", &S::createTexts)
        .method("reloadTexts", &S::reloadTexts)
        .method("repositionCombo", &S::repositionCombo)
        .method("updateMode", &S::updateMode)
        .method("updateNoteDelay", &S::updateNoteDelay)
        .constructor<>();
}

} // namespace options
