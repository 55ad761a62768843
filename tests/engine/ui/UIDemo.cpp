/*
 * Builds the scene that the widget tests drive: a tab menu with three filled pages, and two text
 * boxes placed directly on the state. Creation runs the base class first, then makes each page,
 * adds its widgets and hands the page to the menu under the same name as one of the tabs. Widget
 * callbacks are recorded through note and widget events through getEvent; both append to one list,
 * so their relative order can be checked. The sliders reach their values by field name, which ties
 * them to the registration at the end.
 */
#include "UIDemo.hpp"

#include "hx/Anon.hpp"
#include "hx/Bind.hpp"

#include <string>

using namespace flixel;

namespace ui_test {

namespace {

// Each name serves as both id and label, so "Song" becomes {name: "Song", label: "Song"}. A page
// is matched to its tab by that id, so it has to be spelled as in the call to page.
hx::Ref<hx::Array> tabs(std::initializer_list<const char*> names) {
    auto list = hx::make<hx::Array>();
    for (const char* n : names) {
        auto record = hx::make<hx::Anon>();
        record->set("name", hx::String(n));
        record->set("label", hx::String(n));
        list->push(hx::Dynamic(record));
    }
    return list;
}

hx::Ref<hx::Array> strings(std::initializer_list<const char*> items) {
    auto list = hx::make<hx::Array>();
    for (const char* s : items)
        list->push(hx::String(s));
    return list;
}

hx::Ref<FlxUI> page(const char* name) {
    auto p = hx::make<FlxUI>();
    p->name = name;
    return p;
}

} // namespace

// Numbering starts at 0, so the number in a name equals its index: the list runs from stage0 to
// stage59, and scrolling three rows down puts stage3 on top.
hx::Ref<hx::Array> UIDemoState::stageNames() {
    auto list = hx::make<hx::Array>();
    for (int i = 0; i < 60; ++i)
        list->push(hx::String("stage" + std::to_string(i)));
    return list;
}

void UIDemoState::create() {
    FlxUIState::create();
    UI_box = hx::make<FlxUITabMenu>(nullptr, nullptr, tabs({"Song", "Charting", "Ghost"}), nullptr, true);
    UI_box->resize(300, 400);
    UI_box->set_x(660);
    UI_box->set_y(25);
    // Scroll factor 0 keeps the menu still on the screen when the camera scrolls.
    UI_box->scrollFactor->set(0, 0);
    add(UI_box);

    auto song = page("Song");
    UI_songTitle = hx::make<FlxUIInputText>(10, 10, 70, "Test", 8);
    check_voices = hx::make<FlxUICheckBox>(10, 30, nullptr, nullptr, "Has voice track", 100);
    // The lambda holds a plain this, as do the others below, so the callbacks are valid just as
    // long as the state lives.
    check_voices->callback = [this] { note("callback:check_voices", check_voices->get_checked()); };
    // Counts in clicks instead of calling note, so a press of Save leaves the heard list
    // untouched.
    saveButton = hx::make<FlxButton>(110, 8, "Save", [this] { ++clicks; });
    clearButton = hx::make<FlxButton>(200, 300, "Clear notes");
    clearButton->set_color(FlxColor(0xFFFF0000));
    clearButton->label->set_color(FlxColor::WHITE);
    // Step 1, start 1, range 1 to 400. One press of plus therefore gives 2, and a value of 500 is
    // held to 400.
    stepperBPM = hx::make<FlxUINumericStepper>(10, 65, 1, 1, 1, 400, 3);
    stepperBPM->name = "song_bpm";
    stepperSpeed = hx::make<FlxUINumericStepper>(10, 100, 0.1, 1, 0.1, 10, 2);
    stepperSpeed->name = "song_speed";
    // With true, the ids are the indices as text: "gf" is entry 2 and gets the id "2". The
    // callback receives this id, not the label.
    playerDropDown = hx::make<FlxUIDropDownMenu>(
        10, 140, FlxUIDropDownMenu::makeStrIdLabelArray(strings({"bf", "dad", "gf", "pico", "spooky"}), true),
        [this](hx::String id) { note("callback:player", std::move(id)); });
    stageDropDown = hx::make<FlxUIDropDownMenu>(150, 140, FlxUIDropDownMenu::makeStrIdLabelArray(stageNames(), true),
                                                [this](hx::String id) { note("callback:stage", std::move(id)); });
    // The casts give the braced list a single element type, without which the loop does not
    // compile. The drop-downs come last so that an open list is drawn over the widgets added
    // before it.
    for (FlxSprite* s : {static_cast<FlxSprite*>(UI_songTitle.get()), static_cast<FlxSprite*>(check_voices.get()),
                         static_cast<FlxSprite*>(saveButton.get()), static_cast<FlxSprite*>(clearButton.get()),
                         static_cast<FlxSprite*>(stepperBPM.get()), static_cast<FlxSprite*>(stepperSpeed.get()),
                         static_cast<FlxSprite*>(playerDropDown.get()), static_cast<FlxSprite*>(stageDropDown.get())})
        song->add(s);
    UI_box->addGroup(song);

    auto charting = page("Charting");
    check_waveform = hx::make<FlxUICheckBox>(10, 90, nullptr, nullptr, "Waveform\n(Instrumental)", 85);
    metronomeStepper = hx::make<FlxUINumericStepper>(15, 55, 5, 100, 1, 1500, 1);
    // The slider is given the object and the name of a field, not a pointer to it. The string must
    // match a name registered at the end.
    sliderRate = hx::make<FlxUISlider>(hx::Ref<hx::Object>(this), "playbackSpeed", 120, 120, 0.5, 3, 150, 15, 5,
                                       FlxColor::WHITE, FlxColor(0xFF000000));
    sliderRate->nameLabel->set_text("Playback Rate");
    for (FlxSprite* s : {static_cast<FlxSprite*>(check_waveform.get()), static_cast<FlxSprite*>(metronomeStepper.get()),
                         static_cast<FlxSprite*>(sliderRate.get())})
        charting->add(s);
    UI_box->addGroup(charting);

    auto ghost = page("Ghost");
    makeGhost = hx::make<FlxButton>(25, 15, "Make Ghost");
    // Worked out before the page joins the menu, while coordinates are still relative to the page:
    // for a button 80 wide, 25 + 20 + 80 = 125.
    highlightGhost = hx::make<FlxUICheckBox>(makeGhost->x + 20 + makeGhost->get_width(), 15, nullptr, nullptr,
                                             "Highlight Ghost", 100);
    ghostSlider = hx::make<FlxUISlider>(hx::Ref<hx::Object>(this), "ghostAlpha", 10, 60, 0, 1, 210, 15, 5,
                                        FlxColor::WHITE, FlxColor(0xFF000000));
    ghostSlider->nameLabel->set_text("Opacity:");
    ghostSlider->callback = [this](double v) { note("callback:ghostSlider", v); };
    for (FlxSprite* s : {static_cast<FlxSprite*>(makeGhost.get()), static_cast<FlxSprite*>(highlightGhost.get()),
                         static_cast<FlxSprite*>(ghostSlider.get())})
        ghost->add(s);
    UI_box->addGroup(ghost);

    imageInputText = hx::make<FlxInputText>(60, 540, 360, "noteSplashes", 16);
    // Records the action and drops the text, so a test reads the text from the widget itself.
    imageInputText->callback = [this](hx::String, hx::String action) { note("callback:image", action); };
    nameInputText = hx::make<FlxInputText>(60, 660, 360, "", 16);
    nameInputText->callback = [this](hx::String, hx::String action) { note("callback:name", action); };
    add(imageInputText);
    add(nameInputText);
}

// Keeps the sender as well as the data, whereas entries made by note have a null sender. The last
// argument is ignored.
void UIDemoState::getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                           const hx::Dynamic&) {
    heard.push_back({std::string(id.view()), sender, data});
}

// Makes the fields reachable by name. Renaming "playbackSpeed" or "ghostAlpha" here means changing
// the strings given to the sliders in create too.
HX_REGISTER {
    hx::bind<UIDemoState>("ui_test.UIDemoState")
        .extends<FlxUIState>()
        .var("playbackSpeed", &UIDemoState::playbackSpeed)
        .var("ghostAlpha", &UIDemoState::ghostAlpha)
        .var("UI_box", &UIDemoState::UI_box);
}

} // namespace ui_test
