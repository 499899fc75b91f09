/*
 * Checks the list of capture devices on a real Windows system: each entry is an input with an
 * identifier, plain inputs come before loopbacks, and no endpoint repeats.
 */
#include "audio/CaptureDevices.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioLibrary.h"

namespace linkdesk {
namespace {

TEST(WindowsCaptureDevicesTest, InputsComeFirstAndLoopbacksAreFlagged) {
  const std::vector<TCaptureDevice> devices = ListCaptureDevices(std::chrono::milliseconds(0));
  if (devices.empty()) {
    GTEST_SKIP() << "the system has no audio endpoint (no sound device or audio service)";
  }
  for (const TCaptureDevice& device : devices) {
    EXPECT_TRUE(device.Flags & kDeviceFlagInput) << device.Name;
    EXPECT_FALSE(device.Id.empty()) << device.Name;
  }
  const auto loopback = [](const TCaptureDevice& d) {
    return (d.Flags & kDeviceFlagLoopback) != 0;
  };
  // Holds when no plain input follows a loopback: input, input, loopback passes; loopback, input
  // fails.
  EXPECT_TRUE(std::is_partitioned(devices.begin(), devices.end(),
                                  [&](const TCaptureDevice& d) { return !loopback(d); }));
  // Every endpoint is listed once.
  for (size_t i = 0; i < devices.size(); ++i) {
    for (size_t j = i + 1; j < devices.size(); ++j) {
      // The same Id is allowed twice only when one entry is a plain input and the other its
      // loopback.
      EXPECT_FALSE(devices[i].Id == devices[j].Id && loopback(devices[i]) == loopback(devices[j]))
          << devices[i].Id;
    }
  }
}

}  // namespace
}  // namespace linkdesk
