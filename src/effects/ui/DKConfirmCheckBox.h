#pragma once
// A check box that asks before the user changes it: a click or the space key calls
// OnBeforeChange with allowChange = true, and the box changes only when the handler leaves it
// true (or no handler is set). setChecked and setCheckState from code ask nothing.
//
// UI thread only.

#include <QCheckBox>
#include <functional>

namespace linkdesk {

class TDKConfirmCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit TDKConfirmCheckBox(QWidget* parent = nullptr);
  TDKConfirmCheckBox(const QString& text, QWidget* parent = nullptr);

  std::function<void(TDKConfirmCheckBox& sender, bool& allowChange)> OnBeforeChange;

 protected:
  // Every user toggle of a button passes through here; code that sets the state does not.
  void nextCheckState() override;
};

}  // namespace linkdesk
