/*
 * Builds and runs the main window: a tool bar of five buttons, the playlist view with its model,
 * and a status bar holding an elided status line and the connection indicator. A 5-second timer
 * starts a playlist request and a playback-info request, each guarded by its own flag so a second
 * one is not started while one is awaited. Their replies update the indicator, the status line,
 * the rows (through ShowPlaylistRows, which keeps the user's place) and the playing row. Move and
 * delete go to the server as command requests, whose success triggers another playlist refresh;
 * inserts go through the upload controller, and recording runs a separate recorder process whose
 * kept take is offered for insertion. Settings are read in the constructor, the layout is finished
 * at the first show, and state is saved on close and once on destruction.
 */
#include "app/TMainFrm.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <mutex>
#include <utility>

#include "api/TAPI.h"
#include "app/FillColumn.h"
#include "app/MainShortcuts.h"
#include "app/RecorderPlatform.h"
#include "app/RecorderProcess.h"
#include "app/ShowPlaylistRows.h"
#include "app/TConnectionIndicator.h"
#include "app/TElidedLabel.h"
#include "app/TImageCollection.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "app/TrackFollow.h"
#include "audio/AudioLibrary.h"
#include "config/DataFolders.h"
#include "config/PlayerIni.h"
#include "config/SystemIni.h"
#include "config/window/DKPosSave.h"
#include "config/window/ViewColumns.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/CaptionsProc.h"
#include "effects/ui/DSPManagerFr.h"
#include "effects/ui/MicDSPFrm.h"
#include "settings/TSettings.h"
#include "settings/ui/SettingsFrm.h"
#include "util/MessageBox.h"
#include "util/ui/DpiScaling.h"
#include "util/ui/FormFont.h"
#include "util/ui/QtUiDispatcher.h"

namespace linkdesk {
namespace {

// The window's starting size in pixels, applied by resize once the controls exist.
constexpr int kClientWidth = 624;
constexpr int kClientHeight = 435;
constexpr int kRefreshIntervalMs = 5000;
constexpr int kPlaylistMargin = 8;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 38;
constexpr int kMinimumRows = 3;  // rows of the playlist that the smallest window still shows

// The height of "Cy" in the view's font plus 8 pixels at 96 DPI.
int PlaylistRowHeight(const QWidget& view) {
  // Example: a font whose "Cy" is 15 pixels high gives 15 + ScaleForDPI(8), that is 23 at 96 DPI.
  return QFontMetrics(view.font()).size(0, QStringLiteral("Cy")).height() + ScaleForDPI(8);
}

}  // namespace

// A cancelled dialog gives an empty name and so nullopt; only .flac files are offered, starting in
// initialFolder.
std::optional<std::string> ChooseVoiceTrackFile(QWidget* parent, const std::string& initialFolder) {
  const QString file = QFileDialog::getOpenFileName(
      parent, QString(), QString::fromStdString(initialFolder), QStringLiteral("FLAC (*.flac)"));
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

// Wait is both the default and the Escape button, so closing the box any way but clicking "Cancel
// the upload" counts as ucWait.
TUploadChoice AskAboutUploadsOnClose(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Linkdesk"),
                  QStringLiteral("A voice track is still being uploaded."), QMessageBox::NoButton,
                  parent);
  box.setInformativeText(QStringLiteral(
      "Wait until the upload has finished and close then, or cancel the upload and close now? "
      "The recorded file stays on disk either way."));
  QPushButton* wait = box.addButton(QStringLiteral("Wait for the upload"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("Cancel the upload"), QMessageBox::DestructiveRole);
  box.setDefaultButton(wait);
  box.setEscapeButton(wait);
  box.exec();
  return box.clickedButton() == wait ? ucWait : ucCancel;
}

void ShowFailureBox(QWidget* parent, const std::string& text, const std::string& details) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(text),
                  QMessageBox::Ok, parent);
  // The details go into the box's expandable part, below the main text.
  box.setDetailedText(QString::fromStdString(details));
  box.exec();
}

bool AskYesNo(QWidget* parent, const std::string& question) {
  return QMessageBox::question(parent, QStringLiteral("Linkdesk"),
                               QString::fromStdString(question)) == QMessageBox::Yes;
}

TMainFrm::TMainFrm(TMainFrmEnvironment environment) : env_(std::move(environment)) {
  setWindowTitle(QStringLiteral("Linkdesk"));
  ApplyFormFont(this);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  // The controls are built before the upload controller is given the status bar, and the
  // controller exists before the drop handler that forwards to it is installed.
  CreateControls();
  resize(kClientWidth, kClientHeight);
  TUploadController::TEnvironment uploads;
  uploads.Window = this;
  uploads.StatusBar = StatusBar1;
  uploads.NewRequest = [this](std::function<void(TAPI&)> callback) {
    return NewRequest(std::move(callback));
  };
  // A lambda, so the controller always sees the current list, which each successful refresh
  // replaces.
  uploads.Playlist = [this] { return FPlaylist.get(); };
  uploads.Refresh = [this] { RefreshPlaylist(); };
  uploads.AskRetry = env_.AskRetry;
  uploads.PlayingPos = [this] { return FPlaybackInfo.PlaylistPos; };
  uploads.AskYesNo = env_.AskQuestion;
  // Called when the controller's last upload has ended; the window closes only when the user chose
  // to wait at close time.
  uploads.AllDone = [this] {
    if (closeAfterInserts_) close();
  };
  uploads_ = new TUploadController(std::move(uploads), this);
  lvPlaylist->OutsideDrop = [this](const QMimeData& mime, int row) { uploads_->Drop(mime, row); };

  tmrMain.setObjectName(QStringLiteral("tmrMain"));
  tmrMain.setInterval(kRefreshIntervalMs);
  connect(&tmrMain, &QTimer::timeout, this, &TMainFrm::tmrMainTimer);
  // The first tick comes after five seconds; FormShow makes the first requests sooner.
  tmrMain.start();

  // FormCreate
  env_.Settings->Read(env_.DataFolder);
  env_.PlayerIni->Read(env_.DataFolder);
  InitPlugins(*env_.SystemIni, env_.DataFolder, env_.ProgramFolder + "Plugins/",
              static_cast<uintptr_t>(winId()), CaptionsProc);
  // Only created here; its ini file name is set in FormShow before the position is restored.
  DKPosSave1 = std::make_unique<TDKPosSave>(this);
}

TMainFrm::~TMainFrm() { FormDestroy(); }

void TMainFrm::FormDestroy() {
  // The destructor calls this; the flag makes any further call do nothing.
  if (destroyed_) return;
  destroyed_ = true;
  // From here on a request that finishes is dropped instead of calling back into this window.
  env_.Dispatcher->Shutdown();
  // A take being recorded is the presenter's work: the recorder goes on without the window.
  if (recorder_) recorder_->Detach();
  // The rows let go of the list before the list itself is freed.
  model_->ResetRows(nullptr);
  FPlaylist.reset();
  env_.Settings->Save(env_.DataFolder);
}

void TMainFrm::CreateControls() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  FlowPanel1 = new QWidget(central);
  FlowPanel1->setObjectName(QStringLiteral("FlowPanel1"));
  auto* buttons = new QHBoxLayout(FlowPanel1);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  // The picture name must match TImageCollection's spelling, trailing blank included; the number
  // is the space left before the button.
  btRecord = AddToolButton(FlowPanel1, "btRecord", "Record voice track", "record broadcast ", 3,
                           TMainCommand::Record);
  btInsert = AddToolButton(FlowPanel1, "btInsert", "Insert voice track", "insert", 3,
                           TMainCommand::Insert);
  btDelete =
      AddToolButton(FlowPanel1, "btDelete", "Delete track", "Delete", 6, TMainCommand::Delete);
  // Without a command, these two buttons' tool-tips name no shortcut.
  btDSP = AddToolButton(FlowPanel1, "btDSP", "Microphone effects", "FX", 6);
  btSettings = AddToolButton(FlowPanel1, "btSettings", "Settings", "settings", 3);
  buttons->addStretch(1);
  layout->addWidget(FlowPanel1);
  connect(btRecord, &QToolButton::clicked, this, &TMainFrm::btRecordClick);
  connect(btInsert, &QToolButton::clicked, this, &TMainFrm::btInsertClick);
  connect(btDelete, &QToolButton::clicked, this, &TMainFrm::btDeleteClick);
  connect(btDSP, &QToolButton::clicked, this, &TMainFrm::btDSPClick);
  connect(btSettings, &QToolButton::clicked, this, &TMainFrm::btSettingsClick);

  lvPlaylist = new TVirtualTreePlaylist(central);
  lvPlaylist->setObjectName(QStringLiteral("lvPlaylist"));
  lvPlaylist->setAccessibleName(QStringLiteral("Playlist"));
  lvPlaylist->setAccessibleDescription(PlaylistKeysDescription());
  model_ = new TPlaylistModel(this);
  lvPlaylist->setModel(model_);
  // Design widths only: FormShow's RestoreColumns then applies the saved widths.
  for (int column = 0; column < TPlaylistModel::colCount; ++column)
    lvPlaylist->header()->resizeSection(column, TPlaylistModel::DesignWidth(column));
  titleFill_ = new TFillColumn(lvPlaylist, TPlaylistModel::colTitle);
  lvPlaylist->DragOver = [this] { return lvPlaylistDragOver(); };
  lvPlaylist->DragDrop = [this](int targetRow) { lvPlaylistDragDrop(targetRow); };
  auto* listArea = new QVBoxLayout;
  listArea->setContentsMargins(kPlaylistMargin, kPlaylistMargin, kPlaylistMargin, kPlaylistMargin);
  listArea->addWidget(lvPlaylist);
  layout->addLayout(listArea, 1);
  setCentralWidget(central);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  statusPanel_ = new TElidedLabel(StatusBar1);
  statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
  statusPanel_->setAccessibleName(QStringLiteral("Status"));
  // Stretch 1 gives the status line all width the permanent indicator leaves.
  StatusBar1->addWidget(statusPanel_, 1);
  connection_ = new TConnectionIndicator(StatusBar1);
  StatusBar1->addPermanentWidget(connection_);
  for (QSizeGrip* grip : StatusBar1->findChildren<QSizeGrip*>())
    grip->setAccessibleName(QStringLiteral("Resize window"));
  setStatusBar(StatusBar1);

  AddShortcut(*this, TMainCommand::Record, [this] { btRecordClick(); });
  AddShortcut(*this, TMainCommand::Insert, [this] { btInsertClick(); });
  AddShortcut(*this, TMainCommand::Delete, [this] { btDeleteClick(); });
  AddShortcut(*this, TMainCommand::MoveUp, [this] { MoveSelectedTrack(-1); });
  AddShortcut(*this, TMainCommand::MoveDown, [this] { MoveSelectedTrack(1); });
  AddShortcut(*this, TMainCommand::Refresh, [this] { tmrMainTimer(); });
  AddShortcut(*this, TMainCommand::GoToPlaying, [this] { SelectPlayingTrack(); });
  // The playlist first, then the tool bar from left to right.
  QWidget* order[] = {lvPlaylist, btRecord, btInsert, btDelete, btDSP, btSettings};
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  lvPlaylist->setFocus();
}

void TMainFrm::KeepBarsWhole() {
  // The status bar's minimum width includes the indicator's widest words, so no state's text is
  // cut at the smallest window.
  const int width = std::max(FlowPanel1->sizeHint().width(), StatusBar1->minimumSizeHint().width());
  // Example: a 24-pixel header and 23-pixel rows need 24 + 3 * 23 + 2 * 8 = 109 pixels for the
  // list.
  const int list = TVirtualTreePlaylist::kHeaderHeight +
                   kMinimumRows * PlaylistRowHeight(*lvPlaylist) + 2 * kPlaylistMargin;
  setMinimumSize(width, FlowPanel1->sizeHint().height() + list + StatusBar1->sizeHint().height());
}

QToolButton* TMainFrm::AddToolButton(QWidget* panel, const char* name, const char* hint,
                                     const char* imageName, int leftMargin,
                                     std::optional<TMainCommand> command) {
  // One collection for all buttons; its constructor registers the resources.
  static const TImageCollection images;
  auto* button = new QToolButton(panel);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(command ? HintWithShortcut(QString::fromLatin1(hint), *command)
                             : QString::fromLatin1(hint));
  button->setAccessibleName(QString::fromLatin1(hint));
  button->setIcon(images.Icon(QString::fromLatin1(imageName)));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setAutoRaise(true);
  button->setFixedSize(kButtonWidth, kButtonHeight);
  button->setIconSize(QSize(24, 24));
  // The panel's layout must be the QHBoxLayout CreateControls gives it.
  auto* layout = static_cast<QHBoxLayout*>(panel->layout());
  layout->addSpacing(leftMargin);
  layout->addWidget(button);
  return button;
}

void TMainFrm::CreateMicEffectsWindow() {
  MicDSPFrm = std::make_unique<TMicDSPFrm>(*env_.PlayerIni, *env_.SystemIni, env_.DataFolder);
  MicDSPFrm->DSPManagerFr().UpdateDSPListView();
}

void TMainFrm::showEvent(QShowEvent* event) {
  // Only the first show runs FormShow; later shows go straight to QMainWindow.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QMainWindow::showEvent(event);
}

void TMainFrm::FormShow() {
  // The status bar lays itself out only once shown.
  KeepBarsWhole();
  DKPosSave1->IniFileName = env_.DataFolder + "windowpos.ini";
  DKPosSave1->RestorePos();
  // The row height is set before the saved columns and the first rows arrive.
  lvPlaylist->SetRowHeight(PlaylistRowHeight(*lvPlaylist));
  RestoreColumns(lvPlaylist, env_.Settings->PlaylistCols);
  RefreshPlaylist();
  CreateMicEffectsWindow();
  // The playing position stays cleared until the first playback reply.
  FPlaybackInfo.Clear();
  // The playing row is bold with the first replies rather than after the first tick.
  RefreshPlaybackInfo();
}

void TMainFrm::closeEvent(QCloseEvent* event) {
  // Waiting ignores this close and leaves a flag for AllDone to close later; cancelling stops
  // every upload and closes now.
  if (uploads_->Busy()) {
    if (env_.AskAboutUploads(this) == ucWait) {
      closeAfterInserts_ = true;  // closes once the last upload has ended
      event->ignore();
      return;
    }
    uploads_->CancelAll();
  }
  FormClose();
  QMainWindow::closeEvent(event);
}

void TMainFrm::changeEvent(QEvent* event) {
  // The title column fills spare width only while the window is maximised or full-screen.
  if (event->type() == QEvent::WindowStateChange)
    titleFill_->SetFilling((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0);
  QMainWindow::changeEvent(event);
}

void TMainFrm::FormClose() {
  // A plug-in editor may outlive the effects window: what the presenter set there is kept.
  if (MicDSPFrm) MicDSPFrm->SaveChain();
  env_.SystemIni->Save(env_.DataFolder);
  DKPosSave1->SavePos();
  // What is stored is the title's own width, not what filling a maximised window gave it.
  titleFill_->ShowOwnWidth();
  SaveColumns(lvPlaylist, env_.Settings->PlaylistCols);
}

// Each request shares the window's settings, dispatcher, timeout and extra CA file; callback
// receives the finished request.
TAPI* TMainFrm::NewRequest(std::function<void(TAPI&)> callback) {
  TAPI::TEnvironment request;
  request.Settings = env_.Settings;
  request.Dispatcher = env_.Dispatcher;
  request.Timeout = env_.Timeout;
  request.ExtraCAFile = env_.ExtraCAFile;
  return TAPI::Create(std::move(callback), std::move(request));
}

TAPI* TMainFrm::NewCommandRequest() {
  // Every command's reply goes to CommandDone: a refresh on success, an error box on failure.
  return NewRequest([this](TAPI& sender) { CommandDone(sender); });
}

void TMainFrm::tmrMainTimer() {
  RefreshPlaylist();
  RefreshPlaybackInfo();
}

void TMainFrm::StartRefresh(bool& updating, void (TMainFrm::*ready)(TAPI&),
                            void (TAPI::*request)()) {
  // updating is set here and cleared by the ready handler, so a tick while a reply is awaited
  // starts nothing new.
  if (updating) return;
  updating = true;
  try {
    (NewRequest([this, ready](TAPI& sender) { (this->*ready)(sender); })->*request)();
  } catch (...) {
    updating = false;  // nothing is in flight, so the next tick may try again
    throw;
  }
}

void TMainFrm::RefreshPlaylist() {
  StartRefresh(FUpdatingPlaylist, &TMainFrm::PlaylistReady, &TAPI::GetPlaylistContents);
}

void TMainFrm::RefreshPlaybackInfo() {
  StartRefresh(FUpdatingPlaybackInfo, &TMainFrm::PlaybackInfoReady, &TAPI::GetPlaybackInfo);
}

void TMainFrm::PlaylistReady(TAPI& ASender) {
  // Cleared first, so the next tick can refresh even after a failed reply.
  FUpdatingPlaylist = false;
  if (!ASender.Success()) {
    connection_->RefreshFailed(ASender.Failure());
    // The rows shown stay as they were; only the model's current flag drops.
    model_->SetCurrent(false);
    // A refused login is the indicator's news; said twice it would be noise.
    const TFailureWords words =
        ASender.Failure() == TFailure::Unauthorized ? TFailureWords{} : FailureWordsOf(ASender);
    statusPanel_->SetFullText(QString::fromStdString(words.Text),
                              QString::fromStdString(words.Detail));
    return;
  }
  connection_->RefreshSucceeded();
  model_->SetCurrent(true);
  // The old list goes only after the rows refer to the new one.
  const std::unique_ptr<TPlaylist> old = std::exchange(FPlaylist, ASender.TakePlaylist());
  // The old list is passed so the selection can follow its tracks into the new list.
  ShowPlaylist(old.get());
  // A successful refresh clears the words of any earlier failure.
  statusPanel_->SetFullText(QString());
}

void TMainFrm::PlaybackInfoReady(TAPI& ASender) {
  FUpdatingPlaybackInfo = false;
  // A failed reply clears the position rather than keeping the last one; the model is told either
  // way.
  if (ASender.Success())
    FPlaybackInfo.PlaylistPos = ASender.PlaybackInfo().PlaylistPos;
  else
    FPlaybackInfo.Clear();
  model_->SetPlayingPos(FPlaybackInfo.PlaylistPos);
}

void TMainFrm::ShowPlaylist(const TPlaylist* shown) {
  ShowPlaylistRows(*lvPlaylist, *model_, shown, FPlaylist.get());
}

void TMainFrm::CommandDone(TAPI& ASender) {
  if (ASender.Success()) {
    // A successful command is followed by a refresh, so the rows show the list as the server has
    // it.
    RefreshPlaylist();
    return;
  }
  const TFailureWords words = FailureWordsOf(ASender);
  env_.ShowFailure(this, words.Text, words.Detail);
}

TFailureWords TMainFrm::FailureWordsOf(const TAPI& ASender) const {
  std::string server;
  int port = 0;
  {
    // Server and port are read while holding the settings' Monitor; the words are then built
    // without it.
    const std::lock_guard lock(env_.Settings->Monitor);
    server = env_.Settings->Server;
    port = env_.Settings->Port;
  }
  return RequestFailureWords(ASender.Failure(), ASender.Error(), server, port);
}

// A drag is accepted only with exactly one selected row.
bool TMainFrm::lvPlaylistDragOver() const { return lvPlaylist->SelectedRows().size() == 1; }

void TMainFrm::lvPlaylistDragDrop(int targetRow) {
  const QList<int> selected = lvPlaylist->SelectedRows();
  // With no selection or a negative target nothing happens.
  if (selected.isEmpty() || targetRow < 0) return;
  const int source = selected.first();
  // The swap is shown at once; the server is then asked to move the track, and CommandDone
  // refreshes when it succeeds.
  model_->ExchangeRows(source, targetRow);
  // The dragged track now stands at the target row; the following refreshes keep it selected.
  lvPlaylist->SelectOnly(targetRow);
  NewCommandRequest()->MovePlaylistTrack(source, targetRow);
}

void TMainFrm::MoveSelectedTrack(int step) {
  const QList<int> selected = lvPlaylist->SelectedRows();
  if (selected.size() != 1) return;  // as for a drag
  // Example: up from row 0 gives -1, down from the last row gives rowCount(); both are ignored.
  const int target = selected.first() + step;
  if (target < 0 || target >= model_->rowCount()) return;
  lvPlaylistDragDrop(target);
  lvPlaylist->scrollTo(model_->index(target, 0));
}

void TMainFrm::SelectPlayingTrack() {
  // The position counts from 1: PlaylistPos 5 selects row 4, while 0 or a position past the rows
  // does nothing.
  const int row = FPlaybackInfo.PlaylistPos - 1;
  if (row < 0 || row >= model_->rowCount()) return;
  lvPlaylist->SelectOnly(row);
  // The track before it stays in sight above it, so the presenter sees where the list stands.
  lvPlaylist->scrollTo(model_->index(std::max(row - 1, 0), 0), QAbstractItemView::PositionAtTop);
  lvPlaylist->scrollTo(model_->index(row, 0));  // a view too low for both shows the playing one
  lvPlaylist->setFocus();                       // the arrow keys go on from there
}

void TMainFrm::btRecordClick() {
  if (recorder_) return;  // its window is open already
  // The list moves on while recording, as it does while the insert's dialog is open: the track
  // selected now is the one the take goes after. With none, the selection at the end counts.
  recordTarget_ = lvPlaylist->SelectedRows().isEmpty() ? std::nullopt : SelectedTrack();
  // Started with the -linkdesk argument as a child of the window; FormDestroy detaches it so it
  // keeps running.
  recorder_ = new TRecorderProcess(RecorderProgramPath(env_.ProgramFolder),
                                   {QStringLiteral("-linkdesk")}, this);
  connect(recorder_, &QProcess::finished, this, &TMainFrm::RecorderFinished);
  if (!recorder_->Start()) {
    MyMessageBox(recorder_->StartFailure(), "Error", MB_ICONERROR);
    // A recorder that could not start is deleted at once and the remembered target dropped, so the
    // next click can try again.
    delete std::exchange(recorder_, nullptr);
    recordTarget_.reset();
  }
}

void TMainFrm::RecorderFinished() {
  std::string take;
  try {
    // A take that fails the check is reported and counts as no take; the recorder is released
    // either way.
    take = recorder_->KeptTake();
  } catch (const std::exception& error) {
    MyMessageBox(std::string("The recorder's take can't be inserted: ") + error.what(), "Error",
                 MB_ICONWARNING);
  }
  std::exchange(recorder_, nullptr)->deleteLater();  // it is still emitting
  const std::optional<TTrackAt> remembered = std::exchange(recordTarget_, std::nullopt);
  if (take.empty()) return;
  // With no target remembered at the click, the selection now is used; with none, SelectedTrack
  // warns and nothing is inserted.
  const std::optional<TTrackAt> target = remembered ? remembered : SelectedTrack();
  if (!target) return;
  // Example: take "/takes/a.flac" after "News" asks: Insert the recorded voice track a.flac after
  // "News"?
  const std::string question = "Insert the recorded voice track " +
                               std::filesystem::path(take).filename().string() + " after \"" +
                               target->Track.Title + "\"?";
  if (env_.AskQuestion(this, question)) uploads_->Insert(*target, take);
}

// The first selected row's track with its row index; the row indexes FPlaylist, so rows and list
// must match.
std::optional<TTrackAt> TMainFrm::SelectedTrack() {
  const QList<int> selected = lvPlaylist->SelectedRows();
  if (selected.isEmpty()) {
    MyMessageBox("Please select a track in the playlist", "Error", MB_ICONWARNING);
    return std::nullopt;
  }
  const int row = selected.first();
  return TTrackAt{FPlaylist->at(static_cast<size_t>(row)), row};
}

void TMainFrm::btInsertClick() {
  // Refreshes go on while the dialog is open and may shift the list: remember the track, and
  // take its position only once the file is chosen.
  const std::optional<TTrackAt> target = SelectedTrack();
  if (!target) return;
  // The dialog opens in the voice-tracks folder, resolved against the data folder.
  const std::string folder = ResolveDataPathIn(env_.DataFolder, env_.PlayerIni->VoiceTracksFolder);
  const std::optional<std::string> file = env_.ChooseVoiceTrack(this, folder);
  // A cancelled dialog inserts nothing.
  if (file) uploads_->Insert(*target, *file);
}

void TMainFrm::btDeleteClick() {
  const QList<int> selected = lvPlaylist->SelectedRows();
  if (selected.isEmpty()) return;
  // Only the first selected row is deleted.
  NewCommandRequest()->DeletePlaylistTrack(selected.first());
}

void TMainFrm::btDSPClick() {
  // The effects window exists once FormShow has run; before that the button does nothing.
  if (MicDSPFrm) MicDSPFrm->exec();
}

void TMainFrm::btSettingsClick() {
  // A new dialog each time; the window is passed only to centre the dialog on it.
  TSettingsFrm dialog(*env_.Settings, *env_.SystemIni, env_.DataFolder, BASS_WASAPI_GetDeviceInfo,
                      this);
  dialog.exec();
}

}  // namespace linkdesk
