#include "vsthost/VstInstance.h"

#include <algorithm>
#include <cstring>

#include "vsthost/HostProtocol.h"
#include "vsthost/PluginModule.h"

namespace linkdesk::vsthost {
namespace {

// How long a control call may take before the host counts as not responding; an editor may load
// fonts and pictures first.
constexpr std::chrono::milliseconds kCallLimit{3000};
constexpr std::chrono::milliseconds kEditorLimit{10000};

template <size_t N>
void CopyText(char (&target)[N], const std::string& text) {
  const size_t length = std::min(text.size(), N - 1);
  std::memcpy(target, text.data(), length);
  target[length] = '\0';
}

}  // namespace

TVstInstance::TVstInstance(TPluginDescription description, uint32_t channel, uint32_t sampleRate,
                           uint32_t chans)
    : TVstInstance(std::move(description), channel, sampleRate, chans, nullptr) {}

TVstInstance::TVstInstance(TPluginDescription description, uint32_t channel, uint32_t sampleRate,
                           uint32_t chans, std::unique_ptr<THostProcess> host)
    : description_(std::move(description)),
      channel_(channel),
      sampleRate_(sampleRate),
      chans_(chans),
      host_(std::move(host)) {}

void TVstInstance::Process(uint32_t /*handle*/, uint32_t /*channel*/, void* buffer, uint32_t length,
                           void* user) {
  auto* instance = static_cast<TVstInstance*>(user);
  if (instance->chans_ == 0 || !instance->host_) return;
  instance->host_->Process(static_cast<float*>(buffer), length / (sizeof(float) * instance->chans_),
                           instance->sampleRate_);
}

TBassVstInfo TVstInstance::Info() {
  TBassVstInfo info;
  info.channelFreq = sampleRate_;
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
    // Only an open editor's rectangle can differ from the probe's: a closed one costs no call,
    // so the information (and the fault in it) can be read as often as wanted.
    if (host_ && editorOpen_ && !host_->RequestedEditorSize(width, height)) {
      if (auto rect = host_->Call({"rect"}, kCallLimit); rect && rect->size() == 2) {
        width = static_cast<int32_t>(ReadInteger((*rect)[0]).value_or(width));
        height = static_cast<int32_t>(ReadInteger((*rect)[1]).value_or(height));
      }
    }
    info.editorWidth = static_cast<uint32_t>(std::max(width, 0));
    info.editorHeight = static_cast<uint32_t>(std::max(height, 0));
  }
  CopyText(info.effectName, description_.EffectName);
  CopyText(info.vendorName, description_.VendorName);
  CopyText(info.productName, description_.ProductName);
  if (host_) CopyText(info.faultText, host_->FaultText());
  return info;
}

int32_t TVstInstance::ParamCount() const {
  return host_ ? host_->ParamCount() : description_.NumParams;
}

float TVstInstance::GetParam(int32_t index) {
  if (!host_ || index < 0 || index >= ParamCount()) return 0.0f;
  if (auto answer = host_->Call({"get", std::to_string(index)}, kCallLimit);
      answer && answer->size() == 1) {
    if (const std::optional<float> value = ReadFloat(answer->front()))
      host_->RememberValue(index, *value);
  }
  return host_->KnownValue(index);
}

// Values outside 0 ... 1 are clamped: plug-ins are not required to cope with them. A value given
// to a failed host is kept all the same, so the chain saved afterwards holds it.
bool TVstInstance::SetParam(int32_t index, float value) {
  if (!host_ || index < 0 || index >= ParamCount()) return false;
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  host_->RememberValue(index, clamped);
  host_->Call({"set", std::to_string(index), FloatText(clamped)}, kCallLimit);
  return true;
}

bool TVstInstance::GetParamInfo(int32_t index, TBassVstParamInfo& info) {
  if (!host_ || index < 0 || index >= ParamCount()) return false;
  const auto answer = host_->Call({"param", std::to_string(index)}, kCallLimit);
  if (!answer || answer->size() != 4) return false;
  info = TBassVstParamInfo();
  CopyText(info.name, (*answer)[0]);
  CopyText(info.unit, (*answer)[1]);
  CopyText(info.display, (*answer)[2]);
  info.defaultValue = ReadFloat((*answer)[3]).value_or(0.0f);
  return true;
}

bool TVstInstance::EmbedEditor(uintptr_t window) {
  if (!host_ || !description_.HasEditor || !HasDisplay()) return false;
  const bool done =
      host_->Call({"editor", std::to_string(window)}, window != 0 ? kEditorLimit : kCallLimit)
          .has_value();
  editorOpen_ = window != 0 && done;
  return done;
}

}  // namespace linkdesk::vsthost
