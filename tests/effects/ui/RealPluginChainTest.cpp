// The microphone effects window with real Debian plug-ins on a private X11 server, run as the
// program runs (vst_chain_check): what is set in a plug-in survives OK, exit and a restart, the
// editor of a ticked item opens after a restart, an editor's window has the editor's size, and a
// plug-in without an editor opens its parameter list.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <regex>
#include <string>
#include <vector>

#include "../../vsthost/XvfbDisplay.h"
#include "config/PlayerIni.h"
#include "effects/chain/EffectNumbers.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace linkdesk::test {
namespace {

constexpr const char* kEq = "/usr/lib/vst/3BandEQ-vst.so";
constexpr const char* kCompressor = "/usr/lib/vst/lsp-plugins/compressor-mono.so";
constexpr const char* kReverb = "/usr/lib/vst/MaFreeverb-vst.so";

class RealPluginChainTest : public ::testing::Test {
 protected:
  // Runs the program once on the data folder with steps; its output, or a failure.
  std::string Run(std::vector<std::string> steps) {
    steps.insert(steps.begin(), {LINKDESK_VST_CHAIN_CHECK, data_.Path()});
    ChildProcess check(steps, {"DISPLAY=" + server_.Name(), "QT_QPA_PLATFORM=xcb",
                               "XDG_CACHE_HOME=" + cache_.Path()});
    const int status = check.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << check.Output();
    return check.Output();
  }

  std::vector<std::string> StoredParams() const {
    TPlayerIni stored(data_.Path());
    stored.Read(data_.Path());
    if (stored.MicDSPList.Count() != 1) return {};
    return stored.MicDSPList.Items(0).Params;
  }

  TempDir data_;
  TempDir cache_;
  XvfbDisplay server_;
};

TEST_F(RealPluginChainTest, APluginsSettingSurvivesOKExitAndRestartAndItsEditorOpensAgain) {
  Run({std::string("add:") + kEq, "set:0:0:0.75", "ok"});
  ASSERT_FALSE(StoredParams().empty());
  EXPECT_EQ(StoredParams()[0], FormatParamValue(0.75f));

  Run({"set:0:1:0.25", "exit"});
  ASSERT_GT(StoredParams().size(), 1u);
  EXPECT_EQ(StoredParams()[1], FormatParamValue(0.25f));

  const std::string output = Run({"print:0:0", "print:0:1", "configure:0"});
  EXPECT_NE(output.find("param 0 0 0.75\n"), std::string::npos) << output;
  EXPECT_NE(output.find("param 0 1 0.25\n"), std::string::npos) << output;
  EXPECT_NE(output.find("editor 0 "), std::string::npos) << output;
}

TEST_F(RealPluginChainTest, TheEditorsWindowHasTheEditorsSize) {
  const std::string output = Run({std::string("add:") + kCompressor, "configure:0"});
  std::smatch sizes;
  ASSERT_TRUE(std::regex_search(output, sizes, std::regex(R"(editor 0 (\d+)x(\d+) (\d+)x(\d+))")))
      << output;
  EXPECT_EQ(sizes[1], sizes[3]) << output;
  EXPECT_EQ(sizes[2], sizes[4]) << output;
  // Larger than the window's size before the editor opened: the window followed the editor.
  EXPECT_GT(std::stoi(sizes[1]), 600) << output;
}

TEST_F(RealPluginChainTest, APluginWithoutEditorOpensItsParameterList) {
  const std::string output = Run({std::string("add:") + kReverb, "configure:0"});
  std::smatch rows;
  ASSERT_TRUE(std::regex_search(output, rows, std::regex(R"(list 0 (\d+))"))) << output;
  EXPECT_GT(std::stoi(rows[1]), 0) << output;
}

}  // namespace
}  // namespace linkdesk::test
