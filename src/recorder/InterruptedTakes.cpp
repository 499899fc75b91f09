/*
 * Lists, keeps and discards partial take files left in a folder. FindInterruptedTakes picks
 * regular files named like "<name>.flac.part" that no recorder holds locked, scans each for rate
 * and length, and sorts them by path. KeepInterruptedTake salvages a listed file and renames it
 * without its ".part" ending; DiscardInterruptedTake unlinks it.
 */
#include "recorder/InterruptedTakes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "recorder/FlacSalvage.h"
#include "recorder/RecorderError.h"
#include "recorder/TakeName.h"
#include "settings/platform/linux/PosixFile.h"

namespace linkdesk {
namespace {

constexpr std::string_view kPartial = ".flac.part";

bool IsPartialTakeName(const std::string& name) {
  // The length check excludes a file named just ".flac.part", whose take name would be empty.
  return name.size() > kPartial.size() && name.ends_with(kPartial);
}

// A running takebooth holds its take locked; a lock that can be had means nobody writes it.
bool HeldByARecorder(const std::string& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return true;  // gone meanwhile, or not ours to take
  // Only EWOULDBLOCK means another descriptor holds the lock. Any other flock error counts as not
  // held, so the file is listed.
  return ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace

std::vector<TInterruptedTake> FindInterruptedTakes(const std::string& folder) {
  std::vector<TInterruptedTake> takes;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    if (error == std::errc::no_such_file_or_directory) return takes;
    throw ERecorderError("Cannot read the voice-track folder (" + folder + "): " + error.message() +
                         ".");
  }
  for (const auto& entry : entries) {
    const std::string path = entry.path().string();
    if (!IsPartialTakeName(entry.path().filename().string()) || !entry.is_regular_file() ||
        HeldByARecorder(path)) {
      continue;
    }
    TInterruptedTake take;
    take.PartialPath = path;
    try {
      // Fills in rate and frames from the scan; when the scan raises, both stay 0.
      const TFlacTakeScan scan = ScanFlacTake(path);
      take.SampleRate = scan.SampleRate;
      take.Frames = scan.Frames;
    } catch (const ERecorderError&) {
      // Cut before its first frame: offered for removal only, with SampleRate 0 saying why.
    }
    takes.push_back(std::move(take));
  }
  std::sort(takes.begin(), takes.end(), [](const TInterruptedTake& a, const TInterruptedTake& b) {
    return a.PartialPath < b.PartialPath;
  });
  return takes;
}

std::string KeepInterruptedTake(const TInterruptedTake& take) {
  // Salvage runs first; if it raises, nothing is renamed and the file keeps its partial name.
  SalvageFlacTake(take.PartialPath);
  const std::string& partial = take.PartialPath;
  try {
    // Strips the five characters of ".part", which every listed name ends in: "take.flac.part"
    // asks for "take.flac", or the next unused name.
    return RenameToTakeName(partial, partial.substr(0, partial.size() - std::strlen(".part")));
  } catch (const std::system_error& error) {
    RaiseTakeFileError("Cannot keep the take", partial, error.code().value());
  }
}

void DiscardInterruptedTake(const TInterruptedTake& take) {
  // A file that is already gone counts as discarded.
  if (::unlink(take.PartialPath.c_str()) != 0 && errno != ENOENT) {
    RaiseTakeFileError("Cannot remove the take", take.PartialPath, errno);
  }
}

}  // namespace linkdesk
