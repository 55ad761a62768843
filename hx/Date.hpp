#pragma once
// The script Date class: a moment in milliseconds since 1970, read in local time.
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <ctime>

namespace hx {

class Date : public Object {
    HX_CLASS(Date, Object)

    // Local time; month counts from 0. Out-of-range parts carry over as mktime does.
    Date(int year, int month, int day, int hour, int min, int sec);

    static Ref<Date> now();
    static Ref<Date> fromTime(double ms);
    // "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD" or "HH:MM:SS" (today's date); else throws.
    static Ref<Date> fromString(const String& s);

    int64_t getTime() const { return ms_; }
    int getFullYear() const;
    int getMonth() const; // 0-based
    int getDate() const;
    int getDay() const; // 0 is Sunday
    int getHours() const;
    int getMinutes() const;
    int getSeconds() const;

    // Local "YYYY-MM-DD HH:MM:SS".
    String toString() const override;

private:
    explicit Date(int64_t ms) : ms_(ms) {}
    std::tm local() const;
    int64_t ms_;
};

} // namespace hx
