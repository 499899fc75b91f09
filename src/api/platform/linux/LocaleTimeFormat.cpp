/*
 * Formats a time of day with strftime_l under a locale handle that TLocale owns and frees on
 * destruction. FromLocale takes the clock format from the environment's locale, falling back to
 * "%H:%M:%S", and CLocale builds the fixed C locale. Handles are held through shared_ptr, so a
 * handle is freed only when its last holder lets go.
 */
#include <langinfo.h>
#include <locale.h>

#include <ctime>
#include <stdexcept>

#include "api/TimeFormat.h"

namespace linkdesk {

struct TTimeFormat::TLocale {
  explicit TLocale(locale_t handle) : Handle(handle) {}
  ~TLocale() { freelocale(Handle); }
  TLocale(const TLocale&) = delete;
  TLocale& operator=(const TLocale&) = delete;
  locale_t Handle;
};

namespace {

// The name "" takes the locale from the environment's LC_* variables, and a null handle means
// failure.
locale_t NewLocale(const char* name) { return newlocale(LC_ALL_MASK, name, locale_t{}); }

}  // namespace

std::shared_ptr<const TTimeFormat::TLocale> TTimeFormat::CLocale() {
  locale_t handle = NewLocale("C");
  if (!handle) throw std::runtime_error("The C locale is not available");
  return std::make_shared<const TLocale>(handle);
}

TTimeFormat TTimeFormat::FromLocale() {
  locale_t handle = NewLocale("");
  if (!handle) return TTimeFormat("%H:%M:%S");
  auto locale = std::make_shared<const TLocale>(handle);
  std::string format = nl_langinfo_l(T_FMT, handle);
  if (format.empty()) format = "%H:%M:%S";
  return TTimeFormat(std::move(locale), std::move(format));
}

std::string TTimeFormat::FormatByLocale(int hours, int minutes, int seconds) const {
  std::tm time{};
  time.tm_hour = hours;
  time.tm_min = minutes;
  time.tm_sec = seconds;
  char buffer[128];
  const size_t n = strftime_l(buffer, sizeof buffer, FFormat.c_str(), &time, FLocale->Handle);
  // strftime_l returns 0 when the text won't fit in 128 bytes, which yields an empty string.
  return std::string(buffer, n);
}

}  // namespace linkdesk
