/*
 * Turns a fixed table of rows into scrolling labels, each action with two boxes and two key names,
 * and lets the user move, switch device, rebind or reset. createTexts builds the rows of the
 * current mode; updateText then places and dims them, and updateAlt attaches the highlight. update
 * sends each frame to the opening wait, the rebinding step or navigation. Parallel lists carry the
 * state: curSelected indexes curOptions, curOptionsValid and grpOptions alike, and twice
 * curSelected plus the column indexes grpBlacks and grpBinds. A change to how rows are added must
 * keep these in step.
 */
#include "options/ControlsSubState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/InputFormatter.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "options/BindingCapture.hpp"
#include "options/BindingCells.hpp"
#include "options/MenuAssets.hpp"

#include <algorithm>
#include <cmath>

namespace options {

using backend::ClientPrefs;
using flixel::FlxG;
using flixel::FlxGamepadInputID;
using flixel::FlxKey;

// Both the text of the reset row and the mark it is known by: createTexts and update compare
// labels with it, so no other row may carry the same label.
const hx::String ControlsSubState::defaultKey = "Reset to Default Keys";

namespace {

constexpr double ROW_SPACING = 60;
constexpr double BIND_WIDTH = 230;

bool keyJustPressed(int code) {
    return FlxG::keys->checkStatus(code, flixel::FlxInputState::JUST_PRESSED);
}

bool padJustPressed(std::initializer_list<int> ids) {
    return std::any_of(ids.begin(), ids.end(), [](int id) { return FlxG::gamepads->anyJustPressed(id); });
}

void makeMenuItem(objects::Alphabet& text, int targetY) {
    text.isMenuItem = true;
    text.changeX = false;
    text.distancePerItem->y = ROW_SPACING;
    text.targetY = targetY;
}

// Shrinks a name wider than BIND_WIDTH and never enlarges one: 460 pixels give a scale of 0.5, 100
// pixels stay at 1. The inner max keeps an empty text from dividing by zero.
void squeeze(objects::Alphabet& text) {
    text.set_scaleX(std::min(1.0, BIND_WIDTH / std::max(1.0, text.get_width())));
}

// Leaves the destroyed members in the group, so the caller has to clear it afterwards.
template <class G> void destroyMembers(G& group) {
    group.forEachAlive([](auto* member) { member->destroy(); });
}

} // namespace

ControlsSubState::ControlsSubState() {
    // Rows flagged false appear in keyboard mode only. The position in this list is what
    // curOptions stores.
    options = {
        {true, "NOTES"},
        {true, "Left", "note_left", "Note Left"},
        {true, "Down", "note_down", "Note Down"},
        {true, "Up", "note_up", "Note Up"},
        {true, "Right", "note_right", "Note Right"},
        {true},
        {true, "UI"},
        {true, "Left", "ui_left", "UI Left"},
        {true, "Down", "ui_down", "UI Down"},
        {true, "Up", "ui_up", "UI Up"},
        {true, "Right", "ui_right", "UI Right"},
        {true},
        {true, "Reset", "reset", "Reset"},
        {true, "Accept", "accept", "Accept"},
        {true, "Back", "back", "Back"},
        {true, "Pause", "pause", "Pause"},
        {false},
        {false, "VOLUME"},
        {false, "Mute", "volume_mute", "Volume Mute"},
        {false, "Up", "volume_up", "Volume Up"},
        {false, "Down", "volume_down", "Volume Down"},
        {false},
        {false, "DEBUG"},
        {false, "Key 1", "debug_1", "Debug Key #1"},
        {false, "Key 2", "debug_2", "Debug Key #2"},
    };
    backend::DiscordClient::changePresence("Controls Menu");
    // Two spacers and the reset row go last and are flagged true, so both modes end with them.
    // addKeyText and updateAlt count on the reset row coming after all rows with an action.
    options.push_back({true});
    options.push_back({true});
    options.push_back({true, defaultKey});

    coolwiggle = hx::make<shaders::WiggleEffect>();
    coolwiggle->set_effectType(shaders::WiggleEffectType::FLAG);
    coolwiggle->set_waveAmplitude(0.2);
    coolwiggle->set_waveFrequency(7);
    coolwiggle->set_waveSpeed(1);

    const bool smooth = ClientPrefs::data->antialiasing;
    auto bg = centredPicture("bg");
    bg->shader = coolwiggle->shader;
    add(bg);
    auto picture = centredPicture("titlebg");
    picture->set_alpha(0.8);
    add(picture);

    // The order of the add calls is the drawing order: labels, black boxes, the white highlight,
    // then the key names, which stay readable over the highlight.
    grpDisplay = hx::make<flixel::FlxTypedGroup<objects::Alphabet>>();
    add(grpDisplay);
    grpOptions = hx::make<flixel::FlxTypedGroup<objects::Alphabet>>();
    add(grpOptions);
    grpBlacks = hx::make<flixel::FlxTypedGroup<objects::AttachedSprite>>();
    add(grpBlacks);
    selectSpr = hx::make<objects::AttachedSprite>();
    selectSpr->makeGraphic(250, 78, flixel::FlxColor::WHITE);
    selectSpr->copyAlpha = false;
    selectSpr->set_alpha(0.75);
    add(selectSpr);
    grpBinds = hx::make<flixel::FlxTypedGroup<objects::Alphabet>>();
    add(grpBinds);

    controllerSpr = hx::make<flixel::FlxSprite>(50, 40);
    controllerSpr->loadGraphic(hx::Dynamic(backend::Paths::image("controllertype")), true, 82, 60);
    controllerSpr->set_antialiasing(smooth);
    controllerSpr->animation->add("keyboard", {0}, 1, false);
    controllerSpr->animation->add("gamepad", {1}, 1, false);
    add(controllerSpr);

    auto hint = hx::make<objects::Alphabet>(60, 90, "CTRL", false);
    hint->set_alignment(objects::Alignment::CENTERED);
    hint->setScale(0.4);
    add(hint);

    // Comes last because it fills the four groups and, through updateText and updateAlt, also sets
    // up selectSpr.
    createTexts();
}

// Rebuilds the whole list for the current mode and leaves curSelected alone, so a caller whose new
// list may be shorter must set it first, as swapMode does.
void ControlsSubState::createTexts() {
    curOptions.clear();
    curOptionsValid.clear();
    // Destroying comes before clearing, since the groups are the way to reach the old members.
    destroyMembers(*grpDisplay);
    destroyMembers(*grpBlacks);
    destroyMembers(*grpOptions);
    destroyMembers(*grpBinds);
    grpDisplay->clear();
    grpBlacks->clear();
    grpOptions->clear();
    grpBinds->clear();

    // Counts the rows of this mode, spacers included, and so differs from the index in options.
    // The reset row is options[27]; in keyboard mode its id is 27 as well, but in pad mode the
    // nine keyboard-only rows are passed over and its id is 18.
    int id = 0;
    for (size_t i = 0; i < options.size(); ++i) {
        const Row& option = options[i];
        if (!option.onGamepad && !onKeyboardMode) continue;
        if (!option.label.isNull()) {
            const bool centered = option.action.isNull();
            // A row without an action is a header, except the reset row, which is centred like one
            // but can be selected.
            const bool header = centered && option.label != defaultKey;
            auto text = hx::make<objects::Alphabet>(200, 300, option.label, !header);
            makeMenuItem(*text, id);
            if (header) {
                grpDisplay->add(text);
            } else {
                grpOptions->add(text);
                curOptions.push_back(static_cast<int>(i));
                curOptionsValid.push_back(id);
            }
            text->ID = id;
            lastID = id;
            if (centered) addCenteredText(*text, option, id);
            else addKeyText(*text, option, id);
            text->snapToPosition();
            // New rows start two screen heights below their place and scroll in from there;
            // addKeyText shifts the key names by the same amount.
            text->set_y(text->y + FlxG::height * 2);
        }
        // Spacers take a number too, which leaves an empty line in the list.
        ++id;
    }
    updateText(0);
}

// Lifts the position and startPosition by the same 55 pixels, so the two stay in step when
// createTexts calls snapToPosition next. The row and the id are not used.
void ControlsSubState::addCenteredText(objects::Alphabet& text, const Row&, int) {
    text.set_x((FlxG::width - text.get_width()) * 0.5);
    text.set_y(text.y - 55);
    text.startPosition->y -= 55;
}

// Hands out the stored list itself, so an edit through BindingCells changes the preferences
// directly. The result is null when the action has no list, and callers check for that.
hx::Ref<hx::Array> ControlsSubState::currentList(const hx::String& action) const {
    const hx::Ref<hx::StringMap>& binds = onKeyboardMode ? ClientPrefs::keyBinds : ClientPrefs::gamepadBinds;
    return hx::Ref<hx::Array>(binds->get(action.str()).as<hx::Array>());
}

hx::String ControlsSubState::nameOf(int code) const {
    return onKeyboardMode ? backend::InputFormatter::getKeyName(code) : backend::InputFormatter::getGamepadName(code);
}

// The row target of 0 is a placeholder; both callers set the real one afterwards.
hx::Ref<objects::Alphabet> ControlsSubState::bindText(double x, const hx::String& name) {
    auto text = hx::make<objects::Alphabet>(x, 248, name, false);
    makeMenuItem(*text, 0);
    return text;
}

void ControlsSubState::addKeyText(objects::Alphabet& text, const Row& option, int) {
    const hx::Ref<hx::Array> list = currentList(option.action);
    for (int n = 0; n < 2; ++n) {
        // With the label at x 200, the boxes begin at 550 and 850 and the names at 560 and 860. A
        // name squeezed to 230 thus keeps 10 pixels free on either side of its 250-wide box.
        const double columnX = 350 + 300 * n;
        auto bind = bindText(columnX + 210, nameOf(list ? BindingCells::cell(*list, n) : FlxKey::NONE));
        bind->targetY = text.targetY;
        // The index of the row's label in grpOptions, not its display id: lengths 0 and 1 give 0
        // for the first action, 2 and 3 give 1 for the second. A selectable row without key names
        // placed among the actions would break this match.
        bind->ID = grpBinds->get_length() / 2;
        bind->snapToPosition();
        bind->set_y(bind->y + FlxG::height * 2);
        grpBinds->add(bind);
        playstationCheck(*bind);
        squeeze(*bind);

        auto box = hx::make<objects::AttachedSprite>();
        box->makeGraphic(250, 78, flixel::FlxColor::BLACK);
        box->alphaMult = 0.4;
        box->sprTracker = hx::Ref<flixel::FlxSprite>(&text);
        box->yAdd = -6;
        box->xAdd = columnX;
        grpBlacks->add(box);
    }
}

void ControlsSubState::playstationCheck(objects::Alphabet& text) {
    BindingCapture::playstationCheck(text, !onKeyboardMode);
}

// Moves the selection, wrapping at both ends, and sets every row's target relative to it. A move
// of 0 only refreshes the layout, and a fraction is cut off.
void ControlsSubState::updateText(double move) {
    const int count = static_cast<int>(curOptions.size());
    if (move != 0) {
        curSelected += static_cast<int>(move);
        if (curSelected < 0) curSelected = count - 1;
        else if (curSelected >= count) curSelected = 0;
    }
    const int num = curSelected >= 0 && curSelected < count ? curOptionsValid[static_cast<size_t>(curSelected)] : 0;
    // Stops the scrolling near the ends. With lastID 27, rows 3 to 23 sit at target 0 when
    // selected. For row 1 the shift is 2, which puts row 3 at 0 and row 1 at -2; for row 27 it is
    // -4, which puts row 23 at 0 and row 27 at 4.
    int shift = 0;
    if (num < 3) shift = 3 - num;
    else if (num > lastID - 4) shift = lastID - num - 4;

    grpDisplay->forEachAlive([&](objects::Alphabet* text) { text->targetY = text->ID - num - shift; });
    grpOptions->forEachAlive([&](objects::Alphabet* text) {
        text->targetY = text->ID - num - shift;
        text->set_alpha(text->ID == num ? 1 : 0.6);
    });
    // Key names copy target and alpha from their label, so this must run after the grpOptions
    // pass.
    grpBinds->forEachAlive([&](objects::Alphabet* text) {
        if (text->ID < 0 || text->ID >= grpOptions->get_length()) return;
        const objects::Alphabet* label = grpOptions->memberAt(static_cast<size_t>(text->ID));
        text->targetY = label->targetY;
        text->set_alpha(label->alpha);
    });
    updateAlt(false);
    playMenuSound("scrollMenu");
}

void ControlsSubState::updateAlt(bool doSwap) {
    if (doSwap) {
        curAlt = !curAlt;
        playMenuSound("scrollMenu");
    }
    // Boxes come in pairs, one pair per action. The reset row has none: in keyboard mode it is
    // selection 17, giving index 34 or 35 against 34 boxes, so the highlight loses its tracker and
    // is hidden.
    const int index = curSelected * 2 + (curAlt ? 1 : 0);
    selectSpr->sprTracker = index >= 0 && index < grpBlacks->get_length()
                                ? hx::Ref<flixel::FlxSprite>(grpBlacks->memberAt(static_cast<size_t>(index)))
                                : nullptr;
    selectSpr->set_visible(static_cast<bool>(selectSpr->sprTracker));
}

void ControlsSubState::swapMode() {
    onKeyboardMode = !onKeyboardMode;
    // Reset before createTexts because the pad list is shorter: 13 selectable rows against 18, so
    // a kept selection could point past its end.
    curSelected = 0;
    curAlt = false;
    controllerSpr->animation->play(onKeyboardMode ? "keyboard" : "gamepad");
    createTexts();
}

// Goes from the selection through curOptions to the table row. curSelected must be a valid index
// of curOptions.
const ControlsSubState::Row& ControlsSubState::selectedRow() const {
    return options[static_cast<size_t>(curOptions[static_cast<size_t>(curSelected)])];
}

void ControlsSubState::update(double elapsed) {
    // Runs ahead of the early returns so the background keeps waving during the opening wait and a
    // rebinding.
    coolwiggle->update(elapsed);
    if (timeForMoving > 0) {
        timeForMoving = std::max(0.0, timeForMoving - elapsed);
        backend::MusicBeatSubstate::update(elapsed);
        return;
    }
    // A rebinding takes the whole frame, so arrows, ENTER or CONTROL can be bound without also
    // moving the list or switching mode.
    if (binding) {
        bindingStep(elapsed);
        backend::MusicBeatSubstate::update(elapsed);
        return;
    }
    if (keyJustPressed(FlxKey::ESCAPE) || padJustPressed({FlxGamepadInputID::B})) {
        close();
        return;
    }
    // The frame goes on after a switch, so a direction pressed together with it acts on the
    // rebuilt list.
    if (keyJustPressed(FlxKey::CONTROL) ||
        padJustPressed({FlxGamepadInputID::LEFT_SHOULDER, FlxGamepadInputID::RIGHT_SHOULDER}))
        swapMode();
    if (keyJustPressed(FlxKey::LEFT) || keyJustPressed(FlxKey::RIGHT) ||
        padJustPressed({FlxGamepadInputID::DPAD_LEFT, FlxGamepadInputID::DPAD_RIGHT,
                        FlxGamepadInputID::LEFT_STICK_DIGITAL_LEFT, FlxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT}))
        updateAlt(true);
    if (keyJustPressed(FlxKey::UP) ||
        padJustPressed({FlxGamepadInputID::DPAD_UP, FlxGamepadInputID::LEFT_STICK_DIGITAL_UP}))
        updateText(-1);
    else if (keyJustPressed(FlxKey::DOWN) ||
             padJustPressed({FlxGamepadInputID::DPAD_DOWN, FlxGamepadInputID::LEFT_STICK_DIGITAL_DOWN}))
        updateText(1);
    // The press that starts a rebinding is not captured by it, because bindingStep first runs on
    // the next update.
    if (!curOptions.empty() &&
        (keyJustPressed(FlxKey::ENTER) || padJustPressed({FlxGamepadInputID::START, FlxGamepadInputID::A}))) {
        const Row& row = selectedRow();
        if (row.label != defaultKey) startBinding(row);
        else resetBindings();
    }
    backend::MusicBeatSubstate::update(elapsed);
}

void ControlsSubState::startBinding(const Row& row) {
    BindingCapture::openOverlay(*this, row.fullName, bindingBlack, bindingText, bindingText2);
    binding = true;
    // Without this, time left from an earlier hold would count towards the new one.
    holdingEsc = 0;
}

// Handles one frame of a rebinding. The hold is judged first and ends the step while a cancel or
// delete key is down, so such a key is bound only when a tap of it is released.
void ControlsSubState::bindingStep(double elapsed) {
    const hx::String action = selectedRow().action;
    const int column = curAlt ? 1 : 0;
    const hx::Ref<hx::Array> list = currentList(action);
    switch (BindingCapture::holdStep(holdingEsc, elapsed)) {
    case BindingCapture::Hold::CANCEL:
        playMenuSound("cancelMenu");
        closeBinding();
        return;
    case BindingCapture::Hold::DELETE:
        if (list) BindingCells::erase(*list, column);
        ClientPrefs::clearInvalidKeys(action);
        // Only this column is redrawn, since erase leaves the other cell alone; binding a code
        // redraws both, as bind may have emptied the other.
        updateBind(2 * curSelected + column, nameOf(FlxKey::NONE));
        playMenuSound("cancelMenu");
        closeBinding();
        return;
    case BindingCapture::Hold::HOLDING:
        return;
    case BindingCapture::Hold::FREE:
        break;
    }
    const int code = onKeyboardMode ? BindingCapture::capturedKey() : BindingCapture::capturedButton();
    // Serves both devices, so the pad's NONE must equal the key's. With nothing captured, or no
    // list to write to, the overlay stays open.
    if (code == FlxKey::NONE || !list) return;
    BindingCells::bind(*list, column, code);
    ClientPrefs::clearInvalidKeys(action);
    for (int n = 0; n < 2; ++n) updateBind(2 * curSelected + n, nameOf(BindingCells::cell(*list, n)));
    playMenuSound("confirmMenu");
    closeBinding();
}

// Replaces one key name by a new text at the same index, where num is twice the selected row plus
// the column: row 3, second column, is 7. An index outside the group is ignored.
void ControlsSubState::updateBind(int num, const hx::String& keyName) {
    if (num < 0 || num >= grpBinds->get_length()) return;
    // This reference keeps the old text alive after the group lets go of it, until it is destroyed
    // below.
    const hx::Ref<objects::Alphabet> old(grpBinds->memberAt(static_cast<size_t>(num)));
    auto bind = bindText(350 + (num % 2) * 300, keyName);
    bind->targetY = old->targetY;
    bind->ID = old->ID;
    // Overrides the x given to bindText, so the new name stands exactly where the old one was.
    bind->setPosition(old->x, old->y);
    playstationCheck(*bind);
    squeeze(*bind);
    old->kill();
    // The slot itself is taken out, so the insert at num restores the length and the order the
    // pairing relies on.
    grpBinds->remove(old, true);
    grpBinds->insert(num, bind);
    old->destroy();
}

void ControlsSubState::closeBinding() {
    binding = false;
    BindingCapture::closeOverlay(*this, bindingBlack, bindingText, bindingText2);
    // Comes after every ending, cancelled or not, because openOverlay turned the volume keys off
    // and the binding just changed may be one of them.
    ClientPrefs::reloadVolumeKeys();
}

void ControlsSubState::resetBindings() {
    // The argument is true for the pads and false for the keyboard, so the reset follows the mode
    // on screen.
    ClientPrefs::resetKeys(hx::Dynamic(!onKeyboardMode));
    ClientPrefs::reloadVolumeKeys();
    createTexts();
    updateText(0);
    playMenuSound("cancelMenu");
}

namespace {

// A row as scripts see it: a list of its one to four values.
hx::Dynamic rowEntry(const ControlsSubState::Row& row) {
    auto entry = hx::make<hx::Array>();
    entry->push(hx::Dynamic(row.onGamepad));
    for (const hx::String* text : {&row.label, &row.action, &row.fullName}) {
        // Stops at the first null text: a spacer becomes [true] and a header [true, "NOTES"].
        if (text->isNull()) break;
        entry->push(hx::Dynamic(*text));
    }
    return hx::Dynamic(entry);
}

// The reverse of rowEntry. Anything but a list throws an invalid cast, and a null entry leaves its
// field null.
ControlsSubState::Row rowOf(const hx::Dynamic& entry) {
    auto* values = entry.as<hx::Array>();
    if (!values) hx::throwInvalidCast();
    ControlsSubState::Row row;
    row.onGamepad = values->get(0).asBool();
    hx::String* texts[] = {&row.label, &row.action, &row.fullName};
    for (int i = 0; i < 3; ++i)
        if (const hx::Dynamic value = values->get(i + 1); !value.isNull()) *texts[i] = value.toString();
    return row;
}

} // namespace

HX_REGISTER {
    using S = ControlsSubState;
    hx::bind<S>("options.ControlsSubState")
        .extends<backend::MusicBeatSubstate>()
        .staticProp("defaultKey", [] { return S::defaultKey; })
        .var("curSelected", &S::curSelected)
        .var("curAlt", &S::curAlt)
        // Read only: the shown rows index the list, so it changes only with a rebuild.
        .prop("options",
              [](S& s) {
                  // Built anew on each read, so a script that changes the list it gets does not
                  // alter the table.
                  auto rows = hx::make<hx::Array>();
                  for (const S::Row& row : s.options)
                      rows->push(rowEntry(row));
                  return rows;
              })
        .prop("curOptions", [](S& s) { return hx::Array::of(s.curOptions); })
        .prop("curOptionsValid", [](S& s) { return hx::Array::of(s.curOptionsValid); })
        .var("grpDisplay", &S::grpDisplay)
        .var("grpBlacks", &S::grpBlacks)
        .var("grpOptions", &S::grpOptions)
        .var("grpBinds", &S::grpBinds)
        .var("selectSpr", &S::selectSpr)
        .var("onKeyboardMode", &S::onKeyboardMode)
        .var("controllerSpr", &S::controllerSpr)
        .var("coolwiggle", &S::coolwiggle)
        .var("lastID", &S::lastID)
        .var("binding", &S::binding)
        .var("holdingEsc", &S::holdingEsc)
        .var("bindingBlack", &S::bindingBlack)
        .var("bindingText", &S::bindingText)
        .var("bindingText2", &S::bindingText2)
        .var("timeForMoving", &S::timeForMoving)
        .method("createTexts", &S::createTexts)
        .method(
            "addCenteredText",
            [](S& s, objects::Alphabet& text, const hx::Dynamic& option, int id) {
                s.addCenteredText(text, rowOf(option), id);
            },
            hx::arg("text"), hx::arg("option"), hx::arg("id"))
        .method(
            "addKeyText",
            [](S& s, objects::Alphabet& text, const hx::Dynamic& option, int id) {
                // The script's list is turned into a temporary Row, which lasts for this call;
                // addKeyText uses only its action.
                s.addKeyText(text, rowOf(option), id);
            },
            hx::arg("text"), hx::arg("option"), hx::arg("id"))
        .method("playstationCheck", &S::playstationCheck, hx::arg("alpha"))
        .method("updateText", &S::updateText, hx::arg("move") = 0.0)
        .method("updateAlt", &S::updateAlt, hx::arg("doSwap") = false)
        .method("swapMode", &S::swapMode)
        .method("updateBind", &S::updateBind, hx::arg("num"), hx::arg("keyName"))
        .method("closeBinding", &S::closeBinding)
        .constructor<>();
}

} // namespace options
