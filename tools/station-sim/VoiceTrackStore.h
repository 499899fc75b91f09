#pragma once
// Where inserted voice tracks are kept: files with generated names inside one folder. The name
// the client sends is used only as the track's title, never as a path.
//
// Threading: Store may be called from several threads at once.

#include <atomic>
#include <string>
#include <string_view>

namespace linkdesk::sim {

class VoiceTrackStore {
 public:
  // folder empty: nothing is written.
  explicit VoiceTrackStore(std::string folder);

  // Writes data to a new file and returns its path (empty when nothing is kept). Throws
  // std::runtime_error when the file can't be written.
  std::string Store(std::string_view data);

 private:
  std::string folder_;
  std::atomic<unsigned> counter_{0};
};

// The title of an inserted track from the client's file name: without folders and extension,
// control characters dropped, at most 200 bytes.
std::string TitleFromFileName(std::string_view fileName);

}  // namespace linkdesk::sim
