/*
 * Prepares a VST effect for processing and runs interleaved samples through it in blocks of
 * kPluginBlockSize frames. The processor keeps one buffer for each plug-in input and output. For
 * each block it deinterleaves the samples into the inputs, lets processReplacing fill the outputs,
 * and interleaves the outputs back over the samples in place.
 */
#include "vsthost/EffectProcessor.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace linkdesk::vsthost {
namespace {

void Allocate(std::vector<std::vector<float>>& buffers, std::vector<float*>& pointers,
              int32_t count) {
  // A negative count gives no buffers. The pointers are taken after the assign, so they point at
  // the final buffers.
  buffers.assign(static_cast<size_t>(std::max(count, 0)), std::vector<float>(kPluginBlockSize));
  for (std::vector<float>& buffer : buffers) pointers.push_back(buffer.data());
}

}  // namespace

void StartEffect(TPluginModule& module, float sampleRate) {
  try {
    module.Dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    module.Dispatch(effSetBlockSize, 0, kPluginBlockSize);
    module.Dispatch(effMainsChanged, 0, 1);
  } catch (const std::exception& e) {
    // Any exception from the dispatcher leaves as a std::runtime_error with the same text.
    throw std::runtime_error(e.what());
  } catch (...) {
    throw std::runtime_error("unknown exception");
  }
}

TEffectProcessor::TEffectProcessor(AEffect* effect, uint32_t chans)
    : effect_(effect), chans_(chans) {
  Allocate(inputs_, inputPointers_, effect->numInputs);
  Allocate(outputs_, outputPointers_, effect->numOutputs);
}

void TEffectProcessor::Process(float* samples, uint32_t frames) {
  if (effect_->processReplacing == nullptr || outputs_.empty() || chans_ == 0) return;
  const size_t chans = chans_;
  for (uint32_t start = 0; start < frames; start += kPluginBlockSize) {
    const uint32_t count = std::min<uint32_t>(kPluginBlockSize, frames - start);
    float* block = samples + start * chans;
    for (size_t i = 0; i < inputs_.size(); ++i) {
      float* input = inputs_[i].data();
      // Inputs beyond the channel count get silence; channels beyond the inputs are not fed to the
      // effect.
      for (uint32_t f = 0; f < count; ++f) input[f] = i < chans ? block[f * chans + i] : 0.0f;
    }
    effect_->processReplacing(effect_, inputPointers_.data(), outputPointers_.data(),
                              static_cast<int>(count));
    for (size_t c = 0; c < chans; ++c) {
      // Outputs are reused in turn: with one output and two channels, output 0 is written to both
      // channels.
      const float* output = outputs_[c % outputs_.size()].data();
      for (uint32_t f = 0; f < count; ++f) block[f * chans + c] = output[f];
    }
  }
}

}  // namespace linkdesk::vsthost
