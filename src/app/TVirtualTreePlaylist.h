#pragma once
// The playlist view: a flat list of whole-row selections whose rows can be dragged onto each
// other. Of its own data only what the model accepts (canDropMimeData: its own rows) may be
// dropped; whether a drop may happen now and what it does are the owner's decisions (DragOver,
// DragDrop). Links and text from other programs are copied, never moved, and always handed to
// OutsideDrop, which says what becomes of them. The view handles the mouse, the drag itself and
// the scrolling while dragging.
//
// Threading: UI thread only.

#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <functional>

class QMimeData;

namespace linkdesk {

// Gives every row the same height, set by the owner.
class TPlaylistRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void SetRowHeight(int height) { rowHeight_ = height; }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int rowHeight_ = 0;
};

class TVirtualTreePlaylist : public QTreeView {
  Q_OBJECT

 public:
  // Height of the column header in pixels.
  static constexpr int kHeaderHeight = 25;

  explicit TVirtualTreePlaylist(QWidget* parent = nullptr);

  // May something be dropped on the view now?
  std::function<bool()> DragOver;
  // Something was dropped; targetRow is the row under the drop point, -1 on empty space.
  std::function<void(int targetRow)> DragDrop;
  // Links or text from another program were dropped; targetRow as for DragDrop.
  std::function<void(const QMimeData& mime, int targetRow)> OutsideDrop;

  void SetRowHeight(int height);
  // The selected rows in ascending order.
  QList<int> SelectedRows() const;
  // Selects row alone and gives it the focus.
  void SelectOnly(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool MayDrop(const QDropEvent* event) const;
  bool IsOutside(const QDropEvent* event) const;
  void AcceptIfAllowed(QDropEvent* event);
  // Starts or stops scrolling by the distance of point from the top and bottom edges.
  void UpdateDragScroll(const QPoint& point);
  void DragScrollStep();

  TPlaylistRowDelegate* delegate_;
  QTimer dragScrollTimer_;
  int dragScrollDirection_ = 0;  // -1 up, 1 down, 0 still
};

}  // namespace linkdesk
