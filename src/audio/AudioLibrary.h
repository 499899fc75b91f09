#pragma once
// The audio library layer: the calls the program makes, implemented on Linux facilities.
// Handles are unsigned 32-bit, 0 meaning failure.

#include <cstdint>

namespace linkdesk {

// Option ids that the program sets through BASS_SetConfig / BASS_SetConfigPtr.
inline constexpr uint32_t kAudioOptionUserAgent = 16;
inline constexpr uint32_t kAudioOptionDefaultDevice = 36;

// Flags of a device information record.
inline constexpr uint32_t kDeviceFlagEnabled = 0x1;
inline constexpr uint32_t kDeviceFlagLoopback = 0x8;
inline constexpr uint32_t kDeviceFlagInput = 0x10;

// One entry of the capture device list.
struct TAudioDeviceInfo {
  const char* name = nullptr;  // display name; valid until the next listing starts
  const char* id = nullptr;    // stable identifier; valid until the next listing starts
  uint32_t flags = 0;
};

// Stores a pointer option; the pointed-to text must stay valid until the option is set again.
bool BASS_SetConfigPtr(uint32_t option, const void* value);
bool BASS_SetConfig(uint32_t option, uint32_t value);
uint32_t BASS_FX_GetVersion();
// Device i of the capture device list; false past the last device. i = 0 takes a new snapshot.
bool BASS_WASAPI_GetDeviceInfo(uint32_t device, TAudioDeviceInfo* info);

}  // namespace linkdesk
