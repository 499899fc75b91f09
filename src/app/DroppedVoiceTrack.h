#pragma once
// What was dropped on the playlist from outside the program: one local file, which may then be
// inserted, or the reason why nothing can be (several files, a file on another computer, text).
//
// Threading: UI thread only.

#include <string>

class QMimeData;

namespace linkdesk {

struct TDroppedVoiceTrack {
  std::string Path;     // the local file; empty when refused
  std::string Refusal;  // why it was refused; empty when accepted
};

// True when mime may come from a file manager or another program (links or text), so that a
// drop of it gets an answer; the rows of the playlist itself are no such data.
bool IsOutsideDrop(const QMimeData& mime);

TDroppedVoiceTrack ReadDroppedVoiceTrack(const QMimeData& mime);

}  // namespace linkdesk
