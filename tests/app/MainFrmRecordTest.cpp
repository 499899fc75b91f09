// The record button: the recorder program started from the program folder, and the take it
// keeps offered for insertion after the selected track. Stand-in recorders are shell scripts;
// one test runs the real recorder against a private sound server.
#include <fcntl.h>
#include <unistd.h>

#include <QProcess>
#include <csignal>
#include <filesystem>

#include "MainFrmFixture.h"
#include "app/TPlaylistModel.h"
#include "support/PrivatePulseServer.h"
#include "util/MessageBox.h"

namespace linkdesk::test {
namespace {

class MainFrmRecordTest : public MainFrmFixture {
 protected:
  // Writes the recorder the window starts: a shell script with body.
  void WriteRecorder(const std::string& body) {
    WriteFile(recorder, "#!/bin/sh\n" + body);
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
  }

  // A recorder that notes each start in the file "<recorder>.runs", then waits for
  // ReleaseRecorder, prints take and notes in "<recorder>.done" that it got that far.
  void WriteGatedRecorder(const std::string& take) {
    ASSERT_EQ(mkfifo((recorder + ".fifo").c_str(), 0600), 0);
    WriteRecorder("echo started >> \"$0.runs\"\nread line < \"$0.fifo\"\nprintf '%s\\n' '" + take +
                  "'\ntouch \"$0.done\"\n");
  }

  // Lets the gated recorder go on once it waits.
  void ReleaseRecorder() {
    int fifo = -1;
    // Opening without a reader fails at once instead of blocking.
    ASSERT_TRUE(WaitUntil([&] {
      fifo = open((recorder + ".fifo").c_str(), O_WRONLY | O_NONBLOCK);
      return fifo >= 0;
    }));
    EXPECT_EQ(write(fifo, "\n", 1), 1);
    close(fifo);
  }

  bool RecorderRunning() const { return frm->findChild<QProcess*>() != nullptr; }

  // A take of five seconds to print.
  std::string Take() {
    const std::string take = folder.File("voice take.flac");
    WriteFile(take, MinimalFlac(5));
    return take;
  }

  std::string recorder = folder.File("takebooth");
};

TEST_F(MainFrmRecordTest, RecordStartsTheRecorderFromTheProgramFolder) {
  Open();
  WriteRecorder("printf '%s|' \"$@\" > \"$0.args\"\n");
  Click("btRecord");
  ASSERT_TRUE(WaitUntil([&] { return !RecorderRunning(); }));
  EXPECT_EQ(ReadFile(recorder + ".args"), "-linkdesk|");

  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainFrmRecordTest, ARecorderThatCannotStartSaysWhyAndWhereItWasLookedFor) {
  Open();
  const struct {
    const char* what;
    bool present;  // else missing
    std::string text;
  } cases[] = {
      {"missing", false, "The recorder was not found. It was looked for at " + recorder + "."},
      {"not executable", true, "The recorder " + recorder + " could not be started: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(recorder);
    if (c.present) WriteFile(recorder, "#!/bin/sh\n");  // without an execute permission
    const size_t seen = boxes.Boxes().size();
    Click("btRecord");
    EXPECT_FALSE(RecorderRunning());
    ASSERT_EQ(boxes.Boxes().size(), seen + 1);
    EXPECT_EQ(boxes.Boxes().back().text.rfind(c.text, 0), 0u) << boxes.Boxes().back().text;
    EXPECT_EQ(boxes.Boxes().back().caption, "Error");
    EXPECT_EQ(boxes.Boxes().back().flags, MB_ICONERROR);
  }
}

TEST_F(MainFrmRecordTest, TheRealRecordersTakeGoesAfterTheTrackSelectedWhenRecordingStarted) {
  if (!PrivatePulseServer::Installed()) GTEST_SKIP() << "pulseaudio is not installed";
  PrivatePulseSession pulse(PrivatePulseOptions{440});
  systemIni.Inputs.Items(0).DeviceID = "sine";
  systemIni.Save(folder.Path());
  // The recorder's data folder is the folder of its executable: a copy beside the script shares
  // the window's folder and its system.ini, as the installed programs do.
  const std::string booth = folder.File("takebooth-built");
  std::filesystem::copy_file(LINKDESK_TAKEBOOTH_BUILT, booth);
  WriteRecorder("exec '" + booth + "' --record-seconds 1 --keep \"$@\"\n");
  OpenWithTracks(3);

  SelectRows({1});
  Click("btRecord");
  SelectRows({2});  // the take still goes after the track selected when recording started
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  std::vector<std::filesystem::path> takes;
  for (const auto& entry : std::filesystem::directory_iterator(folder.File("VoiceTracks")))
    takes.push_back(entry.path());
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(takes[0].extension(), ".flac");
  EXPECT_EQ(questions,
            (std::vector<std::string>{"Insert the recorded voice track " +
                                      takes[0].filename().string() + " after \"Track 2\"?"}));
  EXPECT_EQ(CellText(1, TPlaylistModel::colTitle), QStringLiteral("Track 2"));
  EXPECT_EQ(CellText(2, TPlaylistModel::colDuration), QStringLiteral("0:01"));
  EXPECT_EQ(CellText(3, TPlaylistModel::colTitle), QStringLiteral("Track 3"));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainFrmRecordTest, NothingIsInsertedWithoutAKeptTakeOrWhenTheUserSaysNo) {
  struct Case {
    const char* what;
    std::string body;
    size_t questions;
    const char* box;  // the start of the warning shown; empty: none
  };
  const std::string take = Take();
  WriteFile(folder.File("notes.flac"), "Mention the raffle at ten.\n");
  const Case cases[] = {
      {"prints nothing", "exit 0\n", 0, ""},
      {"prints a file that is not there", "echo '" + folder.File("none.flac") + "'\n", 0,
       "The recorder's take can't be inserted: "},
      {"prints a file that is no FLAC", "echo '" + folder.File("notes.flac") + "'\n", 0,
       "The recorder's take can't be inserted: notes.flac is not a FLAC file."},
      {"the user says No", "echo '" + take + "'\n", 1, ""},
  };
  OpenWithTracks(3);
  SelectRows({0});
  questionAnswer = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    questions.clear();
    const size_t seen = boxes.Boxes().size();
    WriteRecorder(c.body);
    Click("btRecord");
    ASSERT_TRUE(WaitUntil([&] { return !RecorderRunning(); }));
    EXPECT_EQ(questions.size(), c.questions);
    ASSERT_EQ(boxes.Boxes().size(), seen + (*c.box ? 1 : 0));
    if (*c.box) {
      EXPECT_EQ(boxes.Boxes().back().text.rfind(c.box, 0), 0u) << boxes.Boxes().back().text;
      EXPECT_EQ(boxes.Boxes().back().flags, MB_ICONWARNING);
    }
  }
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(Model().rowCount(), 3);
  EXPECT_EQ(SimRequests("-"), 0);  // no insert POST reached the server
}

TEST_F(MainFrmRecordTest, APrintedTakeIsOfferedWhateverTheWayTheRecorderEnds) {
  const std::string take = Take();
  const struct {
    const char* what;
    const char* ending;
  } cases[] = {
      {"exits with 0", "exit 0\n"},
      {"fails after printing", "exit 1\n"},
      {"crashes after printing", "kill -SEGV $$\n"},
  };
  OpenWithTracks(3);
  int rows = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    questions.clear();
    WriteRecorder("echo '" + take + "'\n" + c.ending);
    SelectRows({0});
    Click("btRecord");
    ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == rows + 1; }));
    ++rows;
    EXPECT_EQ(questions,
              (std::vector<std::string>{
                  "Insert the recorded voice track voice take.flac after \"Track 1\"?"}));
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainFrmRecordTest, WithoutATrackSelectedAtTheStartTheTakeGoesAfterTheSelectionAtItsEnd) {
  WriteGatedRecorder(Take());
  OpenWithTracks(3);
  Click("btRecord");
  ReleaseRecorder();
  ASSERT_TRUE(WaitUntil([&] { return !boxes.Boxes().empty(); }));
  EXPECT_TRUE(questions.empty());  // no track to name, so nothing to ask
  EXPECT_EQ(boxes.Boxes()[0].text, "Please select a track in the playlist");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONWARNING);

  ASSERT_TRUE(WaitUntil([&] { return !RecorderRunning(); }));
  Click("btRecord");
  SelectRows({0});
  ReleaseRecorder();
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  EXPECT_EQ(questions, (std::vector<std::string>{
                           "Insert the recorded voice track voice take.flac after \"Track 1\"?"}));
  EXPECT_EQ(CellText(1, TPlaylistModel::colDuration), QStringLiteral("0:05"));
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(MainFrmRecordTest, ATakeWhoseTrackHasLeftTheListIsNotInserted) {
  ScriptedStation station;
  station.SetTracks({"A", "B", "C", "D"});
  WriteSettings(station.Port());
  WriteGatedRecorder(Take());
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  SelectRows({2});  // C
  Click("btRecord");
  station.SetTracks({"A", "B", "D"});
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 3; }));
  SelectRows({0});
  ReleaseRecorder();
  ASSERT_TRUE(WaitUntil([&] { return !boxes.Boxes().empty(); }));
  EXPECT_NE(boxes.Boxes()[0].text.find("no longer in the playlist"), std::string::npos);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONWARNING);
  const int seen = station.Requests("getplaylist2");
  ASSERT_TRUE(WaitUntil([&] { return station.Requests("getplaylist2") >= seen + 2; }));
  EXPECT_EQ(station.Requests("insert"), 0);
}

TEST_F(MainFrmRecordTest, RecordWhileTheRecorderRunsStartsNoSecondOne) {
  WriteGatedRecorder(Take());
  OpenWithTracks(3);
  SelectRows({2});
  Click("btRecord");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(recorder + ".runs"); }));
  Click("btRecord");
  Click("btRecord");
  ReleaseRecorder();
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  EXPECT_EQ(ReadFile(recorder + ".runs"), "started\n");
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(CellText(3, TPlaylistModel::colDuration), QStringLiteral("0:05"));
}

TEST_F(MainFrmRecordTest, TheRecorderOutlivesTheWindowThatStartedIt) {
  WriteGatedRecorder(Take());
  OpenWithTracks(3);
  // A recorder printing into a pipe nobody reads any more would end by that signal, unless it
  // is told to ignore it; other tests of this program ignore it for themselves.
  const auto previous = std::signal(SIGPIPE, SIG_DFL);
  Click("btRecord");
  std::signal(SIGPIPE, SIG_IGN);  // this test writes to the recorder
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(recorder + ".runs"); }));
  CloseWindow();
  ReleaseRecorder();
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(recorder + ".done"); }));
  std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace linkdesk::test
