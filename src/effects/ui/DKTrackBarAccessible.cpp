/*
 * Answers assistive technology for a track bar by asking the bar on every request, so nothing is
 * cached here. Texts come from the bar's name, value and description; the numeric value interface
 * turns the value text back into a number so that both agree.
 */
#include "effects/ui/DKTrackBarAccessible.h"

#include <QLocale>
#include <algorithm>

#include "effects/ui/DKTrackBar.h"

namespace linkdesk {

TDKTrackBarAccessible::TDKTrackBarAccessible(TDKTrackBar* bar)
    : QAccessibleWidget(bar, QAccessible::Slider) {}

TDKTrackBar* TDKTrackBarAccessible::Bar() const { return static_cast<TDKTrackBar*>(widget()); }

QAccessible::Role TDKTrackBarAccessible::role() const { return QAccessible::Slider; }

QString TDKTrackBarAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      return Bar()->AccessibleNameText();
    case QAccessible::Value:
      return Bar()->AccessibleValueText(Bar()->value());
    case QAccessible::Description:
      return Bar()->GetAccessibleDescription();
    default:
      return QString();
  }
}

int TDKTrackBarAccessible::childCount() const { return 0; }

QAccessibleInterface* TDKTrackBarAccessible::child(int) const { return nullptr; }

int TDKTrackBarAccessible::indexOfChild(const QAccessibleInterface*) const { return -1; }

// Only the value interface is offered; requests for any other interface get nothing.
void* TDKTrackBarAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return nullptr;
}

QVariant TDKTrackBarAccessible::NumberOf(int position) const {
  const QString text = Bar()->AccessibleValueText(position);
  bool ok = false;
  // Reading with the same locale that formats the ratio text turns "5,0" into 5.0.
  const double number = QLocale().toDouble(text, &ok);
  if (ok) return number;
  return position;
}

QVariant TDKTrackBarAccessible::currentValue() const { return NumberOf(Bar()->value()); }

// Assistive technology reads this bar but does not move it.
void TDKTrackBarAccessible::setCurrentValue(const QVariant&) {}

// A replaced value text may run against the position (the equaliser's gain falls as the
// position rises), so the ends are ordered after mapping.
QVariant TDKTrackBarAccessible::maximumValue() const {
  // Example: if the lowest position reads 12 and the highest reads -12, the maximum is 12 and the
  // minimum -12.
  const QVariant a = NumberOf(Bar()->minimum());
  const QVariant b = NumberOf(Bar()->maximum());
  return std::max(a.toDouble(), b.toDouble());
}

QVariant TDKTrackBarAccessible::minimumValue() const {
  const QVariant a = NumberOf(Bar()->minimum());
  const QVariant b = NumberOf(Bar()->maximum());
  return std::min(a.toDouble(), b.toDouble());
}

// An empty variant reports no step size.
QVariant TDKTrackBarAccessible::minimumStepSize() const { return QVariant(); }

QAccessibleInterface* CreateDKTrackBarAccessible(const QString&, QObject* object) {
  // Other objects get nullptr, which leaves them to Qt's other factories and built-in interfaces.
  if (auto* bar = qobject_cast<TDKTrackBar*>(object)) return new TDKTrackBarAccessible(bar);
  return nullptr;
}

}  // namespace linkdesk
