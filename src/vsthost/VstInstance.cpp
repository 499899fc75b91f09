#include "vsthost/VstInstance.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace linkdesk::vsthost {
namespace {

template <size_t N>
void CopyText(char (&Target)[N], const std::string& Text) {
  const size_t length = std::min(Text.size(), N - 1);
  std::memcpy(Target, Text.data(), length);
  Target[length] = '\0';
}

}  // namespace

TVstInstance::TVstInstance(std::string Path, TPluginDescription Description, uint32_t Channel,
                           uint32_t SampleRate, uint32_t Chans)
    : FPath(std::move(Path)),
      FDescription(std::move(Description)),
      FChannel(Channel),
      FChans(Chans) {
  FContext.SampleRate = static_cast<float>(SampleRate);
  FContext.BlockSize = kBlockSize;
}

TVstInstance::~TVstInstance() {
  FProcessing = nullptr;
  FEditor.reset();
  if (FModule) {
    try {
      FModule->Dispatch(effMainsChanged, 0, 0);
    } catch (...) {
      // Unloaded all the same.
    }
  }
}

void TVstInstance::Load() {
  std::lock_guard<std::mutex> lock(FDispatchLock);
  if (FModule) return;
  std::unique_ptr<TPluginModule> module = TPluginModule::Open(FPath, FContext);
  if (!module) throw std::runtime_error("the file is no longer a VST plug-in");
  try {
    module->Dispatch(effSetSampleRate, 0, 0, nullptr, FContext.SampleRate);
    module->Dispatch(effSetBlockSize, 0, kBlockSize);
    module->Dispatch(effMainsChanged, 0, 1);
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  } catch (...) {
    throw std::runtime_error("unknown exception");
  }
  AEffect* effect = module->Effect();
  for (int32_t i = 0; i < effect->numParams; ++i)
    FDefaults.push_back(effect->getParameter(effect, i));
  FModule = std::move(module);
}

void TVstInstance::StartProcessing() {
  Load();
  AEffect* effect = FModule->Effect();
  const auto allocate = [](std::vector<std::vector<float>>& Buffers, std::vector<float*>& Pointers,
                           int32_t Count) {
    Buffers.assign(static_cast<size_t>(std::max(Count, 0)), std::vector<float>(kBlockSize));
    Pointers.clear();
    for (std::vector<float>& buffer : Buffers) Pointers.push_back(buffer.data());
  };
  allocate(FInputs, FInputPointers, effect->numInputs);
  allocate(FOutputs, FOutputPointers, effect->numOutputs);
  if (effect->processReplacing != nullptr) FProcessing = effect;
}

void TVstInstance::Process(uint32_t /*Handle*/, uint32_t /*Channel*/, void* Buffer,
                           uint32_t Length, void* User) {
  auto* instance = static_cast<TVstInstance*>(User);
  if (instance->FChans == 0) return;
  instance->ProcessFrames(static_cast<float*>(Buffer),
                          Length / (sizeof(float) * instance->FChans));
}

// Plug-in input i takes channel i (silence past the channel's count); channel c takes plug-in
// output c, wrapping around when the plug-in has fewer outputs (a mono plug-in feeds both sides).
void TVstInstance::ProcessFrames(float* Samples, uint32_t Frames) {
  AEffect* effect = FProcessing.load(std::memory_order_acquire);
  if (effect == nullptr || FOutputs.empty()) return;
  const size_t chans = FChans;
  for (uint32_t start = 0; start < Frames; start += kBlockSize) {
    const uint32_t count = std::min<uint32_t>(kBlockSize, Frames - start);
    float* block = Samples + start * chans;
    for (size_t i = 0; i < FInputs.size(); ++i) {
      float* input = FInputs[i].data();
      for (uint32_t f = 0; f < count; ++f) input[f] = i < chans ? block[f * chans + i] : 0.0f;
    }
    effect->processReplacing(effect, FInputPointers.data(), FOutputPointers.data(),
                             static_cast<int>(count));
    for (size_t c = 0; c < chans; ++c) {
      const float* output = FOutputs[c % FOutputs.size()].data();
      for (uint32_t f = 0; f < count; ++f) block[f * chans + c] = output[f];
    }
  }
}

TBassVstInfo TVstInstance::Info() {
  TBassVstInfo info;
  info.channelFreq = static_cast<uint32_t>(FContext.SampleRate.load());
  info.channelChans = FChans;
  info.uniqueId = FDescription.UniqueId;
  info.effectVersion = static_cast<uint32_t>(FDescription.Version);
  info.numInputs = static_cast<uint32_t>(FDescription.NumInputs);
  info.numOutputs = static_cast<uint32_t>(FDescription.NumOutputs);
  info.numParams = static_cast<uint32_t>(ParamCount());
  if (FDescription.HasEditor && HasDisplay()) {
    info.hasEditor = 1;
    int32_t width = FDescription.EditorWidth;
    int32_t height = FDescription.EditorHeight;
    std::lock_guard<std::mutex> lock(FDispatchLock);
    if (FContext.EditorWidth > 0 && FContext.EditorHeight > 0) {
      width = FContext.EditorWidth;
      height = FContext.EditorHeight;
    } else if (FModule) {
      FModule->EditorRect(width, height);
    }
    info.editorWidth = static_cast<uint32_t>(std::max(width, 0));
    info.editorHeight = static_cast<uint32_t>(std::max(height, 0));
  }
  CopyText(info.effectName, FDescription.EffectName);
  CopyText(info.vendorName, FDescription.VendorName);
  CopyText(info.productName, FDescription.ProductName);
  return info;
}

int32_t TVstInstance::ParamCount() {
  std::lock_guard<std::mutex> lock(FDispatchLock);
  return FModule ? FModule->Effect()->numParams : FDescription.NumParams;
}

float TVstInstance::GetParam(int32_t Index) {
  if (Index < 0 || Index >= ParamCount()) return 0.0f;
  Load();
  AEffect* effect = FModule->Effect();
  return effect->getParameter(effect, Index);
}

// Values outside 0 ... 1 are clamped: plug-ins are not required to cope with them.
bool TVstInstance::SetParam(int32_t Index, float Value) {
  if (Index < 0 || Index >= ParamCount()) return false;
  Load();
  AEffect* effect = FModule->Effect();
  effect->setParameter(effect, Index, std::clamp(Value, 0.0f, 1.0f));
  return true;
}

bool TVstInstance::GetParamInfo(int32_t Index, TBassVstParamInfo& Info) {
  if (Index < 0 || Index >= ParamCount()) return false;
  Load();
  std::lock_guard<std::mutex> lock(FDispatchLock);
  Info = TBassVstParamInfo();
  CopyText(Info.name, FModule->ReadText(effGetParamName, Index));
  CopyText(Info.unit, FModule->ReadText(effGetParamLabel, Index));
  CopyText(Info.display, FModule->ReadText(effGetParamDisplay, Index));
  if (static_cast<size_t>(Index) < FDefaults.size()) Info.defaultValue = FDefaults[Index];
  return true;
}

bool TVstInstance::EmbedEditor(uintptr_t Window) {
  if (!FDescription.HasEditor || !HasDisplay()) return false;
  FEditor.reset();
  if (Window == 0) return true;
  Load();
  FEditor = std::make_unique<TEditorThread>(*FModule, FDispatchLock, Window);
  return true;
}

}  // namespace linkdesk::vsthost
