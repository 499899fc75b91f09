/*
 * Lists the PulseAudio sources as capture devices, with sink monitors marked as loopback and the
 * server's default source moved to the front. ListCaptureDevices runs a private main loop. The
 * context's state callback sends the server-info and source-list requests once the connection is
 * ready, and their callbacks fill one Listing while a timer bounds the wait. Only a listing that
 * got both answers without failure gives devices; any other outcome gives an empty list.
 */
#include "audio/CaptureDevices.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/rtclock.h>

#include <algorithm>
#include <memory>

#include "audio/AudioLibrary.h"

namespace linkdesk {
namespace {

struct MainloopDeleter {
  void operator()(pa_mainloop* Loop) const { pa_mainloop_free(Loop); }
};

struct ContextDeleter {
  void operator()(pa_context* Context) const {
    pa_context_disconnect(Context);
    pa_context_unref(Context);
  }
};

// What the callbacks gather while the loop runs.
struct Listing {
  std::vector<TCaptureDevice> Devices;
  std::string DefaultSource;
  bool HaveServerInfo = false;
  bool HaveSources = false;
  bool Failed = false;
  bool TimedOut = false;

  // Both answers are needed before the wait ends on its own; a failure or the timer ends it early,
  // and ListCaptureDevices then returns nothing.
  bool Done() const { return Failed || TimedOut || (HaveServerInfo && HaveSources); }
};

TCaptureDevice DeviceOf(const pa_source_info& Source) {
  TCaptureDevice device;
  device.Id = Source.name != nullptr ? Source.name : "";
  device.Name = Source.description != nullptr ? Source.description : device.Id;
  device.Flags = kDeviceFlagInput;
  // A source with no active port, or whose port is not reported unavailable, counts as enabled;
  // only PA_PORT_AVAILABLE_NO clears the flag.
  if (Source.active_port == nullptr || Source.active_port->available != PA_PORT_AVAILABLE_NO) {
    device.Flags |= kDeviceFlagEnabled;
  }
  // Monitor sources carry the index of their sink here, all others PA_INVALID_INDEX.
  if (Source.monitor_of_sink != PA_INVALID_INDEX) device.Flags |= kDeviceFlagLoopback;
  return device;
}

void OnServerInfo(pa_context*, const pa_server_info* Info, void* Data) {
  auto* listing = static_cast<Listing*>(Data);
  if (Info != nullptr && Info->default_source_name != nullptr) {
    listing->DefaultSource = Info->default_source_name;
  }
  listing->HaveServerInfo = true;
}

void OnSourceInfo(pa_context*, const pa_source_info* Info, int Eol, void* Data) {
  auto* listing = static_cast<Listing*>(Data);
  // Eol is negative when the listing failed, positive once after the last source, and zero for
  // each source delivered.
  if (Eol < 0) {
    listing->Failed = true;
  } else if (Eol > 0) {
    listing->HaveSources = true;
  } else if (Info != nullptr) {
    listing->Devices.push_back(DeviceOf(*Info));
  }
}

void Request(pa_operation* Operation, Listing& Into) {
  // Without an operation no callback will come, so marking the failure ends the loop at once
  // instead of waiting out the timer.
  if (Operation == nullptr) {
    Into.Failed = true;
    return;
  }
  pa_operation_unref(Operation);  // the callbacks report the outcome
}

void OnStateChange(pa_context* Context, void* Data) {
  auto* listing = static_cast<Listing*>(Data);
  switch (pa_context_get_state(Context)) {
    case PA_CONTEXT_READY:
      // Both requests travel together: one exchange with the server per listing.
      Request(pa_context_get_server_info(Context, &OnServerInfo, listing), *listing);
      Request(pa_context_get_source_info_list(Context, &OnSourceInfo, listing), *listing);
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      listing->Failed = true;
      break;
    default:
      break;
  }
}

void OnTimeout(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* Data) {
  static_cast<Listing*>(Data)->TimedOut = true;
}

void PutDefaultFirst(std::vector<TCaptureDevice>& Devices, const std::string& DefaultSource) {
  const auto found = std::find_if(Devices.begin(), Devices.end(),
                                  [&](const TCaptureDevice& d) { return d.Id == DefaultSource; });
  // rotate moves the default to the front and keeps the others' order: [A, B, C] with default C
  // becomes [C, A, B]; an unknown default leaves the list unchanged.
  if (found != Devices.end()) std::rotate(Devices.begin(), found, found + 1);
}

}  // namespace

std::vector<TCaptureDevice> ListCaptureDevices(std::chrono::milliseconds Timeout) {
  std::unique_ptr<pa_mainloop, MainloopDeleter> loop(pa_mainloop_new());
  if (!loop) return {};
  pa_mainloop_api* api = pa_mainloop_get_api(loop.get());
  std::unique_ptr<pa_context, ContextDeleter> context(pa_context_new(api, "Linkdesk"));
  if (!context) return {};

  Listing listing;
  const auto timeoutUs = std::chrono::duration_cast<std::chrono::microseconds>(Timeout).count();
  // A negative timeout counts as zero, so the timer fires on the first iteration; 250 ms adds
  // 250000 µs to the current time.
  pa_time_event* timer = pa_context_rttime_new(
      context.get(), pa_rtclock_now() + static_cast<pa_usec_t>(std::max<int64_t>(timeoutUs, 0)),
      &OnTimeout, &listing);
  if (timer == nullptr) return {};
  pa_context_set_state_callback(context.get(), &OnStateChange, &listing);

  // Never start a sound server just to list its devices.
  if (pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
    // pa_mainloop_iterate blocks until an event arrives, so the timer is what ends the wait when
    // the server never answers.
    while (!listing.Done() && pa_mainloop_iterate(loop.get(), 1, nullptr) >= 0) {
    }
  } else {
    listing.Failed = true;
  }
  // The state callback is detached and the timer freed before the context is disconnected, so
  // teardown does not report into listing.
  pa_context_set_state_callback(context.get(), nullptr, nullptr);
  api->time_free(timer);
  context.reset();

  if (!listing.HaveServerInfo || !listing.HaveSources || listing.Failed) return {};
  PutDefaultFirst(listing.Devices, listing.DefaultSource);
  return std::move(listing.Devices);
}

}  // namespace linkdesk
