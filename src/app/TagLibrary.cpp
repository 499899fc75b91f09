#include "app/TagLibrary.h"

#include <dlfcn.h>

#include "util/MessageBox.h"

namespace linkdesk {
namespace {

constexpr const char* kEntryPoints[] = {"ReadTag", "WriteTag", "WriteArtwork",
                                        "ReadAudioProperties", "TagLib_SetTagCodePage"};

void ReportLoadError(const std::string& fileName) {
  const char* error = dlerror();
  std::string text = fileName;
  text += " loading error: ";
  text += error != nullptr ? error : "unknown error";
  MyMessageBox(text, "Error", MB_ICONERROR);
}

}  // namespace

TTagLibrary::TTagLibrary(const std::string& fileName) {
  dlerror();  // clear a stale message so the report names this failure
  void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    ReportLoadError(fileName);
    return;
  }
  for (const char* name : kEntryPoints) {
    if (dlsym(handle, name) == nullptr) {
      ReportLoadError(fileName);
      dlclose(handle);
      return;
    }
  }
  handle_ = handle;
}

TTagLibrary::~TTagLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

}  // namespace linkdesk
