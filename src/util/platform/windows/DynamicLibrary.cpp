/*
 * Loads, queries and frees Windows DLLs behind the platform-neutral library calls. UTF-8 paths are
 * turned into UTF-16, and failures are reported through the thread's last Windows error.
 */
#include "util/DynamicLibrary.h"

#include <windows.h>

#include "util/platform/windows/WideText.h"

namespace linkdesk {

void* OpenLibrary(const std::string& path) { return LoadLibraryW(WideFromUtf8(path).c_str()); }

void* LibraryEntry(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

std::string LibraryError() { return WindowsErrorText(GetLastError()); }

void CloseLibrary(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

std::string LibraryExtension() { return ".dll"; }

// Appends ".dll", so "dsp" becomes "dsp.dll".
std::string LibraryFileName(const std::string& name) { return name + LibraryExtension(); }

}  // namespace linkdesk
