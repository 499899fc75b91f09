/*
 * Answers a monitor's DPI from the map while the single stamp is fresh; otherwise it reads that
 * DPI and restamps the whole cache.
 */
#include "util/ui/DpiCache.h"

namespace linkdesk {

int TDpiCache::DpiOf(MonitorHandle monitor) {
  const auto now = clock_();
  if (stamped_ && now - stamp_ <= kMaxAge) {
    const auto found = dpi_.find(monitor);
    if (found != dpi_.end()) return found->second;
  }
  const int dpi = read_(monitor);
  dpi_[monitor] = dpi;
  stamp_ = now;
  stamped_ = true;
  return dpi;
}

}  // namespace linkdesk
