#include <chrono>

#include "audio/AudioLibrary.h"
#include "audio/CaptureDevices.h"

namespace linkdesk {
namespace {

// Long enough for a busy server, short enough that a dialog never seems to hang.
constexpr std::chrono::milliseconds kListingTimeout{1500};

// The snapshot that device 0 takes; the texts handed out point into it.
std::vector<TCaptureDevice>& Snapshot() {
  static std::vector<TCaptureDevice> snapshot;
  return snapshot;
}

}  // namespace

bool BASS_WASAPI_GetDeviceInfo(uint32_t device, TAudioDeviceInfo* info) {
  std::vector<TCaptureDevice>& snapshot = Snapshot();
  if (device == 0) snapshot = ListCaptureDevices(kListingTimeout);
  if (info == nullptr || device >= snapshot.size()) return false;
  const TCaptureDevice& entry = snapshot[device];
  info->name = entry.Name.c_str();
  info->id = entry.Id.c_str();
  info->flags = entry.Flags;
  return true;
}

}  // namespace linkdesk
