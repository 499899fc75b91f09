#pragma once
// TTakeBoothFrm: the recorder's window. A large Record/Stop button (Space), the elapsed time,
// the level meter (running from the start, before any take), and for a stopped take Discard
// (Del), Play back (P) and Keep (Enter). The keys work wherever the focus is; every control has
// an accessible name.
//
// A stopped take is shown as a waveform with trim marks, placed at its first and last sound and
// movable; its loudness and true peak (of the trimmed part) stand beside the meter with the gain
// that normalising gives it. Play back plays, and Keep writes, the trimmed part with that gain;
// the recording itself stays as it is until then. The take is read back and measured on a worker
// (TakeMeasurer.h): meanwhile the window says "Measuring loudness…" and the marks, Play back and
// Discard stay usable; Keep waits for the measurement of the marks it keeps. Normalising and the
// trim settings are takebooth's own (TakeBoothSettings.h); a change of the normalising controls is
// saved at once.
//
// A kept take goes to the voice-tracks folder as "VT <date> <time>.flac"; the window then
// announces it with Kept (the program ends there when Linkdesk started it). Failures of the
// microphone or the disk are shown in a message box and in the status line; what was recorded
// stays (after a failure of the disk, as far as it could be salvaged) and can still be kept. A
// take that was not kept is never lost to one key: Record over it and Discard ask first, through
// the message box seam.
//
// UI thread only.

#include <QTimer>
#include <QWidget>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/window/DKPosSave.h"
#include "recorder/TakeBoothSettings.h"
#include "recorder/TakeLoudness.h"
#include "recorder/TakeMeasurer.h"
#include "recorder/TakeRecorder.h"
#include "util/UiDispatcher.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace linkdesk {

class TLevelMeterBar;
class TPulsePlayback;
class TWaveformView;

struct TTakeBoothEnvironment {
  TRecorderSetup Recorder;
  std::string VoiceTracksFolder;        // created when a take starts, if missing
  std::vector<std::string> ChainNotes;  // what of the chain does not run here, for the user
  // What of the running chain stopped since (a plug-in that crashed), asked at every refresh and
  // listed below ChainNotes; empty: nothing to ask.
  std::function<std::vector<std::string>()> ChainFaults;
  std::string WindowPosFile;            // windowpos.ini; empty: the place is not kept
  std::function<std::tm()> Now;         // local time for the take's name; empty: the clock
  TTakeBoothSettings Settings;
  std::string SettingsFile;  // takebooth.ini; empty: changes are not kept
  std::shared_ptr<UiDispatcher> Dispatcher;  // the UI thread's; the measurement reports through it
};

class TTakeBoothFrm : public QWidget {
  Q_OBJECT

 public:
  explicit TTakeBoothFrm(TTakeBoothEnvironment environment, QWidget* parent = nullptr);
  ~TTakeBoothFrm() override;

  // Takes started from now on end by themselves after this many seconds; 0: at Stop.
  void SetTakeLength(double seconds);

  // Offers each take a crash or kill left in the voice-track folder: keep it as a finished take
  // (after salvage) or discard it, or leave it for later. Asks through the message box seam.
  void OfferInterruptedTakes();
  // Removes the stopped take without asking (for the scripted take, whose caller decided).
  void DiscardTake();

  bool MicrophoneReady() const { return recorder_ != nullptr; }
  bool Recording() const { return recorder_ && recorder_->Recording(); }
  QString StatusText() const;

 public slots:
  // What the buttons and their keys do.
  void btRecordClick();
  void btDiscardClick();
  void btKeepClick();

 signals:
  void Kept(const QString& path);
  // A take started or ended: by Record or Stop, at its set length, or when the capture failed.
  void RecordingChanged(bool recording);
  // A failure was shown to the user (message box and status line).
  void FailureShown(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Gives the window the height its wrapped texts need at its width.
  void KeepHeightForText();
  void btPlayClick();
  void TimerTick();
  // The chain notes, then faults.
  void ShowNotes(const std::vector<std::string>& faults);
  void StartTake();
  // Ends the take and completes its file; false when that failed. Shows a failure of the take
  // or the capture not shown yet.
  bool EndTake();
  // Shows the stopped take's waveform with its marks and has it read back and measured.
  void PrepareTake();
  // Asks for the measurement of the marks as they are now, unless it was asked for already.
  void MeasureTake();
  void MeasurementReady(const TTakeMeasurement& measurement);
  void StartPlayback();
  void ShowLoudness();
  // Forgets the shown take (after Keep or Discard, or when the next one starts).
  void ClearTake();
  // The normalising gain of the last measurement.
  double TakeGain() const;
  void NormaliseChanged();
  void ShowNewFailure();
  // True when no take that was not kept would be lost, or the presenter agrees to lose it.
  bool MayLoseTake(const char* question);
  void StopPlayback();
  void ShowFailure(const std::string& text);
  void UpdateControls();

  TTakeBoothEnvironment environment_;
  std::unique_ptr<TTakeRecorder> recorder_;
  bool editing_ = false;  // a stopped take is shown with its marks
  std::shared_ptr<const TDecodedTake> recording_;  // that take as read back; null until then
  TLoudness loudness_;                             // of recording_ between the marks
  TTrimMarks measuredMarks_;                       // where loudness_ was measured
  bool playWhenRead_ = false;  // Play back was pressed before the take was read back
  uint64_t playStart_ = 0;                 // the frame of the recording playback began at
  QTimer measureTimer_;
  std::unique_ptr<TPulsePlayback> playback_;
  std::unique_ptr<TTakeMeasurer> measurer_;
  double takeSeconds_ = 0;
  bool recordingShown_ = false;  // what RecordingChanged said last
  bool failureShown_ = false;
  std::vector<std::string> shownFaults_;  // of the chain, as the notes show them
  TDKPosSave posSave_;
  QTimer timer_;

  QPushButton* btRecord;
  QLabel* lbElapsed;
  TLevelMeterBar* pbLevel;
  QLabel* lbLevel;
  QLabel* lbLoudness;
  TWaveformView* pbWaveform;
  QLabel* lbTrim;
  QCheckBox* cbNormalise;
  QDoubleSpinBox* seTarget;
  QDoubleSpinBox* seCeiling;
  QPushButton* btDiscard;
  QPushButton* btPlay;
  QPushButton* btKeep;
  QLabel* lbNotes;
  QLabel* lbStatus;
};

// "m:ss.d" for a number of frames at a sample rate.
QString ElapsedText(uint64_t frames, uint32_t sampleRate);

// "-18.3 LUFS, true peak -6.0 dBTP" and what normalising does to it: "gain -4.7 dB to -23.0
// LUFS", or, when the ceiling lowered the gain, the loudness the take gets instead.
QString LoudnessText(const TLoudness& loudness, const TNormaliseSettings& settings);

}  // namespace linkdesk
