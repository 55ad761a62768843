// Judging a hit and its pop-ups: the judgement, the combo picture and the combo digits fly up
// and fade. Faded pop-ups are shown again for later hits, so a long play keeps a bounded set.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Paths.hpp"
#include "backend/Rating.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Anon.hpp"
#include "objects/Note.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"
#include "states/editors/EditorPlayState.hpp"

#include <algorithm>
#include <cmath>

namespace states::editors {

using backend::prefs;
using backend::Conductor;
using flixel::FlxG;
using flixel::FlxSprite;
using flixel::FlxTween;

namespace {

// Works from the sprite's present width, so popUp() must have put the scale back to 1 first. The
// width is cut to a whole pixel, 95 at 0.5 giving 47, and the height follows in proportion.
// updateHitbox() then brings width and height into line with the new scale.
void shrink(FlxSprite& sprite, double factor) {
    sprite.setGraphicSize(std::trunc(sprite.width * factor));
    sprite.updateHitbox();
}

} // namespace

// Takes the most recently retired sprite, or makes one and inserts it just before strumLineNotes
// so that it draws beneath the strums. A revived sprite is still in the state and keeps its place
// there, hence no second insert.
hx::Ref<FlxSprite> EditorPlayState::popUp(const hx::String& image) {
    hx::Ref<FlxSprite> sprite;
    if (!idlePopUps_.empty()) {
        sprite = idlePopUps_.back();
        idlePopUps_.pop_back();
        sprite->revive();
    } else {
        sprite = hx::make<FlxSprite>();
        insert(indexOf(strumLineNotes.get()), sprite);
    }
    sprite->loadGraphic(hx::Dynamic(backend::Paths::image(image)));
    // A reused sprite still carries its last shrink. Scale and hitbox are reset before the
    // centring below reads width and height, which therefore are those of the full-size new image.
    sprite->scale->set(1, 1);
    sprite->updateHitbox();
    sprite->set_alpha(1);
    sprite->set_visible(true);
    // popUpScore() adjusts velocity with -= and +=, so leftover motion would add to the new throw.
    sprite->velocity->set(0, 0);
    sprite->acceleration->set(0, 0);
    sprite->x = (FlxG::width - sprite->width) / 2;
    sprite->y = (FlxG::height - sprite->height) / 2;
    return sprite;
}

// Null is accepted because nothing has been shown before the first hit. The alive test keeps a
// sprite from entering the idle list twice, which would hand one sprite to two pop-ups.
void EditorPlayState::retire(const hx::Ref<FlxSprite>& sprite) {
    if (!sprite || !sprite->alive) return;
    // Its fade must not reach whatever the sprite shows next.
    FlxTween::cancelTweensOf(hx::Dynamic(sprite));
    sprite->kill();
    idlePopUps_.push_back(sprite);
}

// The timing error is taken in song time and divided by the playback rate to get real time: a note
// at 10000 hit at 10045 with no offset is 45 ms off, judged as 30 ms at rate 1.5. Without a
// matching rating only the vocals' volume has changed.
void EditorPlayState::popUpScore(hx::Ref<objects::Note> note) {
    const double noteDiff = std::abs(note->strumTime - Conductor::songPosition + prefs().ratingOffset);
    vocals->set_volume(1);
    const hx::Ref<backend::Rating> daRating = Conductor::judgeNote(ratingsData, noteDiff / playbackRate);
    if (!daRating) return;

    totalNotesHit += daRating->ratingMod;
    note->ratingMod = daRating->ratingMod;
    if (!note->ratingDisabled) ++daRating->hits;
    note->rating = daRating->name;
    // A note without splash data counts as allowing the splash; only data marked disabled holds it
    // back.
    if (daRating->noteSplash && !(note->noteSplashData && note->noteSplashData->disabled)) spawnNoteSplashOnNote(note);
    if (!note->ratingDisabled) {
        ++songHits;
        ++totalPlayed;
        RecalculateRating();
    }

    const double placement = FlxG::width * 0.35;
    const double rate = playbackRate;
    // With stacking on, this hit's pop-ups are not kept in lastRating, lastCombo or lastScore, so
    // those of several hits can share the screen.
    const bool stacking = prefs().comboStacking;
    auto& random = *FlxG::random;
    // Duration and delay are in seconds, and the callers have already divided both by the playback
    // rate.
    const auto fade = [](const hx::Ref<FlxSprite>& sprite, double duration, double delay,
                         flixel::TweenOptions::Callback done) {
        flixel::TweenOptions options;
        options.startDelay = delay;
        options.onComplete = std::move(done);
        auto target = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"alpha", 0.0}});
        FlxTween::tween(hx::Dynamic(sprite), hx::Dynamic(target), duration, options);
    };
    // The callback holds the state weakly, so a fade still pending neither keeps a closed state
    // alive nor calls into it.
    const auto retireWhenDone = [this](const hx::Ref<FlxSprite>& sprite) {
        return [self = hx::Weak<EditorPlayState>(this), sprite](FlxTween*) {
            if (EditorPlayState* state = self.get()) state->retire(sprite);
        };
    };

    hx::Ref<FlxSprite> rating = popUp(daRating->image);
    rating->x = placement - 40;
    rating->y -= 60;
    // Speeds scale with the rate and accelerations with its square, so the sprite follows the same
    // arc in less time. At rate 2 the pull is 550 * 4 = 2200.
    rating->acceleration->y = 550 * rate * rate;
    rating->velocity->y -= random.int_(140, 175) * rate;
    rating->velocity->x -= random.int_(0, 10) * rate;
    // With the HUD hidden the pop-up still runs its full course unseen, and so comes back to the
    // idle list in the same way.
    rating->set_visible(!prefs().hideHud && showRating);
    rating->x += backend::ClientPrefs::comboOffsetAt(0);
    rating->y -= backend::ClientPrefs::comboOffsetAt(1);
    if (!stacking) {
        retire(lastRating);
        lastRating = rating;
    }
    shrink(*rating, 0.7);

    hx::Ref<FlxSprite> comboSpr = popUp("combo");
    comboSpr->x = placement;
    comboSpr->acceleration->y = random.int_(200, 300) * rate * rate;
    comboSpr->velocity->y -= random.int_(140, 160) * rate;
    comboSpr->set_visible(!prefs().hideHud && showCombo);
    comboSpr->x += backend::ClientPrefs::comboOffsetAt(0);
    comboSpr->y -= backend::ClientPrefs::comboOffsetAt(1);
    comboSpr->y += 60;
    comboSpr->velocity->x += random.int_(1, 10) * rate;
    shrink(*comboSpr, 0.7);
    if (!stacking) {
        retire(lastCombo);
        lastCombo = comboSpr;
    }

    // At least three digits, with leading zeros: a combo of 27 gives 0, 2, 7, and 1234 gives 1, 2,
    // 3, 4.
    std::vector<int> digits;
    if (combo >= 1000) digits.push_back(combo / 1000 % 10);
    digits.push_back(combo / 100 % 10);
    digits.push_back(combo / 10 % 10);
    digits.push_back(combo % 10);
    for (const hx::Ref<FlxSprite>& old : lastScore)
        retire(old);
    lastScore.clear();

    // One beat in real seconds: a crochet of 500 ms at rate 2 is 0.25.
    const double beat = Conductor::crochet * 0.001 / rate;
    double right = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        hx::Ref<FlxSprite> digit = popUp(hx::String("num" + std::to_string(digits[i])));
        // Digits stand 43 pixels apart and use offsets 2 and 3, separate from the pair 0 and 1
        // that moves the judgement.
        digit->x = placement + 43.0 * static_cast<double>(i) - 90 + backend::ClientPrefs::comboOffsetAt(2);
        digit->y += 80 - backend::ClientPrefs::comboOffsetAt(3);
        if (!stacking) lastScore.push_back(digit);
        shrink(*digit, 0.5);
        digit->acceleration->y = random.int_(200, 300) * rate * rate;
        digit->velocity->y -= random.int_(140, 160) * rate;
        digit->velocity->x = random.float_(-5, 5) * rate;
        digit->set_visible(!prefs().hideHud && showComboNum);
        fade(digit, 0.2 / rate, beat * 2, retireWhenDone(digit));
        right = std::max(right, digit->x);
    }
    // Placed from the left edge of the rightmost digit, known only after the loop. With three
    // digits and no offset that edge is placement + 86 - 90, so the picture lands at placement +
    // 46.
    comboSpr->x = right + 50;
    // The judgement is gone from sight once its own fade ends; the combo picture after its own.
    fade(rating, 0.2 / rate, beat, retireWhenDone(rating));
    fade(comboSpr, 0.2 / rate, beat * 2, retireWhenDone(comboSpr));
}

} // namespace states::editors
