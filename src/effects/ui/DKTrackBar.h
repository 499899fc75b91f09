#pragma once
// A track bar that answers screen readers itself, as a slider: its name is the text of
// AssociateLabel when one is set, else AccessibleName; its value is the position as a decimal
// integer, which OnGetAccessibleValue may replace (the equaliser reports the gain, the
// compressor's ratio a decimal); its description is AccessibleDescription. The value interface
// reports the same text read as a number in the user's locale, so that assistive technology
// that asks for a number hears what the text says. Assistive technology cannot set the value.
//
// The answering object is installed for every TDKTrackBar (and derived class) through a Qt
// accessibility factory, once per process, when the first bar is created.
//
// UI thread only. The associated label is not owned; it may be destroyed before the bar.

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <functional>

namespace linkdesk {

class TDKTrackBar : public QSlider {
  Q_OBJECT

 public:
  explicit TDKTrackBar(QWidget* parent = nullptr);
  explicit TDKTrackBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  void SetAccessibleName(const QString& name);
  const QString& GetAccessibleName() const { return FAccessibleName; }
  void SetAccessibleDescription(const QString& description);
  const QString& GetAccessibleDescription() const { return FAccessibleDescription; }
  void SetAssociateLabel(QLabel* label);
  QLabel* GetAssociateLabel() const { return FAssociateLabel; }

  // May replace the value text a screen reader receives for the current position.
  std::function<void(TDKTrackBar& sender, QString& value)> OnGetAccessibleValue;

  // What a screen reader receives as the name and as the value text of the given position.
  QString AccessibleNameText() const;
  QString AccessibleValueText(int position);

 private:
  QString FAccessibleName;
  QString FAccessibleDescription;
  QPointer<QLabel> FAssociateLabel;
};

}  // namespace linkdesk
