// Filter records as read: every kind in its short and long keys, in the record's order, and
// the colour matrix of the adjust-colour filter.
#include "flxanimate/data/FilterReader.hpp"
#include "hx/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using flxanimate::Filter;
using flxanimate::FilterReader;

// Parses a JSON text and hands it to the reader, which returns the filters in record order and
// appends kinds it does not handle to the caller's list. The tests feed it equivalent records in
// both key styles, records with unhandled kinds, and a null record. The colour matrix is tested
// apart from JSON, by applying the computed rows to sample colours by hand.
std::vector<Filter> read(const char* json, std::vector<std::string>& unknown) {
    return FilterReader::read(hx::Json::parse(json, true), unknown);
}

TEST(FilterReader, ShortAndLongKeysReadAlike) {
    // Both texts describe the same four filters, so one set of expectations serves both. The keys
    // C, A and IN are spelled alike in the two forms.
    const char* forms[] = {
        R"({"BLF":{"BLX":6,"BLY":2,"Q":2},"GF":{"C":"#FF0000","A":0.5,"STR":2,"KK":true,"IN":true},
            "BF":{"SC":"#000080","SA":0.25,"HC":"#FFFFFF","HA":1,"STR":3,"KK":false,"AL":90,"DST":5,"TP":"full"},
            "ACF":{"BRT":0,"CT":0,"SAT":0,"H":0}})",
        R"({"BlurFilter":{"blurX":6,"blurY":2,"quality":2},
            "GlowFilter":{"C":"#FF0000","A":0.5,"strength":2,"knockout":true,"IN":true},
            "BevelFilter":{"shadowColor":"#000080","shadowAlpha":0.25,"highlightColor":"#FFFFFF",
                           "highlightAlpha":1,"strength":3,"knockout":false,"angle":90,"distance":5,"type":"full"},
            "AdjustColorFilter":{"brightness":0,"contrast":0,"saturation":0,"hue":0}})",
    };
    for (const char* json : forms) {
        // A fresh list for each form, so a key left unrecognised in one cannot be blamed on the
        // other.
        std::vector<std::string> unknown;
        const std::vector<Filter> filters = read(json, unknown);
        EXPECT_TRUE(unknown.empty());
        // Fatal on purpose: the lines below index up to filters[3].
        ASSERT_EQ(filters.size(), 4u);
        EXPECT_EQ(filters[0].kind, Filter::Kind::Blur);
        EXPECT_EQ(filters[0].blurX, 6);
        EXPECT_EQ(filters[0].blurY, 2);
        EXPECT_EQ(filters[0].quality, 2);
        const Filter& glow = filters[1];
        EXPECT_EQ(glow.kind, Filter::Kind::Glow);
        EXPECT_FLOAT_EQ(glow.color[0], 1);
        EXPECT_FLOAT_EQ(glow.color[1], 0);
        EXPECT_FLOAT_EQ(glow.color[3], 0.5f);
        EXPECT_EQ(glow.strength, 2);
        EXPECT_TRUE(glow.knockout);
        // IN set to true selects the inner side; the bevel names its side as text through TP or
        // type instead.
        EXPECT_EQ(glow.side, Filter::Side::Inner);
        const Filter& bevel = filters[2];
        EXPECT_EQ(bevel.kind, Filter::Kind::Bevel);
        // Channels are scaled from 0..255 to 0..1: the blue byte of #000080 is 0x80, which is 128,
        // giving 128 / 255. Alpha comes from its own key and fills slot 3.
        EXPECT_FLOAT_EQ(bevel.shadow[2], 128 / 255.0f);
        EXPECT_FLOAT_EQ(bevel.shadow[3], 0.25f);
        EXPECT_EQ(bevel.angle, 90);
        EXPECT_EQ(bevel.distance, 5);
        EXPECT_EQ(bevel.side, Filter::Side::Full);
        EXPECT_EQ(filters[3].kind, Filter::Kind::AdjustColor);
    }
}

TEST(FilterReader, KindsItCannotDrawAreNamedOnce) {
    std::vector<std::string> unknown;
    read(R"({"DSF":{},"GGF":{}})", unknown);
    // The same list goes into a second read, where DSF turns up again: it must not be added twice.
    // The empty BLF record still yields a filter.
    const std::vector<Filter> filters = read(R"({"DSF":{},"BLF":{}})", unknown);
    EXPECT_EQ(filters.size(), 1u);
    EXPECT_EQ(unknown, (std::vector<std::string>{"DSF", "GGF"}));
    EXPECT_TRUE(read("null", unknown).empty());
}

TEST(FilterReader, AdjustColourMatrix) {
    struct Case {
        float brightness, contrast, saturation, hue;
        float rgb[3];      // straight colour in
        float expected[3]; // out, before clamping
    } cases[] = {
        {0, 0, 0, 0, {0.2f, 0.5f, 0.8f}, {0.2f, 0.5f, 0.8f}},
        {100, 0, 0, 0, {0.2f, 0.5f, 0.8f}, {0.2f + 100 / 255.0f, 0.5f + 100 / 255.0f, 0.8f + 100 / 255.0f}},
        {0, 100, 0, 0, {0.25f, 0.5f, 1}, {0, 0.5f, 1.5f}},
        {0, 0, -100, 0, {1, 0, 0}, {0.213f, 0.213f, 0.213f}},
        {0, 0, 0, 180, {1, 0, 0}, {-0.574f, 0.426f, 0.426f}},
        // hue turns about grey, so grey stays grey
        {0, 0, 0, 77, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    // Contrast 100 doubles the distance from 0.5, so 0.25 becomes 0 and 1 becomes 1.5. Saturation
    // -100 turns pure red into its grey weight, 0.213 in all channels. Hue 180 gives red 2 * 0.213
    // - 1 = -0.574 and the others 0.426.
    for (const Case& c : cases) {
        float m[3][4];
        FilterReader::adjustColor(c.brightness, c.contrast, c.saturation, c.hue, m);
        for (int row = 0; row < 3; ++row) {
            // The fourth column is a plain offset on the 0..1 scale, which is why brightness 100
            // adds 100 / 255. Results may leave 0..1, as nothing is clamped here.
            const float out = m[row][0] * c.rgb[0] + m[row][1] * c.rgb[1] + m[row][2] * c.rgb[2] + m[row][3];
            EXPECT_NEAR(out, c.expected[row], 1e-3) << "brightness " << c.brightness << " contrast " << c.contrast
                                                    << " saturation " << c.saturation << " hue " << c.hue;
        }
    }
}

} // namespace
