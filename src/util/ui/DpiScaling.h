#pragma once
// DPI of the current monitor and pixel sizes scaled to it, for sizes the program gives in
// pixels at 96 DPI.
//
// Never scale twice: Qt already multiplies every size in logical (device-independent) pixels by
// the screen's devicePixelRatio. What Qt leaves to the program is the screen's logical DPI,
// QScreen::logicalDotsPerInch(), which is the monitor's DPI divided by the devicePixelRatio:
// 96 when Qt scales fully (144 DPI monitor, ratio 1.5), 120 on a 120 DPI monitor with scaling
// switched off or rounded down to ratio 1. Fonts in points already follow that value. So
// GetCurrentDPI returns the logical DPI, and ScaleForDPI(n) gives logical pixels: a size scaled
// here and then by Qt ends up n x monitor DPI / 96 device pixels, exactly once.
//
// UI thread only.

class QScreen;

namespace linkdesk {

// The rule: n x dpi / 96, rounded to the nearest integer (halves away from zero).
int ScaleForDPI(int n, int dpi);

// The logical DPI of screen, rounded.
int LogicalDpiOf(const QScreen& screen);

// The DPI of the main form's monitor (the application's QMainWindow), or of the primary screen
// while there is none; 96 without any screen. Served from the process-wide cache (TDpiCache,
// 30000 ms), created on first use.
int GetCurrentDPI();

// ScaleForDPI(n, GetCurrentDPI()).
int ScaleForDPI(int n);

}  // namespace linkdesk
