// ChildProcess on Windows: CreateProcessW with a pipe as standard output and error.

#include <windows.h>

#include <stdexcept>

#include "ProcessStart.h"
#include "support/ChildProcess.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
    throw std::runtime_error("CreatePipe failed: " + WindowsErrorText(GetLastError()));
  // Only the child's end is inherited, or our read would never see the end of its output.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  try {
    process_ = StartProcess(argv, env, startup, true);
  } catch (...) {
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    throw;
  }
  CloseHandle(writeEnd);
  running_ = true;
  Collect(
      [readEnd](char* buffer, unsigned long size) -> long {
        DWORD n = 0;
        // The end of the output (all write ends closed) fails with ERROR_BROKEN_PIPE.
        return ReadFile(readEnd, buffer, size, &n, nullptr) ? static_cast<long>(n) : -1;
      },
      [readEnd] { CloseHandle(readEnd); });
}

int ChildProcess::Stop() {
  if (running_) TerminateProcess(process_, 1);
  return Wait();
}

int ChildProcess::Wait() {
  std::optional<int> status;
  while (!status) status = WaitFor(std::chrono::hours(1));
  return *status;
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds limit) {
  if (running_) {
    if (WaitForSingleObject(process_, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0)
      return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    status_ = static_cast<int>(code);
    CloseHandle(process_);
    running_ = false;
  }
  return Finish();
}

int ExitCode(int status) { return status; }

}  // namespace linkdesk::test
