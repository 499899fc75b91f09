/*
 * Checks that TInputDevice treats only the exact, case-sensitive ":default" ID as the default
 * device, and that SetIsDefault(false) clears the ID only when it holds that marker.
 */
#include "config/SoundDevices.h"

#include <gtest/gtest.h>

namespace linkdesk {
namespace {

TEST(SoundDevicesTest, OnlyTheExactDefaultMarkerIsTheDefaultDevice) {
  TInputDevice device;
  EXPECT_EQ(device.Method, -1);
  const std::pair<const char*, bool> cases[] = {{":default", true},  {":Default", false},
                                                {":DEFAULT", false}, {"", false},
                                                {":decode", false},  {" :default", false}};
  for (const auto& [id, isDefault] : cases) {
    device.DeviceID = id;
    EXPECT_EQ(device.IsDefault(), isDefault) << id;
  }
  device.DeviceID = "{0.0.1.00000000}.{abc}";
  device.SetIsDefault(false);
  EXPECT_EQ(device.DeviceID, "{0.0.1.00000000}.{abc}");
  device.SetIsDefault(true);
  EXPECT_EQ(device.DeviceID, ":default");
  // Clearing the flag on ":default" leaves an empty ID, not the earlier one.
  device.SetIsDefault(false);
  EXPECT_EQ(device.DeviceID, "");
}

}  // namespace
}  // namespace linkdesk
