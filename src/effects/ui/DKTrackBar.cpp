/*
 * Keeps the texts a screen reader receives for a bar and tells Qt's accessibility layer when the
 * name or description changes, so a running reader reads them again. The answering object calls
 * back into AccessibleNameText and AccessibleValueText for every request.
 */
#include "effects/ui/DKTrackBar.h"

#include <QAccessible>
#include <QLabel>
#include <mutex>

#include "effects/ui/DKTrackBarAccessible.h"

namespace linkdesk {

namespace {

void InstallAccessibleFactoryOnce() {
  static std::once_flag once;
  // call_once keeps every later bar from installing the factory again.
  std::call_once(once, [] { QAccessible::installFactory(&CreateDKTrackBarAccessible); });
}

void NotifyNameChanged(TDKTrackBar* bar) {
  QAccessibleEvent event(bar, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

TDKTrackBar::TDKTrackBar(QWidget* parent) : TDKTrackBar(Qt::Horizontal, parent) {}

TDKTrackBar::TDKTrackBar(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent) {
  InstallAccessibleFactoryOnce();
}

void TDKTrackBar::SetAccessibleName(const QString& name) {
  FAccessibleName = name;
  NotifyNameChanged(this);
}

void TDKTrackBar::SetAccessibleDescription(const QString& description) {
  FAccessibleDescription = description;
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void TDKTrackBar::SetAssociateLabel(QLabel* label) {
  FAssociateLabel = label;
  NotifyNameChanged(this);
}

QString TDKTrackBar::AccessibleNameText() const {
  // The QPointer clears itself when the label is destroyed, so the name then falls back to
  // AccessibleName.
  return FAssociateLabel ? FAssociateLabel->text() : FAccessibleName;
}

QString TDKTrackBar::AccessibleValueText(int position) {
  QString value = QString::number(position);
  if (OnGetAccessibleValue) OnGetAccessibleValue(*this, value);
  return value;
}

}  // namespace linkdesk
