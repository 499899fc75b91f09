/*
 * Turns a tree view into a flat list of whole-row selections and routes every drag. Its own drags
 * begin in startDrag with the model's mimeData. Each drag event goes through MayDrop: data that
 * IsOutsideDrop recognises is accepted as a copy as soon as OutsideDrop is set; any other data
 * needs both the model's source check and DragOver. Drops end in OutsideDrop or DragDrop. While a
 * drag is near the top or bottom edge, a timer scrolls one step at a time; leaving or dropping
 * stops it.
 */
#include "app/TVirtualTreePlaylist.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <set>

#include "app/DroppedVoiceTrack.h"

namespace linkdesk {
namespace {

// Up to 20 scroll steps per second while the pointer stays in an edge band.
constexpr int kDragScrollIntervalMs = 50;

}  // namespace

// The style's width is kept; the height is replaced only when positive, so the default 0 leaves
// the style's height.
QSize TPlaylistRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (rowHeight_ > 0) size.setHeight(rowHeight_);
  return size;
}

// No root decoration and zero indentation make the tree draw as a plain list. DragDrop mode,
// unlike InternalMove, also lets data from other programs arrive.
TVirtualTreePlaylist::TVirtualTreePlaylist(QWidget* parent)
    : QTreeView(parent), delegate_(new TPlaylistRowDelegate(this)) {
  setItemDelegate(delegate_);
  setRootIsDecorated(false);
  setIndentation(0);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setMouseTracking(true);  // hot tracking
  setAttribute(Qt::WA_Hover);
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);  // drag events arrive at the viewport
  setDropIndicatorShown(false);
  setDefaultDropAction(Qt::MoveAction);
  setDragDropMode(QAbstractItemView::DragDrop);
  setAutoScroll(false);  // the view's own scrolling also goes sideways; see UpdateDragScroll

  QHeaderView* columns = header();
  columns->setFixedHeight(kHeaderHeight);
  columns->setSectionsMovable(true);
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setStretchLastSection(false);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  dragScrollTimer_.setInterval(kDragScrollIntervalMs);
  connect(&dragScrollTimer_, &QTimer::timeout, this, &TVirtualTreePlaylist::DragScrollStep);
}

// Setting the delegate's height alone does not make the view measure again; the delayed layout
// makes it ask for the new size hint.
void TVirtualTreePlaylist::SetRowHeight(int height) {
  delegate_->SetRowHeight(height);
  scheduleDelayedItemsLayout();
}

// Returns an empty list when no model has been set, since there is then no selection model.
QList<int> TVirtualTreePlaylist::SelectedRows() const {
  // Rows are selected whole, so a row counts when any of its cells is selected.
  std::set<int> rows;
  if (selectionModel() != nullptr) {
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.insert(index.row());
  }
  return QList<int>(rows.begin(), rows.end());
}

// setCurrentIndex with ClearAndSelect and Rows moves the current index to the row and selects the
// whole row in one step. A model must be set.
void TVirtualTreePlaylist::SelectOnly(int row) {
  selectionModel()->setCurrentIndex(
      model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A left press on empty space returns without calling the base class, so no rubber-band selection
// starts there; without Ctrl or Alt it also clears the selection.
void TVirtualTreePlaylist::mousePressEvent(QMouseEvent* event) {
  const bool emptySpace = !indexAt(event->position().toPoint()).isValid();
  if (event->button() == Qt::LeftButton && emptySpace) {
    // No selecting by dragging over empty space; Ctrl or Alt keep the selection.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) clearSelection();
    return;
  }
  QTreeView::mousePressEvent(event);
}

// supportedActions is ignored and only Move is offered. Nothing starts when nothing is selected or
// no model is set.
void TVirtualTreePlaylist::startDrag(Qt::DropActions /*supportedActions*/) {
  const QModelIndexList indexes = selectionModel()->selectedIndexes();
  if (indexes.isEmpty() || model() == nullptr) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(model()->mimeData(indexes));
  // The drop handler does all the work; the view never removes the dragged rows itself.
  drag->exec(Qt::MoveAction, Qt::MoveAction);
}

// Without an OutsideDrop handler, outside data is not treated as outside and goes to the model's
// check instead.
bool TVirtualTreePlaylist::IsOutside(const QDropEvent* event) const {
  return OutsideDrop && IsOutsideDrop(*event->mimeData());
}

// Outside data is checked first, so DragOver is never asked about it. The model ignores the
// position, hence -1, -1 and an empty parent. An unset DragOver refuses.
bool TVirtualTreePlaylist::MayDrop(const QDropEvent* event) const {
  if (IsOutside(event)) return true;
  return model() != nullptr &&
         model()->canDropMimeData(event->mimeData(), Qt::MoveAction, -1, -1, QModelIndex()) &&
         DragOver && DragOver();
}

// A refused event is ignored, so the cursor shows that no drop is possible here.
void TVirtualTreePlaylist::AcceptIfAllowed(QDropEvent* event) {
  if (MayDrop(event)) {
    event->setDropAction(IsOutside(event) ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void TVirtualTreePlaylist::dragEnterEvent(QDragEnterEvent* event) { AcceptIfAllowed(event); }

// Edge scrolling is updated before the acceptance check, so it also runs over rows where a drop is
// refused.
void TVirtualTreePlaylist::dragMoveEvent(QDragMoveEvent* event) {
  UpdateDragScroll(event->position().toPoint());
  AcceptIfAllowed(event);
}

void TVirtualTreePlaylist::dragLeaveEvent(QDragLeaveEvent* event) {
  dragScrollTimer_.stop();
  event->accept();
}

// The check runs again at the drop, because DragOver may answer differently than at the last move.
// targetRow is -1 below the last row. The event is accepted before the handler runs.
void TVirtualTreePlaylist::dropEvent(QDropEvent* event) {
  dragScrollTimer_.stop();
  if (!MayDrop(event)) {
    event->ignore();
    return;
  }
  const int targetRow = indexAt(event->position().toPoint()).row();
  if (IsOutside(event)) {
    event->setDropAction(Qt::CopyAction);  // a file manager must never delete the file
    event->accept();
    OutsideDrop(*event->mimeData(), targetRow);
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
  if (DragDrop) DragDrop(targetRow);
}

// With a margin of 16 and a viewport 400 high: y below 16 scrolls up, y at 384 or more scrolls
// down, anything between stops. A running timer is not restarted, so repeated move events do not
// keep delaying the next step.
void TVirtualTreePlaylist::UpdateDragScroll(const QPoint& point) {
  // The margin is in viewport coordinates, like the point.
  const int margin = autoScrollMargin();
  const int height = viewport()->height();
  dragScrollDirection_ = point.y() < margin ? -1 : point.y() >= height - margin ? 1 : 0;
  if (dragScrollDirection_ == 0)
    dragScrollTimer_.stop();
  else if (!dragScrollTimer_.isActive())
    dragScrollTimer_.start();
}

// The scroll bar clamps the value, so at either end a step changes nothing.
void TVirtualTreePlaylist::DragScrollStep() {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + dragScrollDirection_ * bar->singleStep());
}

}  // namespace linkdesk
