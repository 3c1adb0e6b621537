/*
 * Checks that FormatBuildDate turns a date text and a time text into one line that opens with the
 * weekday. The helper format() makes the call and expects status 0, while weekday() supplies the
 * expected day name from the C library, so the two calendars are worked out separately.
 */
#include "build_date.h"

#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string format(const char* date, const char* time) {
    // One zeroed character more than the date needs, so the text still ends after a full-length
    // result.
    char text[tessily::kBuildDateLength + 1] = {};
    EXPECT_EQ(tessily::FormatBuildDate(text, date, time), 0);
    return text;
}

// The weekday of a date from the C library's own calendar.
std::string weekday(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // mktime fills in tm_wday from the other fields; without the call it would stay 0 and every
    // date would read "Sun".
    std::mktime(&t);
    static const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return names[t.tm_wday];
}

TEST(BuildDate, FormsTheTwentyFourCharacterDate) {
    EXPECT_EQ(format("May 14 2001", "15:27:03"), "Mon May 14 15:27:03 2001");
    EXPECT_EQ(format("Jan  1 1981", "00:00:00"), "Thu Jan  1 00:00:00 1981");
    EXPECT_EQ(format("Mar  4 2025", "09:30:00"), "Tue Mar  4 09:30:00 2025");
}

TEST(BuildDate, WeekdayAgreesWithTheCalendarOverTheYears) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int year = 1981; year <= 2099; year += 7) {
        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 9, 28}) {
                char date[16];
                // %2d pads a one-digit day with a space, as in "Jan  1 1981".
                std::snprintf(date, sizeof date, "%s %2d %d", months[month - 1], day, year);
                EXPECT_EQ(format(date, "12:00:00").substr(0, 3), weekday(year, month, day)) << date;
            }
        }
    }
    // Leap days.
    EXPECT_EQ(format("Feb 29 2024", "12:00:00").substr(0, 3), weekday(2024, 2, 29));
    EXPECT_EQ(format("Mar  1 2024", "12:00:00").substr(0, 3), weekday(2024, 3, 1));
}

}  // namespace
