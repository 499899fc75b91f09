#include "recorder/ui/TakeBoothScript.h"

#include "recorder/ui/TakeBoothFrm.h"

namespace linkdesk {

TTakeBoothScript::TTakeBoothScript(TTakeBoothFrm& window, double seconds, bool keep)
    : window_(window), seconds_(seconds), keep_(keep) {
  // Queued: Keep or Discard is pressed once the window has finished the step that ended the take.
  connect(
      &window_, &TTakeBoothFrm::RecordingChanged, this,
      [this](bool recording) {
        if (!recording) Finish();
      },
      Qt::QueuedConnection);
  connect(&window_, &TTakeBoothFrm::Kept, this, [this](const QString& path) { kept_ = path; });
  connect(&window_, &TTakeBoothFrm::FailureShown, this, [this] {
    if (running_) failed_ = true;
  });
}

void TTakeBoothScript::Start() {
  running_ = true;
  window_.SetTakeLength(seconds_);
  window_.btRecordClick();
  if (!window_.Recording())
    QMetaObject::invokeMethod(this, &TTakeBoothScript::Finish, Qt::QueuedConnection);
}

void TTakeBoothScript::Finish() {
  if (!running_) return;  // one take only; the user may go on in the window
  running_ = false;
  if (keep_) {
    window_.btKeepClick();
  } else {
    window_.DiscardTake();
  }
  emit Done(kept_, failed_);
}

}  // namespace linkdesk
