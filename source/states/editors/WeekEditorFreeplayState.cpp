/*
 * Lists a week's songs with their icons and edits the icon and background colour of the selected
 * one, writing each change straight into the week record. create builds one text and one icon per
 * song row, then the editor box, then selects the first row; the same index therefore addresses
 * the row, its text and its icon. changeSelection copies the row into the widgets, while getEvent
 * and updateBG carry widget changes back into the row. A week loaded from disk arrives through
 * WeekEditorState::loadedWeek, and update answers it by replacing the whole page.
 */
#include "states/editors/WeekEditorFreeplayState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "backend/WeekData.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "hx/Bind.hpp"
#include "hx/Math.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "lime/system/Clipboard.hpp"
#include "states/editors/EditorWidgets.hpp"
#include "states/editors/EditorKeys.hpp"
#include "states/editors/WeekEditorState.hpp"
#include "states/editors/WeekRecord.hpp"

#include <cstdint>
#include <cstdlib>

namespace states::editors {

using backend::Paths;
using flixel::FlxG;
namespace record = weekRecord;

namespace {

// The leading decimal number of a field (blanks skipped), saturating instead of wrapping;
// false when the field starts with no number.
bool leadingNumber(std::string_view field, int64_t& out) {
    size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
        ++i;
    bool negative = false;
    // One sign at most is taken; a lone sign, or a sign followed by a blank, fails the digit test
    // below and leaves out untouched.
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    if (i >= field.size() || !std::isdigit(static_cast<unsigned char>(field[i]))) return false;
    int64_t value = 0;
    // The cap is applied after each digit, so the product never exceeds about ten times 2^40,
    // which fits an int64_t. Reading stops at the first non-digit: " 12px" gives 12.
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i)
        value = std::min<int64_t>(value * 10 + (field[i] - '0'), int64_t(1) << 40);
    out = negative ? -value : value;
    return true;
}

} // namespace

WeekEditorFreeplayState::WeekEditorFreeplayState(hx::Ref<hx::Anon> week)
    : weekFile(week ? std::move(week) : backend::WeekData::createWeekFile()) {}

void WeekEditorFreeplayState::create() {
    bg = hx::make<flixel::FlxSprite>(0, 0, hx::Dynamic(Paths::image("menuDesat")));
    bg->set_antialiasing(backend::ClientPrefs::data->antialiasing);
    bg->set_color(flixel::FlxColor::WHITE);
    add(bg);

    grpSongs = hx::make<flixel::FlxTypedGroup<objects::Alphabet>>();
    add(grpSongs);
    if (hx::Array* rows = record::songs(*weekFile))
        for (size_t i = 0; i < rows->items.size(); ++i) {
            // A row that is not an array still gets an empty text and an icon, which keeps the
            // list positions in step with the record.
            hx::Array* row = rows->items[i].as<hx::Array>();
            auto text = hx::make<objects::Alphabet>(90, 320, row ? record::text(row->get(0)) : hx::String(""), true);
            text->isMenuItem = true;
            text->targetY = static_cast<int>(i);
            grpSongs->add(text);
            // Shrinks long names to 980 pixels and never enlarges: a width of 1960 gives scale
            // 0.5, while one of 490 would give 2 and is held at 1. The width test keeps a zero
            // width out of the division.
            if (text->get_width() > 0) text->set_scaleX(std::min(1.0, 980 / text->get_width()));
            text->snapToPosition();

            auto icon = hx::make<objects::HealthIcon>(row ? record::text(row->get(1)) : hx::String(""), false);
            icon->sprTracker = text;
            iconArray.push(icon.get());
            add(icon);
        }

    // The box comes first because changeSelection writes to the steppers and the icon field that
    // addFreeplayUI makes.
    addEditorBox();
    changeSelection();
    MusicBeatState::create();
}

void WeekEditorFreeplayState::addEditorBox() {
    UI_box = hx::make<flixel::FlxUITabMenu>(nullptr, nullptr, widgets::tabList({"Freeplay"}), nullptr, true);
    UI_box->resize(250, 200);
    UI_box->set_x(FlxG::width - UI_box->get_width() - 100);
    UI_box->set_y(FlxG::height - UI_box->get_height() - 60);
    UI_box->scrollFactor->set(0, 0);
    addFreeplayUI();
    add(UI_box);

    auto blackBlack = hx::make<flixel::FlxSprite>(0, 670);
    blackBlack->makeGraphic(FlxG::width, 50, flixel::FlxColor(0xFF000000));
    blackBlack->set_alpha(0.6);
    add(blackBlack);

    add(widgets::centredButton(685, "Load Week", -120, [] { WeekEditorState::loadWeek(); }));
    // The story page receives the record edited here, so changes are still there after the switch.
    add(widgets::centredButton(685, "Story Mode", 0, [this] {
        MusicBeatState::switchState(hx::make<WeekEditorState>(weekFile));
    }));
    add(widgets::centredButton(685, "Save Week", 120, [this] { WeekEditorState::saveWeek(weekFile); }));
}

void WeekEditorFreeplayState::addFreeplayUI() {
    auto tab = widgets::page("Freeplay");
    bgColorStepperR = hx::make<flixel::FlxUINumericStepper>(10, 40, 20, 255, 0, 255, 0);
    bgColorStepperG = hx::make<flixel::FlxUINumericStepper>(80, 40, 20, 255, 0, 255, 0);
    bgColorStepperB = hx::make<flixel::FlxUINumericStepper>(150, 40, 20, 255, 0, 255, 0);
    auto copyColor = hx::make<flixel::FlxButton>(10, bgColorStepperR->y + 25, "Copy Color",
                                                 [this] { lime::Clipboard::set_text(copiedColor()); });
    auto pasteButton = hx::make<flixel::FlxButton>(140, copyColor->y, "Paste Color", [this] {
        const hx::String text = lime::Clipboard::get_text();
        if (!text.isNull()) pasteColor(text);
    });
    iconInputText = hx::make<flixel::FlxUIInputText>(10, bgColorStepperR->y + 70, 100, "", 8);
    auto hideFreeplay = hx::make<flixel::FlxUICheckBox>(10, iconInputText->y + 30, nullptr, nullptr,
                                                        "Hide Week from Freeplay?", 100);
    hideFreeplay->set_checked(weekFile->get("hideFreeplay").asBool());
    hideFreeplay->callback = [this, box = hideFreeplay.get()] { weekFile->set("hideFreeplay", box->get_checked()); };

    tab->add(hx::make<flixel::FlxText>(10, bgColorStepperR->y - 18, 0, "Selected background Color R/G/B:"));
    tab->add(hx::make<flixel::FlxText>(10, iconInputText->y - 18, 0, "Selected icon:"));
    tab->add(bgColorStepperR);
    tab->add(bgColorStepperG);
    tab->add(bgColorStepperB);
    tab->add(copyColor);
    tab->add(pasteButton);
    tab->add(iconInputText);
    tab->add(hideFreeplay);
    UI_box->addGroup(tab);
}

// Looks the row up in the record on each call instead of keeping a pointer to it. Null comes back
// for a record without songs, an index past the end, or an entry that is not an array.
hx::Array* WeekEditorFreeplayState::selectedRow() const {
    hx::Array* rows = record::songs(*weekFile);
    if (!rows || curSelected >= static_cast<int>(rows->items.size())) return nullptr;
    return rows->items[curSelected].as<hx::Array>();
}

void WeekEditorFreeplayState::changeSelection(int change) {
    FlxG::sound->play(hx::Dynamic(Paths::sound("scrollMenu")), 0.4);
    const int count = static_cast<int>(grpSongs->members.size());
    // An empty list ends here, before the wrap and before iconArray is indexed; the steppers,
    // field and tint keep what they had.
    if (count == 0) return;
    curSelected += change;
    // Wraps at both ends: with three songs, going up from 0 gives -1 and lands on 2, and going
    // down from 2 gives 3 and lands on 0.
    if (curSelected < 0) curSelected = count - 1;
    else if (curSelected >= count) curSelected = 0;

    for (objects::HealthIcon* icon : iconArray)
        icon->set_alpha(0.6);
    iconArray[curSelected]->set_alpha(1);
    int n = 0;
    grpSongs->forEach([this, &n](flixel::FlxBasic* member) {
        auto* text = static_cast<objects::Alphabet*>(member);
        // Distance from the selection: with curSelected at 2, the first four rows get -2, -1, 0
        // and 1, and only the row at 0 is drawn fully opaque.
        text->targetY = n++ - curSelected;
        text->set_alpha(text->targetY == 0 ? 1 : 0.6);
    });

    hx::Array* row = selectedRow();
    hx::Sys::println(row ? row->toString() : hx::String("null"));
    iconInputText->set_text(row ? record::text(row->get(1)) : hx::String(""));
    hx::Array* color = row ? row->get(2).as<hx::Array>() : nullptr;
    flixel::FlxUINumericStepper* steppers[] = {bgColorStepperR.get(), bgColorStepperG.get(), bgColorStepperB.get()};
    // A row without a colour list shows 0 in all three steppers, and updateBG then stores 0, 0, 0
    // in that row, so selecting alone is enough to give it a colour.
    for (int i = 0; i < 3; ++i)
        steppers[i]->set_value(color ? hx::Math::round(color->get(i).asFloat()) : 0);
    updateBG();
}

void WeekEditorFreeplayState::updateBG() {
    const int rgb[] = {hx::Math::round(bgColorStepperR->get_value()), hx::Math::round(bgColorStepperG->get_value()),
                       hx::Math::round(bgColorStepperB->get_value())};
    if (hx::Array* row = selectedRow()) {
        hx::Array* color = row->get(2).as<hx::Array>();
        // A missing or short colour is replaced by a new three-item list; otherwise the list is
        // overwritten in place, keeping the list object and anything past its third item.
        if (!color || color->items.size() < 3) {
            row->set(2, hx::Array::of(std::vector<int>{rgb[0], rgb[1], rgb[2]}));
        } else {
            for (int i = 0; i < 3; ++i)
                color->items[i] = rgb[i];
        }
    }
    // The clamp covers the tint only; the row above receives the rounded stepper values as they
    // are.
    bg->set_color(flixel::FlxColor::fromRGB(std::clamp(rgb[0], 0, 255), std::clamp(rgb[1], 0, 255),
                                            std::clamp(rgb[2], 0, 255)));
}

hx::String WeekEditorFreeplayState::copiedColor() const {
    const flixel::FlxColor tint = bg->color;
    return hx::String(std::to_string(tint.get_red()) + "," + std::to_string(tint.get_green()) + "," +
                      std::to_string(tint.get_blue()));
}

void WeekEditorFreeplayState::pasteColor(const hx::String& text) {
    std::vector<int> values;
    // Fields that start with no number are skipped, not counted as zero, and the sign is dropped
    // before the cap at 255: "12,x,-300,7" gives 12, 255 and 7.
    for (const hx::String& field : hx::StringTools::trim(text).split(",")) {
        int64_t value = 0;
        if (leadingNumber(field.view(), value)) values.push_back(static_cast<int>(std::min<int64_t>(std::llabs(value), 255)));
    }
    if (values.size() < 3) return;
    bgColorStepperR->set_value(values[0]);
    bgColorStepperG->set_value(values[1]);
    bgColorStepperB->set_value(values[2]);
    updateBG();
}

void WeekEditorFreeplayState::getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic&,
                                       const hx::Dynamic&) {
    if (id == "change_input_text" && sender.as<flixel::FlxUIInputText>()) {
        hx::Array* row = selectedRow();
        if (!row) return;
        row->set(1, iconInputText->get_text());
        iconArray[curSelected]->changeIcon(iconInputText->get_text());
    } else if (id == "change_numeric_stepper") {
        auto* stepper = sender.as<flixel::FlxUINumericStepper>();
        if (stepper == bgColorStepperR.get() || stepper == bgColorStepperG.get() || stepper == bgColorStepperB.get())
            updateBG();
    }
}

void WeekEditorFreeplayState::update(double elapsed) {
    // The texts and icons were built from the old record in create, so a loaded week gets a new
    // page rather than a refresh, with both transitions skipped. loadedWeek is cleared after the
    // new page has received it; left set, that page would switch again in its first update.
    if (WeekEditorState::loadedWeek) {
        MusicBeatState::update(elapsed);
        flixel::FlxTransitionableState::skipNextTransIn = true;
        flixel::FlxTransitionableState::skipNextTransOut = true;
        MusicBeatState::switchState(hx::make<WeekEditorFreeplayState>(WeekEditorState::loadedWeek));
        WeekEditorState::loadedWeek = nullptr;
        return;
    }
    if (!widgets::typingBlocks(std::initializer_list<flixel::FlxInputText*>{iconInputText.get()})) {
        if (justPressed(flixel::FlxKey::ESCAPE)) leaveToEditorsMenu();
        backend::Controls& controls = *get_controls();
        if (controls.get_UI_UP_P()) changeSelection(-1);
        if (controls.get_UI_DOWN_P()) changeSelection(1);
    }
    MusicBeatState::update(elapsed);
}

// Default arguments are not part of a member pointer's type, so those for weekFile and change are
// repeated here and must agree with the header.
HX_REGISTER {
    using S = WeekEditorFreeplayState;
    hx::bind<S>("states.editors.WeekEditorFreeplayState")
        .extends<backend::MusicBeatState>()
        .constructor<hx::Ref<hx::Anon>>(hx::arg("weekFile") = nullptr)
        .var("weekFile", &S::weekFile)
        .var("bg", &S::bg)
        .var("grpSongs", &S::grpSongs)
        .prop("iconArray", [](S& s) { return s.iconArray.array(); })
        .var("curSelected", &S::curSelected)
        .var("UI_box", &S::UI_box)
        .var("bgColorStepperR", &S::bgColorStepperR)
        .var("bgColorStepperG", &S::bgColorStepperG)
        .var("bgColorStepperB", &S::bgColorStepperB)
        .var("iconInputText", &S::iconInputText)
        .method("addEditorBox", &S::addEditorBox)
        .method("addFreeplayUI", &S::addFreeplayUI)
        .method("changeSelection", &S::changeSelection, hx::arg("change") = 0)
        .method("updateBG", &S::updateBG);
}

} // namespace states::editors
