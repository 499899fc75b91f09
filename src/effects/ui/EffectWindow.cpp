/*
 * Gives the built-in effect dialogs their shared life cycle. The window deletes itself when
 * closed, runs FormShow once at its first show, and runs FormClose at each close event. It can
 * also push the item's Params to the running effect.
 */
#include "effects/ui/EffectWindow.h"

#include <QCloseEvent>

#include "effects/chain/DSPItem.h"
#include "effects/chain/IntegratedDSP.h"

namespace linkdesk {

TEffectWindow::TEffectWindow(TDSPItemC& item, QWidget* parent) : QDialog(parent), D(item) {
  setAttribute(Qt::WA_DeleteOnClose);
}

void TEffectWindow::reject() { close(); }

QPushButton* TEffectWindow::AddButton(const char* name, const QString& text, const QRect& place,
                                      std::function<void()> onClick) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(name);
  button->setGeometry(place);
  connect(button, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
  return button;
}

void TEffectWindow::UpdateRunningEffect() {
  // A null IntDsp means no running effect, so an edit then lives only in D.Params.
  if (D.IntDsp) D.IntDsp->UpdateDSP();
}

void TEffectWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!FShown) {
    FShown = true;
    FormShow();
  }
}

// QDialog's own handling would reject, which ends up here again; closing is always allowed.
void TEffectWindow::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

}  // namespace linkdesk
