/*
 * Shows a DSP manager's effect chain as a table with a check column and a name column, reading
 * every cell from the manager's live list. rows_ holds the row count the views were last told, so
 * Refresh can report only the difference after the list has changed. The check column starts and
 * stops effects through the manager.
 */
#include "effects/ui/DSPChainModel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include "config/SystemIni.h"
#include "effects/chain/DSPManager.h"
#include "effects/chain/PluginSwitches.h"
#include "effects/chain/VSTFaults.h"
#include "effects/plugins/PluginSetup.h"
#include "util/MessageBox.h"

namespace linkdesk {

TDSPChainModel::TDSPChainModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDSPChainModel::SetDSPManager(TDSPManager* manager) {
  beginResetModel();
  manager_ = manager;
  // names_ is made anew for each manager that is set; clearing the manager leaves it as it was.
  if (manager != nullptr) names_.emplace();
  rows_ = ListCount();
  endResetModel();
}

int TDSPChainModel::ListCount() const {
  if (manager_ == nullptr || manager_->DSPList == nullptr) return 0;
  return static_cast<int>(manager_->DSPList->Count());
}

void TDSPChainModel::Refresh() {
  const int count = ListCount();
  // Example: with 5 rows shown and 3 items, rows 3 to 4 are removed and rows 0 to 2 repainted;
  // with 3 rows shown and 5 items, rows 3 to 4 are inserted and rows 0 to 2 repainted.
  if (count < rows_) {
    beginRemoveRows({}, count, rows_ - 1);
    rows_ = count;
    endRemoveRows();
  }
  const int kept = rows_;
  if (count > rows_) {
    beginInsertRows({}, rows_, count - 1);
    rows_ = count;
    endInsertRows();
  }
  if (kept > 0) emit dataChanged(index(0, 0), index(kept - 1, colCount - 1));
}

TDSPItemC* TDSPChainModel::ItemAt(const QModelIndex& index) const {
  // Checked against the live list, so a row the views still show after items were removed reads as
  // empty until Refresh runs.
  if (!index.isValid() || index.row() >= ListCount()) return nullptr;
  return &manager_->DSPList->Items(static_cast<size_t>(index.row()));
}

int TDSPChainModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TDSPChainModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : colCount;
}

QVariant TDSPChainModel::data(const QModelIndex& index, int role) const {
  const TDSPItemC* item = ItemAt(index);
  if (item == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == colName) {
        std::string name = names_ ? names_->Shown(*item) : item->DispName;
        // A plug-in that stopped on its own says so until it is started again.
        if (const std::string fault = VSTItemFault(*item); !fault.empty())
          name += " (" + fault + ")";
        return QString::fromStdString(name);
      }
      break;
    case Qt::CheckStateRole:
      if (index.column() == colCheck) return item->State == psActive ? Qt::Checked : Qt::Unchecked;
      break;
    case Qt::ForegroundRole:
      // Applies to every column, so the whole row of a switched-off kind is greyed out.
      if (PluginKindSwitchedOff(*item, PluginsSystemIni())) {
        return QBrush(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
      }
      break;
    default:
      break;
  }
  return {};
}

bool TDSPChainModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TDSPItemC* item = ItemAt(index);
  if (item == nullptr || index.column() != colCheck || role != Qt::CheckStateRole) return false;
  const bool ticked = value.toInt() == Qt::Checked;
  // Setting the state an item already has starts or stops nothing and still reports success.
  if (ticked == (item->State == psActive)) return true;
  const auto position = static_cast<size_t>(index.row());
  if (!ticked) {
    item->State = psOff;
    manager_->StopDSP(position);
  } else if (PluginKindSwitchedOff(*item, PluginsSystemIni())) {
    MyMessageBox(LangText(kMicDSPSection, "PluginsOff.Text",
                          "Plugins of this type are turned off. Please click the \"+\" button "
                          "and turn on plugins (VST or Winamp DSP)."),
                 LangText(kMicDSPSection, "PluginsOff.Caption", "Plugins"), MB_ICONWARNING);
    return false;
  } else {
    item->State = psActive;
    manager_->StartDSP(position);
  }
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

QVariant TDSPChainModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == colCheck) return QString();
  if (section == colName) return QStringLiteral("Name");
  return {};
}

// Although every cell is checkable, views draw a box only where data returns a check state, which
// is only the check column.
Qt::ItemFlags TDSPChainModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Every cell as the list's rows always had them; only column 0 holds a check box.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

}  // namespace linkdesk
