#include "app/UploadController.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <optional>
#include <system_error>

#include "api/InsertFailureText.h"
#include "api/TAPI.h"
#include "api/VoiceTrackCheck.h"
#include "app/DroppedVoiceTrack.h"
#include "app/UploadStatus.h"
#include "util/MessageBox.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

// The file name, after the last separator of the system's paths (also a backslash on Windows).
std::string NameOf(const std::string& path) { return PathUtf8(Utf8Path(path).filename()); }

}  // namespace

bool AskRetryInsert(QWidget* parent, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(text),
                  QMessageBox::NoButton, parent);
  QPushButton* retry = box.addButton(QStringLiteral("&Retry"), QMessageBox::AcceptRole);
  QPushButton* close = box.addButton(QStringLiteral("&Close"), QMessageBox::RejectRole);
  box.setDefaultButton(retry);
  box.setEscapeButton(close);
  box.exec();
  return box.clickedButton() == retry;
}

struct TUploadController::TUpload {
  TTrackAt Target;  // where it was found when it was sent
  std::string File;
  // Why the whole decode on the request's thread refused the file; written there before the
  // callback, read in it.
  std::shared_ptr<std::string> Refusal = std::make_shared<std::string>();
  TAPI* Request = nullptr;  // valid until its callback has returned
  // In the status bar, which owns it; the window may free the bar before this object.
  QPointer<TUploadStatus> Status;
};

TUploadController::TUploadController(TEnvironment environment, QObject* parent)
    : QObject(parent), env_(std::move(environment)) {}

TUploadController::~TUploadController() {
  for (auto& [id, upload] : uploads_) delete upload->Status;
}

void TUploadController::Insert(const TTrackAt& target, const std::string& file) {
  TVoiceTrackFacts facts;
  try {
    facts = CheckVoiceTrack(file);
  } catch (const EVoiceTrackRefused& refused) {
    MyMessageBox(refused.what(), "Error", MB_ICONWARNING);
    return;
  } catch (const std::exception& error) {
    MyMessageBox(error.what(), "Error", MB_ICONERROR);
    return;
  }
  // The question lets refreshes replace the list, so the row is looked up again after it.
  int row = RowOf(target);
  if (row >= 0 && !MayGoAfter(row, file)) return;
  row = RowOf(target);
  if (row < 0) {
    MyMessageBox(
        "The selected track is no longer in the playlist, so the voice track was not "
        "inserted. Please select a track and insert it again.",
        "Error", MB_ICONWARNING);
    return;
  }

  const uint64_t id = nextId_++;
  auto upload = std::make_unique<TUpload>();
  upload->Target = TTrackAt{target.Track, row};
  upload->File = file;
  try {
    upload->Request = env_.NewRequest([this, id](TAPI& sender) { Done(id, sender); });
    upload->Request->SetUploadProgress([self = QPointer<TUploadController>(this), id](int percent) {
      if (self) self->Progress(id, percent);
    });
    upload->Request->SetBodyCheck(
        [refusal = upload->Refusal, name = NameOf(file)](const TInsertFormSource::TReader& read) {
          try {
            DecodeVoiceTrack(read, name);
          } catch (const EVoiceTrackRefused& refused) {
            *refusal = refused.what();
            throw;
          }
        });
    upload->Request->InsertVoiceTrack(row + 2, file);
  } catch (const std::exception& error) {
    MyMessageBox(error.what(), "Error", MB_ICONERROR);
    return;
  }
  auto* status = new TUploadStatus(QString::fromStdString(NameOf(file)),
                                   QString::fromStdString(FormatDuration(facts.DurationSeconds())));
  TAPI* request = upload->Request;
  status->Cancel = [request] { request->Cancel(); };
  env_.StatusBar->addPermanentWidget(status);
  upload->Status = status;
  // Its callback can run only once this handler has returned.
  uploads_.emplace(id, std::move(upload));
}

int TUploadController::RowOf(const TTrackAt& target) const {
  const TPlaylist* playlist = env_.Playlist();
  return playlist ? FollowTracks({target}, *playlist).front() : -1;
}

bool TUploadController::MayGoAfter(int row, const std::string& file) {
  const TPlaylist& playlist = *env_.Playlist();
  const int playing = env_.PlayingPos ? env_.PlayingPos() : -1;
  // After row is position row + 2: above the playing track unless that is row + 1 or earlier.
  if (row + 1 >= playing || static_cast<size_t>(playing) > playlist.size()) return true;
  return env_.AskYesNo(env_.Window, "The voice track " + NameOf(file) +
                                        " would go above the playing track \"" +
                                        playlist.at(static_cast<size_t>(playing - 1)).Title +
                                        "\", so it would never be played. Insert it there anyway?");
}

void TUploadController::Drop(const QMimeData& mime, int row) {
  // The drop's data and the row's track are taken now; the answer comes once the drop is over,
  // since a message box inside it would hold the other program's drag up.
  const TDroppedVoiceTrack dropped = ReadDroppedVoiceTrack(mime);
  const TPlaylist* playlist = env_.Playlist();
  std::optional<TTrackAt> target;
  if (row >= 0 && playlist && static_cast<size_t>(row) < playlist->size())
    target = TTrackAt{playlist->at(static_cast<size_t>(row)), row};
  QMetaObject::invokeMethod(
      this,
      [this, dropped, target] {
        if (!dropped.Refusal.empty()) {
          MyMessageBox(dropped.Refusal, "Error", MB_ICONWARNING);
        } else if (!target) {
          MyMessageBox("Please drop the voice track onto the track it should follow.", "Error",
                       MB_ICONWARNING);
        } else {
          Insert(*target, dropped.Path);
        }
      },
      Qt::QueuedConnection);
}

void TUploadController::CancelAll() {
  for (auto& [id, upload] : uploads_) {
    upload->Request->Cancel();
    delete upload->Status;
  }
  uploads_.clear();
}

void TUploadController::Progress(uint64_t id, int percent) {
  const auto found = uploads_.find(id);
  if (found != uploads_.end() && found->second->Status) found->second->Status->SetPercent(percent);
}

void TUploadController::Done(uint64_t id, TAPI& request) {
  const auto found = uploads_.find(id);
  if (found == uploads_.end()) return;  // cancelled at close: nothing to report
  const std::unique_ptr<TUpload> upload = std::move(found->second);
  uploads_.erase(found);
  delete upload->Status;
  if (request.Success()) {
    env_.Refresh();
  } else if (!upload->Refusal->empty()) {
    MyMessageBox(*upload->Refusal, "Error", MB_ICONWARNING);  // sending it again can't help
  } else if (request.Failure() == TFailure::Cancelled) {
    // The presenter's own choice: no error, nothing to try again.
    MyMessageBox(NameOf(upload->File) +
                     " was not inserted: its upload was cancelled. The file "
                     "stays where it is:\n" +
                     upload->File,
                 "Upload cancelled", MB_ICONINFORMATION);
  } else {
    const std::string text =
        InsertFailureText(NameOf(upload->File), request.Failure(), request.Error());
    if (env_.AskRetry(env_.Window, text)) Insert(upload->Target, upload->File);
  }
  if (uploads_.empty() && env_.AllDone) env_.AllDone();
}

}  // namespace linkdesk
