#pragma once
// How start times are shown: a time of day in the user's long time format: on Linux the locale's
// time format (nl_langinfo T_FMT of the environment's locale), on Windows the user's time format
// (LOCALE_STIMEFORMAT through GetTimeFormatEx). The system's part is in
// platform/<system>/LocaleTimeFormat.cpp.
//
// Threading: immutable after construction; one object may be used by any number of threads.

#include <memory>
#include <string>
#include <string_view>

namespace linkdesk {

class TTimeFormat {
 public:
  // The user's time format: on Linux the environment's locale (LC_ALL, LC_TIME, LANG), "C" when
  // that locale is not installed; on Windows the user's regional settings.
  static TTimeFormat FromLocale();
  // A strftime format under the "C" locale.
  explicit TTimeFormat(std::string strftimeFormat);

  // The time of day h:m:s (valid ranges) written in this format.
  std::string Format(int hours, int minutes, int seconds) const;

 private:
  struct TLocale;
  TTimeFormat(std::shared_ptr<const TLocale> locale, std::string strftimeFormat);
  // The "C" locale of the strftime formats.
  static std::shared_ptr<const TLocale> CLocale();
  // Any format but the plain 24-hour one, by the system's means.
  std::string FormatByLocale(int hours, int minutes, int seconds) const;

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
