/*
 * Widens one tree-view column to fill the viewport while filling is on. Viewport resizes and
 * section resizes both lead to Fill. Resize marks its own resizes so that SectionResized records
 * only widths set by the user or the layout as the column's own.
 */
#include "app/FillColumn.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace linkdesk {

TFillColumn::TFillColumn(QTreeView* view, int column)
    : QObject(view), view_(view), column_(column), ownWidth_(view->header()->sectionSize(column)) {
  view_->viewport()->installEventFilter(this);
  connect(
      view_->header(), &QHeaderView::sectionResized, this,
      [this](int resized, int /*oldWidth*/, int newWidth) { SectionResized(resized, newWidth); });
}

void TFillColumn::SetFilling(bool filling) {
  filling_ = filling;
  if (filling_)
    Fill();
  else
    ShowOwnWidth();
}

void TFillColumn::ShowOwnWidth() { Resize(ownWidth_); }

bool TFillColumn::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize) Fill();
  return QObject::eventFilter(watched, event);
}

void TFillColumn::SectionResized(int column, int newWidth) {
  if (resizing_) return;
  if (column == column_) ownWidth_ = newWidth;
  Fill();
}

void TFillColumn::Fill() {
  const QHeaderView* header = view_->header();
  if (!filling_ || header->isSectionHidden(column_)) return;
  int others = 0;
  for (int column = 0; column < header->count(); ++column)
    if (column != column_) others += header->sectionSize(column);  // 0 when hidden
  // With a viewport 800 wide, other columns taking 500 and an own width of 200, the column gets
  // 300; at 600 it keeps its own 200, so it never shrinks below that.
  Resize(std::max(ownWidth_, view_->viewport()->width() - others));
}

void TFillColumn::Resize(int width) {
  if (view_->header()->sectionSize(column_) == width) return;
  resizing_ = true;
  view_->header()->resizeSection(column_, width);
  resizing_ = false;
}

}  // namespace linkdesk
