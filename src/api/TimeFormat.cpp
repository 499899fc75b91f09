/*
 * Turns server time-of-day strings into display text. FormatStartTime accepts only three
 * colon-separated parts of one or two digits that are within the hour, minute and second ranges,
 * hands the numbers to a TTimeFormat, and returns any other value unchanged. At construction
 * TTimeFormat decides once whether its strftime format is the plain 24-hour one, and writes such
 * times by hand. Every other format goes to the platform's FormatByLocale. ParseDecimalInt is a
 * separate strict integer reader.
 */
#include "api/TimeFormat.h"

#include <charconv>

namespace linkdesk {

namespace {

bool IsPlainTwentyFourHour(const std::string& format) {
  return format == "%H:%M:%S" || format == "%T";
}

// One part of a time of day as the server writes it: one or two decimal digits, nothing else.
bool ReadTimePart(std::string_view text, int& value) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || text.size() > 2 || !digit(text[0]) || (text.size() == 2 && !digit(text[1]))) {
    return false;
  }
  value = text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
  return true;
}

}  // namespace

TTimeFormat::TTimeFormat(std::shared_ptr<const TLocale> locale, std::string strftimeFormat)
    : FLocale(std::move(locale)),
      FFormat(std::move(strftimeFormat)),
      FPlainTwentyFourHour(IsPlainTwentyFourHour(FFormat)) {}

TTimeFormat::TTimeFormat(std::string strftimeFormat)
    : FLocale(CLocale()),
      FFormat(std::move(strftimeFormat)),
      FPlainTwentyFourHour(IsPlainTwentyFourHour(FFormat)) {}

std::string TTimeFormat::Format(int hours, int minutes, int seconds) const {
  // Relies on the caller keeping to the valid ranges: 7, 5, 9 gives "07:05:09".
  if (FPlainTwentyFourHour) {
    const char text[8] = {static_cast<char>('0' + hours / 10),   static_cast<char>('0' + hours % 10),
                          ':',
                          static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10),
                          ':',
                          static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10)};
    return std::string(text, sizeof text);
  }
  return FormatByLocale(hours, minutes, seconds);
}

bool ParseDecimalInt(std::string_view text, int& value) {
  // from_chars takes a minus but no plus sign.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, 10);
  return error == std::errc() && ptr == end && !text.empty();
}

std::string FormatStartTime(std::string_view value, const TTimeFormat& format) {
  int parts[3] = {0, 0, 0};
  size_t count = 0;
  size_t start = 0;
  for (;;) {
    const size_t colon = value.find(':', start);
    // Each part runs up to the next colon, or to the end once colon is npos, where substr clips
    // the length. A fourth part, as in "1:2:3:4", fails at count == 3.
    if (count == 3 || !ReadTimePart(value.substr(start, colon - start), parts[count])) {
      return std::string(value);
    }
    ++count;
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  // "12:30" stops here with only two parts.
  if (count != 3) return std::string(value);
  const int hours = parts[0], minutes = parts[1], seconds = parts[2];
  if (hours > 23 || minutes > 59 || seconds > 59) return std::string(value);
  return format.Format(hours, minutes, seconds);
}

}  // namespace linkdesk
