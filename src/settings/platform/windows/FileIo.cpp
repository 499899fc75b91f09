/*
 * Reads and writes the settings files on Windows, mapping Windows errors to errno values so
 * callers handle failures the same way as on other systems. A save writes the content to a new
 * temporary file beside the target, flushes and closes it, and then PutInPlace swaps it in:
 * ReplaceFileW for an existing plain file, otherwise MoveFileExW. TReadOnlyFile wraps a read
 * handle, and its failures raise either std::system_error or the file I/O error, depending on the
 * FileErrors value chosen at construction. LookAt and IsLink check paths, and the SymlinkRule
 * decides whether links are followed or refused.
 */
#include "settings/FileIo.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "settings/platform/windows/PutInPlace.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

// The errno counterpart of a Windows error, so callers tell kinds of failure apart the same way
// on every system.
int ErrorNumberOf(DWORD error) {
  // Only the listed codes get a specific value; any other code becomes EIO. For example,
  // ERROR_SHARING_VIOLATION from a file another program holds open reports EACCES, the same as a
  // plain access denial.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
      return EINVAL;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

// Keeps the errno kind for callers and the Windows text for the message.
[[noreturn]] void Raise(std::string_view what, const std::string& path, DWORD error) {
  RaiseFileIoError(what, path, ErrorNumberOf(error), WindowsErrorText(error));
}

// Owns a file handle and closes it on every path out of a scope.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE Get() const { return handle_; }
  bool Close() { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

 private:
  HANDLE handle_;
};

// Any reparse point counts as a link. A path whose attributes can't be read counts as not a link.
bool IsLink(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A new, written-through file with a unique name beside path; its name goes to tempPath.
HANDLE CreateTempFileBeside(const std::string& path, std::wstring& tempPath) {
  // The counter is shared by all threads and incremented atomically, so two saves in one process
  // never try the same name.
  static std::atomic<unsigned> counter{0};
  for (;;) {
    std::string name = path;
    name += ".~";
    name += std::to_string(GetCurrentProcessId());
    name += '-';
    name += std::to_string(counter++);
    tempPath = WideFromUtf8(name);
    // CREATE_NEW fails rather than overwrites, and share mode 0 keeps others out while the file is
    // written. For process 4120 and counter 7, "a.ini" gets the name "a.ini.~4120-7". A leftover
    // file with that name is skipped by retrying with the next counter.
    const HANDLE file = CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
    // Any other failure returns INVALID_HANDLE_VALUE with GetLastError still intact for the
    // caller.
    return file;
  }
}

// Writes content to the temporary file, flushes it and closes it. Returns 0 or the Windows error of
// the step that failed.
DWORD WriteAndClose(OwnedHandle& file, std::string_view content) {
  while (!content.empty()) {
    DWORD written = 0;
    // Each write is capped at 1 GiB so the size fits a DWORD even for content over 4 GiB. A
    // partial write only advances by the count actually written.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size(), 1u << 30));
    if (!WriteFile(file.Get(), content.data(), chunk, &written, nullptr)) return GetLastError();
    content.remove_prefix(written);
  }
  if (!FlushFileBuffers(file.Get()) || !file.Close()) return GetLastError();
  return 0;
}

// Returns 0 or the Windows error of the call that failed.
DWORD ReplaceOrMove(const std::wstring& tempPath, const std::wstring& path) {
  // Only an existing file that is neither a link nor a folder goes through ReplaceFileW, which
  // keeps its attributes and permissions.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const bool plainFile = attributes != INVALID_FILE_ATTRIBUTES &&
                         !(attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
  if (plainFile && ReplaceFileW(path.c_str(), tempPath.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return 0;
  }
  // Reached for new files and links, and also when ReplaceFileW failed. The error returned is then
  // the one from MoveFileExW.
  if (!MoveFileExW(tempPath.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return GetLastError();
  }
  return 0;
}

}  // namespace

TReadOnlyFile::TReadOnlyFile(const std::string& path, SymlinkRule links, FileErrors errors)
    : FPath(path), FErrors(errors) {
  const std::wstring wide = WideFromUtf8(path);
  const bool refuse = links == SymlinkRule::Refuse;
  // The link check comes before opening, because CreateFileW would follow the link.
  if (refuse && IsLink(wide)) RefuseSymbolicLink("Cannot open file", path);
  // The share flags let other programs read, write or delete the file while it is being read.
  FHandle = CreateFileW(wide.c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (FHandle == INVALID_HANDLE_VALUE) Fail("Cannot open file", static_cast<int>(GetLastError()));
  // Refuses pipes and devices. The handle is closed here because the destructor does not run when
  // the constructor throws.
  if (refuse && GetFileType(FHandle) != FILE_TYPE_DISK) {
    CloseHandle(FHandle);
    RaiseFileIoError("Cannot open file", path, EINVAL, path + " is not a regular file");
  }
}

TReadOnlyFile::~TReadOnlyFile() { CloseHandle(FHandle); }

size_t TReadOnlyFile::Read(char* buffer, size_t size) {
  DWORD got = 0;
  // Same 1 GiB cap as writing. A return of 0 means end of file.
  const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (!ReadFile(FHandle, buffer, wanted, &got, nullptr)) {
    Fail("Cannot read file", static_cast<int>(GetLastError()));
  }
  return got;
}

void TReadOnlyFile::Fail(std::string_view what, int error) const {
  // System mode passes the raw Windows code to std::system_error; otherwise the code is mapped
  // through ErrorNumberOf.
  if (FErrors == FileErrors::System) {
    throw std::system_error(error, std::system_category(),
                            std::string(what) + " \"" + FPath + "\"");
  }
  Raise(what, FPath, static_cast<DWORD>(error));
}

void PutInPlace(const std::string& temporaryPath, const std::string& path) {
  const std::wstring wideTemp = WideFromUtf8(temporaryPath);
  const DWORD error = ReplaceOrMove(wideTemp, WideFromUtf8(path));
  if (error == 0) return;
  // If path no longer holds a file, or its state can't be read, the temporary file may be the only
  // copy. It is kept, and the message names it.
  if (LookAt(path, SymlinkRule::Refuse) != PathState::Exists) {
    RaiseFileIoError(
        "Cannot write file", path, ErrorNumberOf(error),
        WindowsErrorText(error) + " The new content is kept in \"" + temporaryPath + "\".");
  }
  DeleteFileW(wideTemp.c_str());
  Raise("Cannot write file", path, error);
}

// The mode argument is ignored on Windows.
void WriteFileAtomically(const std::string& path, std::string_view content, mode_t) {
  std::wstring tempPath;
  OwnedHandle file(CreateTempFileBeside(path, tempPath));
  if (file.Get() == INVALID_HANDLE_VALUE) Raise("Cannot create file", path, GetLastError());
  if (const DWORD error = WriteAndClose(file, content)) {
    file.Close();
    DeleteFileW(tempPath.c_str());
    Raise("Cannot write file", path, error);
  }
  PutInPlace(Utf8FromWide(tempPath), path);
}

// The source is read whole first. Links are refused both at the source and at the destination.
void CopyFileAtomically(const std::string& from, const std::string& to) {
  const std::string content = ReadWholeFile(from, SymlinkRule::Refuse);
  if (IsLink(WideFromUtf8(to))) RefuseSymbolicLink("Cannot create file", to);
  WriteFileAtomically(to, content);
}

PathState LookAt(const std::string& path, SymlinkRule links) {
  const std::wstring wide = WideFromUtf8(path);
  DWORD error = ERROR_SUCCESS;
  if (links == SymlinkRule::Refuse) {
    // Refuse mode reads attributes without following links, so the link itself counts as existing.
    if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES) return PathState::Exists;
    error = GetLastError();
  } else {
    // Opening with no access follows a link to its target, folders included.
    const OwnedHandle target(
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (target.Get() != INVALID_HANDLE_VALUE) return PathState::Exists;
    error = GetLastError();
  }
  // Only "not found" errors mean Missing. Errors such as access denied give Unknown.
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathState::Missing
                                                                        : PathState::Unknown;
}

// Reports failure by returning false instead of raising.
bool RemoveFile(const std::string& path) { return DeleteFileW(WideFromUtf8(path).c_str()) != 0; }

}  // namespace linkdesk
