/*
 * Runs the capture-device listing against a private sound server that offers exactly two sources,
 * a microphone and the monitor of a null sink, and also against no server and a server that never
 * answers. ListCaptureDevices returns the list with the default source first, and
 * BASS_WASAPI_GetDeviceInfo reads the same devices by index. Tests that need the daemon are
 * skipped when it is not installed.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "audio/AudioLibrary.h"
#include "audio/CaptureDevices.h"
#include "support/PrivatePulseServer.h"
#include "support/TempDir.h"
#include "support/EnvironmentOverride.h"

namespace linkdesk {
namespace {

using std::chrono::milliseconds;

// Returns a pointer into devices, or nullptr when no entry has the id; the pointer is only good
// while the vector lives.
const TCaptureDevice* FindDevice(const std::vector<TCaptureDevice>& devices,
                                 const std::string& id) {
  const auto found = std::find_if(devices.begin(), devices.end(),
                                  [&id](const TCaptureDevice& d) { return d.Id == id; });
  return found == devices.end() ? nullptr : &*found;
}

class CaptureDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivatePulseServer::Installed()) {
      GTEST_SKIP() << "pulseaudio is not installed; scripts/setup.sh installs it";
    }
    // Built only after the install check, so a skipped test creates no session.
    session_.emplace();
  }

  std::optional<test::PrivatePulseSession> session_;
};

TEST_F(CaptureDevicesTest, ListsEverySourceWithItsFlagsAndTheDefaultFirst) {
  // Each source in turn is the default, so the order cannot come from the server's own order.
  for (const std::string defaultSource : {"test_mic", "out.monitor"}) {
    session_->Server().Pactl("set-default-source " + defaultSource);
    const std::vector<TCaptureDevice> devices = ListCaptureDevices(milliseconds(2000));
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].Id, defaultSource);

    const TCaptureDevice* mic = FindDevice(devices, "test_mic");
    ASSERT_NE(mic, nullptr);
    EXPECT_EQ(mic->Name, "Test Microphone");
    // The microphone is a plain input; only the monitor also carries the loopback flag.
    EXPECT_EQ(mic->Flags, kDeviceFlagInput | kDeviceFlagEnabled);

    const TCaptureDevice* monitor = FindDevice(devices, "out.monitor");
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->Flags, kDeviceFlagInput | kDeviceFlagEnabled | kDeviceFlagLoopback);
  }
}

TEST_F(CaptureDevicesTest, DeviceInfoReadsOneSnapshotPerListing) {
  session_->Server().Pactl("set-default-source test_mic");
  TAudioDeviceInfo first;
  ASSERT_TRUE(BASS_WASAPI_GetDeviceInfo(0, &first));
  // A source that appears during the listing shows up only in the next one.
  session_->Server().Pactl("load-module module-null-source source_name=late description=Late");
  TAudioDeviceInfo second;
  // Index 1 still reads the listing that index 0 saw, so it is the monitor and not the late
  // source, and index 2 lies past its end.
  ASSERT_TRUE(BASS_WASAPI_GetDeviceInfo(1, &second));
  TAudioDeviceInfo past;
  EXPECT_FALSE(BASS_WASAPI_GetDeviceInfo(2, &past));
  EXPECT_FALSE(BASS_WASAPI_GetDeviceInfo(1, nullptr));

  EXPECT_STREQ(first.id, "test_mic");  // still valid after the later calls
  EXPECT_STREQ(first.name, "Test Microphone");
  EXPECT_EQ(first.flags, kDeviceFlagInput | kDeviceFlagEnabled);
  EXPECT_STREQ(second.id, "out.monitor");
  EXPECT_EQ(second.flags, kDeviceFlagInput | kDeviceFlagEnabled | kDeviceFlagLoopback);

  uint32_t count = 0;
  // Counting again from index 0 finds three sources, the late one included.
  for (TAudioDeviceInfo info; BASS_WASAPI_GetDeviceInfo(count, &info);) ++count;
  EXPECT_EQ(count, 3u);
}

// A listening socket that accepts connections and never says a word.
class SilentServer {
 public:
  explicit SilentServer(const std::string& path) : socket_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // address is zero-filled and at most one byte less than sun_path is copied, so the path stays
    // terminated; a longer path would be cut.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // Any failing step leaves listening_ false. Nothing calls accept, so connections wait in the
    // backlog of 8 and get no reply.
    listening_ = socket_ >= 0 &&
                 bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 listen(socket_, 8) == 0;
  }
  ~SilentServer() {
    if (socket_ >= 0) close(socket_);
  }
  bool Listening() const { return listening_; }

 private:
  int socket_;
  bool listening_ = false;
};

TEST(CaptureDevicesWithoutServerTest, NoServerGivesAnEmptyList) {
  test::TempDir folder;
  // No such socket exists in the fresh folder, so connecting fails at once; the cookie also points
  // into the folder.
  test::EnvironmentOverride server("PULSE_SERVER", "unix:" + folder.File("no-such-socket"));
  test::EnvironmentOverride cookie("PULSE_COOKIE", folder.File("cookie"));
  EXPECT_TRUE(ListCaptureDevices(milliseconds(2000)).empty());
  TAudioDeviceInfo info;
  EXPECT_FALSE(BASS_WASAPI_GetDeviceInfo(0, &info));
}

TEST(CaptureDevicesWithoutServerTest, SilentServerGivesAnEmptyListAfterTheTimeout) {
  test::TempDir folder;
  SilentServer silent(folder.File("native"));
  ASSERT_TRUE(silent.Listening());
  test::EnvironmentOverride server("PULSE_SERVER", "unix:" + folder.File("native"));
  test::EnvironmentOverride cookie("PULSE_COOKIE", folder.File("cookie"));
  // The server takes the connection but never answers, so the listing has to give up after its 100
  // ms bound and return nothing.
  EXPECT_TRUE(ListCaptureDevices(milliseconds(100)).empty());
}

}  // namespace
}  // namespace linkdesk
