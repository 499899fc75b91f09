/*
 * Formats a time of day for the user's Windows locale. FromLocale reads the locale's time picture
 * and keeps it, unless the picture can't be read or is plain "HH:mm:ss"; in those cases it uses a
 * strftime format instead. FormatByLocale then takes the strftime path when the kept picture is
 * empty and asks GetTimeFormatEx otherwise.
 */
#include <windows.h>

#include <ctime>

#include "api/TimeFormat.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {

// The user's time picture ("HH:mm:ss", "h:mm:ss tt"); empty for the strftime formats, which the
// C runtime writes in its "C" locale.
struct TTimeFormat::TLocale {
  std::wstring Picture;
};

std::shared_ptr<const TTimeFormat::TLocale> TTimeFormat::CLocale() {
  return std::make_shared<const TLocale>();
}

TTimeFormat TTimeFormat::FromLocale() {
  wchar_t picture[80];
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIMEFORMAT, picture, 80) <= 0 ||
      std::wstring_view(picture) == L"HH:mm:ss") {
    return TTimeFormat("%H:%M:%S");
  }
  return TTimeFormat(std::make_shared<const TLocale>(TLocale{picture}), {});
}

std::string TTimeFormat::FormatByLocale(int hours, int minutes, int seconds) const {
  if (FLocale->Picture.empty()) {
    std::tm time{};
    time.tm_hour = hours;
    time.tm_min = minutes;
    time.tm_sec = seconds;
    char buffer[128];
    const size_t n = std::strftime(buffer, sizeof buffer, FFormat.c_str(), &time);
    return std::string(buffer, n);
  }
  SYSTEMTIME time{};
  time.wHour = static_cast<WORD>(hours);
  time.wMinute = static_cast<WORD>(minutes);
  time.wSecond = static_cast<WORD>(seconds);
  wchar_t text[80];
  const int n = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, FLocale->Picture.c_str(), text,
                                80);
  // GetTimeFormatEx counts the terminating null in n, so n - 1 leaves it out; a result of 0 means
  // failure and gives an empty string.
  return n > 0 ? Utf8FromWide(std::wstring_view(text, static_cast<size_t>(n - 1))) : std::string();
}

}  // namespace linkdesk
