/*
 * Checks that MyMessageBox passes text, caption and flags to whichever handler is installed, from
 * the calling thread or a worker, and returns that handler's answer; with no handler it answers -1
 * and writes the text to standard error.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/MessageBoxRecorder.h"
#include "util/MessageBox.h"

namespace linkdesk {
namespace {

TEST(MessageBoxTest, ForwardsToTheInstalledHandlerFromAnyThread) {
  // The recorder installs itself as the handler and answers every box with the number it was built
  // with, which is why the first call returns 7.
  test::MessageBoxRecorder recorder(7);
  EXPECT_EQ(MyMessageBox("first", "Error", MB_ICONERROR), 7);
  std::thread worker([] { MyMessageBox("second", "", MB_ICONWARNING); });
  worker.join();

  const auto boxes = recorder.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "first");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].flags, MB_ICONERROR);
  EXPECT_EQ(boxes[1].caption, "");
  EXPECT_EQ(boxes[1].flags, MB_ICONWARNING);
}

TEST(MessageBoxTest, WithoutHandlerReturnsMinusOne) {
  // SetMessageBoxHandler hands back the handler it replaces, so the recorder or default handler
  // can be put back for later tests.
  const MessageBoxHandler previous = SetMessageBoxHandler(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MyMessageBox("no window yet", "Error", MB_ICONERROR), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no window yet"), std::string::npos);
  SetMessageBoxHandler(previous);
}

}  // namespace
}  // namespace linkdesk
