/*
 * Reads a drop from outside the program into either one local file path or a refusal message,
 * checking in turn for links, for exactly one link and for a local file.
 */
#include "app/DroppedVoiceTrack.h"

#include <QMimeData>
#include <QUrl>

namespace linkdesk {

bool IsOutsideDrop(const QMimeData& mime) { return mime.hasUrls() || mime.hasText(); }

TDroppedVoiceTrack ReadDroppedVoiceTrack(const QMimeData& mime) {
  if (!mime.hasUrls()) {
    return {{}, "Only a FLAC file from the file manager can be dropped on the playlist, not text."};
  }
  const QList<QUrl> urls = mime.urls();
  // Two files dropped give "Please drop one voice track at a time (2 were dropped)."
  if (urls.size() != 1) {
    return {{},
            "Please drop one voice track at a time (" + std::to_string(urls.size()) +
                " were dropped)."};
  }
  const QUrl& url = urls.front();
  if (!url.isLocalFile()) {
    return {{},
            url.toDisplayString().toStdString() +
                " is not a file on this computer. Please save it first, then drop the file."};
  }
  return {url.toLocalFile().toStdString(), {}};
}

}  // namespace linkdesk
