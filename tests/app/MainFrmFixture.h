#pragma once
// A main window on temporary program and data folders, talking to a station simulator (or any
// other loopback server), with message boxes recorded and file choices made by the test.

#include <gtest/gtest.h>

#include <QString>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/TMainFrm.h"
#include "config/PlayerIni.h"
#include "config/SystemIni.h"
#include "settings/TSettings.h"
#include "support/LocalHttpServer.h"
#include "support/MessageBoxRecorder.h"
#include "support/StationSimProcess.h"
#include "support/TempDir.h"

class QMimeData;
class QPoint;
class QTimer;

namespace linkdesk {
class TElidedLabel;
class TPlaylistModel;
class TUploadStatus;
class TVirtualTreePlaylist;
}  // namespace linkdesk

namespace linkdesk::test {

inline constexpr const char* kSimUser = "presenter";
inline constexpr const char* kSimPass = "s3cret pass";

// "duration<TAB>title" lines for the simulator: count tracks of an hour each, titled
// "Track 1" ... "Track <count>".
std::string SimPlaylist(int count);

// A small, whole FLAC file of the given length (silence), which passes the upload's decode.
std::string MinimalFlac(int seconds);

// Polls the event loop until done() holds; false when it still doesn't after a generous guard.
bool WaitUntil(const std::function<bool()>& done);

// A station server that takes every request and holds it unanswered until the server goes,
// counting the requests by action.
class HoldingServer {
 public:
  HoldingServer();
  ~HoldingServer();
  int Port() const { return server_.Port(); }
  int Requests(const std::string& action);

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::map<std::string, int> requests_;
  LocalHttpServer server_;  // last: it stops before the state its handler uses goes away
};

// A station server whose playlist the test sets: each track an hour long, the first one
// playing unless the test names another. Commands are answered "OK" and change nothing; requests
// are counted by action, the voice-track POST as "insert". With HoldUploads, the answer to an
// insert trickles out until ReleaseUploads, so the upload stays in flight; a client that hangs up
// meanwhile is noticed.
class ScriptedStation {
 public:
  ScriptedStation();
  ~ScriptedStation();
  int Port() const { return server_.Port(); }
  void SetTracks(const std::vector<std::string>& titles);
  void SetPlayingPos(int position);
  void HoldUploads();
  void ReleaseUploads();
  int Requests(const std::string& action);
  // The pos field of the last insert; empty before the first.
  std::string LastInsertPos();
  // Inserts whose client went away before the answer was complete.
  int AbandonedUploads();

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  std::string playlistXml_;
  int playingPos_ = 1;
  bool holdUploads_ = false;
  bool stopping_ = false;
  std::map<std::string, int> requests_;
  std::string lastInsertPos_;
  int abandonedUploads_ = 0;
  LocalHttpServer server_;  // last: it stops before the state its handler uses goes away
};

class MainFrmFixture : public testing::Test {
 protected:
  MainFrmFixture();
  ~MainFrmFixture() override;

  // settings.ini for a server on 127.0.0.1 at port with the simulator's credentials, in the
  // older form with a plain Pass line.
  void WriteSettings(int port);
  // Starts the simulator with a playlist of trackCount tracks and writes settings.ini for it.
  void StartSimulator(int trackCount);

  // Creates and shows the window. refreshMs replaces the 5000 ms refresh interval so that
  // tests need not wait.
  TMainFrm& Open(int refreshMs = 5000);
  // Starts the simulator with count tracks and opens the window refreshing every 50 ms, once
  // it shows them all.
  void OpenWithTracks(int count);
  // Closes and destroys the window, as the program does at its end.
  void CloseWindow();
  // Selects exactly the rows given.
  void SelectRows(std::initializer_list<int> rows) const;

  TVirtualTreePlaylist& View() const;
  TPlaylistModel& Model() const;
  QTimer& Timer() const;
  // The whole status text; the panel may show it elided.
  QString StatusText() const;
  TElidedLabel& StatusPanel() const;
  void Click(const char* buttonName) const;
  QString CellText(int row, int column) const;
  // The titles of all rows, in order.
  QStringList Titles() const;
  // Sends what a drag bringing mime onto row brings: entering, moving over row and the drop
  // there (also when the view refused the drag, to see that the drop is refused as well).
  // Returns whether the view accepted all three.
  bool DropOn(int row, const QMimeData& mime) const;
  // The same at a point of the view's viewport.
  bool DropAt(const QPoint& at, const QMimeData& mime) const;
  // The status of the upload in flight; null when none is.
  TUploadStatus* UploadStatus() const;
  // Number of requests for action the simulator has logged so far.
  int SimRequests(const std::string& action) const;
  // Waits until the simulator has answered more playlist requests than now, twice, so that a
  // refresh has certainly been shown.
  bool WaitForFreshPlaylist();

  TempDir folder;  // program and data folder
  TempDir config;  // XDG_CONFIG_HOME: the password key
  std::shared_ptr<TSettings> settings = std::make_shared<TSettings>();
  TSystemIni systemIni{folder.Path(), "/usr/lib/"};
  TPlayerIni playerIni{folder.Path()};
  MessageBoxRecorder boxes;
  std::optional<std::string> chosenFile;  // what the file dialog answers
  std::string dialogFolder;               // where the file dialog was asked to start
  std::function<void()> whileChoosing;    // runs while the file dialog is open
  TUploadChoice uploadChoice = ucWait;    // the answer to the question at close
  int uploadQuestions = 0;                // how often it was asked
  bool questionAnswer = true;             // Yes or No to every other question
  std::vector<std::string> questions;     // those questions, in order
  std::vector<std::string> retryTexts;    // why inserts failed, as the retry question said
  struct FailureReport {
    std::string text;
    std::string details;
  };
  std::vector<FailureReport> failureReports;  // failed commands, as their error boxes said
  std::function<bool()> answerRetry = [] { return false; };  // true: Retry, false: Close
  std::unique_ptr<StationSimProcess> sim;
  std::unique_ptr<TMainFrm> frm;

 private:
  std::string oldConfigHome_;
  bool hadConfigHome_ = false;
};

}  // namespace linkdesk::test
