// A real plug-in's editor embedded in its parameter window on a private X11 server shows pixels
// of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <filesystem>

#include "../../vsthost/XvfbDisplay.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace linkdesk::test {
namespace {

constexpr const char* kPlugin = "/usr/lib/vst/3BandEQ-vst.so";

TEST(VstEditorWindowTest, TheEmbeddedEditorDrawsIntoTheParameterWindow) {
  TempDir folder;
  XvfbDisplay server;
  ChildProcess shot({LINKDESK_VST_EDITOR_SHOT, kPlugin, folder.Path(), folder.File("editor.png"),
                     folder.File("empty.png")},
                    {"DISPLAY=" + server.Name(), "QT_QPA_PLATFORM=xcb",
                     "XDG_CACHE_HOME=" + folder.File("cache")});
  const int status = shot.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shot.Output();

  const QImage editor(QString::fromStdString(folder.File("editor.png")));
  const QImage empty(QString::fromStdString(folder.File("empty.png")));
  ASSERT_FALSE(editor.isNull());
  ASSERT_EQ(editor.size(), empty.size());
  int ownColours = 0;
  int differing = 0;
  for (int y = 0; y < editor.height(); ++y) {
    for (int x = 0; x < editor.width(); ++x) {
      if (editor.pixel(x, y) != editor.pixel(0, 0)) ++ownColours;
      if (editor.pixel(x, y) != empty.pixel(x, y)) ++differing;
    }
  }
  // A good part of the window is drawn by the plug-in, not just a few stray pixels.
  const int area = editor.width() * editor.height();
  EXPECT_GT(ownColours, area / 20);
  EXPECT_GT(differing, area / 20);
}

}  // namespace
}  // namespace linkdesk::test
