#pragma once
// The labelled bars of the compressor and gain windows: one row each, caption on the left, value
// on the right.
//
// UI thread only.

#include <QString>

#include "effects/ui/LBar.h"

namespace linkdesk {

struct TLBarSetup {
  const char* name;  // the bar's object name
  const char* caption;
  float minValue;
  float maxValue;
  int prec;
  const char* unit;
};

// A bar set up as described, its row's top at top, in the common column of both windows.
TLBar* AddEffectBar(QWidget* parent, const TLBarSetup& setup, int top);

}  // namespace linkdesk
