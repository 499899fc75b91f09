#pragma once
// Small text rules for file names, titles and captions.

#include <string>
#include <string_view>

namespace linkdesk {

// Text with every character removed that a file name may not contain on Windows:
// " * / : < > ? \ |. All other characters stay.
std::string SafeFileName(const std::string& Text);

// The title of a file: a value starting with "http://", "https://", "ftp://" or "mms://" (in any
// letter case) is returned unchanged; otherwise the extension is cut off, and unless KeepFolder is
// set the folder too. Both "\" and "/" separate folders, since stored values may come from
// Windows. The extension is the part from the last "." of the file name on.
std::string TitleFromFileName(const std::string& Path, bool KeepFolder);

// Text without the blanks, line breaks and other control characters (code 32 and below) around it.
std::string TrimBlanks(const std::string& Text);
// The same blanks removed at the start only, or at the end only; the view is into Text.
std::string_view TrimBlanksLeft(std::string_view Text);
std::string_view TrimBlanksRight(std::string_view Text);

// Caption with every "&" removed.
std::string CaptionWithoutAccelerators(const std::string& Caption);

}  // namespace linkdesk
