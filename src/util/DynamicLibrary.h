#pragma once
// Loading a shared library at run time and finding its entry points by name. Each operating
// system's way is in platform/<system>/DynamicLibrary.cpp (dlopen; LoadLibraryW).

#include <string>

namespace linkdesk {

// The loaded library at path (UTF-8; a bare file name is searched the system's way), or null.
void* OpenLibrary(const std::string& path);

// The entry point called name, or null when the library has none.
void* LibraryEntry(void* module, const char* name);

// Why the last OpenLibrary or LibraryEntry on this thread failed, in the system's words.
std::string LibraryError();

// Gives one reference of OpenLibrary back.
void CloseLibrary(void* module);

// The file name extension of libraries: ".so" on Linux, ".dll" on Windows.
std::string LibraryExtension();

// The file name of the library called name: "lib<name>.so" on Linux, "<name>.dll" on Windows.
std::string LibraryFileName(const std::string& name);

}  // namespace linkdesk
