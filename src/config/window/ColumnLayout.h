#pragma once
// The column layout rules of the playlist view, without the view: what is stored, when a stored
// layout fits the view, how a short layout is completed, and which column leads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "settings/TSettings.h"

namespace linkdesk {

// One column of a view, in the view's index order (not display order).
struct TColumnState {
  int32_t Width = 0;
  int32_t Pos = 0;  // display position, 0-based
  bool Visible = true;

  bool operator==(const TColumnState&) const = default;
};

// Empties columns and adds one item per view column, in index order.
void StoreColumnLayout(std::span<const TColumnState> view, TMyColumns& columns);

// Prepares columns for applying to a view whose design layout is view:
// - more items than the view has columns: nothing is applied (nullopt, columns unchanged);
// - fewer items: columns is completed with the view's Width and Visible of each missing column
//   and Pos = the item's own index (the completion stays in columns even if the layout is then
//   refused);
// - the completed layout is applied only when its positions are 0 ... count - 1, each once.
// Returns the layout to apply, one entry per view column, or nullopt.
std::optional<std::vector<TColumnState>> PrepareColumnLayout(TMyColumns& columns,
                                                             std::span<const TColumnState> view);

// Index of the first visible column in display order, or 0 when none is visible. layout must be
// consistent (as PrepareColumnLayout returns it).
size_t MainColumnIndex(std::span<const TColumnState> layout);

}  // namespace linkdesk
