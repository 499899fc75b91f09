/*
 * Shows the playlist the model points at as a four-column table, reading items through that
 * pointer each time a cell is asked for. rows_ holds the row count from the last ResetRows, so
 * UpdateRows fits only a list of the same size. SetPlayingPos and SetCurrent just store a value
 * and report the rows it touches; data turns those values into the bold font and the disabled text
 * brush. A drag carries the sorted row numbers plus a process-and-object tag, and canDropMimeData
 * accepts only data whose tag equals this model's own.
 */
#include "app/TPlaylistModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPalette>
#include <array>
#include <set>
#include <utility>

namespace linkdesk {
namespace {

// A dragged row travels as its decimal row numbers; the drop itself uses the view's selection.
constexpr const char* kRowsMimeType = "application/x-linkdesk-playlist-rows";
// Beside them, the model they come from: process and object, so that a drag from another
// Linkdesk window, which has the same rows format, is told apart.
constexpr const char* kSourceMimeType = "application/x-linkdesk-playlist-source";

struct TColumnDesign {
  const char* header;
  int width;
};

constexpr std::array<TColumnDesign, TPlaylistModel::colCount> kColumns{{
    {"#", 60},
    {"Start Time", 90},
    {"Track Title", 300},
    {"Duration", 60},
}};

}  // namespace

// at() throws std::out_of_range for a column outside 0..3 instead of reading past the table.
int TPlaylistModel::DesignWidth(int column) { return kColumns.at(column).width; }

// The tag joins the process id and this object's address in hex, for example "4242/7f3a10": two
// models in one process differ by address, two processes by id.
TPlaylistModel::TPlaylistModel(QObject* parent)
    : QAbstractTableModel(parent),
      dragSource_(QByteArray::number(QCoreApplication::applicationPid()) + '/' +
                  QByteArray::number(reinterpret_cast<quintptr>(this), 16)) {
  // Only the weight is set, so the view's own font supplies everything else.
  boldFont_.setBold(true);
}

// rowCount() still returns the old rows_, so the reported range is the rows the view already has;
// with no roles given, every role of every cell is read again.
void TPlaylistModel::UpdateRows(TPlaylist* playlist) {
  playlist_ = playlist;
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, colCount - 1));
}

// The reset begins before the pointer changes, so the view drops its indexes before the list they
// refer to is swapped; a null list gives 0 rows.
void TPlaylistModel::ResetRows(TPlaylist* playlist) {
  beginResetModel();
  playlist_ = playlist;
  rows_ = playlist != nullptr ? static_cast<int>(playlist->size()) : 0;
  endResetModel();
}

// Both values are 1-based, and each is repainted only if it lies within 1..rows_. From 3 to 5,
// rows 2 and 4 report FontRole; from -1 to 2, only row 1 does.
void TPlaylistModel::SetPlayingPos(int32_t position) {
  const int32_t before = std::exchange(playingPos_, position);
  if (before == position) return;
  for (int32_t shown : {before, position}) {
    if (shown >= 1 && shown <= rows_) RowChanged(shown - 1, {Qt::FontRole});
  }
}

// Nothing is reported when the value is unchanged or there are no rows; otherwise every cell
// reports ForegroundRole, so the dimming appears or goes at once.
void TPlaylistModel::SetCurrent(bool current) {
  if (std::exchange(current_, current) == current || rows_ == 0) return;
  emit dataChanged(index(0, 0), index(rows_ - 1, colCount - 1), {Qt::ForegroundRole});
}

// at() throws for a row outside the list before anything is reported. The "#" column keeps its
// numbers, because it comes from the row, not the item.
void TPlaylistModel::ExchangeRows(int first, int second) {
  std::swap(playlist_->at(first), playlist_->at(second));
  RowChanged(first);
  RowChanged(second);
}

void TPlaylistModel::RowChanged(int row, const QList<int>& roles) {
  emit dataChanged(index(row, 0), index(row, colCount - 1), roles);
}

int TPlaylistModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TPlaylistModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : colCount;
}

// The position comes from the row, so after swaps or moves the numbers still run 1..n; data has
// already checked the index against the row count.
QString TPlaylistModel::CellText(int row, int column) const {
  const TPlaylistItem& item = (*playlist_)[static_cast<size_t>(row)];
  switch (column) {
    case colPosition:
      return QString::number(row + 1);
    case colStartTime:
      return QString::fromStdString(item.StartTime);
    case colTitle:
      return QString::fromStdString(item.Title);
    case colDuration:
      return QString::fromStdString(item.Duration);
    default:
      return {};
  }
}

// The default playingPos_ of -1 never equals a 1-based row number, so no row is bold until a
// position is set.
QVariant TPlaylistModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
  if (role == Qt::FontRole && playingPos_ == index.row() + 1) return boldFont_;
  if (role == Qt::ForegroundRole && !current_)
    return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
  return {};
}

QVariant TPlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= colCount) return {};
  return QString::fromLatin1(kColumns[static_cast<size_t>(section)].header);
}

// An invalid index, such as the space below the last row, still accepts drops, so a drop there
// reaches the model's checks.
Qt::ItemFlags TPlaylistModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
         Qt::ItemNeverHasChildren;
}

Qt::DropActions TPlaylistModel::supportedDragActions() const { return Qt::MoveAction; }

Qt::DropActions TPlaylistModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList TPlaylistModel::mimeTypes() const { return {QString::fromLatin1(kRowsMimeType)}; }

// The view passes one index per cell; the set removes duplicates and sorts. Rows 4 and 1 over four
// columns encode as "1 4".
QMimeData* TPlaylistModel::mimeData(const QModelIndexList& indexes) const {
  std::set<int> rows;
  for (const QModelIndex& index : indexes) rows.insert(index.row());
  QByteArray encoded;
  for (int row : rows) {
    if (!encoded.isEmpty()) encoded += ' ';
    encoded += QByteArray::number(row);
  }
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kRowsMimeType), encoded);
  mime->setData(QString::fromLatin1(kSourceMimeType), dragSource_);
  return mime;
}

// The rows format alone is not enough: the source tag must be this model's own, so another
// window's rows are refused. Null data and any action but Move are refused too.
bool TPlaylistModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int /*row*/,
                                     int /*column*/, const QModelIndex& /*parent*/) const {
  return data != nullptr && action == Qt::MoveAction &&
         data->hasFormat(QString::fromLatin1(kRowsMimeType)) &&
         data->data(QString::fromLatin1(kSourceMimeType)) == dragSource_;
}

}  // namespace linkdesk
