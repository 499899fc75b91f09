#pragma once
// TLBar: a horizontal track bar with a caption label on its left and a value label on its right,
// for values with a fixed number of decimals (Prec): the position is the value × 10^Prec.
//
// - Caption sets the caption label and the bar's accessible name.
// - Whenever the position changes (user or code) the bar runs UpdateValueLabel: Value becomes
//   position / 10^Prec, the value label shows it with Prec decimals in the user's locale, a
//   blank and the unit (with ShowSign a "+" before values >= 0), then OnValueChange runs.
// - SetValue raises a value below MinValue to it (the maximum is left to the bar's own limit),
//   stores it, moves the bar to the nearest position (halves to even), then runs OnValueChange,
//   so a value that moves the bar reports twice.
// - MinValue, MaxValue and Prec set the bar's limits to the values × 10^Prec, halves to even.
// - The labels are siblings of the bar, vertically centred on it, LabelSpacing away from it; they
//   follow the bar when it moves, is shown or hidden, or changes parent, and are destroyed with
//   it.
//
// UI thread only.

#include <QLabel>
#include <QPointer>
#include <QString>
#include <functional>

#include "effects/ui/TBar.h"

namespace linkdesk {

class TLBar : public TTBar {
  Q_OBJECT

 public:
  explicit TLBar(QWidget* parent = nullptr);
  ~TLBar() override;

  void SetCaption(const QString& caption);
  QString Caption() const;
  void SetValue(float value);
  float Value() const { return FValue; }
  void SetMinValue(float value);
  float MinValue() const { return FMinValue; }
  void SetMaxValue(float value);
  float MaxValue() const { return FMaxValue; }
  void SetPrec(int prec);
  int Prec() const { return FPrec; }
  void SetUnit(const QString& unit);
  const QString& Unit() const { return F_unit; }
  void SetShowSign(bool showSign);
  bool ShowSign() const { return FShowSign; }
  void SetLabelSpacing(int spacing);
  int LabelSpacing() const { return FLabelSpacing; }

  QLabel* CaptionLabel() const { return FCaptionLabel; }
  QLabel* ValueLabel() const { return FValueLabel; }

  std::function<void(TLBar& sender)> OnValueChange;

  void UpdateValueLabel();

 protected:
  bool event(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ValueChanged();
  void PlaceLabels();

  QPointer<QLabel> FCaptionLabel;
  QPointer<QLabel> FValueLabel;
  float FValue = 0;
  float FMinValue = 0;
  float FMaxValue = 10;
  int FPrec = 0;
  QString F_unit;
  bool FShowSign = false;
  int FLabelSpacing = 0;
};

}  // namespace linkdesk
