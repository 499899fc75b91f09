#pragma once
// The capture devices of the system: on Linux the sources of the PulseAudio sound server (or of
// PipeWire's Pulse server), on Windows the WASAPI endpoints.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace linkdesk {

struct TCaptureDevice {
  std::string Name;    // the source's description
  std::string Id;      // the source's name
  uint32_t Flags = 0;  // kDeviceFlag* of audio/AudioLibrary.h
};

// Linux: one snapshot of the server's sources, the server's default source first, the others in the
// server's order. Every source is an input; it is enabled unless its active port is reported
// unavailable; a sink's monitor is a loopback device. The server is the one the client library
// finds (PULSE_SERVER, client.conf, the user's runtime folder); it is never started for us. When
// no server answers within Timeout the list is empty.
//
// Windows: the default capture endpoint first, then the other capture endpoints that are active
// or unplugged, then the active render endpoints as loopback devices; enabled means active. Name
// is the endpoint's friendly name, Id its endpoint id. Timeout is not needed there: the listing
// doesn't wait for a server. Without an audio service the list is empty.
//
// Threading: each call uses its own connection and event loop, so any thread may call it.
std::vector<TCaptureDevice> ListCaptureDevices(std::chrono::milliseconds Timeout);

}  // namespace linkdesk
