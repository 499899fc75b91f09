#include "app/TElidedLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace linkdesk {

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
  // The width comes from the layout alone, never from the text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setTextFormat(Qt::PlainText);
}

void TElidedLabel::SetFullText(const QString& text) {
  fullText_ = text;
  setToolTip(text);
  setAccessibleDescription(text);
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
