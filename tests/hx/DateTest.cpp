/*
 * Checks conversions between dates, text and milliseconds since 1970. The fixture switches the
 * process-wide time zone before each test and puts it back afterwards, so later tests in the same
 * program see the zone they started with.
 */
#include "hx/Date.hpp"
#include "hx/Exception.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace hx;

namespace {
// Runs every test of this file in one fixed zone, so local times are known.
class DateTest : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied, because setenv may invalidate the pointer from getenv.
        saved_ = tz ? tz : "";
        // Kept apart from the text, since an empty TZ and an unset one mean different zones.
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed TZ.
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool hadTz_ = false;
};
} // namespace

TEST_F(DateTest, TextFormPadsEveryPartButTheYear) {
    // Months count from 0, so 0 prints as 01.
    auto d = make<Date>(2024, 0, 5, 13, 45, 9);
    EXPECT_EQ(d->toString().str(), "2024-01-05 13:45:09");
    EXPECT_EQ(d->getTime(), 1704462309000LL);
    EXPECT_EQ(d->getFullYear(), 2024);
    EXPECT_EQ(d->getMonth(), 0);
    EXPECT_EQ(d->getDate(), 5);
    EXPECT_EQ(d->getDay(), 5); // a Friday
    EXPECT_EQ(d->getHours(), 13);
    EXPECT_EQ(d->getMinutes(), 45);
    EXPECT_EQ(d->getSeconds(), 9);
}

TEST_F(DateTest, FromTimeAndFromString) {
    EXPECT_EQ(Date::fromTime(1704462309999.0)->toString().str(), "2024-01-05 13:45:09");
    // One millisecond before 1970 must round down to second -1; cutting towards zero would print
    // 1970-01-01 00:00:00.
    EXPECT_EQ(Date::fromTime(-1)->toString().str(), "1969-12-31 23:59:59");
    EXPECT_EQ(Date::fromString("2024-01-05 13:45:09")->getTime(), 1704462309000LL);
    EXPECT_EQ(Date::fromString("2024-02-29")->toString().str(), "2024-02-29 00:00:00");
    EXPECT_EQ(Date::fromString("08:30:00")->getHours(), 8);
    for (const char* bad : {"2024-1-05 13:45:09", "yesterday", "", "2024/01/05"})
        EXPECT_THROW(Date::fromString(bad), Exception) << bad;
}

TEST_F(DateTest, NowIsWholeMillisecondsSince1970) {
    // Whole seconds, so this is never later than the now read next.
    int64_t before = static_cast<int64_t>(std::time(nullptr)) * 1000;
    int64_t now = Date::now()->getTime();
    EXPECT_GE(now, before);
    EXPECT_LT(now, before + 10000);
}
