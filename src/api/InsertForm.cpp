#include "api/InsertForm.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "api/Base64.h"
#include "api/UrlEncode.h"

namespace linkdesk {
namespace {

// Input bytes read at a time (whole base64 lines, about a mebibyte), and encoded into one body
// piece (about 16 MiB): few pieces, so little memory lost to rounding them to huge pages.
constexpr size_t kReadBytes = kBase64LineBytes * 18396;
constexpr size_t kPieceBytes = kReadBytes * 16;

std::string_view FileNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

TInsertFormSource::TInsertFormSource(std::string_view user, std::string_view pass,
                                     const std::string& path, int32_t pos)
    : FPath(path) {
  FHead = "user=";
  AppendUrlEncoded(FHead, user);
  FHead += "&pass=";
  AppendUrlEncoded(FHead, pass);
  FHead += "&action=linkdesk&fn=";
  AppendUrlEncoded(FHead, FileNameOf(path));
  FHead += "&pos=";
  FHead += std::to_string(pos);
  FHead += "&vt=";
  FHandle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (FHandle < 0) Fail("Cannot open file");
}

TInsertFormSource::~TInsertFormSource() { ::close(FHandle); }

void TInsertFormSource::Fail(const char* what) const {
  std::string message = what;
  message += " \"" + FPath + "\"";
  throw std::system_error(errno, std::generic_category(), message);
}

// Fills buffer as far as the file goes and returns the bytes read; fewer only at its end.
size_t TInsertFormSource::ReadFull(char* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(FHandle, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("Cannot read file");
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

std::unique_ptr<TFormBody> TInsertFormSource::Build() {
  auto form = std::make_unique<TFormBody>();
  form->Append(FHead);
  std::unique_ptr<char[]> input(new char[kReadBytes]);
  bool more = true;
  while (more) {
    char* const piece = form->Reserve(UrlEncodedBase64Room(kPieceBytes));
    size_t length = 0;
    for (size_t read = 0; more && read < kPieceBytes; read += kReadBytes) {
      const size_t n = ReadFull(input.get(), kReadBytes);
      length += UrlEncodedBase64(std::string_view(input.get(), n), piece + length);
      more = n == kReadBytes;
    }
    form->Commit(length);
  }
  return form;
}

std::unique_ptr<TFormBody> BuildInsertForm(std::string_view user, std::string_view pass,
                                           const std::string& path, int32_t pos) {
  return TInsertFormSource(user, pass, path, pos).Build();
}

}  // namespace linkdesk
