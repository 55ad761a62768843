// Judging a hit and its pop-up pictures, the accuracy and its rating name, the full-combo label,
// the score line, the health setter and the two health icons.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/Paths.hpp"
#include "backend/Rating.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Anon.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Note.hpp"
#include "states/PlayState.hpp"

#include <algorithm>
#include <cmath>

namespace states {

using backend::prefs;
using backend::Conductor;
using flixel::FlxG;
using flixel::FlxSprite;
using flixel::FlxTween;

namespace {

// Tells whether a script's answer is the stop value. RecalculateRating and defaultUpdateScore use
// it to let a script take over their default work.
bool isStop(const hx::Dynamic& answer) {
    return answer == hx::Dynamic(kavrolua::LuaUtils::Function_Stop);
}

// The pictures' file prefix, suffix and smoothing for the stage's UI style.
struct PopUpStyle {
    hx::String prefix = "", suffix = "";
    bool antialias = true;
};
// Builds the parts that go around a picture's name. For a stageUI of "pixel" on a pixel stage,
// "combo" becomes "pixelUI/combo-pixel"; for "normal" the name stays bare.
PopUpStyle popUpStyle() {
    PopUpStyle style;
    style.antialias = prefs().antialiasing;
    if (PlayState::stageUI != "normal") {
        style.prefix = PlayState::stageUI + "UI/";
        if (PlayState::get_isPixelStage()) style.suffix = "-pixel";
        style.antialias = !PlayState::get_isPixelStage();
    }
    return style;
}

// The picture must be loaded before centring, since the sprite's width and height come from it. A
// 400 wide picture on a 1280 wide screen gets x = 440.
hx::Ref<FlxSprite> centred(const hx::String& image) {
    auto sprite = hx::make<FlxSprite>();
    sprite->loadGraphic(hx::Dynamic(backend::Paths::image(image)));
    sprite->x = (FlxG::width - sprite->width) / 2;
    sprite->y = (FlxG::height - sprite->height) / 2;
    return sprite;
}

// Both times are in seconds. The callback may be null, as for the rating picture, whose removal is
// left to another sprite's fade.
void fadeOut(const hx::Ref<FlxSprite>& sprite, double duration, double delay, flixel::TweenOptions::Callback done) {
    flixel::TweenOptions options;
    options.startDelay = delay;
    options.onComplete = std::move(done);
    auto target = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"alpha", 0.0}});
    FlxTween::tween(hx::Dynamic(sprite), hx::Dynamic(target), duration, options);
}

// A faded pop-up leaves the group as it goes, so the group holds only the pop-ups still on
// screen and a long song's hits don't pile up in it, costing every later frame and hit.
void retire(const hx::Ref<flixel::FlxSpriteGroup>& group, const hx::Ref<FlxSprite>& sprite) {
    sprite->destroy();
    if (group) group->remove(sprite, true);
}

int hitsOf(const hx::Ref<hx::Array>& ratings, int row) {
    // A table with fewer rows counts the missing ones as 0.
    if (!ratings || row >= ratings->get_length()) return 0;
    // An entry that isn't a Rating counts as 0, like a missing row.
    const auto* rating = ratings->items[static_cast<size_t>(row)].as<backend::Rating>();
    return rating ? rating->hits : 0;
}

} // namespace

// Judges the hit, books its score and accuracy, then throws up the rating picture, the combo
// picture and the digits. The booking comes first, so scripts told by RecalculateRating already
// see the new totals.
void PlayState::popUpScore(hx::Ref<objects::Note> note) {
    if (!note) return;
    // Sprites retired earlier are destroyed but may still sit in the group. They have to leave
    // before the clearing loop below, which would otherwise destroy them a second time.
    leaveRetired();
    const double noteDiff = std::abs(note->strumTime - Conductor::songPosition + prefs().ratingOffset);
    if (vocals) vocals->set_volume(1);
    if (!prefs().comboStacking && comboGroup && comboGroup->get_length() > 0) {
        // Collected first and removed afterwards, because removing a member while forEach walks
        // the group would change the list under it.
        std::vector<hx::Ref<FlxSprite>> old;
        comboGroup->forEach([&](FlxSprite* s) { old.emplace_back(s); });
        for (const auto& sprite : old) {
            sprite->destroy();
            comboGroup->remove(sprite, true);
        }
    }
    const double placement = FlxG::width * 0.35;
    // Dividing by the playback rate turns song time into real time: a hit 90 ms off at rate 2 was
    // 45 ms off for the player. Without a rating, nothing is booked or shown.
    const hx::Ref<backend::Rating> daRating = Conductor::judgeNote(ratingsData, noteDiff / playbackRate);
    if (!daRating) return;

    // Adds the rating's weight and not 1, so that totalNotesHit / totalPlayed is an accuracy:
    // weights 1 and 0.5 over two notes give 0.75.
    totalNotesHit += daRating->ratingMod;
    note->ratingMod = daRating->ratingMod;
    if (!note->ratingDisabled) ++daRating->hits;
    note->rating = daRating->name;
    if (daRating->noteSplash && !(note->noteSplashData && note->noteSplashData->disabled)) spawnNoteSplashOnNote(note);
    if (!practiceMode && !cpuControlled) {
        songScore += daRating->score;
        if (!note->ratingDisabled) {
            ++songHits;
            ++totalPlayed;
            RecalculateRating(false);
        }
    }

    const PopUpStyle style = popUpStyle();
    const double rate = playbackRate;
    auto& random = *FlxG::random;

    hx::Ref<FlxSprite> rating = centred(style.prefix + daRating->image + style.suffix);
    rating->x = placement - 40;
    rating->y -= 60;
    // Speeds scale with the rate and accelerations with its square, so a pop-up flies the same
    // path in less time. At rate 2 this is 2200, with the velocities doubled.
    rating->acceleration->y = 550 * rate * rate;
    rating->velocity->y -= random.int_(140, 175) * rate;
    rating->velocity->x -= random.int_(0, 10) * rate;
    rating->visible = !prefs().hideHud && showRating;
    // Offsets 0 and 1 move the rating and combo pictures, 2 and 3 the digits. The vertical ones
    // are subtracted, so a positive value moves up.
    rating->x += backend::ClientPrefs::comboOffsetAt(0);
    rating->y -= backend::ClientPrefs::comboOffsetAt(1);
    rating->set_antialiasing(style.antialias);

    hx::Ref<FlxSprite> comboSpr = centred(style.prefix + "combo" + style.suffix);
    comboSpr->x = placement;
    comboSpr->acceleration->y = random.int_(200, 300) * rate * rate;
    comboSpr->velocity->y -= random.int_(140, 160) * rate;
    comboSpr->visible = !prefs().hideHud && showCombo;
    comboSpr->x += backend::ClientPrefs::comboOffsetAt(0);
    comboSpr->y -= backend::ClientPrefs::comboOffsetAt(1);
    comboSpr->set_antialiasing(style.antialias);
    comboSpr->y += 60;
    comboSpr->velocity->x += random.int_(1, 10) * rate;

    // Added first, so the combo picture and digits are drawn over it.
    showPopUp(rating);
    const bool pixel = get_isPixelStage();
    for (const auto& sprite : {rating, comboSpr})
        sprite->setGraphicSize(std::trunc(sprite->width * (pixel ? daPixelZoom * 0.85 : 0.7)));
    // Scaling alone leaves width and height as they were; this brings them in line with the new
    // size.
    comboSpr->updateHitbox();
    rating->updateHitbox();

    // Shows at least three digits: a combo of 7 gives 0, 0, 7 and 1234 gives 1, 2, 3, 4.
    std::vector<int> digits;
    if (combo >= 1000) digits.push_back(combo / 1000 % 10);
    digits.push_back(combo / 100 % 10);
    digits.push_back(combo / 10 % 10);
    digits.push_back(combo % 10);

    if (showCombo) showPopUp(comboSpr);
    const double beat = Conductor::crochet * 0.001 / rate;
    // The callback holds the sprites and their group strongly but the state weakly. A fade that
    // ends after the state has gone removes its sprites directly and never touches the state.
    const auto retiring = [self = hx::Weak<PlayState>(this), group = comboGroup](std::vector<hx::Ref<FlxSprite>> gone) {
        return [self, group, gone = std::move(gone)](FlxTween*) {
            for (const hx::Ref<FlxSprite>& sprite : gone)
                if (PlayState* state = self.get())
                    state->retirePopUp(group, sprite);
                else
                    retire(group, sprite);
        };
    };
    double right = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        hx::Ref<FlxSprite> digit = centred(style.prefix + "num" + std::to_string(digits[i]) + style.suffix);
        digit->x = placement + 43.0 * static_cast<double>(i) - 90 + backend::ClientPrefs::comboOffsetAt(2);
        digit->y += 80 - backend::ClientPrefs::comboOffsetAt(3);
        digit->setGraphicSize(std::trunc(digit->width * (pixel ? daPixelZoom : 0.5)));
        digit->updateHitbox();
        digit->acceleration->y = random.int_(200, 300) * rate * rate;
        digit->velocity->y -= random.int_(140, 160) * rate;
        digit->velocity->x = random.float_(-5, 5) * rate;
        digit->visible = !prefs().hideHud;
        digit->set_antialiasing(style.antialias);
        if (showComboNum) showPopUp(digit);
        // A digit that isn't shown runs through the fade too, which is what destroys it.
        fadeOut(digit, 0.2 / rate, beat * 2, retiring({digit}));
        right = std::max(right, digit->x);
    }
    // Replaces the x set earlier. With three digits and no offsets, the last digit is at placement
    // - 4 and this lands at placement + 46.
    comboSpr->x = right + 50;
    fadeOut(rating, 0.2 / rate, beat, nullptr);
    // This fade starts one beat after the rating's and lasts as long, so the rating is already
    // invisible when both are retired here.
    fadeOut(comboSpr, 0.2 / rate, beat * 2, retiring({comboSpr, rating}));
}

void PlayState::showPopUp(const hx::Ref<FlxSprite>& sprite) {
    // Just made, so not yet a member.
    if (appendsInBurst(burst_.popUpsAppend)) {
        comboGroup->addFresh(sprite);
        return;
    }
    // A longer group means the sprite was appended and not put into an emptied slot. Only then is
    // the quick addFresh path noted for the sprites that follow.
    const int before = comboGroup->get_length();
    comboGroup->add(sprite);
    if (comboGroup->get_length() > before) burst_.popUpsAppend = appendsInBurst(true);
}

// Destroys the sprite now but puts off its removal, so that leaveRetired can take out many at
// once. With any script loaded it is removed right away, because scripts can reach comboGroup and
// would find destroyed members in it.
void PlayState::retirePopUp(const hx::Ref<flixel::FlxSpriteGroup>& group, const hx::Ref<FlxSprite>& sprite) {
    const bool scripted = !luaArray.empty() || !hscriptArray.empty();
    // The waiting batch belongs to a single group, so a change of group empties it first.
    if (group != retiringFrom_ || scripted) leaveRetired();
    if (!group || scripted) {
        retire(group, sprite);
        return;
    }
    sprite->destroy();
    retiringFrom_ = group;
    retiring_.push_back(sprite);
}

// Does nothing when no sprite is waiting. Otherwise retiringFrom_ is set, since retirePopUp fills
// both together and never queues for a null group.
void PlayState::leaveRetired() {
    if (retiring_.empty()) return;
    retiringFrom_->removeEach(retiring_);
    retiring_.clear();
    retiringFrom_ = nullptr;
}

// Asks for file names built just as popUpScore builds them, so a change to the naming has to be
// made in both.
void PlayState::cachePopUpScore() {
    const PopUpStyle style = popUpStyle();
    if (ratingsData)
        for (const hx::Dynamic& item : ratingsData->items)
            if (const auto* rating = item.as<backend::Rating>())
                backend::Paths::image(style.prefix + rating->image + style.suffix);
    for (int i = 0; i < 10; ++i)
        backend::Paths::image(style.prefix + "num" + std::to_string(i) + style.suffix);
}

// Scripts get the raw counts first and may then stop the default rating. Even so, the score update
// and the last three values still go out, with whatever the fields hold by then.
void PlayState::RecalculateRating(bool badHit) {
    setOnScripts("score", hx::Dynamic(songScore));
    setOnScripts("misses", hx::Dynamic(songMisses));
    setOnScripts("hits", hx::Dynamic(songHits));
    setOnScripts("combo", hx::Dynamic(combo));
    if (!isStop(callOnScripts("onRecalculateRating", {}, true))) {
        ratingName = "?";
        // With no notes played the division is skipped and ratingPercent keeps its old value. Rows
        // are name and upper limit and must rise, as the first limit above the accuracy wins. With
        // limits 0.5 and 0.9 and a last row, 0.75 takes the second name and 0.95 the last.
        if (totalPlayed != 0 && ratingStuff && ratingStuff->get_length() > 0) {
            ratingPercent = std::clamp(totalNotesHit / totalPlayed, 0.0, 1.0);
            const int rows = ratingStuff->get_length();
            auto row = [&](int i) { return ratingStuff->items[static_cast<size_t>(i)].as<hx::Array>(); };
            ratingName = row(rows - 1) ? row(rows - 1)->get(0).toString() : hx::String("?");
            if (ratingPercent < 1)
                for (int i = 0; i < rows - 1; ++i)
                    if (hx::Array* r = row(i); r && ratingPercent < r->get(1).asFloat()) {
                        ratingName = r->get(0).toString();
                        break;
                    }
        }
        // Has to run before updateScore, which puts ratingFC into the score line.
        if (fullComboFunction) fullComboFunction();
    }
    if (updateScore) updateScore(badHit);
    setOnScripts("rating", hx::Dynamic(ratingPercent));
    setOnScripts("ratingName", hx::Dynamic(ratingName));
    setOnScripts("ratingFC", hx::Dynamic(ratingFC));
}

// A stop from preUpdateScore skips the text, the bop and onUpdateScore alike.
void PlayState::defaultUpdateScore(bool miss) {
    const hx::Dynamic args[] = {hx::Dynamic(miss)};
    if (isStop(callOnScripts("preUpdateScore", args, true))) return;
    hx::String str = ratingName;
    if (totalPlayed != 0) {
        const double percent = backend::CoolUtil::floorDecimal(ratingPercent * 100, 2);
        str = str + " (" + hx::Dynamic(percent).toString() + "%) - " + ratingFC;
    }
    const hx::String misses = instakillOnMiss ? hx::String("") : " | Misses: " + std::to_string(songMisses);
    if (scoreTxt) scoreTxt->set_text("Score: " + std::to_string(songScore) + misses + " | Rating: " + str + "\n");
    if (!miss && !cpuControlled) doScoreBop();
    callOnScripts("onUpdateScore", args);
}

// With no misses the worst rating hit decides: 50 in row 0 and one in row 1 give "GFC". No hits at
// all leave the label empty. Three misses give "SDCB", ten give "Clear".
void PlayState::defaultFullComboFunction() {
    const int sicks = hitsOf(ratingsData, 0), goods = hitsOf(ratingsData, 1), bads = hitsOf(ratingsData, 2),
              shits = hitsOf(ratingsData, 3);
    ratingFC = "";
    if (songMisses == 0) {
        if (bads > 0 || shits > 0) ratingFC = "FC";
        else if (goods > 0) ratingFC = "GFC";
        else if (sicks > 0) ratingFC = "SFC";
    } else if (songMisses < 10) {
        ratingFC = "SDCB";
    } else {
        ratingFC = "Clear";
    }
}

void PlayState::doScoreBop() {
    if (!prefs().scoreZoom || !scoreTxt) return;
    // A tween still running would go on pulling the scale and fight the new bop.
    if (scoreTxtTween) scoreTxtTween->cancel();
    scoreTxt->scale->set(1.075, 1.075);
    flixel::TweenOptions options;
    const auto self = weakSelf();
    // Drops the finished tween, so the next bop doesn't cancel a stale one. The weak handle covers
    // a state that has gone.
    options.onComplete = [self](FlxTween*) {
        if (PlayState* state = self->get()) state->scoreTxtTween = nullptr;
    };
    auto target = hx::make<hx::Anon>(
        std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"x", 1.0}, {"y", 1.0}});
    scoreTxtTween = FlxTween::tween(hx::Dynamic(scoreTxt->scale), hx::Dynamic(target), 0.2, options);
}

void PlayState::defaultUpdateIconsScale(double elapsed) {
    // Exponential decay towards scale 1, so the result doesn't depend on the frame rate: two
    // half-length frames multiply to the same factor. At rate 1 and 1/60 s, f is about 0.86 and a
    // scale of 1.2 drops to about 1.172.
    const double f = std::exp(-elapsed * 9 * playbackRate);
    for (objects::HealthIcon* icon : {iconP1.get(), iconP2.get()}) {
        if (!icon) continue;
        const double s = 1 + (icon->scale->x - 1) * f;
        icon->scale->set(s, s);
        icon->updateHitbox();
    }
}

// Works from an icon width of 150 and the current scale, so it belongs after the scale update. At
// scale 1 the icons sit at barCenter - 26 and barCenter - 127; at 1.2 they sit at -11 and -142.
void PlayState::defaultUpdateIconsPosition() {
    if (!healthBar) return;
    constexpr double iconOffset = 26;
    if (iconP1) iconP1->x = healthBar->barCenter + (150 * iconP1->scale->x - 150) / 2 - iconOffset;
    if (iconP2) iconP2->x = healthBar->barCenter - (150 * iconP2->scale->x) / 2 - iconOffset * 2;
}

// Stores the value as given, then refreshes the bar and faces. If the bar or icon animation is
// off, the new health still holds and only the display is left alone.
double PlayState::set_health(double value) {
    health = value;
    if (!iconsAnimations || !healthBar || !healthBar->enabled || !healthBar->valueFunction) return health;
    // The faces below read percent, so it must be brought up to date first.
    healthBar->set_percent(healthBar->percentOf(healthBar->valueFunction()));
    auto face = [](objects::HealthIcon* icon, bool losing) {
        if (!icon) return;
        if (const auto& anim = icon->animation->get_curAnim()) anim->set_curFrame(losing ? 1 : 0);
    };
    // Frame 1 is the losing face. At 15 percent iconP1 shows it, at 90 iconP2 does; exactly 20 or
    // 80 leaves both on frame 0.
    face(iconP1.get(), healthBar->percent < 20);
    face(iconP2.get(), healthBar->percent > 80);
    return health;
}

void PlayState::reloadHealthBarColors() {
    if (!healthBar || !dad || !boyfriend) return;
    auto colour = [](const objects::Character& character) {
        auto component = [&](int i) {
            const auto& c = character.healthColorArray;
            // A missing array or component counts as 0 and the rest is clamped to a byte, so [300,
            // -5] becomes 255, 0, 0.
            return std::clamp(c && i < c->get_length() ? c->get(i).asInt() : 0, 0, 255);
        };
        return hx::Convert<flixel::FlxColor>::to(flixel::FlxColor::fromRGB(component(0), component(1), component(2)));
    };
    healthBar->setColors(colour(*dad), colour(*boyfriend));
}

} // namespace states
