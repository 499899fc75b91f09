#include "app/ShowPlaylistRows.h"

#include <QScrollBar>

#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"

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

}  // namespace

void ShowPlaylistRows(TVirtualTreePlaylist& view, TPlaylistModel& model, TPlaylist* playlist) {
  TSuspendedUpdates suspended(view);
  const int count = playlist != nullptr ? static_cast<int>(playlist->size()) : 0;
  if (model.rowCount() == count) {
    model.UpdateRows(playlist);
    return;
  }
  QScrollBar* scroll = view.verticalScrollBar();
  const int offset = scroll->value();
  model.ResetRows(playlist);
  view.doItemsLayout();  // brings the scroll range up to the new rows
  scroll->setValue(offset);
}

}  // namespace linkdesk
