#pragma once
// The main window's keyboard commands: one key each, window-wide, and the tool-tips that name
// them.
//
// Threading: UI thread only.

#include <QKeySequence>
#include <QString>
#include <functional>

class QWidget;

namespace linkdesk {

enum class TMainCommand {
  Record,       // start the recorder
  Insert,       // insert a voice track after the selected track
  Delete,       // delete the selected track
  MoveUp,       // move the selected track up by one
  MoveDown,     // move the selected track down by one
  Refresh,      // refresh the playlist and the playing position now
  GoToPlaying,  // select the playing track and scroll to it
  Count
};

// The key of command.
QKeySequence ShortcutOf(TMainCommand command);

// hint with command's key in parentheses: "Delete track (Del)".
QString HintWithShortcut(const QString& hint, TMainCommand command);

// The keys that have no button, for the playlist's accessible description: "Alt+Up, Alt+Down:
// move the selected track. Ctrl+J: go to the playing track. F5: refresh now."
QString PlaylistKeysDescription();

// Runs run whenever command's key is pressed anywhere in window (not in its dialogs).
void AddShortcut(QWidget& window, TMainCommand command, std::function<void()> run);

}  // namespace linkdesk
