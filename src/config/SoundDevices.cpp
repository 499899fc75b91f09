/*
 * Implements the ":default" marker helpers and the property lists of the sound device records.
 * Each subclass describes the shared TSoundDevice fields first, then its own.
 */
#include "config/SoundDevices.h"

namespace linkdesk {
namespace {

// Listed in TOutputDevType order, so position i names the enumerator whose value is i.
constexpr std::string_view kOutputDevTypeNames[] = {"odMixer", "odRegular", "odNotUsed"};

}  // namespace

bool TSoundDevice::IsDefault() const { return DeviceID == kDefaultDeviceID; }

void TSoundDevice::SetIsDefault(bool value) {
  if (value) {
    DeviceID = kDefaultDeviceID;
  } else if (IsDefault()) {
    DeviceID.clear();
  }
}

void TSoundDevice::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Enumeration("DevType", EnumRef(DevType), kOutputDevTypeNames);
  visitor.Integer("Method", Method);
  visitor.String("DeviceID", DeviceID);
  visitor.String("DeviceName2", DeviceName2);
  // Chan1, Chan2 and EventDriven pass their initial values as a third argument, unlike the other
  // fields.
  visitor.Integer("Chan1", Chan1, 0);
  visitor.Integer("Chan2", Chan2, 0);
  visitor.String("Chan1Name", Chan1Name);
  visitor.String("Chan2Name", Chan2Name);
  visitor.Boolean("EventDriven", EventDriven, false);
}

void TOutputDevice::DescribeProperties(PropertyVisitor& visitor) {
  TSoundDevice::DescribeProperties(visitor);
  visitor.Integer("SampleFreq", SampleFreq);
  visitor.Cardinal("Speakers", Speakers, 0u);
  visitor.Integer("BufSize", BufSize);
  visitor.Boolean("Exclusive", Exclusive, false);
}

void TInputDevice::DescribeProperties(PropertyVisitor& visitor) {
  TSoundDevice::DescribeProperties(visitor);
  visitor.Integer("MixerSrc", MixerSrc);
  visitor.Boolean("Stereo", Stereo);
  visitor.Boolean("KeepAlive", KeepAlive);
}

}  // namespace linkdesk
