#pragma once
// Lets one column of a tree view take the width the other columns leave empty while switched on
// (the title of a maximised playlist), while the column's own width, set by the stored layout or by
// dragging its edge, stays what it falls back to when the view narrows again and what is stored.
//
// Threading: UI thread only. The object is a child of the view and lives as long as it does.

#include <QObject>

class QTreeView;

namespace linkdesk {

class TFillColumn : public QObject {
  Q_OBJECT

 public:
  TFillColumn(QTreeView* view, int column);

  // The column's own width, without what it took to fill the view.
  int OwnWidth() const { return ownWidth_; }
  // Switched on, the column fills the view from now on; switched off, it has its own width again.
  void SetFilling(bool filling);
  // Gives the column its own width back, for the layout to be stored; the view fills again at
  // its next resize while switched on.
  void ShowOwnWidth();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SectionResized(int column, int newWidth);
  void Fill();
  void Resize(int width);

  QTreeView* view_;
  int column_;
  int ownWidth_;
  bool filling_ = false;
  bool resizing_ = false;  // the width being set is ours, not the column's own
};

}  // namespace linkdesk
