#include "app/TElidedLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace linkdesk {

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
  // The width comes from the layout alone, never from the text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setTextFormat(Qt::PlainText);
}

void TElidedLabel::SetFullText(const QString& text, const QString& detail) {
  fullText_ = text;
  const QString whole = detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail;
  setToolTip(whole);
  setAccessibleDescription(whole);
  ShowElided();
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  ShowElided();
}

void TElidedLabel::ShowElided() {
  // One line: a second line would make the status bar, and so the window, taller.
  const QString line = fullText_.simplified();
  setText(fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width()));
}

}  // namespace linkdesk
