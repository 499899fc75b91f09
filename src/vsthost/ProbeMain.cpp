// vst-probe: loads plug-in files on behalf of the VST host library, so that a plug-in that
// crashes or hangs takes down this helper instead of the program.
//
// Requests arrive on descriptor 3 (a socket), one field line per file holding its path; each is
// answered on the same socket with one field line: the probe result (ProbeResult.h). The helper
// ends when the socket closes. Standard output is not used: plug-ins print there.

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string>

#include "vsthost/FieldLine.h"
#include "vsthost/PluginModule.h"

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

bool WriteAll(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(kChannelDescriptor, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int main() {
  std::string pending;
  char buffer[4096];
  for (;;) {
    const size_t end = pending.find('\n');
    if (end != std::string::npos) {
      const std::vector<std::string> fields = SplitFields(pending.substr(0, end));
      pending.erase(0, end + 1);
      const TProbeResult result = Probe(fields.front());
      if (!WriteAll(JoinFields(ProbeResultFields(result)) + '\n')) return 1;
      continue;
    }
    const ssize_t n = read(kChannelDescriptor, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;
    pending.append(buffer, static_cast<size_t>(n));
  }
}
