#include "app/ShowPlaylistRows.h"

#include <QItemSelection>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "app/TrackFollow.h"

namespace linkdesk {
namespace {

// Resumes the view's updates and repaints it on every way out.
class TSuspendedUpdates {
 public:
  explicit TSuspendedUpdates(TVirtualTreePlaylist& view) : view_(view) {
    view_.setUpdatesEnabled(false);
  }
  ~TSuspendedUpdates() {
    view_.setUpdatesEnabled(true);
    view_.viewport()->update();
  }
  TSuspendedUpdates(const TSuspendedUpdates&) = delete;
  TSuspendedUpdates& operator=(const TSuspendedUpdates&) = delete;

 private:
  TVirtualTreePlaylist& view_;
};

// The selected rows and the focused row of a view, by row index.
struct TViewPlace {
  std::vector<int> Selected;  // ascending
  int Current = -1;
};

TViewPlace PlaceOf(const TVirtualTreePlaylist& view) {
  TViewPlace place;
  const QList<int> selected = view.SelectedRows();
  place.Selected.assign(selected.begin(), selected.end());
  if (view.currentIndex().isValid()) place.Current = view.currentIndex().row();
  return place;
}

// Where the tracks of place are in after; the focused row is followed along with the selection,
// so that it lands on the same row as its selected track.
TViewPlace Follow(const TViewPlace& place, const TPlaylist& before, const TPlaylist& after) {
  const auto currentAt = std::find(place.Selected.begin(), place.Selected.end(), place.Current);
  const bool currentSelected = currentAt != place.Selected.end();
  std::vector<int> rows = place.Selected;
  if (place.Current >= 0 && !currentSelected) rows.push_back(place.Current);
  const std::vector<int> followed = FollowRows(before, rows, after);
  TViewPlace moved;
  for (size_t i = 0; i < place.Selected.size(); ++i) {
    if (followed[i] >= 0) moved.Selected.push_back(followed[i]);
  }
  if (place.Current >= 0) {
    moved.Current = currentSelected
                        ? followed[static_cast<size_t>(currentAt - place.Selected.begin())]
                        : followed.back();
  }
  std::sort(moved.Selected.begin(), moved.Selected.end());
  return moved;
}

void Apply(TVirtualTreePlaylist& view, const TPlaylistModel& model, const TViewPlace& place) {
  QItemSelection selection;
  for (int row : place.Selected)
    selection.select(model.index(row, 0), model.index(row, TPlaylistModel::colCount - 1));
  QItemSelectionModel* selectionModel = view.selectionModel();
  if (place.Current >= 0)
    selectionModel->setCurrentIndex(model.index(place.Current, 0), QItemSelectionModel::NoUpdate);
  selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
}

}  // namespace

void ShowPlaylistRows(TVirtualTreePlaylist& view, TPlaylistModel& model, const TPlaylist* before,
                      TPlaylist* playlist) {
  TSuspendedUpdates suspended(view);
  const TViewPlace place = PlaceOf(view);
  const bool follow =
      before != nullptr && playlist != nullptr && (!place.Selected.empty() || place.Current >= 0);
  const TViewPlace followed = follow ? Follow(place, *before, *playlist) : TViewPlace{};
  const int count = playlist != nullptr ? static_cast<int>(playlist->size()) : 0;
  if (model.rowCount() == count) {
    model.UpdateRows(playlist);
    if (follow && (followed.Selected != place.Selected || followed.Current != place.Current))
      Apply(view, model, followed);
  } else {
    QScrollBar* scroll = view.verticalScrollBar();
    const int offset = scroll->value();
    model.ResetRows(playlist);
    view.doItemsLayout();  // brings the scroll range up to the new rows
    scroll->setValue(offset);
    if (follow) Apply(view, model, followed);  // the reset dropped the selection
  }
}

}  // namespace linkdesk
