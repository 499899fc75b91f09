#pragma once
// The station's tag library, loaded at start-up and kept open until the program ends. Nothing in
// this program calls into it; loading it early surfaces a broken installation at once.
//
// Threading: created and destroyed on the main thread during start-up and shut-down.

#include <string>

#include "util/DynamicLibrary.h"

namespace linkdesk {

// File name of the tag library as the loader asks the system for it.
inline const std::string kTagLibraryFileName = LibraryFileName("airvox_taglib");

class TTagLibrary {
 public:
  // Loads fileName (by name: the executable's own folder is searched, on Linux by its run path)
  // and looks up the five entry points. When the library or an entry point is missing, a message
  // box shows "<fileName> loading error: <system message>" (caption "Error", error icon) and the
  // object stays unloaded; nothing is raised.
  explicit TTagLibrary(const std::string& fileName = kTagLibraryFileName);
  ~TTagLibrary();
  TTagLibrary(const TTagLibrary&) = delete;
  TTagLibrary& operator=(const TTagLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};

}  // namespace linkdesk
