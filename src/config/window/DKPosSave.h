#pragma once
// TDKPosSave keeps a form's place (left, top, width, height, maximised) in a section of an INI
// file, windowpos.ini for the main window, whose Key is empty (the section "[]").
//
// Qt mapping: left/top are the frame's place (QWidget::pos()), given back as the frame's place
// (MoveFrameTo); width and height are the window's size without its frame (QWidget::size(), what
// resize() takes). So a restore gives back exactly the frame that was saved, whatever the window
// manager's frame. A place whose title bar would be out of reach comes back centred on the
// nearest screen (FrameWithinReach).
//
// UI thread only. The form must outlive this object (make it a member of the form).

#include <string>

class QWidget;

namespace linkdesk {

class TDKPosSave {
 public:
  explicit TDKPosSave(QWidget* form) : form_(form) {}

  std::string IniFileName;  // empty: nothing is read or written
  std::string Key;          // INI section name; empty for the main window
  // True once RestorePos has run; SavePos writes nothing before, so a form that was never
  // restored never overwrites its saved place.
  bool CanWrite = false;
  // Without a saved place (no X in the section) the form is centred on the primary screen
  // instead of keeping its design place.
  bool CentreWhenNew = false;

  // Reads the section (missing file or keys: the form's current place), moves the form's frame
  // to X/Y (within reach), then maximises it (S = 1; its normal bounds stay the design's) or gives
  // it W x H in the normal state. Call before or while the form is first shown.
  void RestorePos();
  // Writes the form's place; a maximised form writes its current left/top, W = 0, H = 0, S = 1.
  // Errors of the INI file are ignored: a place that cannot be kept is no reason to bother the
  // user at close.
  void SavePos();

 private:
  QWidget* form_;
};

}  // namespace linkdesk
