#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "settings/FileIo.h"
#include "util/Process.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

bool AllDigits(std::string_view text) {
  // At most 19 digits keeps the number below 10^19, inside uint64_t, so stoull can't overflow.
  return !text.empty() && text.size() <= 19 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a temporary file's name "<file>.~<pid>-<n>"; 0 for any other name.
uint64_t SavingProcessOf(std::string_view name) {
  const size_t mark = name.rfind(".~");
  // The last .~ is used. A name starting with .~ has no file before the mark and is not taken as a
  // temporary. For example, settings.ini.~4242-0 gives 4242.
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view suffix = name.substr(mark + 2);
  const size_t dash = suffix.find('-');
  if (dash == std::string_view::npos || !AllDigits(suffix.substr(0, dash)) ||
      !AllDigits(suffix.substr(dash + 1))) {
    return 0;
  }
  return std::stoull(std::string(suffix.substr(0, dash)));
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(Utf8Path(folder), error), end;
       !error && entry != end; entry.increment(error)) {
    const uint64_t process = SavingProcessOf(PathUtf8(entry->path().filename()));
    std::error_code kindError;
    // An entry whose kind can't be read is kept, because is_regular_file then returns false.
    if (process != 0 && entry->is_regular_file(kindError) && ProcessIsGone(process)) {
      RemoveFile(PathUtf8(entry->path()));
    }
  }
}

}  // namespace linkdesk
