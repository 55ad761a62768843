// The waveform's sample walk and its bars on the surface behind the grid.
#include "ChartEditorDriver.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/media/SoundSamples.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace chart_editor_test {
namespace {

using flixel::FlxG;
using states::editors::ChartingState;

// `data` is interleaved, one value per channel for each frame, so 100 stereo frames need 200
// values.
openfl::SoundSamples samples(int rate, int channels, std::vector<int16_t> data) {
    openfl::SoundSamples s;
    s.rate = rate;
    s.channels = channels;
    s.data = std::move(data);
    return s;
}

TEST(ChartEditorWaveformData, RowsCloseOnMultiplesOfTheRowLengthFromTheAudiosStart) {
    // 1 kHz: one frame per ms. The span 10..50 ms over 10 rows is 4 frames a row; rows close
    // at frames 12, 16, …, 48, the first one holding frames 10 to 12 only.
    std::vector<int16_t> data;
    for (int i = 0; i < 100; ++i) {
        data.push_back(static_cast<int16_t>(i * 100));  // left: rising, positive
        data.push_back(static_cast<int16_t>(-i * 50)); // right: falling, negative
    }
    const auto buffer = samples(1000, 2, data);
    ChartingState editor;
    const ChartingState::WavData empty{{{}, {}}, {{}, {}}};
    // The first index is the channel, the second the sign (0 for the size of the negative peak, 1
    // for the positive) and the third the row. Peaks are divided by 65535, so a full-scale sample
    // comes out near 0.5. The first row peaks at frame 12, 12 × 100 = 1200, and the second at
    // frame 16 with 1600.
    const auto table = editor.waveformData(&buffer, 10, 50, 1, &empty, 10);
    ASSERT_EQ(table[0][1].size(), 10u);
    EXPECT_NEAR(table[0][1][0], 1200 / 65535.0, 1e-9);
    EXPECT_NEAR(table[0][1][1], 1600 / 65535.0, 1e-9);
    EXPECT_NEAR(table[1][0][1], 800 / 65535.0, 1e-9); // |right min| of frames 13..16
    EXPECT_DOUBLE_EQ(table[0][0][3], 0);              // no negative left sample
    EXPECT_DOUBLE_EQ(table[1][1][3], 0);
}

TEST(ChartEditorWaveformData, MonoRepeatsTheLeftPairAndTheFactorScales) {
    const auto buffer = samples(1000, 1, std::vector<int16_t>(40, -16000));
    ChartingState editor;
    const ChartingState::WavData empty{{{}, {}}, {{}, {}}};
    // 40 frames over 4 rows are 10 frames a row. The factor 2 doubles each peak, 2 × 16000 / 65535
    // or about 0.488, and the single channel's lists are given out for both channels.
    const auto table = editor.waveformData(&buffer, 0, 40, 2, &empty, 4);
    ASSERT_FALSE(table[0][0].empty());
    EXPECT_EQ(table[0][0], table[1][0]);
    EXPECT_EQ(table[0][1], table[1][1]);
    EXPECT_NEAR(table[0][0][1], 2 * 16000 / 65535.0, 1e-9);
}

TEST(ChartEditorWaveformData, NoRowsWhenASpanHasFewerFramesThanRows) {
    const auto buffer = samples(1000, 2, std::vector<int16_t>(200, 1000));
    ChartingState editor;
    const ChartingState::WavData empty{{{}, {}}, {{}, {}}};
    // 50 ms at 1 kHz are 50 frames for 640 rows, less than one frame a row, so no row is ever
    // closed and the lists stay empty. Without a buffer the result differs: each list holds a
    // single zero.
    const auto table = editor.waveformData(&buffer, 0, 50, 1, &empty, 640);
    for (const auto& channel : table)
        for (const auto& list : channel)
            EXPECT_TRUE(list.empty());
    const auto none = editor.waveformData(nullptr, 0, 50, 1, nullptr, 10);
    EXPECT_EQ(none, (ChartingState::WavData{{{0}, {0}}, {{0}, {0}}}));
}

// A 16-bit PCM WAV file in memory.
std::vector<uint8_t> wav(int rate, int channels, const std::vector<int16_t>& data) {
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        // WAV numbers are little-endian, so the lowest byte goes out first, whatever the byte
        // order of the machine.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const auto bytes = static_cast<uint32_t>(data.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own eight-byte header: 4 bytes for the form name, 24 for the
    // format chunk and 8 for the data chunk's header make 36, plus the samples.
    put32(36 + bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(bytes);
    for (int16_t s : data)
        put16(static_cast<uint16_t>(s));
    return out;
}

class ChartEditorWaveform : public ChartEditorDriver {
protected:
    // The instrumental becomes a 10 s track of this shape, drawn as the waveform (the editor
    // opened first when it is not yet).
    void drawInst(int channels, int16_t high, int16_t low) {
        // A test may call this more than once; later calls keep the open editor and swap only the
        // track, so the earlier drawing is still there when the new one starts.
        ChartingState& e = harness ? ed() : openFixture();
        FlxG::sound->music->loadEmbedded(hx::Dynamic(square(channels, high, low)));
        FlxG::save->data->set("chart_waveformInst", true);
        e.updateWaveform();
    }
    static hx::Ref<openfl::Sound> square(int channels, int16_t high, int16_t low) {
        std::vector<int16_t> data;
        // The value flips on every frame, so a row spanning two frames or more holds both peaks,
        // and the bar's width does not depend on which row is read.
        for (int frame = 0; frame < 44100 * 10; ++frame)
            for (int c = 0; c < channels; ++c)
                data.push_back(frame % 2 ? low : high);
        return openfl::Sound::fromBytes(wav(44100, channels, data));
    }
    // The bar's extent on one row: first and last blue pixel.
    std::pair<int, int> bar(int row) const {
        auto pixels = ed().waveformSprite->get_pixels();
        // Both ends stay -1 on a row without a blue pixel. Gaps inside the bar are not noticed,
        // since only the outermost pixels count.
        int first = -1, last = -1;
        for (int x = 0; x < pixels->get_width(); ++x)
            if (pixels->getPixel32(x, row) == 0xFF0000FF) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
};

TEST_F(ChartEditorWaveform, AStereoSquareWaveFillsAbout143PixelsEachSide) {
    drawInst(2, 32767, -32767);
    const auto [first, last] = bar(100);
    // 32767 / 65535 is about 0.5, and 0.5 × 320 / 1.12 / 2 is about 71.4 pixels for one pair. The
    // two channels' pairs add up to about 143 on each side of the centre at 160.
    EXPECT_NEAR(first, 160 - 143, 2);
    EXPECT_NEAR(last, 160 + 143, 2);
    EXPECT_EQ(ed().waveformSprite->get_pixels()->get_height(), 640);
}

TEST_F(ChartEditorWaveform, AMonoTrackDrawsBothPairsFromItsOneChannel) {
    drawInst(1, 16000, -16000);
    const auto [first, last] = bar(100);
    // 16000 / 65535 × 320 / 1.12 / 2 per pair, two pairs a side.
    const double side = 2 * (16000 / 65535.0 * 320 / 1.12 / 2);
    EXPECT_NEAR(160 - first, side, 2);
    EXPECT_NEAR(last - 160, side, 2);
}

TEST_F(ChartEditorWaveform, SilenceOrNoChoiceDrawsNothing) {
    drawInst(2, 0, 0);
    EXPECT_EQ(bar(100).first, -1);
    // A full-scale bar is drawn first so that the last check proves the old pixels are cleared,
    // and not merely that nothing new was drawn.
    drawInst(2, 32767, -32767);
    FlxG::save->data->set("chart_waveformInst", false);
    ed().updateWaveform();
    EXPECT_EQ(bar(100).first, -1);
}

TEST_F(ChartEditorWaveform, VocalsWinOverTheInstrumentalAndTallSectionsAreTiled) {
    drawInst(2, 32767, -32767);
    ChartingState& e = ed();
    // Half the instrumental's height, so the bar tells which track was drawn: about 71 pixels a
    // side for the vocals against 143. The instrumental's option is still on at this point.
    e.vocals->loadEmbedded(hx::Dynamic(square(2, 16383, -16383)));
    FlxG::save->data->set("chart_waveformVoices", true);
    e.updateWaveform();
    EXPECT_NEAR(bar(100).first, 160 - 71, 2);

    e.curZoom = 10; // 24: a 4-beat section is 15360 px high
    e.updateZoom();
    EXPECT_EQ(e.lastWaveformHeight, 15360);
    // The main sprite holds the first stretch, so three extra tiles make four surfaces; the last
    // one starts after three full tiles and is cut to what remains of the 15360 pixels.
    ASSERT_EQ(e.waveformTiles.size(), 3u);
    EXPECT_EQ(e.waveformTiles.back()->y, 3 * ChartingState::WAVEFORM_TILE);
    EXPECT_EQ(e.waveformTiles.back()->get_pixels()->get_height(), 15360 - 3 * ChartingState::WAVEFORM_TILE);
}

} // namespace
} // namespace chart_editor_test
