#include "options/BaseOptionsMenu.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/InputFormatter.hpp"
#include "flixel/input/gamepad/FlxGamepadInputID.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "hx/Bind.hpp"
#include "hx/StringTools.hpp"
#include "options/MenuAssets.hpp"

#include <algorithm>

namespace options {

using backend::Paths;
using flixel::FlxG;

namespace {

constexpr double HOLD_DELAY = 0.5;

bool isChecked(const hx::Dynamic& value) {
    return Option::valueText(value) == "true";
}

bool gamepadMode() {
    return backend::Controls::instance && backend::Controls::instance->controllerMode;
}

double numberOf(const hx::Dynamic& value) {
    return value.isNumber() ? value.asFloat() : 0;
}

} // namespace

BaseOptionsMenu::BaseOptionsMenu() = default;

hx::Ref<Option> BaseOptionsMenu::addOption(hx::Ref<Option> option) {
    optionsArray.push_back(option);
    return option;
}

hx::Ref<Option> BaseOptionsMenu::addRow(const char* name, const char* description, const char* variable,
                                        const char* type) {
    return addOption(hx::make<Option>(name, description, variable, type));
}

void BaseOptionsMenu::buildScreen() {
    if (title.isNull()) title = "Options";
    if (rpcTitle.isNull()) rpcTitle = "Options Menu";
    backend::DiscordClient::changePresence(rpcTitle);

    bg = centredPicture("titlebg");
    add(bg);

    grpOptions = hx::make<flixel::FlxTypedGroup<objects::Alphabet>>();
    add(grpOptions);
    grpTexts = hx::make<flixel::FlxTypedGroup<objects::AttachedText>>();
    add(grpTexts);
    checkboxGroup = hx::make<flixel::FlxTypedGroup<objects::CheckboxThingie>>();
    add(checkboxGroup);

    descBox = hx::make<flixel::FlxSprite>();
    descBox->makeGraphic(1, 1, flixel::FlxColor::BLACK);
    descBox->set_alpha(0.6);
    add(descBox);

    auto titleText = hx::make<objects::Alphabet>(75, 45, title, true);
    titleText->setScale(0.6);
    titleText->set_alpha(0.4);
    add(titleText);

    descText = hx::make<flixel::FlxText>(50, 600, 1180, "", 32);
    descText->setFormat(Paths::font("vcr.ttf"), 32, flixel::FlxColor::WHITE, "center",
                        flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    descText->scrollFactor->set(0, 0);
    descText->set_borderSize(2.4);
    add(descText);

    for (size_t i = 0; i < optionsArray.size(); ++i) {
        Option& option = *optionsArray[i];
        auto label = hx::make<objects::Alphabet>(290, 260, option.name, false);
        label->isMenuItem = true;
        label->targetY = static_cast<int>(i);
        grpOptions->add(label);
        if (option.get_type() == "bool") {
            auto checkbox = hx::make<objects::CheckboxThingie>(label->x - 105, label->y, isChecked(option.getValue()));
            checkbox->sprTracker = label;
            checkbox->ID = static_cast<int>(i);
            checkboxGroup->add(checkbox);
        } else {
            label->set_x(label->x - 80);
            label->startPosition->x -= 80;
            auto valueText =
                hx::make<objects::AttachedText>(Option::valueText(option.getValue()), label->get_width() + 60);
            valueText->sprTracker = label;
            valueText->copyAlpha = true;
            valueText->ID = static_cast<int>(i);
            grpTexts->add(valueText);
            option.child = valueText;
        }
        updateTextFrom(option);
    }
    changeSelection(0);
    reloadCheckboxes();
}

void BaseOptionsMenu::changeSelection(int change) {
    if (optionsArray.empty()) return;
    const int count = static_cast<int>(optionsArray.size());
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    descText->set_text(optionsArray[static_cast<size_t>(curSelected)]->description);
    descText->screenCenter(flixel::FlxAxes::Y);
    descText->set_y(descText->y + 270);

    int k = 0;
    grpOptions->forEach([&](objects::Alphabet* label) {
        label->targetY = k++ - curSelected;
        label->set_alpha(label->targetY == 0 ? 1 : 0.6);
    });
    grpTexts->forEach([&](objects::AttachedText* text) { text->set_alpha(text->ID == curSelected ? 1 : 0.6); });

    descBox->setPosition(descText->x - 10, descText->y - 10);
    descBox->setGraphicSize(static_cast<int>(descText->get_width() + 20), static_cast<int>(descText->get_height() + 25));
    descBox->updateHitbox();

    curOption = optionsArray[static_cast<size_t>(curSelected)];
    playMenuSound("scrollMenu");
}

void BaseOptionsMenu::update(double elapsed) {
    backend::MusicBeatSubstate::update(elapsed);
    if (closing_) return;
    if (bindingKey) {
        bindingKeyUpdate(elapsed);
        return;
    }
    backend::Controls& controls = *get_controls();
    if (controls.get_UI_UP_P()) changeSelection(-1);
    if (controls.get_UI_DOWN_P()) changeSelection(1);
    if (controls.get_BACK()) {
        // Closed once this update is over: the rest of the frame still acts, and the hub saves it.
        closing_ = true;
        playMenuSound("cancelMenu");
    }
    if (nextAccept <= 0 && curOption) {
        Option& option = *curOption;
        const hx::String type = option.get_type();
        if (type == "bool") {
            if (controls.get_ACCEPT()) {
                playMenuSound("scrollMenu");
                option.setValue(option.getValue() == hx::Dynamic(true) ? false : true);
                option.change();
                reloadCheckboxes();
            }
        } else if (type == "keybind") {
            if (controls.get_ACCEPT()) startBinding(option);
        } else {
            moveValue(option, elapsed);
        }
        if (controls.get_RESET()) resetRow(option);
    }
    if (nextAccept > 0) --nextAccept;
    if (closing_) close();
}

void BaseOptionsMenu::moveValue(Option& option, double elapsed) {
    backend::Controls& controls = *get_controls();
    const bool sweeps = option.get_type() != "string";
    if (controls.get_UI_LEFT() || controls.get_UI_RIGHT()) {
        const bool pressed = controls.get_UI_LEFT_P() || controls.get_UI_RIGHT_P();
        if (pressed) {
            stepValue(option);
        } else if (holdTime > HOLD_DELAY && sweeps) {
            holdValue = option.bounded(holdValue + option.scrollSpeed * elapsed * (controls.get_UI_LEFT() ? -1 : 1));
            option.setValue(option.rounded(holdValue));
            updateTextFrom(option);
            option.change();
        }
        if (sweeps) holdTime += elapsed;
    } else if (controls.get_UI_LEFT_R() || controls.get_UI_RIGHT_R()) {
        if (holdTime > HOLD_DELAY) playMenuSound("scrollMenu");
        holdTime = 0;
    }
}

void BaseOptionsMenu::stepValue(Option& option) {
    backend::Controls& controls = *get_controls();
    if (option.get_type() == "string") {
        const int count = option.options ? option.options->get_length() : 0;
        if (count == 0) return;
        int index = option.curOption + (controls.get_UI_LEFT_P() ? -1 : 1);
        if (index < 0) index = count - 1;
        else if (index >= count) index = 0;
        option.curOption = index;
        option.setValue(option.options->get(index));
    } else {
        // The sign follows the held left key, not the key just pressed.
        const double step = numberOf(option.changeValue) * (controls.get_UI_LEFT() ? -1 : 1);
        const hx::Dynamic value = option.rounded(option.bounded(numberOf(option.getValue()) + step));
        holdValue = value.asFloat();
        option.setValue(value);
    }
    updateTextFrom(option);
    option.change();
    playMenuSound("scrollMenu");
}

void BaseOptionsMenu::resetRow(Option& option) {
    const hx::String type = option.get_type();
    if (type == "keybind") {
        option.setValue(option.defaultKeys ? option.defaultKeys->get(gamepadMode() ? "gamepad" : "keyboard")
                                           : hx::Dynamic(hx::String("NONE")));
        updateBind(nullptr, hx::Ref<Option>(&option));
    } else {
        option.setValue(option.defaultValue);
        if (type != "bool") {
            if (type == "string") option.curOption = option.options ? option.options->indexOf(option.getValue()) : -1;
            updateTextFrom(option);
        }
    }
    option.change();
    playMenuSound("cancelMenu");
    reloadCheckboxes();
}

void BaseOptionsMenu::updateTextFrom(Option& option) {
    const hx::String type = option.get_type();
    if (type == "keybind") {
        updateBind(nullptr, hx::Ref<Option>(&option));
        return;
    }
    hx::Dynamic value = option.getValue();
    if (type == "percent" && value.isNumber())
        value = value.isInt() ? hx::Dynamic(value.asInt() * 100) : hx::Dynamic(value.asFloat() * 100);
    const hx::String text = hx::StringTools::replace(option.displayFormat, "%v", Option::valueText(value));
    option.set_text(hx::StringTools::replace(text, "%d", Option::valueText(option.defaultValue)));
}

void BaseOptionsMenu::reloadCheckboxes() {
    checkboxGroup->forEach([&](objects::CheckboxThingie* checkbox) {
        checkbox->set_daValue(isChecked(optionsArray[static_cast<size_t>(checkbox->ID)]->getValue()));
    });
}

void BaseOptionsMenu::startBinding(Option& option) {
    BindingCapture::openOverlay(*this, option.name, bindingBlack, bindingText, bindingText2);
    bindingKey = true;
    holdingEsc = 0;
}

hx::String BaseOptionsMenu::bindingDisplayName(const hx::String& name) const {
    const hx::String upper = name.isNull() ? hx::String("NONE") : name.toUpperCase();
    if (gamepadMode()) return backend::InputFormatter::getGamepadName(flixel::FlxGamepadInputID::fromString(upper));
    return backend::InputFormatter::getKeyName(flixel::FlxKey::fromString(upper));
}

void BaseOptionsMenu::bindingKeyUpdate(double elapsed) {
    Option& option = *curOption;
    const char* entry = gamepadMode() ? "gamepad" : "keyboard";
    switch (BindingCapture::holdStep(holdingEsc, elapsed)) {
    case BindingCapture::Hold::CANCEL:
        playMenuSound("cancelMenu");
        closeBinding();
        return;
    case BindingCapture::Hold::DELETE:
        if (option.keys) option.keys->set(entry, hx::String("NONE"));
        option.setValue(hx::String("NONE"));
        updateBind(gamepadMode() ? backend::InputFormatter::getGamepadName(flixel::FlxGamepadInputID::NONE)
                                 : backend::InputFormatter::getKeyName(flixel::FlxKey::NONE));
        playMenuSound("cancelMenu");
        closeBinding();
        return;
    case BindingCapture::Hold::HOLDING:
        return;
    case BindingCapture::Hold::FREE:
        break;
    }
    if (gamepadMode()) {
        const int button = BindingCapture::capturedButton();
        if (button != flixel::FlxGamepadInputID::NONE)
            bindCaptured(option, entry, flixel::FlxGamepadInputID::toString(button));
    } else {
        const int key = BindingCapture::capturedKey();
        if (key != flixel::FlxKey::NONE) bindCaptured(option, entry, flixel::FlxKey::toString(key));
    }
}

void BaseOptionsMenu::bindCaptured(Option& option, const char* entry, const hx::String& name) {
    const hx::String stored = name.isNull() || name.length() == 0 ? hx::String("NONE") : name;
    if (!option.keys) option.keys = hx::make<hx::Anon>();
    option.keys->set(entry, stored);
    option.setValue(stored);
    updateBind(bindingDisplayName(stored));
    playMenuSound("confirmMenu");
    closeBinding();
}

void BaseOptionsMenu::updateBind(hx::String text, hx::Ref<Option> option) {
    if (!option) option = curOption;
    if (!option) return;
    if (text.isNull()) {
        const hx::Dynamic value = option->getValue();
        text = bindingDisplayName(value.isNull() ? hx::String("NONE") : Option::valueText(value));
    }
    const hx::Ref<objects::AttachedText> old = option->child;
    if (!old) return;
    auto bind = hx::make<objects::AttachedText>(text, old->offsetX);
    bind->sprTracker = old->sprTracker;
    bind->copyAlpha = true;
    bind->ID = old->ID;
    playstationCheck(*bind);
    bind->set_scaleX(std::min(1.0, MAX_KEYBIND_WIDTH / std::max(1.0, bind->get_width())));
    bind->setPosition(old->x, old->y);
    option->child = bind;
    const int at = grpTexts->indexOf(old.get());
    grpTexts->insert(at < 0 ? grpTexts->get_length() : at, bind);
    grpTexts->remove(old, true);
    old->destroy();
}

void BaseOptionsMenu::closeBinding() {
    bindingKey = false;
    BindingCapture::closeOverlay(*this, bindingBlack, bindingText, bindingText2);
    backend::ClientPrefs::toggleVolumeKeys(true);
}

void BaseOptionsMenu::playstationCheck(objects::Alphabet& text) {
    BindingCapture::playstationCheck(text, gamepadMode());
}

HX_REGISTER {
    using S = BaseOptionsMenu;
    hx::bind<S>("options.BaseOptionsMenu")
        .extends<backend::MusicBeatSubstate>()
        .var("curOption", &S::curOption)
        .var("curSelected", &S::curSelected)
        .prop("optionsArray",
              [](S& s) {
                  auto list = hx::make<hx::Array>();
                  for (const hx::Ref<Option>& option : s.optionsArray) list->push(hx::Dynamic(option));
                  return list;
              })
        .var("grpOptions", &S::grpOptions)
        .var("checkboxGroup", &S::checkboxGroup)
        .var("grpTexts", &S::grpTexts)
        .var("descBox", &S::descBox)
        .var("descText", &S::descText)
        .var("title", &S::title)
        .var("rpcTitle", &S::rpcTitle)
        .var("bg", &S::bg)
        .var("nextAccept", &S::nextAccept)
        .var("holdTime", &S::holdTime)
        .var("holdValue", &S::holdValue)
        .var("bindingKey", &S::bindingKey)
        .var("holdingEsc", &S::holdingEsc)
        .var("bindingBlack", &S::bindingBlack)
        .var("bindingText", &S::bindingText)
        .var("bindingText2", &S::bindingText2)
        .staticProp("MAX_KEYBIND_WIDTH", [] { return S::MAX_KEYBIND_WIDTH; })
        .method("addOption", &S::addOption, hx::arg("option"))
        .method("changeSelection", &S::changeSelection, hx::arg("change") = 0)
        .method("update", &S::update, hx::arg("elapsed"))
        .method(
            "updateTextFrom", [](S& s, hx::Ref<Option> option) { if (option) s.updateTextFrom(*option); },
            hx::arg("option"))
        .method("reloadCheckboxes", &S::reloadCheckboxes)
        .method("bindingKeyUpdate", &S::bindingKeyUpdate, hx::arg("elapsed"))
        .method("updateBind", &S::updateBind, hx::arg("text") = nullptr, hx::arg("option") = nullptr)
        .method("closeBinding", &S::closeBinding)
        .method(
            "playstationCheck", [](S& s, hx::Ref<objects::Alphabet> text) { if (text) s.playstationCheck(*text); },
            hx::arg("text"));
}

} // namespace options
