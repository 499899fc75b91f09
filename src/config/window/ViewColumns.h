#pragma once
// The playlist view's column layout stored in and restored from a TMyColumns collection.
//
// "Main column" in Qt: the column that carries the tree (QTreeView::treePosition), i.e. where
// the branch decoration and indentation are drawn; it follows the first visible column in
// display order so that moving or hiding columns never leaves the tree in a hidden or middle
// column.
//
// UI thread only.

#include "settings/TSettings.h"

class QTreeView;

namespace linkdesk {

// Empties columns and adds one item per header section in index (logical) order: Width (the
// section's width, also for a hidden section), Pos (its display position) and Visible.
void SaveColumns(const QTreeView* view, TMyColumns& columns);

// Applies columns when it fits the view (see PrepareColumnLayout): visibility of every column,
// then the display positions, then the widths, then the main column. A layout that doesn't fit
// leaves the view's design layout as it is. A short columns collection is completed from the
// view's design values.
void RestoreColumns(QTreeView* view, TMyColumns& columns);

}  // namespace linkdesk
