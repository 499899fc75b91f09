#pragma once
// The effects the captured sound runs through before it is metered and written: a sample
// processor of the audio layer, run on the capture thread.

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/SampleProcessor.h"

namespace linkdesk {

// Builds the chain once the capture's rate and channel count are known; may raise.
using SampleChainFactory =
    std::function<std::unique_ptr<TSampleProcessor>(uint32_t sampleRate, uint32_t channels)>;

}  // namespace linkdesk
