#include "util/Process.h"

#include <windows.h>

#include "util/CommandLine.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {

void RunProcess(const std::string& CommandLine, ProcessHandle* ProcessId, std::string& ErrorText) {
  const std::string trimmed = TrimCommandLine(CommandLine);
  if (trimmed.empty()) return;
  ErrorText.clear();

  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring line = WideFromUtf8(trimmed);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ErrorText = WindowsErrorText(GetLastError());
    return;
  }
  CloseHandle(process.hThread);
  if (ProcessId != nullptr) {
    *ProcessId = process.hProcess;
  } else {
    CloseHandle(process.hProcess);
  }
}

}  // namespace linkdesk
