#include "util/Process.h"

#include <windows.h>

#include "util/CommandLine.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

void Start(const std::string& commandLine, ProcessHandle* ProcessId, std::string& ErrorText) {
  ErrorText.clear();
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring line = WideFromUtf8(commandLine);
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

}  // namespace

void RunProcess(const std::string& CommandLine, ProcessHandle* ProcessId, std::string& ErrorText) {
  const std::string trimmed = TrimCommandLine(CommandLine);
  if (!trimmed.empty()) Start(trimmed, ProcessId, ErrorText);
}

void RunProcess(const std::vector<std::string>& Arguments, ProcessHandle* ProcessId,
                std::string& ErrorText) {
  if (Arguments.empty()) return;
  if (Arguments.front().find('"') != std::string::npos) {
    // No file name holds a double quote, so no such program can exist.
    ErrorText = WindowsErrorText(ERROR_INVALID_NAME);
    return;
  }
  Start(JoinCommandLine(Arguments), ProcessId, ErrorText);
}

bool ProcessIsGone(uint64_t processId) {
  if (processId > MAXDWORD) return true;
  const HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
  // Another user's process refuses to open; only an unknown id means there is none.
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD exitCode = 0;
  const bool ended = GetExitCodeProcess(process, &exitCode) && exitCode != STILL_ACTIVE;
  CloseHandle(process);
  return ended;
}

}  // namespace linkdesk
