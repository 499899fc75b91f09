#pragma once
// The effects the captured sound runs through before it is metered and written.

#include <cstdint>
#include <functional>
#include <memory>

namespace linkdesk {

class TSampleChain {
 public:
  virtual ~TSampleChain() = default;
  // Capture thread: processes interleaved float samples in place.
  virtual void Process(float* samples, uint32_t frames) = 0;
};

// Builds the chain once the capture's rate and channel count are known; may raise.
using SampleChainFactory =
    std::function<std::unique_ptr<TSampleChain>(uint32_t sampleRate, uint32_t channels)>;

}  // namespace linkdesk
