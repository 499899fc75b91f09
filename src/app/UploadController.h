#pragma once
// Voice-track uploads of the main window, from the Insert button, the recorder or a file
// dropped on the playlist: the file's FLAC metadata is checked at once, its position is taken
// from where its target track is now, and on the request's thread the whole stream is decoded
// while the body is built, before anything is sent, with the progress in the status bar. A
// damaged file is refused with the reason, a cancelled upload is answered as information, and
// any other failure says why and offers to try again with the same file after the same track.
//
// Threading: UI thread only. Progress and callbacks of the requests arrive through the
// dispatcher, which the window shuts down before this object goes.

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "api/PlaylistTypes.h"
#include "app/TrackFollow.h"

class QMimeData;
class QStatusBar;
class QWidget;

namespace linkdesk {

class TAPI;
class TUploadStatus;

// Asks whether to try a failed insert again; text says why it failed. True for Retry.
using TRetryQuestion = std::function<bool(QWidget* parent, const std::string& text)>;

// Asks in an error box with Retry and Close; Escape closes.
bool AskRetryInsert(QWidget* parent, const std::string& text);

class TUploadController : public QObject {
  Q_OBJECT

 public:
  struct TEnvironment {
    QWidget* Window = nullptr;  // parent of the questions
    QStatusBar* StatusBar = nullptr;
    // A new request reporting to callback, with the window's connection.
    std::function<TAPI*(std::function<void(TAPI&)> callback)> NewRequest;
    // The playlist on screen; null before the first refresh.
    std::function<const TPlaylist*()> Playlist;
    // Starts a playlist refresh (after an insert landed).
    std::function<void()> Refresh;
    TRetryQuestion AskRetry = AskRetryInsert;
    // The 1-based position of the playing track; -1 or 0 when none is known.
    std::function<int()> PlayingPos;
    // Asks a question answered Yes (true) or No.
    std::function<bool(QWidget* parent, const std::string& question)> AskYesNo;
    // Every upload has ended (also the last of several).
    std::function<void()> AllDone;
  };

  explicit TUploadController(TEnvironment environment, QObject* parent = nullptr);
  ~TUploadController() override;

  // Inserts file right after target, wherever the refreshes have moved that track since. Any
  // problem before the upload starts is told in a message box and nothing is sent. A place above
  // the playing track, where it would never air, is asked about first.
  void Insert(const TTrackAt& target, const std::string& file);
  // Something from outside the program was dropped on row (-1: below the last row).
  void Drop(const QMimeData& mime, int row);

  bool Busy() const { return !uploads_.empty(); }
  // Cancels every upload; they end without a word.
  void CancelAll();

 private:
  struct TUpload;
  void Progress(uint64_t id, int percent);
  void Done(uint64_t id, TAPI& request);
  // The row target stands at now; -1 when it has left the playlist.
  int RowOf(const TTrackAt& target) const;
  // True unless a take after row would go above the playing track and the user says No.
  bool MayGoAfter(int row, const std::string& file);

  TEnvironment env_;
  std::map<uint64_t, std::unique_ptr<TUpload>> uploads_;
  uint64_t nextId_ = 1;
};

}  // namespace linkdesk
