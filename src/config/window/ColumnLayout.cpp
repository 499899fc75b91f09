/*
 * Converts between a view's column states and the stored TMyColumns collection. StoreColumnLayout
 * writes the states, PrepareColumnLayout completes a stored collection and checks it before it is
 * applied, and MainColumnIndex picks the leading column from that checked result. Columns are
 * matched by index, so stored item i describes view column i.
 */
#include "config/window/ColumnLayout.h"

#include <algorithm>

namespace linkdesk {

void StoreColumnLayout(std::span<const TColumnState> view, TMyColumns& columns) {
  columns.Clear();
  for (const TColumnState& column : view) {
    TMyColumn& item = columns.Add();
    item.Width = column.Width;
    item.Pos = column.Pos;
    item.Visible = column.Visible;
  }
}

std::optional<std::vector<TColumnState>> PrepareColumnLayout(TMyColumns& columns,
                                                             std::span<const TColumnState> view) {
  // A collection with more items than the view has columns can't be matched by index, so it is
  // left unchanged.
  if (view.size() < columns.Count()) return std::nullopt;
  while (columns.Count() < view.size()) {
    const TColumnState& design = view[columns.Count()];
    TMyColumn& item = columns.Add();
    item.Visible = design.Visible;
    item.Width = design.Width;
    // Count already includes the new item, so a collection of 3 completed to 5 gets Pos 3 and 4.
    item.Pos = static_cast<int32_t>(columns.Count() - 1);
  }

  std::vector<bool> seen(columns.Count(), false);
  std::vector<TColumnState> layout;
  layout.reserve(columns.Count());
  for (size_t i = 0; i < columns.Count(); ++i) {
    const TMyColumn& item = columns.Items(i);
    if (item.Pos < 0 || static_cast<size_t>(item.Pos) >= columns.Count()) return std::nullopt;
    if (seen[static_cast<size_t>(item.Pos)]) return std::nullopt;
    seen[static_cast<size_t>(item.Pos)] = true;
    layout.push_back({item.Width, item.Pos, item.Visible});
  }
  return layout;
}

size_t MainColumnIndex(std::span<const TColumnState> layout) {
  size_t best = 0;
  int32_t bestPos = -1;
  for (size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].Visible && (bestPos < 0 || layout[i].Pos < bestPos)) {
      best = i;
      bestPos = layout[i].Pos;
    }
  }
  return best;
}

}  // namespace linkdesk
