#pragma once
// The sound device records of the system configuration: playback outputs and capture inputs.
// A record names a device of the audio library by the identifier and display name the library
// reports. The first input record is the presenter's microphone.

#include <cstdint>
#include <string>

#include "settings/Persistent.h"

namespace linkdesk {

enum TOutputDevType : int32_t { odMixer, odRegular, odNotUsed };

// Method codes: which device list of the audio library a record refers to.
inline constexpr int32_t kMethodNoDevice = -1;
inline constexpr int32_t kMethodDirectSound = 0;
inline constexpr int32_t kMethodWasapi = 1;
inline constexpr int32_t kMethodAsio = 2;

// DeviceID markers, compared exactly (case matters).
inline constexpr std::string_view kDefaultDeviceID = ":default";
inline constexpr std::string_view kDecodeDeviceID = ":decode";

class TSoundDevice : public TCollectionItem {
 public:
  TOutputDevType DevType = odMixer;
  int32_t Method = kMethodDirectSound;
  std::string DeviceID;
  std::string DeviceName2;
  int32_t Chan1 = 0;
  int32_t Chan2 = 0;
  std::string Chan1Name;
  std::string Chan2Name;
  bool EventDriven = false;

  // True exactly when DeviceID is the ":default" marker.
  bool IsDefault() const;
  // true stores ":default" in DeviceID; false clears DeviceID if it held the marker.
  void SetIsDefault(bool value);

  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TOutputDevice : public TSoundDevice {
 public:
  int32_t SampleFreq = 48000;
  uint32_t Speakers = 0;
  int32_t BufSize = 500;
  bool Exclusive = false;

  std::string_view ClassName() const override { return "TOutputDevice"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TInputDevice : public TSoundDevice {
 public:
  TInputDevice() { Method = kMethodNoDevice; }

  int32_t MixerSrc = 0;
  bool Stereo = false;
  bool KeepAlive = false;

  std::string_view ClassName() const override { return "TInputDevice"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TOutputDevicesList : public TOwnedCollection<TOutputDevice> {};
class TInputDevicesList : public TOwnedCollection<TInputDevice> {};

}  // namespace linkdesk
