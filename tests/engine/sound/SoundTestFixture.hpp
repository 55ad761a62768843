#pragma once
// What the FlxSound and FlxG.sound tests share: tone files written on the spot, a clean
// FlxG.sound before and after each test, and frames of the engine's per-frame sound work.
#include "../media/SoundFixtures.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"

#include <gtest/gtest.h>

namespace sound_test {

// Short tones decode once; a tone this long streams.
constexpr double STREAMED_SECONDS = 12;

class SoundTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        flixel::FlxG::sound->destroy(true);
        flixel::FlxG::sound->list->clear();
        flixel::FlxG::sound->set_volume(1);
        flixel::FlxG::sound->set_muted(false);
        flixel::FlxTween::globalManager->clear();
    }

    // A tone file of `seconds`; `format` as libsndfile names it.
    std::string tone(double seconds, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        const bool ogg = (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG;
        const std::string path = dir_.file(std::to_string(count_++) + (ogg ? ".ogg" : ".wav"));
        EXPECT_TRUE(tone::write(path, format, tone::samples(seconds)));
        return path;
    }

    // A path as scripts pass it.
    static hx::Dynamic path(const std::string& p) { return hx::Dynamic(p.c_str()); }

    // One engine frame of sound work: completions, managed sounds, fades.
    static void frame() {
        flixel::FlxG::sound->update(1.0 / 60);
        flixel::FlxTween::globalManager->update(1.0 / 60);
    }
    template <class Done> static bool frames(Done done, double limit = 5) {
        return tone::runUntil([] { frame(); }, done, limit);
    }
    static void framesFor(double seconds) {
        tone::runFor([] { frame(); }, seconds);
    }

    tone::TempDir dir_;
    int count_ = 0;
};

} // namespace sound_test
