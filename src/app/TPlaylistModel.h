#pragma once
// The playlist as a table for the list view. It reads the main window's playlist on demand and
// owns nothing: the main window owns the list and tells the model when it was replaced.
//
// Columns: "#" (row + 1), "Start Time", "Track Title", "Duration". The row of the playing
// position is bold in every column. While the list is not current (the refreshes fail), every
// row is dimmed.
//
// Threading: UI thread only.

#include <QAbstractTableModel>
#include <QFont>

#include "api/PlaylistTypes.h"

namespace linkdesk {

class TPlaylistModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum TColumn { colPosition, colStartTime, colTitle, colDuration, colCount };

  // Design width of each column in pixels at 96 DPI.
  static int DesignWidth(int column);

  explicit TPlaylistModel(QObject* parent = nullptr);

  // The list has as many items as the model has rows: the rows stay, only their texts change.
  void UpdateRows(TPlaylist* playlist);
  // The list has another number of items (or none): every row is built anew.
  void ResetRows(TPlaylist* playlist);
  // The 1-based playing position; 0 or less or beyond the last row marks no row. When it
  // changes, the rows it leaves and reaches are reported changed, so the view repaints them now.
  void SetPlayingPos(int32_t position);
  // Whether the rows are the station's list as it is now (the last refresh came back) or only
  // the last one that came; the latter are dimmed.
  void SetCurrent(bool current);
  bool Current() const { return current_; }
  // Exchanges the items of two rows in the list and on screen.
  void ExchangeRows(int first, int second);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDragActions() const override;
  Qt::DropActions supportedDropActions() const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  // Only rows dragged from this model may be dropped on it: files, text or the rows of another
  // window are refused.
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;

 private:
  QString CellText(int row, int column) const;
  // Reports every cell of row changed in roles (empty: in all).
  void RowChanged(int row, const QList<int>& roles = {});

  TPlaylist* playlist_ = nullptr;
  int rows_ = 0;  // the rows the view has, set when they are built
  int32_t playingPos_ = -1;
  bool current_ = true;
  QFont boldFont_;
  QByteArray dragSource_;  // names this model in the data of its own drags
};

}  // namespace linkdesk
