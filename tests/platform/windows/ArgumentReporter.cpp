// Writes every argument after the first on its own line, in brackets, in UTF-8 to the file that
// the first argument names.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::wstring lines;
  for (int i = 2; i < argc; ++i) lines += std::wstring(L"[") + argv[i] + L"]\n";
  std::string text(lines.size() * 3, '\0');
  text.resize(WideCharToMultiByte(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()),
                                  text.data(), static_cast<int>(text.size()), nullptr, nullptr));
  const HANDLE report = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (report == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  const bool ok =
      WriteFile(report, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(report);
  return ok && written == text.size() ? 0 : 4;
}
