/*
 * Shows the voice-track recording window and leads a TTakeRecorder through each take: Record
 * starts a take under a fresh name and Stop ends it. A stopped take then shows its waveform with
 * automatic trim marks and can be played, kept or discarded. A 30 ms timer polls the recorder for
 * the level, the elapsed time, failures and a take that ended by itself. TTakeMeasurer reports
 * each loudness measurement to MeasurementReady, which stores the decoded take that playback and
 * Keep trim and adjust by the normalising gain. UpdateControls follows every change of state and
 * reports RecordingChanged.
 */
#include "recorder/ui/TakeBoothFrm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>

#include "recorder/FlacTakeReader.h"
#include "recorder/FlacTakeWriter.h"
#include "recorder/InterruptedTakes.h"
#include "recorder/ProcessedTake.h"
#include "recorder/PulsePlayback.h"
#include "recorder/RecorderError.h"
#include "recorder/TakeName.h"
#include "recorder/ui/LevelMeterBar.h"
#include "recorder/ui/TrimMarkHandle.h"
#include "recorder/ui/WaveformView.h"
#include "util/MessageBox.h"

namespace linkdesk {
namespace {

constexpr int kRefreshMs = 30;  // the meter and the clock, more than 30 times a second
constexpr int kMeasureAfterMs = 250;  // a moved mark rests this long before the take is measured

// Sets the object and accessible names and hands the widget back, so each control is made and
// named in one expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessibleName) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setAccessibleName(accessibleName);
  return widget;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills local rather than a shared static buffer.
  localtime_r(&now, &local);
  return local;
}

QString Decibels(double value) { return QString::number(value, 'f', 1); }

QDoubleSpinBox* DecibelBox(double minimum, const char* suffix, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(minimum, 0.0);
  box->setDecimals(1);
  box->setSingleStep(0.5);
  box->setSuffix(QString::fromLatin1(suffix));
  // Without keyboard tracking, valueChanged fires once a typed value is confirmed, so
  // NormaliseChanged writes the settings file then rather than on each keystroke.
  box->setKeyboardTracking(false);
  return box;
}

}  // namespace

QString LoudnessText(const TLoudness& loudness, const TNormaliseSettings& settings) {
  if (!loudness.Measurable()) return QStringLiteral("Too quiet to measure its loudness");
  QString text = QStringLiteral("%1 LUFS, true peak %2 dBTP")
                     .arg(Decibels(loudness.IntegratedLufs), Decibels(loudness.TruePeakDbtp));
  if (!settings.On) return text;
  const TNormalisingGain gain = NormalisingGain(loudness, settings);
  // A gain of zero or more gets an explicit plus sign, as in "+4.0"; a negative one carries its
  // own minus.
  const QString signedGain =
      (gain.GainDb >= 0 ? QStringLiteral("+") : QString()) + Decibels(gain.GainDb);
  // When the gain was lowered for the ceiling, the reached loudness is the measured one plus the
  // gain: -20.0 LUFS with +2.0 dB reaches -18.0 LUFS.
  if (!gain.LoweredForCeiling) {
    return text + QStringLiteral("; gain %1 dB to %2 LUFS")
                      .arg(signedGain, Decibels(settings.TargetLufs));
  }
  return text + QStringLiteral("; gain %1 dB, lowered to keep the true peak at %2 dBTP: the take "
                               "reaches %3 LUFS, not %4")
                    .arg(signedGain, Decibels(settings.CeilingDbtp),
                         Decibels(loudness.IntegratedLufs + gain.GainDb),
                         Decibels(settings.TargetLufs));
}

QString ElapsedText(uint64_t frames, uint32_t sampleRate) {
  // Frames become whole tenths of a second, rounded down: 3000000 frames at 48000 Hz are 625
  // tenths, shown as "1:02.5"; a rate of 0 reads "0:00.0".
  const uint64_t tenths = sampleRate == 0 ? 0 : frames * 10 / sampleRate;
  return QStringLiteral("%1:%2.%3")
      .arg(tenths / 600)
      .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
      .arg(tenths % 10);
}

TTakeBoothFrm::TTakeBoothFrm(TTakeBoothEnvironment environment, QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)), posSave_(this) {
  setObjectName(QStringLiteral("TakeBoothFrm"));
  setWindowTitle(QStringLiteral("Record voice track"));

  btRecord =
      Named(new QPushButton(QStringLiteral("Record"), this), "btRecord", QStringLiteral("Record"));
  btRecord->setMinimumSize(220, 72);
  QFont big = btRecord->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  btRecord->setFont(big);
  btRecord->setToolTip(QStringLiteral("Start or stop recording (Space)"));
  lbElapsed =
      Named(new QLabel(ElapsedText(0, 1), this), "lbElapsed", QStringLiteral("Elapsed time"));
  lbElapsed->setFont(big);
  pbLevel = Named(new TLevelMeterBar(this), "pbLevel", QStringLiteral("Level"));
  pbLevel->setFocusPolicy(Qt::TabFocus);
  lbLevel = Named(new QLabel(LevelText({}), this), "lbLevel", QStringLiteral("Level reading"));
  lbLoudness = Named(new QLabel(this), "lbLoudness", QStringLiteral("Loudness"));
  lbLoudness->setWordWrap(true);
  lbLoudness->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pbWaveform = Named(new TWaveformView(this), "pbWaveform", QStringLiteral("Waveform"));
  lbTrim = Named(new QLabel(this), "lbTrim", QStringLiteral("Trimmed take"));
  const TNormaliseSettings& normalise = environment_.Settings.Normalise;
  cbNormalise = Named(new QCheckBox(QStringLiteral("Normalise to"), this), "cbNormalise",
                      QStringLiteral("Normalise to"));
  cbNormalise->setChecked(normalise.On);
  seTarget = Named(DecibelBox(-70.0, " LUFS", this), "seTarget", QStringLiteral("Target loudness"));
  seTarget->setValue(normalise.TargetLufs);
  seCeiling = Named(DecibelBox(-20.0, " dBTP", this), "seCeiling",
                    QStringLiteral("Highest true peak"));
  seCeiling->setValue(normalise.CeilingDbtp);
  auto* ceilingLabel = new QLabel(QStringLiteral("true peak at most"), this);
  ceilingLabel->setBuddy(seCeiling);
  btDiscard = Named(new QPushButton(QStringLiteral("Discard (Del)"), this), "btDiscard",
                    QStringLiteral("Discard"));
  btPlay = Named(new QPushButton(QStringLiteral("Play back (P)"), this), "btPlay",
                 QStringLiteral("Play back"));
  btKeep = Named(new QPushButton(QStringLiteral("Keep (Enter)"), this), "btKeep",
                 QStringLiteral("Keep"));
  lbNotes = Named(new QLabel(this), "lbNotes", QStringLiteral("Effects notes"));
  lbNotes->setWordWrap(true);
  lbStatus = Named(new QLabel(this), "lbStatus", QStringLiteral("Status"));
  lbStatus->setWordWrap(true);
  lbStatus->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  auto* top = new QHBoxLayout;
  top->addWidget(btRecord);
  top->addWidget(lbElapsed, 1, Qt::AlignCenter);
  auto* takeButtons = new QHBoxLayout;
  takeButtons->addWidget(btDiscard);
  takeButtons->addWidget(btPlay);
  takeButtons->addWidget(btKeep);
  auto* readings = new QHBoxLayout;
  readings->addWidget(lbLevel);
  readings->addWidget(lbLoudness, 1);
  auto* normaliseRow = new QHBoxLayout;
  normaliseRow->addWidget(cbNormalise);
  normaliseRow->addWidget(seTarget);
  normaliseRow->addWidget(ceilingLabel);
  normaliseRow->addWidget(seCeiling);
  normaliseRow->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(pbLevel);
  layout->addLayout(readings);
  layout->addWidget(pbWaveform, 1);
  layout->addWidget(lbTrim);
  layout->addLayout(normaliseRow);
  layout->addLayout(takeButtons);
  layout->addWidget(lbNotes);
  layout->addWidget(lbStatus);

  connect(btRecord, &QPushButton::clicked, this, &TTakeBoothFrm::btRecordClick);
  connect(btDiscard, &QPushButton::clicked, this, &TTakeBoothFrm::btDiscardClick);
  connect(btPlay, &QPushButton::clicked, this, &TTakeBoothFrm::btPlayClick);
  connect(btKeep, &QPushButton::clicked, this, &TTakeBoothFrm::btKeepClick);
  // One key for each action, wherever the focus is; Space records and stops as on a tape machine.
  const auto bind = [this](QKeyCombination key, QPushButton* button) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
  };
  bind(Qt::Key_Space, btRecord);
  bind(Qt::Key_Delete, btDiscard);
  bind(Qt::Key_P, btPlay);
  bind(Qt::Key_Return, btKeep);
  bind(Qt::Key_Enter, btKeep);
  connect(&timer_, &QTimer::timeout, this, &TTakeBoothFrm::TimerTick);
  measureTimer_.setSingleShot(true);
  measureTimer_.setInterval(kMeasureAfterMs);
  connect(&measureTimer_, &QTimer::timeout, this, &TTakeBoothFrm::MeasureTake);
  connect(pbWaveform, &TWaveformView::MarksChanged, this, [this] {
    const TTrimMarks marks = pbWaveform->Marks();
    const uint32_t rate = recorder_ ? recorder_->SampleRate() : 1;
    // The trim text shows only while a stopped take is being edited.
    lbTrim->setText(editing_
                        ? QStringLiteral("Kept from %1 to %2 (%3)")
                              .arg(MarkTimeText(marks.Start, rate), MarkTimeText(marks.End, rate),
                                   MarkTimeText(marks.Frames(), rate))
                        : QString());
    if (!editing_) return;
    // Each move restarts the single-shot timer, so the take is measured once the marks have rested
    // 250 ms; until then ShowLoudness reads "Measuring loudness…" because the marks differ from
    // the measured ones.
    measureTimer_.start();
    ShowLoudness();
  });
  // Enter confirms a typed value and Del edits it there, rather than keeping or discarding the
  // take.
  for (QDoubleSpinBox* box : {seTarget, seCeiling}) {
    box->installEventFilter(this);
    // The filter also goes on each child widget of the box, which covers the box's own line edit.
    for (QWidget* part : box->findChildren<QWidget*>()) part->installEventFilter(this);
  }
  connect(cbNormalise, &QCheckBox::toggled, this, &TTakeBoothFrm::NormaliseChanged);
  connect(seTarget, &QDoubleSpinBox::valueChanged, this, &TTakeBoothFrm::NormaliseChanged);
  connect(seCeiling, &QDoubleSpinBox::valueChanged, this, &TTakeBoothFrm::NormaliseChanged);

  ShowNotes({});

  measurer_ = std::make_unique<TTakeMeasurer>(
      environment_.Dispatcher,
      [this](const TTakeMeasurement& measurement) { MeasurementReady(measurement); });
  // When the recorder can't be made, its error stays in the status, recorder_ stays null and the
  // timer never starts, so TimerTick always has a recorder and UpdateControls disables Record.
  try {
    recorder_ = std::make_unique<TTakeRecorder>(environment_.Recorder);
    lbStatus->setText(QStringLiteral("Microphone: %1")
                          .arg(QString::fromStdString(recorder_->SourceDescription())));
    timer_.start(kRefreshMs);
  } catch (const std::exception& error) {
    lbStatus->setText(QString::fromStdString(error.what()));
  }
  posSave_.IniFileName = environment_.WindowPosFile;
  posSave_.Key = "takebooth";
  posSave_.CentreWhenNew = true;
  UpdateControls();
  btRecord->setFocus();
}

TTakeBoothFrm::~TTakeBoothFrm() {
  measurer_.reset();  // no measurement reports to this window any more
  playback_.reset();
  // A spin box that loses the keyboard while its children are destroyed reports a typed value;
  // by then this window's members are gone.
  for (QWidget* control : std::initializer_list<QWidget*>{cbNormalise, seTarget, seCeiling}) {
    disconnect(control, nullptr, this, nullptr);
  }
}

QString TTakeBoothFrm::StatusText() const { return lbStatus->text(); }

void TTakeBoothFrm::SetTakeLength(double seconds) { takeSeconds_ = seconds; }

void TTakeBoothFrm::showEvent(QShowEvent* event) {
  if (!posSave_.CanWrite && !posSave_.IniFileName.empty()) posSave_.RestorePos();
  QWidget::showEvent(event);
}

// The notes and the status wrap: a window's minimum size leaves out the height wrapped text
// needs at its width, and the layout would then pile the meter onto the Record button.
void TTakeBoothFrm::KeepHeightForText() {
  const int needed = layout()->totalHeightForWidth(width());
  // Only a positive height that differs is set, so the layout request that setting it causes does
  // not set it again.
  if (needed > 0 && needed != minimumHeight()) setMinimumHeight(needed);
}

bool TTakeBoothFrm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The height is checked after the base class has handled the layout request.
  if (event->type() == QEvent::LayoutRequest) KeepHeightForText();
  return handled;
}

bool TTakeBoothFrm::eventFilter(QObject* watched, QEvent* event) {
  // Only Return, Enter and Delete are taken from the shortcuts; Space and P still record and play
  // while a spin box has focus.
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete) {
      event->accept();  // the key goes to the spin box, not to the window's shortcut
      return false;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TTakeBoothFrm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  KeepHeightForText();
}

void TTakeBoothFrm::closeEvent(QCloseEvent* event) {
  // The question comes only while recording or with an unkept take: Cancel keeps the window open,
  // Yes keeps the take first, and No closes without keeping it.
  if (recorder_ && (recorder_->Recording() || recorder_->HasTake())) {
    const int answer =
        MyMessageBox("Keep the take?", "Record voice track", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) {
      event->ignore();
      return;
    }
    if (answer == IDYES) {
      btKeepClick();
      if (recorder_->HasTake()) {  // keeping failed; the message was shown
        event->ignore();
        return;
      }
    }
  }
  posSave_.SavePos();
  event->accept();
}

void TTakeBoothFrm::btRecordClick() {
  if (!recorder_) return;
  // The one button stops a running take, or starts a new one once the loss of an unkept take is
  // confirmed.
  if (recorder_->Recording()) {
    EndTake();
  } else if (MayLoseTake("The take you recorded has not been kept. Record a new take and discard "
                         "it?")) {
    StartTake();
  }
  UpdateControls();
}

bool TTakeBoothFrm::MayLoseTake(const char* question) {
  // With no stopped unkept take there is nothing to lose and no question; a take still recording
  // doesn't count.
  if (!recorder_->HasTake()) return true;
  // No is the default: the stray key that asked must not answer too.
  return MyMessageBox(question, "Record voice track", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
         IDYES;
}

void TTakeBoothFrm::StartTake() {
  StopPlayback();
  ClearTake();
  try {
    std::filesystem::create_directories(environment_.VoiceTracksFolder);
    // environment_.Now, when set, replaces the clock for the take's name.
    const std::tm now = environment_.Now ? environment_.Now() : LocalNow();
    // The recorder cuts the take at the exact frame; the tick then stops it as Stop would.
    const auto stopAfterFrames =
        static_cast<uint64_t>(takeSeconds_ * recorder_->SampleRate() + 0.5);
    // A takeSeconds_ of 0 gives 0 frames and so no limit; 30.0 s at 48000 Hz gives 1440000 frames,
    // the 0.5 rounding to the nearest frame.
    recorder_->StartTake(UnusedTakePath(environment_.VoiceTracksFolder, TakeFileName(now)),
                         stopAfterFrames);
    // The clip mark and failureShown_ are reset so that each take shows its own clipping and
    // failure.
    recorder_->ResetClip();
    failureShown_ = false;
  } catch (const std::exception& error) {
    ShowFailure(error.what());
  }
  UpdateControls();
}

bool TTakeBoothFrm::EndTake() {
  // Returns false when the stop raised; an ERecorderError is shown through the recorder's
  // Failure(), and any other error directly.
  bool ended = true;
  try {
    recorder_->StopTake();
  } catch (const ERecorderError&) {
    ended = false;  // the recorder's Failure() names it, shown below
  } catch (const std::exception& error) {
    ShowFailure(error.what());
    return false;
  }
  // Read after the stop: a failed file's text then says what was saved of it.
  ShowNewFailure();
  if (ended && !recorder_->HasTake() && !recorder_->Failure()) {
    lbStatus->setText(QString::fromUtf8(kNothingRecorded));
  }
  // A salvaged take is prepared as well, so what was saved can be trimmed, played and kept.
  if (recorder_->HasTake()) PrepareTake();
  return ended;
}

void TTakeBoothFrm::PrepareTake() {
  // editing_ is set before the marks, so the marks' handler and MeasureTake treat the take as
  // editable; MeasureTake then asks for the first measurement at the found marks.
  editing_ = true;
  pbWaveform->SetTake(
      &recorder_->TakeSummary(), recorder_->SampleRate(),
      FindTrimMarks(recorder_->TakeSummary(), recorder_->SampleRate(), environment_.Settings.Trim));
  MeasureTake();
}

void TTakeBoothFrm::ClearTake() {
  measureTimer_.stop();
  // The marks hide: the keyboard goes back to Record rather than on to the next control.
  if (pbWaveform->isAncestorOf(focusWidget())) btRecord->setFocus();
  measurer_->Forget();
  editing_ = false;
  playWhenRead_ = false;
  // With recording_ empty, playback and Keep fall back to the take's file as recorded.
  recording_.reset();
  loudness_ = {};
  measuredMarks_ = {};
  pbWaveform->SetTake(nullptr, 1, {});
  ShowLoudness();
}

void TTakeBoothFrm::MeasureTake() {
  measureTimer_.stop();
  if (!editing_) return;
  const TTrimMarks marks = pbWaveform->Marks();
  // No request is made when the same marks are already pending, or were measured and their result
  // is held, so moving a mark away and back within 250 ms asks for nothing.
  const bool asked = measurer_->Pending() ? measurer_->RequestedMarks() == marks
                                          : recording_ && measuredMarks_ == marks;
  if (asked) return;
  // The measurer reads the take's partial file, which the recorder holds until the take is kept.
  measurer_->Measure(recorder_->TakeFile(), marks);
  ShowLoudness();
}

void TTakeBoothFrm::MeasurementReady(const TTakeMeasurement& measurement) {
  // No decoded recording means the take could not be read back: editing ends, and recording_ stays
  // empty, so Keep keeps the file as recorded.
  if (!measurement.Recording) {
    ClearTake();
    UpdateControls();
    ShowFailure(*measurement.Failure);  // the take can still be kept as it was recorded
    return;
  }
  recording_ = measurement.Recording;
  measuredMarks_ = measurement.Marks;
  loudness_ = measurement.Loudness;  // not measured after a failure: no gain
  ShowLoudness();
  // A Play pressed while the take was being read starts now, with the new gain.
  if (playWhenRead_) {
    playWhenRead_ = false;
    StartPlayback();
  }
  UpdateControls();
  // A failure that still gave a recording is shown after the controls are updated.
  if (measurement.Failure) ShowFailure(*measurement.Failure);
}

double TTakeBoothFrm::TakeGain() const {
  // The gain follows the last measured loudness and the current settings, so changing a setting
  // needs no new measurement.
  return NormalisingGain(loudness_, environment_.Settings.Normalise).GainDb;
}

void TTakeBoothFrm::ShowLoudness() {
  // Nothing while not editing, "Measuring" while no held result matches the current marks, and the
  // measured text otherwise.
  if (!editing_) {
    lbLoudness->clear();
  } else if (!recording_ || measurer_->Pending() || pbWaveform->Marks() != measuredMarks_) {
    lbLoudness->setText(QStringLiteral("Measuring loudness…"));
  } else {
    lbLoudness->setText(LoudnessText(loudness_, environment_.Settings.Normalise));
  }
}

void TTakeBoothFrm::NormaliseChanged() {
  TNormaliseSettings& normalise = environment_.Settings.Normalise;
  // The settings change in environment_ at once, so the label and the next Keep use them even if
  // writing the file fails.
  normalise.On = cbNormalise->isChecked();
  normalise.TargetLufs = seTarget->value();
  normalise.CeilingDbtp = seCeiling->value();
  ShowLoudness();
  // With no settings file the change lasts for this window only.
  if (environment_.SettingsFile.empty()) return;
  try {
    WriteTakeBoothSettings(environment_.SettingsFile, environment_.Settings);
  } catch (const std::exception& error) {
    ShowFailure(std::string("The normalising settings could not be saved: ") + error.what());
  }
}

void TTakeBoothFrm::ShowNewFailure() {
  const auto failure = recorder_->Failure();
  // failureShown_ makes each failure show once; StartTake clears it for the next take.
  if (!failure || failureShown_) return;
  failureShown_ = true;
  ShowFailure(*failure);
}

void TTakeBoothFrm::btDiscardClick() {
  // MayLoseTake asks only about a stopped unkept take, so a take still recording is discarded
  // without a question.
  if (!recorder_ || !MayLoseTake("Discard the take? It has not been kept and will be lost."))
    return;
  DiscardTake();
}

void TTakeBoothFrm::DiscardTake() {
  if (!recorder_) return;
  StopPlayback();
  try {
    recorder_->DiscardTake();
    ClearTake();
    // The clock resets only once the take is gone; a failed discard leaves it showing.
    lbElapsed->setText(ElapsedText(0, 1));
  } catch (const std::exception& error) {
    ShowFailure(error.what());
  }
  UpdateControls();
}

void TTakeBoothFrm::btPlayClick() {
  if (!recorder_ || !recorder_->HasTake()) return;
  // The button toggles, and a play still waiting for the measurement counts as playing, so a
  // second press cancels it.
  if (playback_ || playWhenRead_) {
    StopPlayback();
  } else if (editing_ && !recording_) {
    playWhenRead_ = true;  // the take is still being read back
  } else {
    StartPlayback();
  }
  UpdateControls();
}

void TTakeBoothFrm::StartPlayback() {
  try {
    // What Keep would keep: the trimmed part at its gain. It plays at once, so with marks just
    // moved the gain is the last measurement's until the new one is there.
    playStart_ = recording_ ? pbWaveform->Marks().Start : 0;
    // Without a decoded take, the partial file is read and played whole, at its recorded level.
    playback_ = std::make_unique<TPulsePlayback>(
        recording_ ? ProcessedSamples(*recording_, pbWaveform->Marks(), TakeGain())
                   : ReadFlacTake(recorder_->TakeFile()));
  } catch (const std::exception& error) {
    ShowFailure(error.what());
  }
}

void TTakeBoothFrm::btKeepClick() {
  // Keep works on a stopped take, or stops a running one first; with neither there is nothing to
  // do.
  if (!recorder_ || !(recorder_->HasTake() || recorder_->Recording())) return;
  StopPlayback();
  if (recorder_->Recording()) EndTake();
  if (!recorder_->HasTake()) {  // nothing of it could be saved; EndTake said why
    UpdateControls();
    return;
  }
  if (editing_) {
    // The gain kept is the one measured for the marks kept.
    MeasureTake();
    // After Finish, a cleared editing_ means MeasurementReady found the take unreadable.
    measurer_->Finish();
    if (!editing_) {  // the take could not be read back; that was shown
      UpdateControls();
      return;
    }
  }
  QString path;
  try {
    // With a decoded take, the kept file is the trimmed part at the measured gain; otherwise the
    // file is kept as recorded.
    path = QString::fromStdString(
        recording_ ? recorder_->KeepProcessedTake(*recording_, pbWaveform->Marks(), TakeGain())
                   : recorder_->KeepTake());
    // The take's state is cleared only on success, so after a failed keep the take is still there
    // to try again.
    ClearTake();
    lbStatus->setText(QStringLiteral("Kept: %1").arg(path));
    lbElapsed->setText(ElapsedText(0, 1));
  } catch (const std::exception& error) {
    ShowFailure(error.what());
  }
  UpdateControls();
  // Kept is emitted last, and only for a take that was kept.
  if (!path.isEmpty()) emit Kept(path);
}

void TTakeBoothFrm::ShowNotes(const std::vector<std::string>& faults) {
  QStringList notes;
  // The chain's fixed notes come first, then the faults it reports now; the label hides when both
  // are empty.
  for (const std::string& note : environment_.ChainNotes) notes << QString::fromStdString(note);
  for (const std::string& note : faults) notes << QString::fromStdString(note);
  lbNotes->setText(notes.join(QLatin1Char('\n')));
  lbNotes->setVisible(!notes.isEmpty());
}

void TTakeBoothFrm::TimerTick() {
  // Faults are compared with the ones shown, so the notes label changes only when they do.
  if (environment_.ChainFaults) {
    const std::vector<std::string> faults = environment_.ChainFaults();
    if (faults != shownFaults_) {
      shownFaults_ = faults;
      ShowNotes(faults);
    }
  }
  pbLevel->SetReading(recorder_->Level());
  lbLevel->setText(LevelText(pbLevel->Reading()));
  if (recorder_->Recording()) {
    lbElapsed->setText(ElapsedText(recorder_->TakeFrames(), recorder_->SampleRate()));
  }
  // A failure not yet shown stops a running take, and EndTake then shows it; for a stopped take it
  // is only shown, and failureShown_ keeps this from repeating on each tick.
  if (recorder_->Failure() && !failureShown_) {
    if (recorder_->Recording()) {
      EndTake();
    } else {
      ShowNewFailure();
    }
    UpdateControls();
  }
  // A take that reached its frame limit is stopped here as Stop would stop it; after a failure the
  // block above has already stopped it.
  if (recorder_->Recording() && recorder_->TakeEnded()) {
    EndTake();
    UpdateControls();
  }
  // Playback that ran out is stopped and its cursor hidden.
  if (playback_ && !playback_->Playing()) {
    StopPlayback();
  } else if (playback_) {
    // PlayedFrames counts from the start of what plays, so playStart_ shifts it into take frames:
    // marks starting at 7200 with 4800 frames played put the cursor at 12000.
    pbWaveform->SetPlayPosition(playStart_ + playback_->PlayedFrames());
  }
}

void TTakeBoothFrm::StopPlayback() {
  // A play still waiting for the measurement is cancelled too.
  playWhenRead_ = false;
  if (!playback_) return;
  playback_.reset();
  pbWaveform->SetPlayPosition(std::nullopt);
  UpdateControls();
}

// Every failure goes to the status line, a message box and the FailureShown signal.
void TTakeBoothFrm::ShowFailure(const std::string& text) {
  lbStatus->setText(QString::fromStdString(text));
  MyMessageBox(text, "Error", MB_OK | MB_ICONERROR);
  emit FailureShown(lbStatus->text());
}

void TTakeBoothFrm::OfferInterruptedTakes() {
  try {
    for (const TInterruptedTake& take : FindInterruptedTakes(environment_.VoiceTracksFolder)) {
      // The take's name is its partial file's name without the last extension.
      const std::string name = std::filesystem::path(take.PartialPath).stem().string();
      // A sample rate of 0 marks a take with no saved sound, so only its removal is offered.
      if (take.SampleRate == 0) {
        const std::string question =
            "A take was interrupted before any of its sound was saved (\"" + name +
            "\"). Remove its file?";
        if (MyMessageBox(question, "Record voice track", MB_YESNO | MB_ICONQUESTION) == IDYES) {
          DiscardInterruptedTake(take);
        }
        continue;
      }
      const std::string question =
          "A take was interrupted before it was kept: \"" + name + "\", " +
          ElapsedText(take.Frames, take.SampleRate).toStdString() +
          " recorded.\n\nKeep it as a finished take? No discards it; Cancel leaves it for later.";
      switch (MyMessageBox(question, "Record voice track", MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
          lbStatus->setText(
              QStringLiteral("Kept: %1").arg(QString::fromStdString(KeepInterruptedTake(take))));
          break;
        case IDNO:
          DiscardInterruptedTake(take);
          break;
        // Cancel, or any other answer, leaves the take for a later offer.
        default:
          break;
      }
    }
  } catch (const std::exception& error) {
    // Any error ends the offers; the takes not yet offered stay where they are.
    ShowFailure(error.what());
  }
}

void TTakeBoothFrm::UpdateControls() {
  const bool recording = Recording();
  const bool hasTake = recorder_ && recorder_->HasTake();
  // After a failure of the capture only the take so far can be handled; a failed file still
  // lets the next take start.
  btRecord->setEnabled(recording || (recorder_ != nullptr && !recorder_->CaptureFailed()));
  const QString recordCaption = recording ? QStringLiteral("Stop") : QStringLiteral("Record");
  btRecord->setText(recordCaption);
  btRecord->setAccessibleName(recordCaption);
  // Discard, Play and Keep need a stopped take, and the waveform also needs it to be editable.
  btDiscard->setEnabled(hasTake);
  btPlay->setEnabled(hasTake);
  btKeep->setEnabled(hasTake);
  pbWaveform->setEnabled(hasTake && editing_);
  // A play waiting for the measurement already shows as playing, so P cancels it.
  const bool playing = playback_ || playWhenRead_;
  btPlay->setText(playing ? QStringLiteral("Stop playback (P)") : QStringLiteral("Play back (P)"));
  btPlay->setAccessibleName(playing ? QStringLiteral("Stop playback")
                                    : QStringLiteral("Play back"));
  // Every change of the recorder's state passes here, so the signal follows the Record button.
  if (recording != recordingShown_) {
    recordingShown_ = recording;
    emit RecordingChanged(recording);
  }
}

}  // namespace linkdesk
