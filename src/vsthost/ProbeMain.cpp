// vst-probe: loads plug-in files on behalf of the VST host library, so that a plug-in that
// crashes or hangs takes down this helper instead of the program.
//
// First it says "ready" on descriptor 3 (a socket), so its starter knows it runs. Requests then
// arrive there, one field line per file holding its path; each is answered on the same socket
// with one field line: the probe result (ProbeResult.h). The helper ends when the socket closes.
// Standard output is not used: plug-ins print there.

#include <exception>
#include <string>
#include <vector>

#include "vsthost/LineSocket.h"
#include "vsthost/PluginModule.h"
#include "vsthost/ProbeResult.h"

namespace {

using namespace linkdesk::vsthost;

constexpr int kChannelDescriptor = 3;

TProbeResult Probe(const std::string& path) {
  TProbeResult result;
  try {
    THostContext context;
    std::unique_ptr<TPluginModule> module = TPluginModule::Open(path, context);
    if (module == nullptr) return result;
    result.Outcome = TProbeOutcome::poPlugin;
    result.Description = module->Describe(HasDisplay());
    module->KeepLibraryLoaded();
  } catch (const std::exception& e) {
    result.Outcome = TProbeOutcome::poFault;
    result.FaultText = e.what();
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
