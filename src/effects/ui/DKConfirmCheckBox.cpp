/*
 * Lets a handler veto a user toggle: nextCheckState asks OnBeforeChange first and falls through to
 * the normal toggle only when the handler allows it.
 */
#include "effects/ui/DKConfirmCheckBox.h"

namespace linkdesk {

TDKConfirmCheckBox::TDKConfirmCheckBox(QWidget* parent) : QCheckBox(parent) {}

TDKConfirmCheckBox::TDKConfirmCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent) {}

void TDKConfirmCheckBox::nextCheckState() {
  bool allowChange = true;
  if (OnBeforeChange) OnBeforeChange(*this, allowChange);
  if (allowChange) QCheckBox::nextCheckState();
}

}  // namespace linkdesk
