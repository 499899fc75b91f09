// Window places under a real X server and window manager (Xvfb and openbox, started by the test):
// a place saved at close comes back as the same frame, start after start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

constexpr int kStarts = 10;
constexpr int kScreenW = 1280;
constexpr int kScreenH = 800;

std::optional<std::string> FindProgram(const std::string& name) {
  std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (std::filesystem::exists(candidate)) return candidate.string();
  }
  return std::nullopt;
}

// The first line of child's output that fits, polling (a bounded number of times) while the
// child starts; nothing when none came.
std::optional<std::string> AwaitLine(test::ChildProcess& child,
                                     const std::function<bool(const std::string&)>& fits) {
  constexpr int kPolls = 1000;
  for (int poll = 0; poll < kPolls; ++poll) {
    std::istringstream output(child.Output());
    for (std::string line; std::getline(output, line);) {
      if (fits(line)) return line;
    }
    if (child.WaitFor(std::chrono::milliseconds(20))) return std::nullopt;  // it ended
  }
  return std::nullopt;
}

struct Frame {
  int X = 0, Y = 0, W = 0, H = 0;
  bool operator==(const Frame&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Frame& frame) {
  return out << frame.X << "," << frame.Y << " " << frame.W << "x" << frame.H;
}

class WindowPlaceUnderWindowManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto xvfb = FindProgram("Xvfb");
    const auto openbox = FindProgram("openbox");
    if (!xvfb || !openbox) {
      GTEST_SKIP() << "Xvfb or openbox is not installed; scripts/setup.sh installs them";
    }
    // Xvfb picks a free display itself and names it on its standard output (its warnings come
    // there too).
    server_.emplace(std::vector<std::string>{
        *xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
        std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24"});
    const std::optional<std::string> display = AwaitLine(*server_, [](const std::string& line) {
      return !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
    });
    ASSERT_TRUE(display) << "Xvfb did not start: " << server_->Output();
    display_ = "DISPLAY=:" + *display;
    // openbox runs its start-up command once it manages the screen.
    manager_.emplace(std::vector<std::string>{*openbox, "--startup", "echo managing"},
                     std::vector<std::string>{display_});
    ASSERT_TRUE(AwaitLine(*manager_, [](const std::string& line) { return line == "managing"; }))
        << "openbox did not start: " << manager_->Output();
  }

  // One start of the window program: the frame it got.
  Frame Start(const std::string& kind) {
    test::ChildProcess app(
        {LINKDESK_WINDOW_PLACE_APP, kind, ini_},
        {display_, "QT_QPA_PLATFORM=xcb", "PULSE_SERVER=unix:" + folder_.File("no-sound-server")});
    const std::string line = app.FirstLine();
    EXPECT_EQ(test::ExitCode(app.Wait()), 0) << line;
    Frame frame;
    std::istringstream(line) >> frame.X >> frame.Y >> frame.W >> frame.H;
    return frame;
  }

  test::TempDir folder_;
  std::string ini_ = folder_.File("windowpos.ini");
  std::string display_;
  std::optional<test::ChildProcess> server_;
  std::optional<test::ChildProcess> manager_;  // last: it goes before its server
};

TEST_F(WindowPlaceUnderWindowManagerTest, TenRestartsGiveTheSameFrame) {
  struct Case {
    const char* kind;
    const char* saved;                         // windowpos.ini at the first start
    std::optional<std::pair<int, int>> place;  // the frame's first place; nothing: centred
  };
  const std::vector<Case> cases = {
      {"takebooth", "", std::nullopt},  // first start
      {"takebooth", "[takebooth]\r\nX=300\r\nY=-120\r\nW=400\r\nH=300\r\nS=0\r\n", std::nullopt},
      {"created", "[]\r\nX=120\r\nY=80\r\nW=624\r\nH=435\r\nS=0\r\n", std::pair{120, 80}},
      {"created", "[]\r\nX=0\r\nY=0\r\nW=624\r\nH=435\r\nS=0\r\n", std::pair{0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " from \"" + c.saved + "\"");
    std::filesystem::remove(ini_);
    if (*c.saved != '\0') test::WriteFile(ini_, c.saved);
    const Frame first = Start(c.kind);
    ASSERT_GT(first.W, 0);
    if (c.place) {
      EXPECT_EQ(std::pair(first.X, first.Y), *c.place) << first;
    } else {
      // Centred, the frame measured before the manager had framed it: off by its borders at most.
      EXPECT_NEAR(first.X + first.W / 2, kScreenW / 2, 4) << first;
      EXPECT_NEAR(first.Y + first.H / 2, kScreenH / 2, 16) << first;
    }
    for (int start = 2; start <= kStarts; ++start) {
      ASSERT_EQ(Start(c.kind), first) << "start " << start;
    }
  }
}

}  // namespace
}  // namespace linkdesk
