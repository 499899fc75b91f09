/*
 * Linux side of the library loader, built on dlopen, dlsym and dlerror. Every function is a thin
 * wrapper over one of them.
 */
#include "util/DynamicLibrary.h"

#include <dlfcn.h>

namespace linkdesk {

// RTLD_NOW resolves every symbol at load, so a missing one fails here. RTLD_LOCAL keeps the
// library's symbols out of later lookups.
void* OpenLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* LibraryEntry(void* module, const char* name) { return dlsym(module, name); }

std::string LibraryError() {
  // dlerror gives null when no error has occurred since its last call, and each call clears the
  // error it reports.
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

void CloseLibrary(void* module) { dlclose(module); }

std::string LibraryExtension() { return ".so"; }

std::string LibraryFileName(const std::string& name) {
  std::string fileName = "lib";
  fileName += name;
  fileName += LibraryExtension();
  return fileName;
}

}  // namespace linkdesk
