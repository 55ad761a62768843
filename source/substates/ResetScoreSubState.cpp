/*
 * Asks whether to wipe one stored score and does so on a confirmed Yes. The constructor builds the
 * whole screen, with background, question, name and icon at zero alpha, and update() fades them in
 * while it reads the keys. The choice lives in onYes, which starts at No; updateOptions() must run
 * after each change to it, since that is what makes the texts and icon show it. A week of -1 means
 * a single song, and that value decides the name, the icon and which score is reset.
 */
#include "substates/ResetScoreSubState.hpp"

#include "backend/Controls.hpp"
#include "backend/Difficulty.hpp"
#include "backend/Highscore.hpp"
#include "backend/Paths.hpp"
#include "backend/WeekData.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/Map.hpp"
#include "objects/HealthIcon.hpp"

#include <algorithm>

namespace substates {

using backend::WeekData;
using flixel::FlxG;

namespace {

void centre(objects::Alphabet& text) {
    text.set_x((FlxG::width - text.get_width()) / 2);
}

// An index outside the week list, negative ones included, gives an empty id instead of reading
// past the list.
hx::String weekId(int week) {
    return week >= 0 && static_cast<size_t>(week) < WeekData::weeksList.size() ? WeekData::weeksList[week]
                                                                               : hx::String("");
}

} // namespace

ResetScoreSubState::ResetScoreSubState(hx::String song, int difficulty, hx::String iconCharacter, int week)
    : song(song.isNull() ? hx::String("") : song), difficulty(difficulty), week(week) {
    // Taken from the member, where a null song has already been replaced, and not from the
    // parameter of the same name.
    hx::String name = this->song;
    if (week > -1) {
        // The name stays empty if the weeks are not loaded or the id is not among them.
        auto* loaded = WeekData::weeksLoaded ? WeekData::weeksLoaded->get(weekId(week).str()).as<WeekData>() : nullptr;
        name = loaded ? loaded->weekName : hx::String("");
    }
    name = name + " (" + backend::Difficulty::getString(difficulty) + ")?";

    bg = hx::make<flixel::FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, flixel::FlxColor::BLACK);
    bg->set_alpha(0);
    bg->scrollFactor->set(0, 0);
    add(bg);

    // The length counts the difficulty and punctuation too: "Test (Hard)?" has 12 characters and
    // keeps full size, while 19 or more shrink to 0.8.
    const double shrink = name.length() > 18 ? 0.8 : 1;
    auto question = hx::make<objects::Alphabet>(0, 180, "Reset the score of", true);
    centre(*question);
    // Only the texts that fade in go into this array; the alpha of Yes and No belongs to
    // updateOptions().
    alphabetArray.push(question.get());
    question->set_alpha(0);
    add(question);

    auto nameText = hx::make<objects::Alphabet>(0, question->y + 90, name, true);
    nameText->set_scaleX(shrink);
    centre(*nameText);
    // Moves a song's name right to make room for the icon on its left.
    if (week == -1) nameText->set_x(nameText->x + 60 * shrink);
    alphabetArray.push(nameText.get());
    nameText->set_alpha(0);
    add(nameText);

    if (week == -1) {
        icon = hx::make<objects::HealthIcon>(iconCharacter);
        icon->setGraphicSize(static_cast<int>(icon->get_width() * shrink));
        // The hit box must follow the new size first, because the position below is worked out
        // from the icon's width. Its right edge then overlaps the start of the name by 10 px, or 8
        // when shrunk.
        icon->updateHitbox();
        icon->setPosition(nameText->x - icon->get_width() + 10 * shrink, nameText->y - 30);
        icon->set_alpha(0);
        add(icon);
    }

    yesText = hx::make<objects::Alphabet>(0, nameText->y + 150, "Yes", true);
    centre(*yesText);
    yesText->set_x(yesText->x - 200);
    add(yesText);
    noText = hx::make<objects::Alphabet>(0, nameText->y + 150, "No", true);
    centre(*noText);
    noText->set_x(noText->x + 200);
    add(noText);
    updateOptions();
}

void ResetScoreSubState::updateOptions() {
    const double scales[] = {0.75, 1};
    const double alphas[] = {0.6, 1.25};
    // k picks the look of Yes and 1 - k that of No. With onYes false, Yes gets alpha 0.6 and scale
    // 0.75 while No gets 1.25 and 1.
    const int k = onYes ? 1 : 0;
    yesText->set_alpha(alphas[k]);
    yesText->setScale(scales[k]);
    noText->set_alpha(alphas[1 - k]);
    noText->setScale(scales[1 - k]);
    // The icon shows frame 0 for No and frame 1 for Yes, provided an animation is playing.
    if (icon && icon->animation->get_curAnim()) icon->animation->get_curAnim()->set_curFrame(k);
}

void ResetScoreSubState::update(double elapsed) {
    // At 1.5 a second the background reaches its cap of 0.6 after 0.4 s, just as the texts and
    // icon, at 2.5 a second, reach 1.
    bg->set_alpha(std::min(bg->alpha + 1.5 * elapsed, 0.6));
    for (objects::Alphabet* text : alphabetArray)
        if (text) text->set_alpha(text->alpha + 2.5 * elapsed);
    if (icon) icon->set_alpha(icon->alpha + 2.5 * elapsed);

    backend::Controls& controls = *get_controls();
    // With two choices either direction is the same toggle, and both keys in one frame toggle
    // once. It runs before the accept check, so a press of both in one frame confirms the new
    // choice.
    if (controls.get_UI_LEFT_P() || controls.get_UI_RIGHT_P()) {
        FlxG::sound->play(hx::Dynamic(backend::Paths::sound("scrollMenu")));
        onYes = !onYes;
        updateOptions();
    }
    // Back is tested first and wins over an accept in the same frame, so nothing is reset.
    if (controls.get_BACK()) {
        FlxG::sound->play(hx::Dynamic(backend::Paths::sound("cancelMenu")));
        close();
    } else if (controls.get_ACCEPT()) {
        if (onYes) {
            if (week == -1)
                backend::Highscore::resetSong(song, difficulty);
            else
                backend::Highscore::resetWeek(weekId(week), difficulty);
        }
        FlxG::sound->play(hx::Dynamic(backend::Paths::sound("cancelMenu")));
        close();
    }
    backend::MusicBeatSubstate::update(elapsed);
}

HX_REGISTER {
    using S = ResetScoreSubState;
    hx::bind<S>("substates.ResetScoreSubState")
        .extends<backend::MusicBeatSubstate>()
        .var("bg", &S::bg)
        .prop("alphabetArray", [](S& s) { return s.alphabetArray.array(); })
        .var("icon", &S::icon)
        .var("onYes", &S::onYes)
        .var("yesText", &S::yesText)
        .var("noText", &S::noText)
        .var("song", &S::song)
        .var("difficulty", &S::difficulty)
        .var("week", &S::week)
        .method("updateOptions", &S::updateOptions)
        .method("update", &S::update, hx::arg("elapsed"))
        .constructor<hx::String, int, hx::String, int>(hx::arg("song"), hx::arg("difficulty"), hx::arg("character"),
                                                       hx::arg("week") = -1);
}

} // namespace substates
