#include "config/window/ViewColumns.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeView>
#include <vector>

#include "config/window/ColumnLayout.h"

namespace linkdesk {
namespace {

// QHeaderView reports 0 for a hidden section but keeps its width for the moment it is shown
// again; showing it for the read (signals blocked, nothing repaints in between) gives that width.
int SectionWidth(QHeaderView* header, int logical) {
  if (!header->isSectionHidden(logical)) return header->sectionSize(logical);
  const QSignalBlocker blocker(header);
  header->showSection(logical);
  const int width = header->sectionSize(logical);
  header->hideSection(logical);
  return width;
}

std::vector<TColumnState> ViewLayout(const QTreeView* view) {
  QHeaderView* header = view->header();
  std::vector<TColumnState> layout;
  for (int logical = 0; logical < header->count(); ++logical) {
    layout.push_back({SectionWidth(header, logical), header->visualIndex(logical),
                      !header->isSectionHidden(logical)});
  }
  return layout;
}

// One batch of header changes: the view repaints once, after the last of them.
template <class Change>
void Batch(QTreeView* view, Change change) {
  view->setUpdatesEnabled(false);
  change();
  view->setUpdatesEnabled(true);
}

}  // namespace

void SaveColumns(const QTreeView* view, TMyColumns& columns) {
  StoreColumnLayout(ViewLayout(view), columns);
}

void RestoreColumns(QTreeView* view, TMyColumns& columns) {
  const auto layout = PrepareColumnLayout(columns, ViewLayout(view));
  if (!layout) return;
  QHeaderView* header = view->header();
  const int count = static_cast<int>(layout->size());

  Batch(view, [&] {
    for (int logical = 0; logical < count; ++logical)
      header->setSectionHidden(logical, !(*layout)[static_cast<size_t>(logical)].Visible);
  });
  Batch(view, [&] {
    // Filling the display positions from the left moves each column once and never disturbs
    // the positions already placed.
    std::vector<int> logicalAt(static_cast<size_t>(count));
    for (int logical = 0; logical < count; ++logical)
      logicalAt[static_cast<size_t>((*layout)[static_cast<size_t>(logical)].Pos)] = logical;
    for (int visual = 0; visual < count; ++visual)
      header->moveSection(header->visualIndex(logicalAt[static_cast<size_t>(visual)]), visual);
  });
  Batch(view, [&] {
    for (int logical = 0; logical < count; ++logical)
      header->resizeSection(logical, (*layout)[static_cast<size_t>(logical)].Width);
  });
  if (count > 0) view->setTreePosition(static_cast<int>(MainColumnIndex(*layout)));
}

}  // namespace linkdesk
