/*
 * Opens the library and checks that every entry point in kEntryPoints resolves; only then is the
 * handle kept. On any failure an error box is shown, and a handle that was opened is closed again.
 */
#include "app/TagLibrary.h"

#include "util/MessageBox.h"

namespace linkdesk {
namespace {

constexpr const char* kEntryPoints[] = {"ReadTag", "WriteTag", "WriteArtwork",
                                        "ReadAudioProperties", "TagLib_SetTagCodePage"};

void ReportLoadError(const std::string& fileName) {
  std::string text = fileName;
  text += " loading error: ";
  text += LibraryError();
  MyMessageBox(text, "Error", MB_ICONERROR);
}

}  // namespace

TTagLibrary::TTagLibrary(const std::string& fileName) {
  void* handle = OpenLibrary(fileName);
  if (handle == nullptr) {
    ReportLoadError(fileName);
    return;
  }
  // A single missing entry point counts as a failed load.
  for (const char* name : kEntryPoints) {
    if (LibraryEntry(handle, name) == nullptr) {
      ReportLoadError(fileName);
      CloseLibrary(handle);
      return;
    }
  }
  handle_ = handle;
}

TTagLibrary::~TTagLibrary() {
  if (handle_ != nullptr) CloseLibrary(handle_);
}

}  // namespace linkdesk
