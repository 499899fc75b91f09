/*
 * Keeps the options of the audio layer in one process-wide store behind a mutex. Numeric options
 * go in a map that accepts any id, and the user agent is kept as an owned copy of the caller's
 * text.
 */
#include <map>
#include <mutex>
#include <string>

#include "audio/AudioLibrary.h"

namespace linkdesk {
namespace {

struct ConfigStore {
  std::mutex Mutex;
  std::map<uint32_t, uint32_t> Values;
  std::optional<std::string> UserAgent;
};

ConfigStore& Store() {
  static ConfigStore store;
  return store;
}

}  // namespace

bool BASS_SetConfigPtr(uint32_t option, const void* value) {
  if (option != kAudioOptionUserAgent) return false;
  ConfigStore& store = Store();
  std::lock_guard lock(store.Mutex);
  if (value == nullptr) {
    store.UserAgent.reset();
  } else {
    store.UserAgent = static_cast<const char*>(value);
  }
  return true;
}

const void* BASS_GetConfigPtr(uint32_t option) {
  if (option != kAudioOptionUserAgent) return nullptr;
  ConfigStore& store = Store();
  std::lock_guard lock(store.Mutex);
  // The pointer is into the stored string, so it stays valid only until BASS_SetConfigPtr replaces
  // or clears that string; the lock covers only this read.
  return store.UserAgent ? store.UserAgent->c_str() : nullptr;
}

bool BASS_SetConfig(uint32_t option, uint32_t value) {
  ConfigStore& store = Store();
  std::lock_guard lock(store.Mutex);
  store.Values[option] = value;
  return true;
}

std::optional<uint32_t> BASS_GetConfig(uint32_t option) {
  ConfigStore& store = Store();
  std::lock_guard lock(store.Mutex);
  const auto found = store.Values.find(option);
  // A value set to 0 and a value never set give different answers.
  if (found == store.Values.end()) return std::nullopt;
  return found->second;
}

uint32_t BASS_FX_GetVersion() { return kAudioLayerVersion; }

}  // namespace linkdesk
