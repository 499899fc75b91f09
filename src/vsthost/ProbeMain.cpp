// vst-probe: loads plug-in files on behalf of the VST host library and runs the steps of a load
// (rate and block size, switch on, read every parameter, process a block of silence, switch off),
// so that a plug-in that crashes or hangs takes down this helper instead of the program.
//
// First it says "ready" on descriptor 3 (a socket), so its starter knows it runs. Requests then
// arrive there, one field line per file holding its path; each is answered on the same socket
// with one field line: the probe result (ProbeResult.h). The helper ends when the socket closes.
// Standard output is not used: plug-ins print there.

#include <exception>
#include <string>
#include <vector>

#include "vsthost/EffectProcessor.h"
#include "vsthost/LineSocket.h"
#include "vsthost/PluginModule.h"
#include "vsthost/ProbeResult.h"

namespace {

using namespace linkdesk::vsthost;

constexpr int kChannelDescriptor = 3;

// The rate and channels the probe starts a plug-in with: the recorder's.
constexpr float kProbeRate = 48000.0f;
constexpr uint32_t kProbeChans = 2;

// Runs the steps of a load (HostMain.cpp) once: a plug-in that crashes or raises when it is
// switched on, read or processing is known before anyone adds it.
void StartAndStop(TPluginModule& module) {
  StartEffect(module, kProbeRate);
  AEffect* effect = module.Effect();
  for (int32_t i = 0; i < effect->numParams; ++i) effect->getParameter(effect, i);
  TEffectProcessor processor(effect, kProbeChans);
  std::vector<float> silence(static_cast<size_t>(kPluginBlockSize) * kProbeChans);
  processor.Process(silence.data(), kPluginBlockSize);
  module.Dispatch(effMainsChanged, 0, 0);
}

TProbeResult Probe(const std::string& path) {
  TProbeResult result;
  try {
    THostContext context;
    std::unique_ptr<TPluginModule> module = TPluginModule::Open(path, context);
    if (module == nullptr) return result;
    result.Outcome = TProbeOutcome::poPlugin;
    result.Description = module->Describe(HasDisplay());
    StartAndStop(*module);
    module->KeepLibraryLoaded();
  } catch (const std::exception& e) {
    result.Outcome = TProbeOutcome::poFault;
    result.FaultText = e.what();
  } catch (...) {
    result.Outcome = TProbeOutcome::poFault;
    result.FaultText = "unknown exception";
  }
  return result;
}

}  // namespace

int main() {
  TLineSocket socket(kChannelDescriptor);
  if (!socket.Send({kProbeReady})) return 1;
  std::vector<std::string> fields;
  while (socket.Receive(fields, std::chrono::milliseconds(-1)) == TLineSocket::TReceived::rcLine) {
    if (!socket.Send(ProbeResultFields(Probe(fields.front())))) return 1;
  }
  return 0;
}
