// FlxStringUtil's sizes, times and money.
#include "flixel/util/FlxStringUtil.hpp"

#include <gtest/gtest.h>

using flixel::FlxStringUtil;

// Each unit is 1024 of the one before: 537395200 / 1024 = 524800, and / 1024 again = 512.5, hence
// MB. PB is the last unit, so 2048 of them stay PB. The optional second argument is the number of
// decimals kept.
TEST(FlxStringUtil, FormatBytes) {
    struct Case {
        double bytes;
        const char* expected;
    } cases[] = {
        {0, "0Bytes"},
        {1023, "1023Bytes"},
        {1024, "1kB"},
        {1536, "1.5kB"},
        {524800, "512.5kB"},
        {537395200, "512.5MB"},
        {1048575, "1024kB"}, // rounds up after the last division
        {1234567, "1.18MB"},
        {1024.0 * 1024 * 1024 * 1024 * 1024 * 2048, "2048PB"},
    };
    for (const auto& c : cases) EXPECT_EQ(FlxStringUtil::formatBytes(c.bytes).view(), c.expected) << c.bytes;
    EXPECT_EQ(FlxStringUtil::formatBytes(1234567, 0).view(), "1MB");
}

// Fractions are cut, not rounded: 59.99 stays at 0:59 and 0.999 shows as .99. Minutes never carry
// into hours, so 3600 gives 60:00.
TEST(FlxStringUtil, FormatTime) {
    struct Case {
        double seconds;
        bool showMS;
        const char* expected;
    } cases[] = {
        {0, false, "0:00"},   {5, false, "0:05"},       {65, false, "1:05"},  {3600, false, "60:00"},
        {59.99, false, "0:59"}, {61.25, true, "1:01.25"}, {0.999, true, "0:00.99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlxStringUtil::formatTime(c.seconds, c.showMS).view(), c.expected) << c.seconds;
}

// The second argument turns the decimals off; a false third swaps the two separators.
TEST(FlxStringUtil, FormatMoney) {
    EXPECT_EQ(FlxStringUtil::formatMoney(1234567.891).view(), "1,234,567.89");
    EXPECT_EQ(FlxStringUtil::formatMoney(999, false).view(), "999");
    EXPECT_EQ(FlxStringUtil::formatMoney(1000.5, true, false).view(), "1.000,50");
    EXPECT_EQ(FlxStringUtil::formatMoney(-2500, false).view(), "-2,500");
}
