#pragma once
// The object that answers assistive technology for a TDKTrackBar (see DKTrackBar.h): role
// slider, name, value text and number, description, focus state, screen rectangle and the
// parent's object; it has no children and offers no actions.
//
// UI thread only.

#include <QAccessibleWidget>

class QObject;
class QString;

namespace linkdesk {

class TDKTrackBar;

class TDKTrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TDKTrackBarAccessible(TDKTrackBar* bar);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  TDKTrackBar* Bar() const;
  // The value text of a position read as a number in the user's locale; the position itself
  // when the text is no number.
  QVariant NumberOf(int position) const;
};

// The accessibility factory: an answering object for a TDKTrackBar, nothing for other objects.
QAccessibleInterface* CreateDKTrackBarAccessible(const QString& className, QObject* object);

}  // namespace linkdesk
