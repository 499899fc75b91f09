#pragma once
// The capture devices (sources) of the PulseAudio sound server, or of PipeWire's Pulse server.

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

// One snapshot of the server's sources, the server's default source first, the others in the
// server's order. Every source is an input; it is enabled unless its active port is reported
// unavailable; a sink's monitor is a loopback device. The server is the one the client library
// finds (PULSE_SERVER, client.conf, the user's runtime folder); it is never started for us. When
// no server answers within Timeout the list is empty.
//
// Threading: each call uses its own connection and event loop, so any thread may call it.
std::vector<TCaptureDevice> ListCaptureDevices(std::chrono::milliseconds Timeout);

}  // namespace linkdesk
