// Voice-track uploads of the main window against a real station simulator: a large take with its
// progress, cancelling, the FLAC checks (metadata at once, the whole stream before anything is
// sent), a failed insert tried again after the playlist moved, and files dropped from the file
// manager.
#include <QAbstractButton>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "MainFrmFixture.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "app/UploadStatus.h"
#include "settings/TSettings.h"
#include "support/NoiseFlac.h"
#include "util/MessageBox.h"

namespace linkdesk::test {
namespace {

// Adds helpers to the main window fixture for writing FLAC takes and building file-manager drop
// payloads; the tests also use the fixture's shared state, such as folder, chosenFile, boxes,
// retryTexts and questions.
class MainFrmUploadTest : public MainFrmFixture {
 protected:
  // A FLAC take of noise of at least bytes at path; its duration as the playlist shows it.
  QString NoiseTake(const std::string& path, uint64_t bytes) {
    // WriteNoiseFlac reports how many frames it wrote; the duration is derived from that count,
    // not from the byte size asked for.
    const uint64_t frames = WriteNoiseFlac(path, bytes);
    // Counts 48000 frames a second and rounds to the nearest second by adding half a second first:
    // 72000 frames give (72000+24000)/48000 = 2, while 71999 frames give 1.
    const uint64_t seconds = (frames + 24000) / 48000;
    // Minutes are unpadded and seconds padded to two digits, so 125 seconds become "2:05", the
    // form the Duration column uses.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  }

  // The QMimeData is heap-allocated and handed to the caller, which owns it; the tests wrap it in
  // a unique_ptr.
  static QMimeData* FilesMime(const QList<QUrl>& urls) {
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    return mime;
  }

  // Gives a file: URL, the form in which a file manager's drop names a local file.
  static QUrl LocalUrl(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path));
  }
};

// The station holds its answer to the upload, so the status line can be watched from the first
// text to 100% before the upload ends.
TEST_F(MainFrmUploadTest, ALargeTakeShowsItsProgressUpToAHundredAndLandsAfterTheTrack) {
  const std::string take = folder.File("VT 14-03.flac");
  // 24 << 20 bytes is 24 MiB, shifted as a 64-bit value so the size never overflows an int.
  const QString duration = NoiseTake(take, uint64_t{24} << 20);
  ScriptedStation station;  // holds its answer, so the finished upload stays on show
  station.SetTracks({"A", "B", "C"});
  station.HoldUploads();
  WriteSettings(station.Port());
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 3; }));
  chosenFile = take;
  // Row 1 is "B", the second track, so the take should follow it.
  SelectRows({1});
  Click("btInsert");

  ASSERT_NE(UploadStatus(), nullptr);
  QStringList shown;
  // Only texts that differ from the last one recorded are appended, so shown becomes the sequence
  // of distinct status texts rather than one entry per poll.
  ASSERT_TRUE(WaitUntil([&] {
    if (shown.isEmpty() || shown.last() != UploadStatus()->Text())
      shown.append(UploadStatus()->Text());
    return shown.last().endsWith(QStringLiteral(": 100%"));
  }));
  EXPECT_EQ(shown.last(), QStringLiteral("Uploading VT 14-03.flac (%1): 100%").arg(duration));
  // The first text seen is the preparing one, ending in an ellipsis, shown before any byte is
  // sent.
  EXPECT_EQ(shown.first(), QStringLiteral("Preparing VT 14-03.flac (%1)\u2026").arg(duration));
  ASSERT_TRUE(WaitUntil([&] { return station.Requests("insert") == 1; }));
  // "B" stands at position 2 counting from 1, so the insert asks for position 3, right after it.
  EXPECT_EQ(station.LastInsertPos(), "3");

  // Letting the held answer through ends the upload, which must remove the status line without a
  // box or a retry prompt.
  station.ReleaseUploads();
  ASSERT_TRUE(WaitUntil([&] { return UploadStatus() == nullptr; }));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(retryTexts.empty()) << retryTexts.front();
}

// Here the fixture's own simulator receives the whole 24 MiB take, and the new row must carry the
// title and duration read from that take.
TEST_F(MainFrmUploadTest, TheSimulatorTakesALargeTakeWhole) {
  OpenWithTracks(3);
  const std::string take = folder.File("long take.flac");
  const QString duration = NoiseTake(take, uint64_t{24} << 20);
  chosenFile = take;
  SelectRows({0});
  Click("btInsert");
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  // The title is the file name without its .flac ending.
  EXPECT_EQ(CellText(1, TPlaylistModel::colTitle), QStringLiteral("long take"));
  EXPECT_EQ(CellText(1, TPlaylistModel::colDuration), duration);
  // A refresh may show the new track before the answer to the upload is in.
  EXPECT_TRUE(WaitUntil([&] { return UploadStatus() == nullptr; }));
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The held upload is still in flight when Cancel is clicked, so the cancel path is what ends it.
TEST_F(MainFrmUploadTest, CancelEndsTheUploadAndSaysSo) {
  ScriptedStation station;
  station.SetTracks({"A", "B"});
  station.HoldUploads();
  WriteSettings(station.Port());
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 2; }));
  WriteFile(folder.File("take.flac"), MinimalFlac(30));
  chosenFile = folder.File("take.flac");
  SelectRows({0});
  Click("btInsert");
  // The insert request has reached the station, so the upload has begun before it is cancelled.
  ASSERT_TRUE(WaitUntil([&] { return station.Requests("insert") == 1; }));

  // The cancel button is found by object name inside the status widget.
  UploadStatus()->findChild<QAbstractButton*>(QStringLiteral("btCancelUpload"))->click();
  ASSERT_TRUE(WaitUntil([&] { return !boxes.Boxes().empty(); }));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "take.flac was not inserted: its upload was cancelled. The file stays where it is:\n" +
                folder.File("take.flac"));
  // A cancel is reported with an information icon, not as a warning or an error.
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONINFORMATION);
  EXPECT_TRUE(retryTexts.empty());  // no error, nothing to try again
  EXPECT_EQ(UploadStatus(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return station.AbandonedUploads() == 1; }));  // it hung up
  // Cancelling sends no second insert.
  EXPECT_EQ(station.Requests("insert"), 1);
  EXPECT_TRUE(std::filesystem::exists(folder.File("take.flac")));
}

// What is no FLAC is refused at once; a take cut short or damaged once its decode on the
// request's thread finds it, before anything is sent.
TEST_F(MainFrmUploadTest, WhatIsNoFlacOrIsDamagedIsRefusedByNameAndNothingIsSent) {
  OpenWithTracks(3);
  // Plain text under a .flac name, to be refused by its content rather than its name.
  WriteFile(folder.File("notes.flac"), "Mention the raffle at ten.\n");
  // The case table expects this file to be refused because it does not state its length.
  WriteFile(folder.File("unknown length.flac"), MinimalFlac(0));
  WriteNoiseFlac(folder.File("whole.flac"), 1 << 20);
  const std::string bytes = ReadFile(folder.File("whole.flac"));
  std::string flipped = bytes;
  // Flips the lowest bit of the middle byte, so the file is complete in size but its audio no
  // longer decodes.
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x01);
  // Keeps only the first third of the bytes; the expected message gives the stated length as 0:04
  // and the part present as 0:01.
  WriteFile(folder.File("cut.flac"), bytes.substr(0, bytes.size() / 3));
  WriteFile(folder.File("flipped.flac"), flipped);
  const struct {
    const char* file;
    bool dropped;  // else chosen after Insert
    const char* reason;
  } cases[] = {
      {"notes.flac", false, "notes.flac is not a FLAC file."},
      {"notes.flac", true, "notes.flac is not a FLAC file."},
      {"unknown length.flac", false, "unknown length.flac does not state its length"},
      {"cut.flac", false, "cut.flac is incomplete: it should last 0:04, but only 0:01"},
      {"flipped.flac", false, "flipped.flac is damaged: its audio can't be read from"},
      {"flipped.flac", true, "flipped.flac is damaged"},
  };
  for (const auto& c : cases) {
    // Counts boxes before each case so the wait below looks for exactly one new box per case.
    const size_t seen = boxes.Boxes().size();
    if (c.dropped) {
      const std::unique_ptr<QMimeData> mime(FilesMime({LocalUrl(folder.File(c.file))}));
      EXPECT_TRUE(DropOn(1, *mime));
    } else {
      chosenFile = folder.File(c.file);
      SelectRows({1});
      Click("btInsert");
    }
    ASSERT_TRUE(WaitUntil([&] { return boxes.Boxes().size() == seen + 1; })) << c.file;
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the reason.
    EXPECT_EQ(boxes.Boxes().back().text.rfind(c.reason, 0), 0u) << boxes.Boxes().back().text;
    EXPECT_EQ(boxes.Boxes().back().caption, "Error");
    EXPECT_EQ(boxes.Boxes().back().flags, MB_ICONWARNING);
    // A refused take never leaves a status line behind.
    EXPECT_EQ(UploadStatus(), nullptr);
  }
  EXPECT_TRUE(retryTexts.empty());  // sending it again can't help
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(SimRequests("-"), 0);  // no insert POST reached the server
  // The playlist still has its three tracks, since nothing was inserted.
  EXPECT_EQ(Model().rowCount(), 3);
}

// Track "C" plays at position 3, counting from 1; a take placed at position 3 or earlier would
// stand above it.
TEST_F(MainFrmUploadTest, ATakeThatWouldGoAboveThePlayingTrackIsAskedAboutNamingIt) {
  ScriptedStation station;
  station.SetTracks({"A", "B", "C", "D"});
  station.SetPlayingPos(3);
  WriteSettings(station.Port());
  Open(50);
  // Two playback answers are in once a third is asked for.
  ASSERT_TRUE(WaitUntil([&] { return station.Requests("playbackinfo") >= 3; }));
  WriteFile(folder.File("take.flac"), MinimalFlac(30));
  // The question names both the take and the playing track's title.
  const std::string asked =
      "The voice track take.flac would go above the playing track \"C\", so it would never be "
      "played. Insert it there anyway?";
  const struct {
    const char* what;
    int row;
    bool dropped;
    bool answer;
    bool asks;
    const char* sentPos;  // empty: nothing sent
  } cases[] = {
      {"after the first, No", 0, false, false, true, ""},
      {"dropped after the first, No", 0, true, false, true, ""},
      {"right above the playing, Yes", 1, false, true, true, "3"},
      {"after the playing", 2, false, true, false, "4"},
      {"dropped after the playing", 2, true, true, false, "4"},
  };
  // Counts the inserts expected so far, so each case waits for the station's total to reach it.
  int sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    questions.clear();
    // The fixture answers the question with this value, and questions records each one asked.
    questionAnswer = c.answer;
    if (c.dropped) {
      const std::unique_ptr<QMimeData> mime(FilesMime({LocalUrl(folder.File("take.flac"))}));
      EXPECT_TRUE(DropOn(c.row, *mime));
      // The drop is answered once it is over.
      ASSERT_TRUE(
          WaitUntil([&] { return !questions.empty() || station.Requests("insert") > sent; }));
    } else {
      chosenFile = folder.File("take.flac");
      SelectRows({c.row});
      Click("btInsert");
    }
    // Row 0 would put the take at position 2 and row 1 at position 3, both above "C", so both ask;
    // row 2 puts it at 4, after "C", with no question.
    EXPECT_EQ(questions, c.asks ? std::vector<std::string>{asked} : std::vector<std::string>{});
    // An empty sentPos marks a case in which the answer No must stop anything from being sent.
    if (*c.sentPos) {
      ++sent;
      ASSERT_TRUE(WaitUntil([&] { return station.Requests("insert") == sent; }));
      EXPECT_EQ(station.LastInsertPos(), c.sentPos);
    }
    // Each case ends with no upload in progress, so the next one starts clean.
    ASSERT_TRUE(WaitUntil([&] { return UploadStatus() == nullptr; }));
  }
  const int seen = station.Requests("getplaylist2");
  // Waits for two more playlist fetches after the last case, giving any stray insert time to
  // arrive before the total is checked.
  ASSERT_TRUE(WaitUntil([&] { return station.Requests("getplaylist2") >= seen + 2; }));
  EXPECT_EQ(station.Requests("insert"), sent);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The wrong password makes the first attempt fail; while the retry prompt is open the list shifts,
// and the retry must still follow the track first chosen.
TEST_F(MainFrmUploadTest, RetryAfterAFailureLandsAfterTheSameTrackThoughTheListMoved) {
  OpenWithTracks(5);
  WriteFile(folder.File("take.flac"), MinimalFlac(42));
  chosenFile = folder.File("take.flac");
  {
    // Pass is changed while holding the settings' Monitor mutex.
    std::lock_guard lock(settings->Monitor);
    settings->Pass = "wrong";
  }
  answerRetry = [&] {
    // Before answering, the right password is back and the first track has gone, so the
    // selected Track 3 now stands at row 1.
    {
      std::lock_guard lock(settings->Monitor);
      settings->Pass = kSimPass;
    }
    // Deleting row 0 removes Track 1, shifting every later track up one row.
    SelectRows({0});
    Click("btDelete");
    EXPECT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
    return true;
  };
  SelectRows({2});  // Track 3
  Click("btInsert");
  // Waits on the title appearing, not on a row count, because the count returns to five once the
  // take is in.
  ASSERT_TRUE(WaitUntil([&] { return Titles().contains(QStringLiteral("take")); }));
  ASSERT_EQ(retryTexts.size(), 1u);
  EXPECT_NE(retryTexts[0].find("did not accept the user name or password"), std::string::npos)
      << retryTexts[0];
  // Track 1 is gone, and the take follows Track 3 even though Track 3 moved from row 2 to row 1.
  EXPECT_EQ(Titles(), (QStringList{"Track 2", "Track 3", "take", "Track 4", "Track 5"}));
  // MinimalFlac(42) shows as 0:42.
  EXPECT_EQ(CellText(2, TPlaylistModel::colDuration), QStringLiteral("0:42"));
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The first attempt cannot reach the stopped station; by the time the retry is answered, the new
// station's list has no Track 4, so the retry must warn instead of sending.
TEST_F(MainFrmUploadTest, ARetryWhoseTrackHasGoneSendsNothing) {
  OpenWithTracks(4);
  WriteFile(folder.File("take.flac"), MinimalFlac(42));
  chosenFile = folder.File("take.flac");
  // Stopping the simulator makes the first upload fail to connect, which brings up the retry
  // prompt.
  sim->Stop();
  answerRetry = [&] {
    // The station is back, but the track the take was to follow has left the list.
    StartSimulator(3);
    {
      std::lock_guard lock(settings->Monitor);
      // The restarted simulator can listen on another port, so the settings are pointed at it.
      settings->Port = sim->Port();
    }
    EXPECT_TRUE(WaitUntil([&] { return Model().rowCount() == 3; }));
    return true;
  };
  // Row 3 is Track 4, the track the new station's three-track list lacks.
  SelectRows({3});  // Track 4
  Click("btInsert");
  ASSERT_TRUE(WaitUntil([&] { return !boxes.Boxes().empty(); }));
  ASSERT_EQ(retryTexts.size(), 1u);
  EXPECT_NE(retryTexts[0].find("could not be reached"), std::string::npos) << retryTexts[0];
  // The warning names the missing track as the reason nothing was sent.
  EXPECT_NE(boxes.Boxes()[0].text.find("no longer in the playlist"), std::string::npos);
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONWARNING);
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(SimRequests("-"), 0);
  EXPECT_EQ(UploadStatus(), nullptr);
}

// Dropping on a row places the take after that row, whatever the selection is.
TEST_F(MainFrmUploadTest, AFlacDroppedOnARowGoesAfterIt) {
  OpenWithTracks(4);
  WriteFile(folder.File("dropped take.flac"), MinimalFlac(75));
  SelectRows({3});  // the selection plays no part in a drop
  const std::unique_ptr<QMimeData> mime(FilesMime({LocalUrl(folder.File("dropped take.flac"))}));
  // Row 1 is Track 2, so the take lands at row 2.
  EXPECT_TRUE(DropOn(1, *mime));
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 5; }));
  EXPECT_EQ(Titles(), (QStringList{"Track 1", "Track 2", "dropped take", "Track 3", "Track 4"}));
  // MinimalFlac(75) lasts 75 seconds, shown as 1:15.
  EXPECT_EQ(CellText(2, TPlaylistModel::colDuration), QStringLiteral("1:15"));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(std::filesystem::exists(folder.File("dropped take.flac")));  // copied, not moved
}

// Each drop that is not one local file on a row must be refused with a warning that says why, and
// must send nothing.
TEST_F(MainFrmUploadTest, OtherDropsAreRefusedWithTheReason) {
  OpenWithTracks(3);
  WriteFile(folder.File("a.flac"), MinimalFlac(5));
  WriteFile(folder.File("b.flac"), MinimalFlac(5));
  // Builds a drop that carries only text, with no URLs at all.
  const auto text = [] {
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("Track 9"));
    return mime;
  };
  // The QMimeData objects are created inside this array; the loop below takes ownership of each
  // one so each is deleted once.
  const struct {
    const char* name;
    QMimeData* mime;
    int row;
    const char* reason;
  } cases[] = {
      {"two files", FilesMime({LocalUrl(folder.File("a.flac")), LocalUrl(folder.File("b.flac"))}),
       1, "one voice track at a time (2 were dropped)"},
      {"web link", FilesMime({QUrl(QStringLiteral("https://example.org/vt.flac"))}), 1,
       "https://example.org/vt.flac is not a file on this computer"},
      {"text", text(), 1, "not text"},
      {"below the rows", FilesMime({LocalUrl(folder.File("a.flac"))}), -1,
       "onto the track it should follow"},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<QMimeData> mime(c.mime);
    const size_t seen = boxes.Boxes().size();
    // A point 2 pixels above the viewport's bottom edge, below the three rows.
    const QPoint below(10, View().viewport()->height() - 2);
    // A row of -1 means the drop goes to the empty space below the rows instead of onto a row.
    EXPECT_TRUE(c.row >= 0 ? DropOn(c.row, *mime) : DropAt(below, *mime)) << c.name;
    ASSERT_TRUE(WaitUntil([&] { return boxes.Boxes().size() == seen + 1; })) << c.name;
    EXPECT_NE(boxes.Boxes().back().text.find(c.reason), std::string::npos)
        << c.name << ": " << boxes.Boxes().back().text;
    EXPECT_EQ(boxes.Boxes().back().flags, MB_ICONWARNING) << c.name;
  }
  ASSERT_TRUE(WaitForFreshPlaylist());
  EXPECT_EQ(SimRequests("-"), 0);
  // No refused drop changed the playlist.
  EXPECT_EQ(Model().rowCount(), 3);
}

}  // namespace
}  // namespace linkdesk::test
