// File failures on Windows: Windows error numbers, and a pipe whose writer closes it once the
// reader is connected, so the reader's open succeeds and its read fails with ERROR_BROKEN_PIPE.
// (A byte-range lock would do on Windows, but Wine's reads ignore locks.)

#include "support/FileFaults.h"

#include <windows.h>

#include <atomic>
#include <thread>

#include "util/platform/windows/WideText.h"

namespace linkdesk::test {

std::error_code SystemFileError(FileFault fault) {
  switch (fault) {
    case FileFault::Missing:
      return {ERROR_FILE_NOT_FOUND, std::system_category()};
    case FileFault::BelowAFile:
      return {ERROR_PATH_NOT_FOUND, std::system_category()};
    case FileFault::AFolder:
      return {ERROR_ACCESS_DENIED, std::system_category()};
  }
  return {};
}

struct UnreadableFile::Writer {
  std::wstring name;
  std::thread closer;
};

UnreadableFile::UnreadableFile(const TempDir&) : writer_(std::make_unique<Writer>()) {
  static std::atomic<unsigned> counter{0};
  path_ = "\\\\.\\pipe\\linkdesk-unreadable-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(counter++);
  writer_->name = WideFromUtf8(path_);
  const HANDLE pipe = CreateNamedPipeW(writer_->name.c_str(), PIPE_ACCESS_OUTBOUND,
                                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateNamedPipeW " + path_);
  }
  // Waits for the reader (ERROR_PIPE_CONNECTED: it came first), then leaves it nothing to read.
  writer_->closer = std::thread([pipe] {
    ConnectNamedPipe(pipe, nullptr);
    CloseHandle(pipe);
  });
}

UnreadableFile::~UnreadableFile() {
  // A pipe no reader opened still waits for one: this one ends the wait.
  const HANDLE reader =
      CreateFileW(writer_->name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  writer_->closer.join();
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
}

std::error_code UnreadableFile::ReadError() const {
  return {ERROR_BROKEN_PIPE, std::system_category()};
}

}  // namespace linkdesk::test
