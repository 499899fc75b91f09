// The record button on Windows: the recorder is takebooth.exe in the program folder (here a
// stand-in program that notes its arguments and prints the take it is given).
#include <QProcess>
#include <filesystem>

#include "../../MainFrmFixture.h"
#include "app/TPlaylistModel.h"
#include "util/MessageBox.h"

namespace linkdesk::test {
namespace {

class MainFrmRecorderTest : public MainFrmFixture {
 protected:
  // Puts the stand-in into the program folder as the recorder; it prints take when not empty.
  void InstallRecorder(const std::string& take) {
    std::filesystem::copy_file(LINKDESK_RECORDER_STAND_IN, recorder);
    if (!take.empty()) WriteFile(recorder + ".take", take);
  }

  bool RecorderRunning() const { return frm->findChild<QProcess*>() != nullptr; }

  std::string recorder = folder.File("takebooth.exe");
};

TEST_F(MainFrmRecorderTest, TakeboothExeStartsFromTheProgramFolderAndItsTakeIsOffered) {
  const std::string take = folder.File("voice take.flac");
  WriteFile(take, MinimalFlac(5));
  InstallRecorder(take);
  OpenWithTracks(3);
  SelectRows({0});
  Click("btRecord");
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == 4; }));
  EXPECT_EQ(ReadFile(recorder + ".args"), "-linkdesk|");
  EXPECT_EQ(questions, (std::vector<std::string>{
                           "Insert the recorded voice track voice take.flac after \"Track 1\"?"}));
  EXPECT_EQ(CellText(1, TPlaylistModel::colDuration), QStringLiteral("0:05"));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainFrmRecorderTest, AMissingRecorderSaysWhereItWasLookedFor) {
  Open();
  Click("btRecord");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "The recorder was not found. It was looked for at " + recorder + ".");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONERROR);
  EXPECT_FALSE(RecorderRunning());
}

}  // namespace
}  // namespace linkdesk::test
