#pragma once
// TDSPChainModel: one effects chain as the rows of the chain frame's list, read on demand from
// the manager's DSPList, in chain order. Column 0 holds a row's check box, ticked exactly while
// its item is switched on (State psActive); column 1 its name (DispName; a built-in effect's
// name in the station's language), followed by a VST plug-in's fault in brackets while it stands
// stopped ("(crashed: Segmentation fault)"). A row of a plug-in kind that
// is switched off in the system configuration has grey text (ForegroundRole); the switches are
// read at every request, so the rows follow them at the next repaint.
//
// Ticking a row is the user switching its item on or off: the item's State is set and the
// manager starts or stops it. A plug-in of a switched-off kind is not switched on: the user is
// told why in a message box and the tick is refused. Setting the state a row already has does
// nothing.
//
// The model owns neither the manager nor its list. The rows follow the list only through
// Refresh, which the list's owner calls after adding, deleting or moving items.
//
// UI thread only. The manager must outlive the model or be detached (SetDSPManager(nullptr)).
// Needs InitPlugins.

#include <QAbstractTableModel>
#include <optional>

#include "effects/plugins/LangText.h"

namespace linkdesk {

class TDSPItemC;
class TDSPManager;

class TDSPChainModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum TColumn { colCheck, colName, colCount };

  explicit TDSPChainModel(QObject* parent = nullptr);

  TDSPManager* DSPManager() const { return manager_; }
  // Shows manager's chain, one row an item (null: no rows); reads the names in the station's
  // language again.
  void SetDSPManager(TDSPManager* manager);

  // Brings the rows up to the list: rows are added or removed at the end to match its count and
  // every other row is reported changed. The rows stay rather than being rebuilt because this
  // also runs inside a tick, when the manager reports the start or stop it caused.
  void Refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // The item of index's row; null when the list has lost it and Refresh has not yet run.
  TDSPItemC* ItemAt(const QModelIndex& index) const;
  int ListCount() const;

  TDSPManager* manager_ = nullptr;
  std::optional<TEffectNames> names_;  // read with the manager
  int rows_ = 0;                       // the rows the view has, set when they are added or removed
};

}  // namespace linkdesk
