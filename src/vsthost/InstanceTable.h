#pragma once
// The live instances by handle. Handles are unsigned 32-bit, never 0 and never reused while
// their instance lives. Thread-safe; a found instance stays alive while the caller holds it.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "vsthost/VstInstance.h"

namespace linkdesk::vsthost {

class TInstanceTable {
 public:
  uint32_t Add(std::shared_ptr<TVstInstance> instance);
  std::shared_ptr<TVstInstance> Find(uint32_t handle) const;
  // Removes and returns the instance (null when unknown).
  std::shared_ptr<TVstInstance> Take(uint32_t handle);

 private:
  mutable std::mutex mutex_;
  uint32_t lastHandle_ = 0;
  std::map<uint32_t, std::shared_ptr<TVstInstance>> instances_;
};

}  // namespace linkdesk::vsthost
