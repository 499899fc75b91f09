/*
 * Keeps a slider's integer position in step with a float value that has Prec decimals, and keeps
 * two sibling labels beside the bar. Every position change, from the user or from SetValue, goes
 * through UpdateValueLabel. That method recomputes Value, redraws the value label, places the
 * labels and calls OnValueChange.
 */
#include "effects/ui/LBar.h"

#include <QEvent>
#include <QLocale>
#include <cmath>

#include "effects/presets/EffectWindowText.h"

namespace linkdesk {

TLBar::TLBar(QWidget* parent)
    : TTBar(Qt::Horizontal, parent),
      FCaptionLabel(new QLabel(parent)),
      FValueLabel(new QLabel(parent)) {
  FCaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setRange(ScaledPosition(FMinValue, FPrec), ScaledPosition(FMaxValue, FPrec));
  connect(this, &QSlider::valueChanged, this, [this] { UpdateValueLabel(); });
  UpdateValueLabel();
}

TLBar::~TLBar() {
  // QPointer turns these deletes into no-ops when the parent has already destroyed a label.
  delete FCaptionLabel.data();
  delete FValueLabel.data();
}

void TLBar::SetCaption(const QString& caption) {
  FCaptionLabel->setText(caption);
  FCaptionLabel->adjustSize();
  SetAccessibleName(caption);
  PlaceLabels();
}

QString TLBar::Caption() const { return FCaptionLabel->text(); }

void TLBar::SetValue(float value) {
  if (value < FMinValue) value = FMinValue;
  FValue = value;
  setValue(ScaledPosition(value, FPrec));
  // When the position changed, setValue already ran UpdateValueLabel, which replaced FValue with
  // the rounded position. This call then reports a second time; for example, SetValue(2.4) at Prec
  // 0 leaves Value at 2.
  ValueChanged();
}

void TLBar::SetMinValue(float value) {
  FMinValue = value;
  setMinimum(ScaledPosition(value, FPrec));
}

void TLBar::SetMaxValue(float value) {
  FMaxValue = value;
  setMaximum(ScaledPosition(value, FPrec));
}

void TLBar::SetPrec(int prec) {
  FPrec = prec;
  setRange(ScaledPosition(FMinValue, FPrec), ScaledPosition(FMaxValue, FPrec));
  UpdateValueLabel();
}

void TLBar::SetUnit(const QString& unit) {
  F_unit = unit;
  UpdateValueLabel();
}

void TLBar::SetShowSign(bool showSign) {
  FShowSign = showSign;
  UpdateValueLabel();
}

void TLBar::SetLabelSpacing(int spacing) {
  FLabelSpacing = spacing;
  PlaceLabels();
}

void TLBar::UpdateValueLabel() {
  // Example: position 125 at Prec 1 gives a Value of 12.5.
  FValue = static_cast<float>(value() / std::pow(10.0, FPrec));
  const std::string text = FormatBarValue(FValue, FPrec, F_unit.toStdString(), FShowSign,
                                          QLocale().decimalPoint().toStdString());
  FValueLabel->setText(QString::fromStdString(text));
  FValueLabel->adjustSize();
  PlaceLabels();
  ValueChanged();
}

void TLBar::ValueChanged() {
  if (OnValueChange) OnValueChange(*this);
}

void TLBar::PlaceLabels() {
  const QRect bar = geometry();
  const auto top = [&bar](const QLabel* label) {
    // A 26-pixel-high bar at top 6 with a 16-pixel-high label puts the label's top at 6 + 13 - 8 -
    // 2 = 9.
    return bar.top() + bar.height() / 2 - label->height() / 2 - 2;
  };
  FCaptionLabel->move(bar.left() - FLabelSpacing - FCaptionLabel->width(), top(FCaptionLabel));
  FValueLabel->move(bar.left() + bar.width() + FLabelSpacing, top(FValueLabel));
}

bool TLBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
      for (QLabel* label : {FCaptionLabel.data(), FValueLabel.data()}) {
        label->setParent(parentWidget());
        // The labels stay hidden while the bar has no parent.
        label->setVisible(parentWidget() != nullptr && !isHidden());
      }
      PlaceLabels();
      break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      FCaptionLabel->setVisible(!isHidden());
      FValueLabel->setVisible(!isHidden());
      break;
    default:
      break;
  }
  return TTBar::event(event);
}

void TLBar::moveEvent(QMoveEvent* event) {
  TTBar::moveEvent(event);
  PlaceLabels();
}

void TLBar::resizeEvent(QResizeEvent* event) {
  TTBar::resizeEvent(event);
  PlaceLabels();
}

}  // namespace linkdesk
