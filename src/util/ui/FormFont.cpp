/*
 * Picks the program's window font, falling back to the application font where Segoe UI is not
 * installed, and sets it on a form.
 */
#include "util/ui/FormFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>

namespace linkdesk {

QFont FormFont() {
  static const QString kFamily = QStringLiteral("Segoe UI");
  if (!QFontDatabase::hasFamily(kFamily)) return QApplication::font();
  return QFont(kFamily, 9);
}

void ApplyFormFont(QWidget* form) { form->setFont(FormFont()); }

}  // namespace linkdesk
