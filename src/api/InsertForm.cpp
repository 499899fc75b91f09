#include "api/InsertForm.h"

#include "api/Base64.h"
#include "api/UrlEncode.h"
#include "util/Utf8Path.h"

namespace linkdesk {
namespace {

// Input bytes read at a time (whole base64 lines, about a mebibyte), and encoded into one body
// piece (about 16 MiB): few pieces, so little memory lost to rounding them to huge pages.
constexpr size_t kReadBytes = kBase64LineBytes * 18396;
constexpr size_t kPieceBytes = kReadBytes * 16;

}  // namespace

TInsertFormSource::TInsertFormSource(std::string_view user, std::string_view pass,
                                     const std::string& path, int32_t pos)
    : FFile(path, SymlinkRule::Follow, FileErrors::System) {
  FHead = "user=";
  AppendUrlEncoded(FHead, user);
  FHead += "&pass=";
  AppendUrlEncoded(FHead, pass);
  FHead += "&action=linkdesk&fn=";
  AppendUrlEncoded(FHead, PathUtf8(Utf8Path(path).filename()));
  FHead += "&pos=";
  FHead += std::to_string(pos);
  FHead += "&vt=";
}

// Fills buffer as far as the file goes and returns the bytes read; fewer only at its end.
size_t TInsertFormSource::ReadFull(char* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const size_t n = FFile.Read(buffer + done, size - done);
    if (n == 0) break;
    done += n;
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
