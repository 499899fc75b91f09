/*
 * Opens a file for reading on Windows with a sequential-scan hint, and reads from it. Failures
 * throw std::system_error with the last Windows error and the path; the handle closes with the
 * object.
 */
#include "util/ReadOnlyFile.h"

#include <windows.h>

#include <algorithm>
#include <system_error>

#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

// Must be called right after the failing call, while GetLastError still holds its code.
[[noreturn]] void Fail(const char* what, const std::string& path) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                          std::string(what) + " \"" + path + "\"");
}

}  // namespace

TReadOnlyFile::TReadOnlyFile(const std::string& path)
    : FPath(path),
      // Others may read and even replace the file meanwhile, as on Linux.
      FHandle(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr)) {
  if (FHandle == INVALID_HANDLE_VALUE) Fail("Cannot open file", FPath);
}

TReadOnlyFile::~TReadOnlyFile() { CloseHandle(FHandle); }

size_t TReadOnlyFile::Read(char* buffer, size_t size) {
  DWORD read = 0;
  // ReadFile takes a DWORD count, so one call asks for at most 1 GiB. A larger size simply returns
  // fewer bytes, and 0 means end of file.
  const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (!ReadFile(FHandle, buffer, wanted, &read, nullptr)) Fail("Cannot read file", FPath);
  return read;
}

}  // namespace linkdesk
