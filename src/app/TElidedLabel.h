#pragma once
// A one-line label that never asks for more width than it is given: its text is shown on one
// line and elided at the right to the label's width, and the whole text is its tool-tip and its
// accessible description, followed by a detail when one is given. A long text (a server's error
// page, say) so never widens the window.
//
// Threading: UI thread only.

#include <QLabel>

namespace linkdesk {

class TElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TElidedLabel(QWidget* parent = nullptr);

  // Shows text, elided as far as needed; line breaks are shown as blanks. detail, when there is
  // one, is added to the tool-tip and the accessible description below the text.
  void SetFullText(const QString& text, const QString& detail = QString());
  const QString& FullText() const { return fullText_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowElided();

  QString fullText_;
};

}  // namespace linkdesk
