#pragma once
// The audio library layer: the calls the program makes, implemented on Linux facilities.
// Handles are unsigned 32-bit, 0 meaning failure.
//
// Threading: the configuration calls are safe from any thread. The device list is called on the
// UI thread only: a new listing (device 0) replaces the texts that earlier calls handed out.

#include <cstdint>
#include <optional>

namespace linkdesk {

// Option ids that the program sets through BASS_SetConfig / BASS_SetConfigPtr.
inline constexpr uint32_t kAudioOptionUserAgent = 16;
inline constexpr uint32_t kAudioOptionDefaultDevice = 36;

// Version of this layer, one byte each for major, minor, revision and build.
inline constexpr uint32_t kAudioLayerVersion = 0x00010000;

// Flags of a device information record.
inline constexpr uint32_t kDeviceFlagEnabled = 0x1;
inline constexpr uint32_t kDeviceFlagLoopback = 0x8;
inline constexpr uint32_t kDeviceFlagInput = 0x10;

// One entry of the capture device list.
struct TAudioDeviceInfo {
  const char* name = nullptr;  // display name (UTF-8); valid until the next listing starts
  const char* id = nullptr;    // stable identifier; valid until the next listing starts
  uint32_t flags = 0;
};

// Sets a text option; only the user agent (kAudioOptionUserAgent) is one. The text is copied and
// kept until the option is set again, so the caller's copy may go at any time; null clears it.
// False for any other option.
bool BASS_SetConfigPtr(uint32_t option, const void* value);
// The text of a text option, or null when it is not set. Valid until the option is set again.
const void* BASS_GetConfigPtr(uint32_t option);

// Sets a numeric option; every option id is accepted and kept.
bool BASS_SetConfig(uint32_t option, uint32_t value);
// A numeric option's value, or nothing when it was never set.
std::optional<uint32_t> BASS_GetConfig(uint32_t option);

// kAudioLayerVersion.
uint32_t BASS_FX_GetVersion();

// Device i of the capture device list; false past the last device or for a null info. Device 0
// takes a new snapshot of the sound server's sources (one exchange with the server); the other
// indices read that snapshot, so list devices 0, 1, 2, ... in order. Without a reachable sound
// server the list is empty after a short bounded wait.
bool BASS_WASAPI_GetDeviceInfo(uint32_t device, TAudioDeviceInfo* info);

}  // namespace linkdesk
