// The system-independent part of reading files: whole files on top of the system's streaming reads.
#include "settings/FileIo.h"

namespace linkdesk {

std::string TReadOnlyFile::ReadRest() {
  std::string content;
  char buffer[65536];
  while (const size_t got = Read(buffer, sizeof buffer)) content.append(buffer, got);
  return content;
}

std::string ReadWholeFile(const std::string& path, SymlinkRule links) {
  return TReadOnlyFile(path, links).ReadRest();
}

}  // namespace linkdesk
