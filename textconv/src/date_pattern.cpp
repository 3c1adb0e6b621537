/*
 * Writes a date and time by a text pattern, read once from left to right. At each position longer
 * tokens are tried before the shorter ones that begin them, and a character no token claims is
 * copied. Whether an hour field came last is carried along, since it decides if "m" means minutes
 * or month.
 */
#include <array>
#include <string>

#include "textconv/text_conversions.h"

namespace textconv {

namespace {

constexpr std::array<const char*, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string TwoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

bool StartsWith(std::string_view s, std::size_t at, std::string_view token) {
  return s.compare(at, token.size(), token) == 0;
}

struct DateFields {
  const std::tm& when;
  bool twelve_hour;

  // On the twelve-hour clock 0 and 12 both give 12, and 13 gives 1.
  int Hour() const {
    if (!twelve_hour) return when.tm_hour;
    const int h = when.tm_hour % 12;
    return h == 0 ? 12 : h;
  }
};

}  // namespace

std::string PatternText(const std::tm& when, std::string_view pattern) {
  const DateFields f{when, pattern.find("AMPM") != std::string_view::npos};
  // The abbreviation is looked up before take tests for "mmm", so the index must be in range even
  // when that token is absent; a bad month counts as January.
  const int month = when.tm_mon >= 0 && when.tm_mon < 12 ? when.tm_mon : 0;
  std::string out;
  bool after_hour = false;  // "m" right after an hour field means minutes
  for (std::size_t i = 0; i < pattern.size();) {
    auto take = [&](std::string_view token, const std::string& text, bool hour = false) {
      if (!StartsWith(pattern, i, token)) return false;
      out += text;
      i += token.size();
      // A matched field other than an hour ends the hold: in "hh:mm mm" the minutes come first,
      // then the month.
      after_hour = hour;
      return true;
    };
    if (take("AMPM", when.tm_hour < 12 ? "AM" : "PM") || take("yyyy", std::to_string(when.tm_year + 1900)) ||
        take("hh", TwoDigits(f.Hour()), true) || take("h", std::to_string(f.Hour()), true) ||
        take("nn", TwoDigits(when.tm_min)) || take("ss", TwoDigits(when.tm_sec)) ||
        take("dd", TwoDigits(when.tm_mday)) || take("d", std::to_string(when.tm_mday))) {
      continue;
    }
    if (after_hour && (take("mm", TwoDigits(when.tm_min)) || take("m", std::to_string(when.tm_min)))) continue;
    if (take("mmm", kMonthAbbreviations[static_cast<std::size_t>(month)]) || take("mm", TwoDigits(month + 1)) ||
        take("m", std::to_string(month + 1))) {
      continue;
    }
    out += pattern[i++];  // a literal keeps an hour field's hold on a following "mm"
  }
  return out;
}

}  // namespace textconv
