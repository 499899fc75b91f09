#pragma once
// Finding plug-in files in a folder. VST plug-ins are the platform's shared libraries ("*.so" on
// Linux, "*.dll" on Windows); Winamp DSP plug-ins exist only as Windows
// libraries ("dsp_*.dll"): they are listed, and chain items naming them kept, but none loads.
//
// Thread: any; reads the file system only. Nothing throws: a folder that is missing or can't be
// read gives no names.

#include <string>
#include <vector>

#include "util/DynamicLibrary.h"

namespace linkdesk {

inline constexpr const char* kDSPPluginMask = "dsp_*.dll";
inline const std::string kVSTPluginMask = "*" + LibraryExtension();

// Appends the names (without folder) of the entries of folder that match mask (a shell wildcard
// pattern, compared without regard to case) and are no folders, hidden files included, in the
// order the file system returns them. Subfolders are not searched.
void FindPluginFiles(const std::string& folder, const std::string& mask,
                     std::vector<std::string>& result);

// The same, searching every subfolder too (without following links to folders): appends the
// paths relative to folder ("lsp-plugins/x.so"), in the order the file system returns them.
// The file system's root is searched without its subfolders.
void FindPluginFilesBelow(const std::string& folder, const std::string& mask,
                          std::vector<std::string>& result);

// The folder of VST plug-ins that the configuration's VSTFolder lines name: their whole text,
// trimmed of surrounding blanks and line breaks, with a trailing path delimiter added when missing;
// empty when the text is blank.
std::string VSTFolderFromLines(const std::vector<std::string>& lines);

// The whole text of the VSTFolder lines, trimmed, as the plug-in folders dialog shows it.
std::string VSTFolderText(const std::vector<std::string>& lines);

// The VSTFolder lines for a folder the user typed: one line, the text trimmed, ending in the path
// separator ("/", "\" on Windows); a blank text gives a lone separator.
std::vector<std::string> VSTFolderLines(const std::string& text);

}  // namespace linkdesk
