/*
 * Formats a take file's failure for the user, naming only the file, not its folder, with the
 * system's text for the error number.
 */
#include "recorder/RecorderError.h"

#include <cstring>
#include <filesystem>

namespace linkdesk {

std::string TakeFileErrorText(const std::string& what, const std::string& path, int errorNumber) {
  return what + " (" + std::filesystem::path(path).filename().string() +
         "): " + std::strerror(errorNumber) + ".";
}

void RaiseTakeFileError(const std::string& what, const std::string& path, int errorNumber) {
  throw ERecorderError(TakeFileErrorText(what, path, errorNumber));
}

}  // namespace linkdesk
