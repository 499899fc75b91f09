/*
 * Finds the monitor of the main window and serves its logical DPI through one process-wide cache,
 * then scales design pixels by that DPI over 96. GetCurrentDPI picks the screen, the cache reads
 * through LogicalDpiOf on a miss, and ScaleForDPI rounds the product.
 */
#include "util/ui/DpiScaling.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <cmath>
#include <cstdint>

#include "util/ui/DpiCache.h"

namespace linkdesk {
namespace {

constexpr int kDesignDpi = 96;

// The program has one main window of its own; a hidden one counts while no visible one exists.
const QWidget* MainForm() {
  const QWidget* found = nullptr;
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<const QMainWindow*>(widget) == nullptr) continue;
    if (widget->isVisible()) return widget;
    if (found == nullptr) found = widget;
  }
  return found;
}

TDpiCache& ProcessDpiCache() {
  static TDpiCache cache(std::chrono::steady_clock::now, [](MonitorHandle monitor) {
    return LogicalDpiOf(*static_cast<const QScreen*>(monitor));
  });
  return cache;
}

}  // namespace

int ScaleForDPI(int n, int dpi) {
  // The product is taken in 64 bits so that n x dpi cannot overflow int.
  const int64_t product = static_cast<int64_t>(n) * dpi;
  const int64_t half = kDesignDpi / 2;
  // Halves round away from zero: n = 5 at 144 DPI gives 720, and (720 + 48) / 96 = 8; n = -5 gives
  // -8.
  return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi
                                       : -((-product + half) / kDesignDpi));
}

int LogicalDpiOf(const QScreen& screen) {
  return static_cast<int>(std::lround(screen.logicalDotsPerInch()));
}

int GetCurrentDPI() {
  const QWidget* form = MainForm();
  const QScreen* monitor = form != nullptr ? form->screen() : QGuiApplication::primaryScreen();
  if (monitor == nullptr) return kDesignDpi;
  return ProcessDpiCache().DpiOf(monitor);
}

int ScaleForDPI(int n) { return ScaleForDPI(n, GetCurrentDPI()); }

}  // namespace linkdesk
