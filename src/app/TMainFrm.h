#pragma once
// The main window: the station's playlist with the playing track in bold, refreshed every
// 5000 ms, and the tool bar of track commands.
//
// Threading: UI thread only. Requests run on their own threads and come back through the
// dispatcher; the window shuts the dispatcher down when it is destroyed, so no callback of a
// request still in flight ever reaches a destroyed window. A recorder it started and that still
// runs when the window is destroyed is left running.

#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/PlaylistTypes.h"
#include "api/RequestFailureText.h"
#include "app/MainShortcuts.h"
#include "app/TrackFollow.h"
#include "app/UploadController.h"

class QStatusBar;
class QToolButton;
class QWidget;

namespace linkdesk {

class QtUiDispatcher;
class TAPI;
class TConnectionIndicator;
class TDKPosSave;
class TElidedLabel;
class TFillColumn;
class TMicDSPFrm;
class TPlayerIni;
class TPlaylistModel;
class TRecorderProcess;
class TSettings;
class TSystemIni;
class TVirtualTreePlaylist;

// Asks the user for a voice-track file, starting in initialFolder (empty: the dialog's own
// default). Returns the chosen file's full path, or nothing when the user cancelled.
using TVoiceTrackChooser =
    std::function<std::optional<std::string>(QWidget* parent, const std::string& initialFolder)>;

// The native file dialog for FLAC files.
std::optional<std::string> ChooseVoiceTrackFile(QWidget* parent, const std::string& initialFolder);

// What becomes of voice-track uploads still running when the window is closed: wait for them
// and close afterwards, or cancel them and close now.
enum TUploadChoice { ucWait, ucCancel };
using TUploadQuestion = std::function<TUploadChoice(QWidget* parent)>;

// Asks the user in a message box; Escape waits, the choice that loses nothing.
TUploadChoice AskAboutUploadsOnClose(QWidget* parent);

// Asks the user a question that is answered Yes or No; true for Yes.
using TYesNoQuestion = std::function<bool(QWidget* parent, const std::string& question)>;

// Asks the user in a message box; Escape answers No.
bool AskYesNo(QWidget* parent, const std::string& question);

// Tells the user that a request failed: text in their words, details the transport's or the
// server's own text (empty: none).
using TFailureReport =
    std::function<void(QWidget* parent, const std::string& text, const std::string& details)>;

// An error box with the caption "Error"; details, when there are any, behind its "Show
// Details..." button.
void ShowFailureBox(QWidget* parent, const std::string& text, const std::string& details);

// Everything the window works with, passed in by the program (or a test).
struct TMainFrmEnvironment {
  std::shared_ptr<TSettings> Settings;  // the connection settings
  std::shared_ptr<QtUiDispatcher> Dispatcher;
  std::chrono::milliseconds Timeout{30000};  // per phase of each request
  std::string ExtraCAFile;                   // trusted beside the system's certificates
  std::string ProgramFolder;                 // ends in "/"
  std::string DataFolder;                    // ends in "/"
  TSystemIni* SystemIni = nullptr;
  TPlayerIni* PlayerIni = nullptr;
  TVoiceTrackChooser ChooseVoiceTrack = ChooseVoiceTrackFile;
  TUploadQuestion AskAboutUploads = AskAboutUploadsOnClose;
  TYesNoQuestion AskQuestion = AskYesNo;
  TRetryQuestion AskRetry = AskRetryInsert;
  TFailureReport ShowFailure = ShowFailureBox;
};

class TMainFrm : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the window (FormCreate): reads settings.ini and player.ini and starts the timer.
  explicit TMainFrm(TMainFrmEnvironment environment);
  // Calls FormDestroy, unless that has run already.
  ~TMainFrm() override;

  // No callback runs any more, the playlist is freed, settings.ini is saved; once only. For the
  // destructor, and for an end of the session on which the process ends before it is reached.
  void FormDestroy();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls();
  // The window can't be made so small that the tool bar or the status bar is cut off.
  void KeepBarsWhole();
  // A tool button whose tool-tip is hint, followed by the key of command when it has one.
  QToolButton* AddToolButton(QWidget* panel, const char* name, const char* hint,
                             const char* imageName, int leftMargin,
                             std::optional<TMainCommand> command = std::nullopt);
  // Creates the microphone effects window and shows the chain in it.
  void CreateMicEffectsWindow();

  void FormShow();
  void FormClose();

  // A new request reporting to callback, with this window's environment.
  TAPI* NewRequest(std::function<void(TAPI&)> callback);
  // A request of a track command, reported through CommandDone.
  TAPI* NewCommandRequest();

  // Starts a request of one kind unless updating says one is in flight.
  void StartRefresh(bool& updating, void (TMainFrm::*ready)(TAPI&), void (TAPI::*request)());
  void RefreshPlaylist();
  void RefreshPlaybackInfo();
  void PlaylistReady(TAPI& ASender);
  void PlaybackInfoReady(TAPI& ASender);
  // Loads FPlaylist into the view, which showed shown until now (null: nothing).
  void ShowPlaylist(const TPlaylist* shown);
  void CommandDone(TAPI& ASender);
  // Why ASender failed, in the presenter's words, naming the server it went to.
  TFailureWords FailureWordsOf(const TAPI& ASender) const;

  void tmrMainTimer();
  bool lvPlaylistDragOver() const;
  void lvPlaylistDragDrop(int targetRow);
  // Moves the one selected track by step rows, as a drop there would; nothing at the ends.
  void MoveSelectedTrack(int step);
  // Selects the playing track alone, scrolls it near the top (the tracks after it are the ones
  // to look at) and gives the playlist the focus; nothing when no playing track is known.
  void SelectPlayingTrack();
  // The selected track (the topmost when several are); with none selected the user is told to
  // select one, and nothing is returned.
  std::optional<TTrackAt> SelectedTrack();
  // The recorder has ended: offers to insert the take it kept, if any.
  void RecorderFinished();

  void btRecordClick();
  void btInsertClick();
  void btDeleteClick();
  void btDSPClick();
  void btSettingsClick();

  TMainFrmEnvironment env_;

  std::unique_ptr<TPlaylist> FPlaylist;
  TPlaybackInfo FPlaybackInfo;
  bool FUpdatingPlaylist = false;
  bool FUpdatingPlaybackInfo = false;
  bool shown_ = false;      // FormShow runs at the first show only
  bool destroyed_ = false;  // FormDestroy has run
  TUploadController* uploads_ = nullptr;
  bool closeAfterInserts_ = false;  // the user chose to wait for the uploads at close
  // The recorder while it runs (a child of the window), and the track that was selected when
  // it was started: its take goes after that one.
  TRecorderProcess* recorder_ = nullptr;
  std::optional<TTrackAt> recordTarget_;

  QWidget* FlowPanel1 = nullptr;
  QToolButton* btRecord = nullptr;
  QToolButton* btInsert = nullptr;
  QToolButton* btDelete = nullptr;
  QToolButton* btDSP = nullptr;
  QToolButton* btSettings = nullptr;
  TVirtualTreePlaylist* lvPlaylist = nullptr;
  TPlaylistModel* model_ = nullptr;
  // Maximised, the title column takes the width the others leave.
  TFillColumn* titleFill_ = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  TElidedLabel* statusPanel_ = nullptr;
  TConnectionIndicator* connection_ = nullptr;  // beside the status text
  QTimer tmrMain{this};  // a child, so it carries its object name in the window's tree
  std::unique_ptr<TDKPosSave> DKPosSave1;
  // The microphone effects window, created at the first show; a window of its own (no child of
  // this one) that lives as long as the program's main window.
  std::unique_ptr<TMicDSPFrm> MicDSPFrm;
};

}  // namespace linkdesk
