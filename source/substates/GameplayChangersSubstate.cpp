/*
 * Builds a scrolling list of modifier rows and edits the saved gameplay settings in place, so
 * there is no pending copy to confirm or discard. The constructor makes the rows and their
 * widgets; update() turns key presses into changes on the selected row. A row's index in
 * optionsArray ties the parts together: label order, checkbox ID, value text ID and curSelected
 * all rely on it, so they must stay in step. holdTime and holdValue carry a held key from frame to
 * frame. Leaving the menu writes the settings out.
 */
#include "substates/GameplayChangersSubstate.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/StringTools.hpp"

#include <algorithm>
#include <cmath>

namespace substates {

using backend::Paths;
using flixel::FlxG;

namespace {

void playSound(const char* key) {
    FlxG::sound->play(hx::Dynamic(Paths::sound(key)));
}

// Halves go up: floor(x + 0.5), at `decimals` places.
double roundTo(double value, int decimals) {
    // With two places, 1.234 becomes 123.4, then 123.9, and 123 after the floor, so 1.23. Halves
    // of negative numbers move up too: -0.25 at one place gives -0.2.
    const double power = std::pow(10.0, decimals);
    return std::floor(value * power + 0.5) / power;
}

double bounded(double value, const GameplayOption& option) {
    // A bound that is not a number, such as the null of a row that sets none, puts no limit on
    // that side.
    if (option.minValue.isNumber() && value < option.minValue.asFloat()) return option.minValue.asFloat();
    if (option.maxValue.isNumber() && value > option.maxValue.asFloat()) return option.maxValue.asFloat();
    return value;
}

// Stored as an Int for "int" rows, else as a Float: the save slot keeps the kinds apart.
hx::Dynamic storedNumber(const GameplayOption& option, const hx::String& type, double value) {
    if (type == "int") return hx::Dynamic(static_cast<int>(std::floor(value + 0.5)));
    return hx::Dynamic(roundTo(value, option.decimals));
}

bool isTrue(const hx::Dynamic& value) {
    return value == hx::Dynamic(true);
}

hx::Ref<GameplayOption> row(const char* name, const char* variable, const char* type, hx::Dynamic defaultValue,
                            hx::Ref<hx::Array> options = nullptr) {
    // Making a row can write to the settings: the option's constructor stores the default when the
    // key has no value yet.
    return hx::make<GameplayOption>(name, variable, type, std::move(defaultValue), std::move(options));
}

} // namespace

GameplayChangersSubstate::GameplayChangersSubstate() {
    auto bg = hx::make<flixel::FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, flixel::FlxColor::BLACK);
    bg->set_alpha(0.6);
    // Added first so that the labels, value texts and checkboxes are drawn over it.
    add(bg);
    grpOptions = hx::make<flixel::FlxTypedGroup<objects::Alphabet>>();
    add(grpOptions);
    grpTexts = hx::make<flixel::FlxTypedGroup<objects::AttachedText>>();
    add(grpTexts);
    checkboxGroup = hx::make<flixel::FlxTypedGroup<objects::CheckboxThingie>>();
    add(checkboxGroup);

    getOptions();
    for (size_t i = 0; i < optionsArray.size(); ++i) {
        GameplayOption& option = *optionsArray[i];
        auto label = hx::make<objects::Alphabet>(200, 360, option.name, true);
        label->isMenuItem = true;
        label->setScale(0.8);
        label->targetY = static_cast<int>(i);
        grpOptions->add(label);
        if (option.get_type() == "bool") {
            // On/off rows sit 90 further right to leave room for the checkbox, which starts 105
            // left of the label. x and startPosition are moved together, before the snap.
            label->set_x(label->x + 90);
            label->startPosition->x += 90;
            label->snapToPosition();
            auto checkbox = hx::make<objects::CheckboxThingie>(label->x - 105, label->y, isTrue(option.getValue()));
            checkbox->sprTracker = label;
            checkbox->offsetX -= 20;
            checkbox->offsetY = -52;
            // reloadCheckboxes() uses this ID as an index into optionsArray, so it must be the
            // row's index, not a count of checkboxes.
            checkbox->ID = static_cast<int>(i);
            checkboxGroup->add(checkbox);
        } else {
            label->snapToPosition();
            auto valueText = hx::make<objects::AttachedText>(GameplayOption::valueText(option.getValue()),
                                                             label->get_width() + 40, 0, true, 0.8);
            valueText->sprTracker = label;
            valueText->copyAlpha = true;
            valueText->ID = static_cast<int>(i);
            grpTexts->add(valueText);
            // The child has to be set before updateTextFrom() below: an option without one has
            // nowhere to put its text, as is the case for the on/off rows.
            option.setChild(valueText);
        }
        updateTextFrom(option);
    }
    // A change of 0 stays on row 0 but fills curOption, which update() dereferences, and dims the
    // other rows.
    changeSelection(0);
    reloadCheckboxes();
}

void GameplayChangersSubstate::getOptions() {
    auto type = row("Scroll Type", "scrolltype", "string", hx::String("multiplicative"),
                    hx::Array::of(std::vector<hx::String>{"multiplicative", "constant"}));
    optionsArray.push(type.get());
    // Read here so that the Scroll Speed row starts with the format and maximum of the saved type:
    // "constant" shows a plain number up to 6, anything else a multiplier up to 3. Later switches
    // go through followScrollType(), which must keep the same pairs.
    const hx::Dynamic scrollType = type->getValue();

    auto speed = row("Scroll Speed", "scrollspeed", "float", 1);
    speed->scrollSpeed = 2.0;
    speed->minValue = 0.35;
    speed->changeValue = 0.05;
    speed->decimals = 2;
    const bool constant = scrollType == hx::Dynamic(hx::String("constant"));
    speed->displayFormat = constant ? "%v" : "%vX";
    speed->maxValue = constant ? 6 : 3;
    optionsArray.push(speed.get());

    auto rate = row("Playback Rate", "songspeed", "float", 1);
    rate->scrollSpeed = 1;
    rate->minValue = 0.5;
    rate->maxValue = 3.0;
    rate->changeValue = 0.05;
    rate->displayFormat = "%vX";
    rate->decimals = 2;
    optionsArray.push(rate.get());

    // The two health rows differ in label, key and lower bound: gain may go down to 0, loss stops
    // at 0.5. decimals stays at its default of 1, which fits the 0.1 step.
    for (const auto& [label, key, minimum] : {std::tuple{"Health Gain Multiplier", "healthgain", 0.0},
                                              std::tuple{"Health Loss Multiplier", "healthloss", 0.5}}) {
        auto health = row(label, key, "float", 1);
        health->scrollSpeed = 2.5;
        health->minValue = minimum;
        health->maxValue = 5;
        health->changeValue = 0.1;
        health->displayFormat = "%vX";
        optionsArray.push(health.get());
    }
    optionsArray.push(row("Instakill on Miss", "instakill", "bool", false).get());
    optionsArray.push(row("Practice Mode", "practice", "bool", false).get());
    optionsArray.push(row("Botplay", "botplay", "bool", false).get());
}

// Finds a row by its displayed label, spelled exactly, and returns null when there is none. The
// labels "Scroll Type" and "Scroll Speed" are also compared in cycleString() and resetValues(), so
// renaming them means changing those places too.
hx::Ref<GameplayOption> GameplayChangersSubstate::getOptionByName(const hx::String& name) {
    for (GameplayOption* option : optionsArray)
        if (option && option->name == name) return hx::Ref<GameplayOption>(option);
    return nullptr;
}

// Wraps at either end: with eight rows, -1 from row 0 gives 7 and +1 from row 7 gives 0. A bigger
// jump past an end also lands on the last or first row instead of counting on.
void GameplayChangersSubstate::changeSelection(int change) {
    curSelected += change;
    const int count = static_cast<int>(optionsArray.size());
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;
    int k = 0;
    grpOptions->forEach([&](objects::Alphabet* label) {
        // Position relative to the selection: with row 3 selected, row 1 gets -2 and row 3 gets 0,
        // which is the one at full alpha.
        label->targetY = k++ - curSelected;
        label->set_alpha(label->targetY == 0 ? 1 : 0.6);
    });
    grpTexts->forEach([&](objects::AttachedText* text) { text->set_alpha(text->ID == curSelected ? 1 : 0.6); });
    curOption = hx::Ref<GameplayOption>(optionsArray[static_cast<size_t>(curSelected)]);
    playSound("scrollMenu");
}

// A held run changes the value silently, so one sound marks its end; a short tap has already
// played its own in changeValue().
void GameplayChangersSubstate::clearHold() {
    if (holdTime > 0.5) playSound("scrollMenu");
    holdTime = 0;
}

void GameplayChangersSubstate::reloadCheckboxes() {
    checkboxGroup->forEach([&](objects::CheckboxThingie* checkbox) {
        checkbox->set_daValue(isTrue(optionsArray[static_cast<size_t>(checkbox->ID)]->getValue()));
    });
}

// The text is rebuilt from the stored value, so callers set the value first. Percent rows keep a
// fraction and show it times 100: 0.25 under "%v%" reads "25%". "%d" stands for the default value.
void GameplayChangersSubstate::updateTextFrom(GameplayOption& option) {
    hx::Dynamic value = option.getValue();
    if (option.get_type() == "percent" && value.isNumber())
        value = value.isInt() ? hx::Dynamic(value.asInt() * 100) : hx::Dynamic(value.asFloat() * 100);
    hx::String text = hx::StringTools::replace(option.displayFormat, "%v", GameplayOption::valueText(value));
    option.set_text(hx::StringTools::replace(text, "%d", GameplayOption::valueText(option.defaultValue)));
}

void GameplayChangersSubstate::followScrollType(const hx::String& scrollType) {
    const hx::Ref<GameplayOption> speed = getOptionByName("Scroll Speed");
    if (!speed) return;
    if (scrollType == "constant") {
        speed->displayFormat = "%v";
        speed->maxValue = 6;
    } else {
        speed->displayFormat = "%vX";
        speed->maxValue = 3;
        // The lower maximum has to reach the value too: a constant speed of 4.5 becomes 3. The
        // other way round nothing needs cutting, as 3 lies below 6.
        if (speed->getValue().isNumber() && speed->getValue().asFloat() > 3) speed->setValue(3);
    }
    updateTextFrom(*speed);
}

// Steps through the choices and wraps at both ends: of two, left from index 0 goes to 1. A missing
// or empty list changes nothing. The step starts from curOption, not from the stored value, so the
// two must be kept in line.
void GameplayChangersSubstate::cycleString(GameplayOption& option, bool left) {
    const int count = option.options ? option.options->get_length() : 0;
    if (count == 0) return;
    int index = option.curOption + (left ? -1 : 1);
    if (index < 0)
        index = count - 1;
    else if (index >= count)
        index = 0;
    option.curOption = index;
    option.setValue(option.options->get(index));
    // The speed row's limits depend on this one, so they switch together with it.
    if (option.name == "Scroll Type") followScrollType(option.options->get(index).asString());
}

// A fresh press moves the value by one changeValue, with a sound; a hold moves it by scrollSpeed
// per second, without one. holdValue keeps the unrounded running value, because the stored one is
// rounded and would distort the small amounts added per frame. A press on a numeric row reloads
// holdValue from the setting, so a run carries on from where the tap ended.
void GameplayChangersSubstate::changeValue(GameplayOption& option, double elapsed, bool pressed) {
    backend::Controls& controls = *get_controls();
    const hx::String type = option.get_type();
    const bool left = controls.get_UI_LEFT();
    if (pressed) {
        if (type == "string") {
            cycleString(option, controls.get_UI_LEFT_P());
        } else {
            const double step = option.changeValue.asFloat();
            holdValue = bounded(option.getValue().asFloat() + (left ? -step : step), option);
            option.setValue(storedNumber(option, type, holdValue));
        }
        updateTextFrom(option);
        option.change();
        playSound("scrollMenu");
        return;
    }
    // Text choices step once per press and do not run while the key is held.
    if (type == "string") return;
    holdValue = bounded(holdValue + option.scrollSpeed * elapsed * (left ? -1 : 1), option);
    if (type == "int") {
        option.setValue(storedNumber(option, type, holdValue));
    } else {
        // The next step above the running value; fmod truncates, keeping holdValue's sign.
        const double step = option.changeValue.asFloat();
        // With a step of 0.05, a running 1.08 has remainder 0.03 and is stored as 1.1. The result
        // is bounded again because up to a whole step is added: with a step of 1, a running 3
        // gives 4.
        option.setValue(storedNumber(option, type, bounded(holdValue + step - std::fmod(holdValue, step), option)));
    }
    updateTextFrom(option);
    option.change();
}

// Puts the whole list back to its defaults, not just the selected row. Checkboxes are refreshed in
// one pass at the end, so on/off rows skip the text work.
void GameplayChangersSubstate::resetValues() {
    for (GameplayOption* option : optionsArray) {
        if (!option) continue;
        option->setValue(option->defaultValue);
        if (option->get_type() != "bool") {
            // The choice index is looked up again to match the restored value; a value missing
            // from the list gives -1, which is raised to 0.
            if (option->get_type() == "string" && option->options)
                option->curOption = std::max(0, option->options->indexOf(option->getValue()));
            updateTextFrom(*option);
        }
        // Scroll Type comes earlier in the array and is already back on its multiplicative
        // default, so the speed row needs the matching format and maximum.
        if (option->name == "Scroll Speed") followScrollType("multiplicative");
        option->change();
    }
    playSound("cancelMenu");
    reloadCheckboxes();
}

void GameplayChangersSubstate::update(double elapsed) {
    backend::Controls& controls = *get_controls();
    if (!closing_) {
        if (controls.get_UI_UP_P()) changeSelection(-1);
        if (controls.get_UI_DOWN_P()) changeSelection(1);
        if (controls.get_BACK()) {
            // Closed at the end of this update, never from inside it; no value changes after the save.
            closing_ = true;
            backend::ClientPrefs::saveSettings();
            playSound("cancelMenu");
        } else if (nextAccept <= 0) {
            GameplayOption& option = *curOption;
            if (option.get_type() != "bool") {
                if (controls.get_UI_LEFT() || controls.get_UI_RIGHT()) {
                    const bool pressed = controls.get_UI_LEFT_P() || controls.get_UI_RIGHT_P();
                    // The press frame changes the value immediately; after that a hold has to pass
                    // half a second before it runs.
                    if (holdTime > 0.5 || pressed) changeValue(option, elapsed, pressed);
                    if (option.get_type() != "string") holdTime += elapsed;
                } else if (controls.get_UI_LEFT_R() || controls.get_UI_RIGHT_R()) {
                    clearHold();
                }
            } else if (controls.get_ACCEPT()) {
                playSound("scrollMenu");
                option.setValue(!isTrue(option.getValue()));
                option.change();
                reloadCheckboxes();
            }
            if (controls.get_RESET()) resetValues();
        }
        if (nextAccept > 0) --nextAccept;
    }
    backend::MusicBeatSubstate::update(elapsed);
    if (closing_) close();
}

// Makes the class reachable by name through the binding layer. optionsArray is exposed through a
// getter that hands out its underlying array; private helpers such as changeValue() and
// resetValues() are not listed.
HX_REGISTER {
    using S = GameplayChangersSubstate;
    hx::bind<S>("substates.GameplayChangersSubstate")
        .extends<backend::MusicBeatSubstate>()
        .var("curOption", &S::curOption)
        .var("curSelected", &S::curSelected)
        .prop("optionsArray", [](S& s) { return s.optionsArray.array(); })
        .var("grpOptions", &S::grpOptions)
        .var("checkboxGroup", &S::checkboxGroup)
        .var("grpTexts", &S::grpTexts)
        .var("nextAccept", &S::nextAccept)
        .var("holdTime", &S::holdTime)
        .var("holdValue", &S::holdValue)
        .method("getOptions", &S::getOptions)
        .method("getOptionByName", &S::getOptionByName, hx::arg("name"))
        .method("changeSelection", &S::changeSelection, hx::arg("change") = 0)
        .method("clearHold", &S::clearHold)
        .method("reloadCheckboxes", &S::reloadCheckboxes)
        .method(
            "updateTextFrom",
            [](S& s, hx::Ref<GameplayOption> option) {
                // updateTextFrom() takes a reference, so a null option has to be stopped here.
                if (option) s.updateTextFrom(*option);
            },
            hx::arg("option"))
        .method("update", &S::update, hx::arg("elapsed"))
        .constructor<>();
}

} // namespace substates
