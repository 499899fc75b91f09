#pragma once
// How start times are shown: a time of day in the user's long time format. On Linux that is the
// locale's time format (nl_langinfo T_FMT of the environment's locale).
//
// Threading: immutable after construction; one object may be used by any number of threads.

#include <memory>
#include <string>
#include <string_view>

namespace linkdesk {

class TTimeFormat {
 public:
  // The environment's locale (LC_ALL, LC_TIME, LANG) and its time format; "C" when that locale
  // is not installed.
  static TTimeFormat FromLocale();
  // A strftime format under the "C" locale.
  explicit TTimeFormat(std::string strftimeFormat);

  // The time of day h:m:s (valid ranges) written in this format.
  std::string Format(int hours, int minutes, int seconds) const;

 private:
  struct TLocale;
  TTimeFormat(std::shared_ptr<const TLocale> locale, std::string strftimeFormat);

  std::shared_ptr<const TLocale> FLocale;
  std::string FFormat;
  // The 24-hour "hh:mm:ss" form of most locales, written without strftime: it is the hot part of
  // reading a long playlist.
  bool FPlainTwentyFourHour = false;
};

// The start time of a playlist item for display: a well-formed time of day, three ":"-separated
// parts of one or two decimal digits each (hours 0-23, minutes and seconds 0-59), is written in
// format; any other value is returned unchanged, so text the server meant otherwise (a date, a
// blank, a sign) is never shown as a wrong time.
std::string FormatStartTime(std::string_view value, const TTimeFormat& format);

// A decimal integer with an optional sign and nothing else around it, or false.
bool ParseDecimalInt(std::string_view text, int& value);

}  // namespace linkdesk
