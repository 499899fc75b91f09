#include "util/platform/windows/RunElevated.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "util/platform/windows/WideText.h"

namespace linkdesk {

bool RunElevated(uintptr_t ownerWindow, const std::string& file, const std::string& parameters,
                 std::string& errorText, ProcessHandle* process) {
  errorText.clear();
  const std::wstring wideFile = WideFromUtf8(file);
  const std::wstring wideParameters = WideFromUtf8(parameters);
  SHELLEXECUTEINFOW execute{};
  execute.cbSize = sizeof execute;
  execute.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC |
                  (process != nullptr ? SEE_MASK_NOCLOSEPROCESS : 0);
  execute.hwnd = reinterpret_cast<HWND>(ownerWindow);
  execute.lpVerb = L"runas";
  execute.lpFile = wideFile.c_str();
  execute.lpParameters = wideParameters.empty() ? nullptr : wideParameters.c_str();
  execute.nShow = SW_SHOWNORMAL;
  // The shell may hand the start to extensions of its own, which need COM on this thread; a
  // thread that has it already keeps its kind.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const BOOL started = ShellExecuteExW(&execute);
  const DWORD code = GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (!started) {
    if (code != ERROR_CANCELLED) errorText = WindowsErrorText(code);
    return false;
  }
  if (process != nullptr) *process = execute.hProcess;
  return true;
}

}  // namespace linkdesk
