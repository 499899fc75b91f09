/*
 * Saves voice tracks under generated names in one folder and turns a client's file name into a
 * display title. Store names each file from an atomic counter plus a random part and creates it
 * exclusively, so an existing file is never overwritten.
 */
#include "VoiceTrackStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

namespace linkdesk::sim {

// The trailing slash lets Store join folder and name directly; an empty folder stays empty, so
// Store keeps nothing.
VoiceTrackStore::VoiceTrackStore(std::string folder) : folder_(std::move(folder)) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::string VoiceTrackStore::Store(std::string_view data) {
  if (folder_.empty()) return {};
  std::random_device random;
  char name[64];
  std::snprintf(name, sizeof name, "vt-%06u-%08x.flac", ++counter_, random());
  const std::string path = folder_ + name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error(std::string("cannot create a file: ") + std::strerror(errno));
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    // An interrupted write is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved before close and unlink can change errno.
      const int error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      throw std::runtime_error(std::string("cannot write a file: ") + std::strerror(error));
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) throw std::runtime_error("cannot write a file");
  return path;
}

std::string TitleFromFileName(std::string_view fileName) {
  const size_t folder = fileName.find_last_of("/\\");
  if (folder != std::string_view::npos) fileName.remove_prefix(folder + 1);
  const size_t dot = fileName.rfind('.');
  // dot > 0 keeps a name like ".intro" whole instead of leaving an empty title.
  if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
  std::string title;
  for (char c : fileName) {
    // Bytes of UTF-8 characters are at least 0x80 as unsigned, so they pass.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) title += c;
  }
  // Cut at a character boundary of UTF-8.
  if (title.size() > 200) {
    size_t cut = 200;
    while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) --cut;
    title.resize(cut);
  }
  return title;
}

}  // namespace linkdesk::sim
