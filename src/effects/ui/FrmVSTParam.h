#pragma once
// TFrmVSTParam: the parameter window of one VST chain item, either the plug-in's own editor
// embedded in it (through the VST library, into the window's X11 window) or the text view: one
// row per parameter (at most 100) with the parameter's name, a slider from 0 to 1000 that starts
// at the parameter's value and sets it to position / 1000 (a plug-in's parameters run from 0 to
// 1), and the plug-in's display text of the value, read again after every move.
//
// The window belongs to its item (TDSPItemC::Frm): closing only hides it; it is released when
// the item's instance stops or the item goes. It is a window of its own inside the window that
// configures it (its owner), so that the owner's modal session does not block it; the owner
// must hand it back (setParent(nullptr, Qt::Window)) before the owner is destroyed.
//
// UI thread only. Needs the VST library bound and the item's instance running while the window
// is created.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "audio/VstLibraryApi.h"
#include "effects/chain/DSPItem.h"

class QLabel;

namespace linkdesk {

class TDKTrackBar;

// One row of the text view.
struct TVSTUI {
  QLabel* Val = nullptr;
  TDKTrackBar* Track = nullptr;
};

class TFrmVSTParam : public QWidget, public TItemWindow {
  Q_OBJECT

 public:
  // An empty window for item, sized for the editor that info describes (600 for a width or
  // height of 0) and centred on the main window.
  TFrmVSTParam(const TDSPItemC& item, const TBassVstInfo& info, QWidget* owner);
  // Closes an embedded editor whose instance still runs.
  ~TFrmVSTParam() override;

  // Opens the plug-in's editor inside the window and gives the window the editor's size, then
  // follows the editor's size while it is open.
  void EmbedEditor();
  // Makes the window the scrolling text view of the item's parameters (500 x 400).
  void BuildTextUI();

  uint32_t H = 0;  // the instance of the text view
  std::vector<TVSTUI> UI;

 private:
  void TrackChange(int index);
  // The window takes the open editor's current rectangle (fixed: the editor does not scale).
  void FitEditor();

  const TDSPItemC& FItem;
  uint32_t FEditorInstance = 0;  // the instance whose editor is embedded, 0 for none
  QWidget* FRows = nullptr;      // the text view's rows, inside the scroll area
};

// Configure on a running VST item: shows the item's window again, or creates it inside owner (the
// editor, or the text view when textUI is set: the caller sets it also for a plug-in without an
// editor), shows it (not modal) and stores it in item.Frm.
void ShowVSTParamWindow(TDSPItemC& item, const TBassVstInfo& info, bool textUI, QWidget* owner);

}  // namespace linkdesk
