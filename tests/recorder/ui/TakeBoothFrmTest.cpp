/*
 * Drives the take booth window through its keyboard, buttons and message boxes against a private
 * PulseAudio server playing a 440 Hz sine, and checks the files it leaves in a temporary voice
 * track folder. The environment fixes the clock so every take is named for the same time, sends
 * results through the UI thread's dispatcher, and has each message box recorded instead of shown.
 * A typical test shows the window, starts and stops a take with Space, and waits on label texts
 * under a 20 s guard. It then keeps the take with Return, discards it or closes the window, and
 * reads the kept FLAC file back. The fixture tests are skipped when the server is not installed.
 */
#include "recorder/ui/TakeBoothFrm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "recorder/FlacTakeReader.h"
#include "recorder/TakeLoudness.h"
#include "recorder/ui/LevelMeterBar.h"
#include "recorder/ui/TrimMarkHandle.h"
#include "recorder/ui/WaveformView.h"
#include "recorder/ui/TakeBoothScript.h"
#include "support/EnvironmentOverride.h"
#include "support/FileSizeLimit.h"
#include "support/MessageBoxRecorder.h"
#include "support/PrivatePulseServer.h"
#include "support/TempDir.h"
#include "util/ui/QtUiDispatcher.h"

namespace linkdesk {
namespace {

constexpr int kGuardMs = 20000;  // hang guard of the waits; they end as soon as the state is there

// The UI thread's dispatcher, as the program has one: it lives as long as the application, so
// no result queued in the event loop outlives it.
std::shared_ptr<UiDispatcher> UiThread() {
  static const auto dispatcher = std::make_shared<QtUiDispatcher>();
  return dispatcher;
}

// Handed to the environment as its clock, so each take is named from this one fixed time and the
// expected file names below can be written out.
std::tm FixedTime() {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  time.tm_mon = 11;
  time.tm_mday = 16;
  time.tm_hour = 14;
  time.tm_min = 3;
  time.tm_sec = 22;
  return time;
}

class TakeBoothFrmTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivatePulseServer::Installed()) {
      GTEST_SKIP() << "pulseaudio is not installed; scripts/setup.sh installs it";
    }
    session_.emplace(test::PrivatePulseOptions{440});
    // The private server's sine source serves as the microphone.
    environment_.Recorder.Capture.DeviceId = "sine";
    environment_.VoiceTracksFolder = folder_.File("Voice Tracks");  // made when needed
    environment_.Now = &FixedTime;
    environment_.Dispatcher = UiThread();
  }

  // A missing widget fails the test without stopping it and is returned as nullptr.
  template <class Widget>
  Widget* Find(TTakeBoothFrm& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Runs takebooth's scripted take in window; returns the path it reported.
  QString RunScript(TTakeBoothFrm& window, double seconds, bool keep) {
    TTakeBoothScript script(window, seconds, keep);
    QSignalSpy done(&script, &TTakeBoothScript::Done);
    script.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.count() == 1; }, kGuardMs));
    // Empty when Done never came within the guard; otherwise the path is the first argument of the
    // first Done signal.
    return done.isEmpty() ? QString() : done.at(0).at(0).toString();
  }

  // Shows window and records a short take with the keyboard, stopped and not kept.
  void RecordAndStop(TTakeBoothFrm& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* lbElapsed = Find<QLabel>(window, "lbElapsed");
    QTest::keyClick(&window, Qt::Key_Space);
    // The label text is compared as a string, which orders these equal-width m:ss.d texts by time,
    // so this waits for at least 0.2 s to be shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lbElapsed->text() >= "0:00.2"; }, kGuardMs));
    // The second Space stops the take; it stays unkept, as its .part file in the tests below
    // shows.
    QTest::keyClick(&window, Qt::Key_Space);
  }

  // Waits until the stopped take's loudness is shown.
  void WaitForLoudness(TTakeBoothFrm& window) {
    auto* lbLoudness = Find<QLabel>(window, "lbLoudness");
    // Until a result arrives the label reads "Measuring loudness…", so " LUFS" appears only once
    // the measurement is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lbLoudness->text().contains(" LUFS"); }, kGuardMs))
        << lbLoudness->text().toStdString();
  }

  std::optional<test::PrivatePulseSession> session_;
  test::TempDir folder_;
  TTakeBoothEnvironment environment_;
  test::MessageBoxRecorder boxes_;
};

TEST_F(TakeBoothFrmTest, KeyboardRecordsStopsAndKeepsATake) {
  TTakeBoothFrm window(environment_);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* btRecord = Find<QPushButton>(window, "btRecord");
  auto* btKeep = Find<QPushButton>(window, "btKeep");
  auto* pbLevel = Find<TLevelMeterBar>(window, "pbLevel");
  ASSERT_TRUE(window.MicrophoneReady());
  // Keep starts disabled because no take exists yet.
  EXPECT_FALSE(btKeep->isEnabled());

  // The meter runs before any take: the sine's peak of 0.5 is -6 dBFS.
  ASSERT_TRUE(QTest::qWaitFor([&] { return pbLevel->Reading().Updates >= 25; }, kGuardMs));
  EXPECT_NEAR(pbLevel->Reading().HoldDb, -6.02, 0.2);

  QTest::keyClick(&window, Qt::Key_Space);
  // Space started a take: the record button becomes Stop in both its text and its accessible name.
  EXPECT_EQ(btRecord->text(), "Stop");
  EXPECT_EQ(btRecord->accessibleName(), "Stop");
  auto* lbElapsed = Find<QLabel>(window, "lbElapsed");
  ASSERT_TRUE(QTest::qWaitFor([&] { return lbElapsed->text() != "0:00.0"; }, kGuardMs));

  btKeep->setFocus();  // Space still records and stops wherever the focus is
  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_EQ(btRecord->text(), "Record");
  EXPECT_TRUE(btKeep->isEnabled());

  QSignalSpy kept(&window, &TTakeBoothFrm::Kept);
  // Return keeps the take, and the Kept signal reports the kept path.
  QTest::keyClick(&window, Qt::Key_Return);
  ASSERT_EQ(kept.count(), 1);
  // The fixed time's name, inside the Voice Tracks folder that was made for the take.
  const std::string path = folder_.File("Voice Tracks/VT 2026-12-16 14-03-22.flac");
  EXPECT_EQ(kept.at(0).at(0).toString().toStdString(), path);
  EXPECT_GT(ReadFlacTake(path).Frames(), 0u);
  EXPECT_FALSE(btKeep->isEnabled());
  // No message box was raised along the way.
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TakeBoothFrmTest, EveryControlHasAnAccessibleName) {
  TTakeBoothFrm window(environment_);
  for (QWidget* child : window.findChildren<QWidget*>()) {
    // Layout helpers and the inner parts of Qt's own controls (a spin box's line edit).
    if (child->objectName().isEmpty() || child->objectName().startsWith("qt_")) continue;
    EXPECT_FALSE(child->accessibleName().isEmpty()) << child->objectName().toStdString();
  }
  // Four push buttons; record, keep, play and discard are the ones these tests find by name.
  EXPECT_EQ(window.findChildren<QPushButton*>().size(), 4);
}

TEST_F(TakeBoothFrmTest, ScriptedTakeIsDiscardedOrKept) {
  TTakeBoothFrm window(environment_);
  // A discarded scripted take reports an empty path; the voice track folder was made for it and
  // stays empty.
  EXPECT_TRUE(RunScript(window, 0.2, false).isEmpty());
  EXPECT_TRUE(std::filesystem::is_empty(environment_.VoiceTracksFolder));

  const TDecodedTake take = ReadFlacTake(RunScript(window, 0.5, true).toStdString());
  // 0.5 s at 48000 Hz is exactly 24000 frames.
  EXPECT_EQ(take.Frames(), 24000u);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TakeBoothFrmTest, ScriptEndsWithNothingKeptWhenNoTakeCanStart) {
  test::WriteFile(folder_.File("file"), "");
  // A plain file stands where a folder must be made, so the take cannot start; the script still
  // ends, with an empty path and one box.
  environment_.VoiceTracksFolder = folder_.File("file/Voice Tracks");
  TTakeBoothFrm window(environment_);
  EXPECT_TRUE(RunScript(window, 0.2, true).isEmpty());
  EXPECT_FALSE(window.Recording());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  // The status line shows the same text as the box.
  EXPECT_EQ(window.StatusText().toStdString(), boxes_.Boxes()[0].text);
}

TEST_F(TakeBoothFrmTest, ServerGoneMidTakeShowsTheMessageAndKeepsTheTake) {
  TTakeBoothFrm window(environment_);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* lbElapsed = Find<QLabel>(window, "lbElapsed");
  QTest::keyClick(&window, Qt::Key_Space);
  // The take runs 0.3 s before the server is killed, so the kept take must hold at least 0.3 ×
  // 48000 = 14400 frames.
  ASSERT_TRUE(QTest::qWaitFor([&] { return lbElapsed->text() >= "0:00.3"; }, kGuardMs));
  session_->Server().Kill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes_.Boxes().empty(); }, kGuardMs));
  EXPECT_EQ(boxes_.Boxes()[0].text,
            "The connection to the sound server was lost. The take keeps what was recorded "
            "until then.");
  EXPECT_EQ(window.StatusText().toStdString(), boxes_.Boxes()[0].text);
  // With the server gone, Record is disabled, while the partial take can still be kept.
  EXPECT_FALSE(Find<QPushButton>(window, "btRecord")->isEnabled());
  auto* btKeep = Find<QPushButton>(window, "btKeep");
  ASSERT_TRUE(btKeep->isEnabled());
  QSignalSpy kept(&window, &TTakeBoothFrm::Kept);
  btKeep->click();
  ASSERT_EQ(kept.count(), 1);
  EXPECT_GE(ReadFlacTake(kept.at(0).at(0).toString().toStdString()).Frames(), 14400u);
}

TEST_F(TakeBoothFrmTest, SpaceOrDelAsksBeforeATakeThatWasNotKeptIsLost) {
  struct Case {
    Qt::Key key;
    int answer;
    bool takeLost;
    bool recording;
  };
  // Space then No, or Delete then No, keeps the unkept take; Space then Yes drops it and starts a
  // new take; Delete then Yes only drops it.
  for (const Case& c :
       {Case{Qt::Key_Space, IDNO, false, false}, Case{Qt::Key_Space, IDYES, true, true},
        Case{Qt::Key_Delete, IDNO, false, false}, Case{Qt::Key_Delete, IDYES, true, false}}) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << ", answer " << c.answer);
    test::TempDir folder;
    environment_.VoiceTracksFolder = folder.File("vt");
    TTakeBoothFrm window(environment_);
    ASSERT_NO_FATAL_FAILURE(RecordAndStop(window));
    const std::string partial = folder.File("vt/VT 2026-12-16 14-03-22.flac.part");
    ASSERT_TRUE(std::filesystem::exists(partial));

    // This recorder answers the next box with c.answer.
    test::MessageBoxRecorder answers(c.answer);
    QTest::keyClick(&window, c.key);
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].caption, "Record voice track");
    // MB_DEFBUTTON2 makes No the default, so Enter on the box keeps the take.
    EXPECT_EQ(answers.Boxes()[0].flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_NE(answers.Boxes()[0].text.find("not been kept"), std::string::npos);
    EXPECT_EQ(std::filesystem::exists(partial), !c.takeLost);
    EXPECT_EQ(Find<QPushButton>(window, "btKeep")->isEnabled(), !c.takeLost);
    EXPECT_EQ(window.Recording(), c.recording);
    // Stops the new take, which leaves an unkept take that Return then keeps, as in the other
    // cases.
    if (c.recording) QTest::keyClick(&window, Qt::Key_Space);

    // Without a take that could be lost nothing is asked.
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Delete);
    QTest::keyClick(&window, Qt::Key_Space);
    // After Return and Delete, Space starts a take without a question, as the single box counted
    // next shows.
    EXPECT_TRUE(window.Recording());
    EXPECT_EQ(answers.Boxes().size(), 1u);
  }
}

TEST_F(TakeBoothFrmTest, InterruptedTakeIsOfferedAndKeptOrDiscardedOnlyOnTheWord) {
  struct Case {
    int answer;
    bool kept;
    bool partialStays;
  };
  // Yes keeps the interrupted take and No discards it, both removing the .part file; Cancel leaves
  // the file for a later offer.
  for (const Case& c :
       {Case{IDYES, true, false}, Case{IDNO, false, false}, Case{IDCANCEL, false, true}}) {
    SCOPED_TRACE(c.answer);
    test::TempDir folder;
    environment_.VoiceTracksFolder = folder.Path();
    const std::string partial = folder.File("VT 2026-12-16 14-03-22.flac.part");
    {
      // A take of 0.5 s written and never finished, as a killed takebooth leaves it.
      TTakeBoothFrm recording(environment_);
      RunScript(recording, 0.5, true);
      const std::string kept = folder.File("VT 2026-12-16 14-03-22.flac");
      const std::string bytes = test::ReadFile(kept);
      std::filesystem::remove(kept);
      // Cutting the last 100 bytes off the kept file and saving the rest under the .part name
      // gives an unfinished take of under 0.5 s.
      test::WriteFile(partial, bytes.substr(0, bytes.size() - 100));
    }
    test::MessageBoxRecorder answers(c.answer);
    TTakeBoothFrm window(environment_);
    // Finds the .part file in the voice track folder and asks about it once.
    window.OfferInterruptedTakes();
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].flags, MB_YESNOCANCEL | MB_ICONQUESTION);
    // The question names the take and a length beginning "0:00.", under a second.
    EXPECT_NE(answers.Boxes()[0].text.find("\"VT 2026-12-16 14-03-22.flac\", 0:00."),
              std::string::npos)
        << answers.Boxes()[0].text;
    EXPECT_EQ(std::filesystem::exists(partial), c.partialStays);
    const std::string kept = folder.File("VT 2026-12-16 14-03-22.flac");
    ASSERT_EQ(std::filesystem::exists(kept), c.kept);
    if (c.kept) {
      EXPECT_EQ(window.StatusText().toStdString(), "Kept: " + kept);
      const TDecodedTake take = ReadFlacTake(kept);
      EXPECT_GT(take.Frames(), 0u);
      // Fewer than the 24000 frames recorded, since the end of the file was cut off.
      EXPECT_LT(take.Frames(), 24000u);
    }
  }
}

TEST_F(TakeBoothFrmTest, ClosingWithAnUnkeptTakeAsksAndDoesWhatTheAnswerSays) {
  struct Case {
    int answer;
    bool closes;
    bool kept;
  };
  for (const Case& c :
       {Case{IDYES, true, true}, Case{IDNO, true, false}, Case{IDCANCEL, false, false}}) {
    SCOPED_TRACE(c.answer);
    test::TempDir folder;
    environment_.VoiceTracksFolder = folder.File("vt");
    TTakeBoothFrm window(environment_);
    ASSERT_NO_FATAL_FAILURE(RecordAndStop(window));

    test::MessageBoxRecorder answers(c.answer);
    // close() returns false only for Cancel, which keeps the window open; Yes keeps the take and
    // No drops it.
    EXPECT_EQ(window.close(), c.closes);
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].text, "Keep the take?");
    EXPECT_EQ(answers.Boxes()[0].flags, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(std::filesystem::exists(folder.File("vt/VT 2026-12-16 14-03-22.flac")), c.kept);
  }
}

// The sine source's take, its marks moved by the keyboard, kept at the target loudness: the
// sine measures about -9 LUFS with a true peak of -6 dBTP, so -3 LUFS would put the peak above
// the ceiling, and the gain is lowered.
TEST_F(TakeBoothFrmTest, KeptTakeIsTheTrimmedPartAtTheTargetLoudness) {
  struct Case {
    double targetLufs;
    bool lowered;
  };
  // From about -9 LUFS, a -23 LUFS target needs about -14 dB of gain; a -3 LUFS target would need
  // about +6 dB, which the true peak ceiling does not allow.
  for (const Case& c : {Case{-23, false}, Case{-3, true}}) {
    SCOPED_TRACE(c.targetLufs);
    test::TempDir folder;
    environment_.VoiceTracksFolder = folder.File("vt");
    environment_.Settings.Normalise.TargetLufs = c.targetLufs;
    TTakeBoothFrm window(environment_);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Space);
    auto* lbElapsed = Find<QLabel>(window, "lbElapsed");
    // About 1.5 s of take, so the end mark must lie beyond 1.5 × 48000 = 72000 frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lbElapsed->text() >= "0:01.5"; }, kGuardMs));
    QTest::keyClick(&window, Qt::Key_Space);

    auto* pbWaveform = Find<TWaveformView>(window, "pbWaveform");
    auto* lbLoudness = Find<QLabel>(window, "lbLoudness");
    ASSERT_NO_FATAL_FAILURE(WaitForLoudness(window));
    const TTrimMarks placed = pbWaveform->Marks();
    EXPECT_EQ(placed.Start, 0u);  // the sine sounds from the first moment to the last
    EXPECT_GT(placed.End, 72000u);
    EXPECT_NE(lbLoudness->text().indexOf(QStringLiteral(" LUFS, true peak ")), -1);
    EXPECT_EQ(lbLoudness->text().contains(QStringLiteral("lowered")), c.lowered)
        << lbLoudness->text().toStdString();

    // 300 ms off the start, 100 ms off the end, by keyboard.
    Find<TTrimMarkHandle>(window, "sbTrimStart")->setFocus();
    // Three Shift+Right steps move the start mark by 14400 frames, 300 ms, so each Shift step is
    // 4800 frames, 100 ms.
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
    // Tab moves the focus on to the end mark's handle.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    const TTrimMarks marks{placed.Start + 14400, placed.End - 4800};
    EXPECT_EQ(pbWaveform->Marks(), marks);

    QSignalSpy kept(&window, &TTakeBoothFrm::Kept);
    QTest::keyClick(&window, Qt::Key_Return);
    ASSERT_EQ(kept.count(), 1);
    const TDecodedTake take = ReadFlacTake(kept.at(0).at(0).toString().toStdString());
    EXPECT_EQ(take.Frames(), marks.Frames());
    const TLoudness loudness = MeasureLoudness(take, {0, take.Frames()});
    // The kept take's true peak must stay at -1 dBTP or below, with 0.001 of slack.
    EXPECT_LE(loudness.TruePeakDbtp, -1.0 + 0.001);
    if (c.lowered) {
      // A lowered take ends up more than 0.3 LU below the target.
      EXPECT_LT(loudness.IntegratedLufs, c.targetLufs - 0.3);
    } else {
      EXPECT_NEAR(loudness.IntegratedLufs, c.targetLufs, 0.3);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("vt")),
                            std::filesystem::directory_iterator()),
              1);  // the recording gave way to the kept take
    // Keeping clears the loudness label.
    EXPECT_TRUE(lbLoudness->text().isEmpty());
    EXPECT_TRUE(boxes_.Boxes().empty());
  }
}

// The take is read back and measured while the window goes on: its marks, Play back and Discard
// answer at once. Keep pressed right after a mark moved keeps the gain of the marks it keeps: here
// the start mark goes to 10 ms before the end, too short to measure, so the kept part gets no
// gain, where the whole sine's measurement would have lowered it by 14 dB.
TEST_F(TakeBoothFrmTest, KeepRightAfterAMarkMovedKeepsTheGainOfTheNewMarks) {
  TTakeBoothFrm window(environment_);
  ASSERT_NO_FATAL_FAILURE(RecordAndStop(window));
  auto* lbLoudness = Find<QLabel>(window, "lbLoudness");
  // Right after the stop, the measurement runs in the background while the waveform, Discard and
  // Play back are already usable.
  EXPECT_EQ(lbLoudness->text(), QStringLiteral("Measuring loudness…"));
  EXPECT_TRUE(Find<TWaveformView>(window, "pbWaveform")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(window, "btDiscard")->isEnabled());
  auto* btPlay = Find<QPushButton>(window, "btPlay");
  btPlay->click();
  EXPECT_EQ(btPlay->accessibleName(), "Stop playback");
  btPlay->click();
  EXPECT_EQ(btPlay->accessibleName(), "Play back");
  ASSERT_NO_FATAL_FAILURE(WaitForLoudness(window));
  // The whole sine, about -9 LUFS, against the default -23 LUFS target gives a gain of about -14
  // dB, whose text starts with "; gain -1".
  EXPECT_TRUE(lbLoudness->text().contains("; gain -1")) << lbLoudness->text().toStdString();

  Find<TTrimMarkHandle>(window, "sbTrimStart")->setFocus();
  // End moves the start mark to 10 ms before the end, and the label goes back to measuring for the
  // new marks.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  EXPECT_EQ(lbLoudness->text(), QStringLiteral("Measuring loudness…"));
  QSignalSpy kept(&window, &TTakeBoothFrm::Kept);
  QTest::keyClick(&window, Qt::Key_Return);
  ASSERT_EQ(kept.count(), 1);
  const TDecodedTake take = ReadFlacTake(kept.at(0).at(0).toString().toStdString());
  // 10 ms at 48000 Hz is 480 frames.
  EXPECT_EQ(take.Frames(), 480u);
  // A peak still near 0.5 shows that the part was kept without gain.
  EXPECT_NEAR(*std::max_element(take.Samples.begin(), take.Samples.end()), 0.5, 0.02);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Closing the window, or going away with it, while the take is read back and measured ends
// without waiting for the measurement, and nothing of it reaches the window afterwards.
TEST_F(TakeBoothFrmTest, ClosingWhileMeasuringEndsCleanly) {
  // With false the window is destroyed as it stands; with true it is closed first, and the answer
  // No drops the take.
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close);
    test::TempDir folder;
    environment_.VoiceTracksFolder = folder.File("vt");
    {
      TTakeBoothFrm window(environment_);
      ASSERT_NO_FATAL_FAILURE(RecordAndStop(window));
      EXPECT_EQ(Find<QLabel>(window, "lbLoudness")->text(), QStringLiteral("Measuring loudness…"));
      if (close) {
        test::MessageBoxRecorder answers(IDNO);
        EXPECT_TRUE(window.close());
      }
    }
    QTest::qWait(300);  // a result queued before the window went is dropped here
    // The folder made for the take is left empty: nothing was kept or written later.
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("vt")));
    EXPECT_TRUE(boxes_.Boxes().empty());
  }
}

TEST_F(TakeBoothFrmTest, KeepAfterAFailedProcessingKeepsNothingHalfWritten) {
  TTakeBoothFrm window(environment_);
  ASSERT_NO_FATAL_FAILURE(RecordAndStop(window));
  const std::string partial = folder_.File("Voice Tracks/VT 2026-12-16 14-03-22.flac.part");
  const std::string recorded = test::ReadFile(partial);
  {
    test::FileSizeLimit limit(1024);  // the recording is already larger
    QTest::keyClick(&window, Qt::Key_Return);
  }
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  // The message names the kept file, gives the system's error and says that the recording stays.
  EXPECT_EQ(boxes_.Boxes()[0].text,
            "Cannot write the take (VT 2026-12-16 14-03-22.flac): File too large. The recording "
            "is unchanged.");
  // The .part recording is byte for byte as before, and it is the only file in the folder.
  EXPECT_EQ(test::ReadFile(partial), recorded);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(environment_.VoiceTracksFolder),
                          std::filesystem::directory_iterator()),
            1);
  ASSERT_TRUE(Find<QPushButton>(window, "btKeep")->isEnabled());

  QSignalSpy kept(&window, &TTakeBoothFrm::Kept);
  // With the limit gone, the same Return keeps the take, and the .part file goes.
  QTest::keyClick(&window, Qt::Key_Return);
  ASSERT_EQ(kept.count(), 1);
  EXPECT_GT(ReadFlacTake(kept.at(0).at(0).toString().toStdString()).Frames(), 0u);
  EXPECT_FALSE(std::filesystem::exists(partial));
}

TEST_F(TakeBoothFrmTest, NormalisingControlsAreSavedInTakeboothsOwnFile) {
  // Settings go to this file in the temp folder.
  environment_.SettingsFile = folder_.File(kTakeBoothSettingsFile);
  TTakeBoothFrm window(environment_);
  ASSERT_NO_FATAL_FAILURE(RecordAndStop(window));
  ASSERT_NO_FATAL_FAILURE(WaitForLoudness(window));
  auto* lbLoudness = Find<QLabel>(window, "lbLoudness");
  // With default settings the label ends with the -23.0 LUFS target.
  EXPECT_TRUE(lbLoudness->text().endsWith("to -23.0 LUFS")) << lbLoudness->text().toStdString();

  // Typed and confirmed with Enter (which keeps the take elsewhere in the window).
  QSignalSpy kept(&window, &TTakeBoothFrm::Kept);
  auto* seTarget = Find<QDoubleSpinBox>(window, "seTarget");
  seTarget->setFocus();
  seTarget->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), "-16");
  // Return inside the spin box confirms the value and does not reach the window's Keep.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(kept.count(), 0);
  EXPECT_TRUE(lbLoudness->text().endsWith("to -16.0 LUFS")) << lbLoudness->text().toStdString();
  Find<QDoubleSpinBox>(window, "seCeiling")->setValue(-2);
  Find<QCheckBox>(window, "cbNormalise")->setChecked(false);
  // With normalising off, the label names no gain.
  EXPECT_FALSE(lbLoudness->text().contains("gain")) << lbLoudness->text().toStdString();

  // Read back at once, so each control's change is already in the file.
  const TTakeBoothSettings saved = ReadTakeBoothSettings(environment_.SettingsFile);
  EXPECT_FALSE(saved.Normalise.On);
  EXPECT_EQ(saved.Normalise.TargetLufs, -16.0);
  EXPECT_EQ(saved.Normalise.CeilingDbtp, -2.0);
  // Changing the settings leaves the unkept take in place.
  EXPECT_TRUE(Find<QPushButton>(window, "btKeep")->isEnabled());

  // A value typed and not confirmed when the window goes is no harm to the window's end.
  auto* seCeiling = Find<QDoubleSpinBox>(window, "seCeiling");
  seCeiling->setFocus();
  seCeiling->selectAll();
  // The window is then destroyed with "-5" typed and not confirmed.
  QTest::keyClicks(QApplication::focusWidget(), "-5");
}

TEST(TakeBoothFrmWithoutServerTest, SaysThereIsNoMicrophoneAndOffersNothing) {
  test::TempDir folder;
  test::EnvironmentOverride server("PULSE_SERVER", "unix:" + folder.File("no-such-socket"));
  test::EnvironmentOverride cookie("PULSE_COOKIE", folder.File("cookie"));
  TTakeBoothEnvironment environment;
  environment.VoiceTracksFolder = folder.File("vt");
  environment.Dispatcher = UiThread();
  TTakeBoothFrm window(environment);
  window.show();
  // Without a server the window still opens, reports that there is no microphone and disables
  // every push button.
  EXPECT_FALSE(window.MicrophoneReady());
  EXPECT_EQ(window.StatusText(), "No sound server answers, so there is no microphone.");
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  }
  QTest::keyClick(&window, Qt::Key_Space);  // nothing to record with, nothing breaks
  // Space did not make the voice track folder, since no take was started.
  EXPECT_FALSE(std::filesystem::exists(folder.File("vt")));
}

TEST_F(TakeBoothFrmTest, AWrappedStatusGrowsTheWindowInsteadOfCoveringTheButtons) {
  TTakeBoothFrm window(environment_);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* btRecord = Find<QPushButton>(window, "btRecord");
  auto* pbLevel = Find<TLevelMeterBar>(window, "pbLevel");
  auto* lbStatus = Find<QLabel>(window, "lbStatus");
  // At its minimum size, the window's height with a one-line status is the baseline.
  window.resize(window.minimumWidth(), window.minimumHeight());
  const int oneLine = window.height();
  lbStatus->setText(QStringLiteral("Cannot write the take (/home/presenter/Voice Tracks/VT 2026-12-16 "
                                   "14-03-22.flac.part): File too large. The take was saved up to "
                                   "there (0.1 s) and can be kept."));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.height() > oneLine; }, kGuardMs));
  // The level meter stays below the record button, and the status label fits inside the window,
  // tall enough for all its wrapped lines.
  EXPECT_GE(pbLevel->geometry().top(), btRecord->geometry().bottom());
  EXPECT_LE(lbStatus->geometry().bottom(), window.height());
  EXPECT_GE(lbStatus->height(), lbStatus->heightForWidth(lbStatus->width()));
}

}  // namespace
}  // namespace linkdesk
