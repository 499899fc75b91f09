#include "vsthost/VstInstance.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace linkdesk::vsthost {
namespace {

template <size_t N>
void CopyText(char (&target)[N], const std::string& text) {
  const size_t length = std::min(text.size(), N - 1);
  std::memcpy(target, text.data(), length);
  target[length] = '\0';
}

}  // namespace

TVstInstance::TVstInstance(std::string path, TPluginDescription description, uint32_t channel,
                           uint32_t sampleRate, uint32_t chans)
    : path_(std::move(path)),
      description_(std::move(description)),
      channel_(channel),
      chans_(chans) {
  hostContext_.SampleRate = static_cast<float>(sampleRate);
  hostContext_.BlockSize = kBlockSize;
}

TVstInstance::~TVstInstance() {
  processingEffect_ = nullptr;
  editor_.reset();
  if (module_) {
    try {
      module_->Dispatch(effMainsChanged, 0, 0);
    } catch (...) {
      // Unloaded all the same.
    }
  }
}

void TVstInstance::Load() {
  std::lock_guard<std::mutex> lock(dispatchMutex_);
  if (module_) return;
  std::unique_ptr<TPluginModule> module = TPluginModule::Open(path_, hostContext_);
  if (!module) throw std::runtime_error("the file is no longer a VST plug-in");
  try {
    module->Dispatch(effSetSampleRate, 0, 0, nullptr, hostContext_.SampleRate);
    module->Dispatch(effSetBlockSize, 0, kBlockSize);
    module->Dispatch(effMainsChanged, 0, 1);
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  } catch (...) {
    throw std::runtime_error("unknown exception");
  }
  AEffect* effect = module->Effect();
  for (int32_t i = 0; i < effect->numParams; ++i)
    defaultValues_.push_back(effect->getParameter(effect, i));
  module_ = std::move(module);
}

void TVstInstance::StartProcessing() {
  Load();
  AEffect* effect = module_->Effect();
  const auto allocate = [](std::vector<std::vector<float>>& buffers, std::vector<float*>& pointers,
                           int32_t count) {
    buffers.assign(static_cast<size_t>(std::max(count, 0)), std::vector<float>(kBlockSize));
    pointers.clear();
    for (std::vector<float>& buffer : buffers) pointers.push_back(buffer.data());
  };
  allocate(inputBuffers_, inputPointers_, effect->numInputs);
  allocate(outputBuffers_, outputPointers_, effect->numOutputs);
  if (effect->processReplacing != nullptr) processingEffect_ = effect;
}

void TVstInstance::Process(uint32_t /*handle*/, uint32_t /*channel*/, void* buffer,
                           uint32_t length, void* user) {
  auto* instance = static_cast<TVstInstance*>(user);
  if (instance->chans_ == 0) return;
  instance->ProcessFrames(static_cast<float*>(buffer),
                          length / (sizeof(float) * instance->chans_));
}

// Plug-in input i takes channel i (silence past the channel's count); channel c takes plug-in
// output c, wrapping around when the plug-in has fewer outputs (a mono plug-in feeds both sides).
void TVstInstance::ProcessFrames(float* samples, uint32_t frames) {
  AEffect* effect = processingEffect_.load(std::memory_order_acquire);
  if (effect == nullptr || outputBuffers_.empty()) return;
  const size_t chans = chans_;
  for (uint32_t start = 0; start < frames; start += kBlockSize) {
    const uint32_t count = std::min<uint32_t>(kBlockSize, frames - start);
    float* block = samples + start * chans;
    for (size_t i = 0; i < inputBuffers_.size(); ++i) {
      float* input = inputBuffers_[i].data();
      for (uint32_t f = 0; f < count; ++f) input[f] = i < chans ? block[f * chans + i] : 0.0f;
    }
    effect->processReplacing(effect, inputPointers_.data(), outputPointers_.data(),
                             static_cast<int>(count));
    for (size_t c = 0; c < chans; ++c) {
      const float* output = outputBuffers_[c % outputBuffers_.size()].data();
      for (uint32_t f = 0; f < count; ++f) block[f * chans + c] = output[f];
    }
  }
}

TBassVstInfo TVstInstance::Info() {
  TBassVstInfo info;
  info.channelFreq = static_cast<uint32_t>(hostContext_.SampleRate.load());
  info.channelChans = chans_;
  info.uniqueId = description_.UniqueId;
  info.effectVersion = static_cast<uint32_t>(description_.Version);
  info.numInputs = static_cast<uint32_t>(description_.NumInputs);
  info.numOutputs = static_cast<uint32_t>(description_.NumOutputs);
  info.numParams = static_cast<uint32_t>(ParamCount());
  if (description_.HasEditor && HasDisplay()) {
    info.hasEditor = 1;
    int32_t width = description_.EditorWidth;
    int32_t height = description_.EditorHeight;
    std::lock_guard<std::mutex> lock(dispatchMutex_);
    if (hostContext_.EditorWidth > 0 && hostContext_.EditorHeight > 0) {
      width = hostContext_.EditorWidth;
      height = hostContext_.EditorHeight;
    } else if (module_) {
      module_->EditorRect(width, height);
    }
    info.editorWidth = static_cast<uint32_t>(std::max(width, 0));
    info.editorHeight = static_cast<uint32_t>(std::max(height, 0));
  }
  CopyText(info.effectName, description_.EffectName);
  CopyText(info.vendorName, description_.VendorName);
  CopyText(info.productName, description_.ProductName);
  return info;
}

int32_t TVstInstance::ParamCount() {
  std::lock_guard<std::mutex> lock(dispatchMutex_);
  return module_ ? module_->Effect()->numParams : description_.NumParams;
}

float TVstInstance::GetParam(int32_t index) {
  if (index < 0 || index >= ParamCount()) return 0.0f;
  Load();
  AEffect* effect = module_->Effect();
  return effect->getParameter(effect, index);
}

// Values outside 0 ... 1 are clamped: plug-ins are not required to cope with them.
bool TVstInstance::SetParam(int32_t index, float value) {
  if (index < 0 || index >= ParamCount()) return false;
  Load();
  AEffect* effect = module_->Effect();
  effect->setParameter(effect, index, std::clamp(value, 0.0f, 1.0f));
  return true;
}

bool TVstInstance::GetParamInfo(int32_t index, TBassVstParamInfo& info) {
  if (index < 0 || index >= ParamCount()) return false;
  Load();
  std::lock_guard<std::mutex> lock(dispatchMutex_);
  info = TBassVstParamInfo();
  CopyText(info.name, module_->ReadText(effGetParamName, index));
  CopyText(info.unit, module_->ReadText(effGetParamLabel, index));
  CopyText(info.display, module_->ReadText(effGetParamDisplay, index));
  if (static_cast<size_t>(index) < defaultValues_.size()) info.defaultValue = defaultValues_[index];
  return true;
}

bool TVstInstance::EmbedEditor(uintptr_t window) {
  if (!description_.HasEditor || !HasDisplay()) return false;
  editor_.reset();
  if (window == 0) return true;
  Load();
  editor_ = std::make_unique<TEditorThread>(*module_, dispatchMutex_, window);
  return true;
}

}  // namespace linkdesk::vsthost
