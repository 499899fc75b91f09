#include "effects/ui/EffectBars.h"

namespace linkdesk {
namespace {

// Keeps the caption and value labels clear of the bar's handle.
constexpr int kBarLabelSpacing = 6;

}  // namespace

TLBar* AddEffectBar(QWidget* parent, const TLBarSetup& setup, int top) {
  auto* bar = new TLBar(parent);
  bar->setObjectName(setup.name);
  bar->setGeometry(80, top, 200, 26);
  bar->SetPrec(setup.prec);
  bar->SetMinValue(setup.minValue);
  bar->SetMaxValue(setup.maxValue);
  bar->SetUnit(setup.unit);
  bar->SetLabelSpacing(kBarLabelSpacing);
  bar->SetCaption(setup.caption);
  return bar;
}

}  // namespace linkdesk
