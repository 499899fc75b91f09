/*
 * Lists the Windows audio endpoints for capture in a fixed order. The default capture endpoint
 * comes first, then the other active or unplugged capture endpoints, then the active render
 * endpoints marked as loopback. Each entry gets its friendly name and endpoint id as UTF-8, plus
 * the enabled flag when the endpoint is active. ComScope sets up COM for the call, ComRef releases
 * each interface on every return path, and the timeout is not used here.
 */
#include "audio/CaptureDevices.h"

#include <windows.h>

#include <mmdeviceapi.h>

// The property key of the friendly name is defined here, not in a system library.
#include <initguid.h>

#include <functiondiscoverykeys_devpkey.h>

#include "audio/AudioLibrary.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

// Holds one COM reference and releases it on every path out of a scope.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    // Only a filled pointer is released, so an interface that a failed call never set is left
    // alone.
    if (p_ != nullptr) p_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  T** Put() { return &p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }

 private:
  T* p_ = nullptr;
};

// COM on this thread for the time of one listing, whatever the caller had set up.
class ComScope {
 public:
  // CoInitializeEx also succeeds with S_FALSE when the thread already has a multithreaded
  // apartment, and each success needs its own CoUninitialize. A failure, such as a thread in
  // another apartment mode, leaves that setup untouched.
  ComScope() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  ~ComScope() {
    if (initialised_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialised_;
};

std::string EndpointId(IMMDevice& device) {
  wchar_t* id = nullptr;
  if (FAILED(device.GetId(&id))) return {};
  std::string text = Utf8FromWide(id);
  CoTaskMemFree(id);
  return text;
}

std::string FriendlyName(IMMDevice& device) {
  ComRef<IPropertyStore> properties;
  if (FAILED(device.OpenPropertyStore(STGM_READ, properties.Put()))) return {};
  PROPVARIANT value;
  PropVariantInit(&value);
  std::string name;
  // Only a string-typed value is taken, and any other type leaves the name empty; PropVariantClear
  // frees whatever GetValue stored either way.
  if (SUCCEEDED(properties->GetValue(PKEY_Device_FriendlyName, &value)) && value.vt == VT_LPWSTR) {
    name = Utf8FromWide(value.pwszVal);
  }
  PropVariantClear(&value);
  return name;
}

TCaptureDevice DescribeDevice(IMMDevice& device, uint32_t flags) {
  DWORD state = 0;
  // A failed GetState leaves state at 0, so the device is listed without the enabled flag.
  device.GetState(&state);
  if (state == DEVICE_STATE_ACTIVE) flags |= kDeviceFlagEnabled;
  return TCaptureDevice{FriendlyName(device), EndpointId(device), flags | kDeviceFlagInput};
}

// Appends the endpoints of one direction, the one with the id first aside.
void AppendEndpoints(IMMDeviceEnumerator& enumerator, EDataFlow flow, DWORD states, uint32_t flags,
                     const std::string& skippedId, std::vector<TCaptureDevice>& devices) {
  ComRef<IMMDeviceCollection> collection;
  if (FAILED(enumerator.EnumAudioEndpoints(flow, states, collection.Put()))) return;
  UINT count = 0;
  collection->GetCount(&count);
  for (UINT i = 0; i < count; ++i) {
    ComRef<IMMDevice> device;
    if (FAILED(collection->Item(i, device.Put()))) continue;
    TCaptureDevice entry = DescribeDevice(*device, flags);
    // The default capture endpoint was already added first by ListCaptureDevices; an empty
    // skippedId turns this skip off, as for render endpoints.
    if (!skippedId.empty() && entry.Id == skippedId) continue;
    devices.push_back(std::move(entry));
  }
}

}  // namespace

std::vector<TCaptureDevice> ListCaptureDevices(std::chrono::milliseconds) {
  const ComScope com;
  ComRef<IMMDeviceEnumerator> enumerator;
  if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                              __uuidof(IMMDeviceEnumerator),
                              reinterpret_cast<void**>(enumerator.Put())))) {
    return {};
  }
  std::vector<TCaptureDevice> devices;
  std::string defaultId;
  ComRef<IMMDevice> standard;
  if (SUCCEEDED(enumerator->GetDefaultAudioEndpoint(eCapture, eConsole, standard.Put()))) {
    devices.push_back(DescribeDevice(*standard, 0));
    defaultId = devices.back().Id;
  }
  AppendEndpoints(*enumerator, eCapture, DEVICE_STATE_ACTIVE | DEVICE_STATE_UNPLUGGED, 0, defaultId,
                  devices);
  // Render endpoints are taken only when active and carry kDeviceFlagLoopback, along with the
  // kDeviceFlagInput that DescribeDevice adds to every entry.
  AppendEndpoints(*enumerator, eRender, DEVICE_STATE_ACTIVE, kDeviceFlagLoopback, {}, devices);
  return devices;
}

}  // namespace linkdesk
