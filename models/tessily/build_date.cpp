/*
 * Joins a date text and a time text into one line of 24 characters, adding the weekday, which it
 * works out by counting days.
 */
#include "build_date.h"

#include <cstring>
#include <string>

namespace tessily {

namespace {

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kWeekdayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int kDaysBefore1980 = 3652;  // from 1 January 1970
constexpr int kDaysPerFourYears = 1461;
constexpr int kDaysPerYear = 365;
constexpr int kFirstYear = 1981;
constexpr int kEndOfFebruary = 58;

// Characters other than digits are skipped, so " 5" gives 5 and a text without digits gives 0.
int number(const std::string& digits) {
    int value = 0;
    for (char c : digits) {
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::int16_t FormatBuildDate(char* destination, const char* date, const char* time) {
    const std::string text(date, ::strnlen(date, 11));
    const std::string month = text.substr(0, 3);
    const std::string day = text.size() >= 6 ? text.substr(4, 2) : std::string("  ");
    const std::string year = text.size() >= 11 ? text.substr(7, 4) : std::string("0000");
    const int year_number = number(year);

    int before = 0;
    for (int m = 0; m < 12 && month != kMonthNames[m]; ++m) before += kMonthLengths[m];
    // March begins after 59 days, so only months past February gain the leap day.
    if (year_number % 4 == 0 && before > kEndOfFebruary) ++before;
    const int day_of_year = before + number(day);
    // Counting from 1981 puts the leap year last in each group of four, so the r years before it
    // have 365 days each. For 5 Mar 2024, q is 10, r is 3 and the day of year 65: days is 19422,
    // and 19427 % 7 = 2, Tue.
    const int q = (year_number - kFirstYear) / 4;
    const int r = (year_number - kFirstYear) % 4;
    const int days = kDaysBefore1980 + kDaysPerFourYears * q + kDaysPerYear * r + day_of_year;
    // The second modulo keeps the index from 0 to 6 when an early year makes days negative.
    const int index = ((days + 5) % 7 + 7) % 7;

    const std::string formatted = std::string(kWeekdayNames[index]) + " " + month + " " + day +
                                  " " + std::string(time, ::strnlen(time, 8)) + " " + year;
    const std::size_t n = formatted.size() < kBuildDateLength ? formatted.size() : kBuildDateLength;
    std::memcpy(destination, formatted.data(), n);
    destination[n] = '\0';
    return 0;
}

}  // namespace tessily
