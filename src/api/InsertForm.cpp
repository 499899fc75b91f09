#include "api/InsertForm.h"

#include <algorithm>
#include <cstring>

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

std::unique_ptr<TFormBody> TInsertFormSource::Build(const TCheck& check) {
  auto form = std::make_unique<TFormBody>();
  form->Append(FHead);
  std::unique_ptr<char[]> input(new char[kReadBytes]);
  char* piece = nullptr;
  size_t pieceLength = 0, pieceInput = 0;
  size_t have = 0, served = 0;  // bytes in input, and how many of them the check has had
  bool more = true;
  // Reads and encodes the next block of the file; false once there is none.
  const auto next = [&] {
    if (!more) return false;
    if (piece == nullptr) piece = form->Reserve(UrlEncodedBase64Room(kPieceBytes));
    have = ReadFull(input.get(), kReadBytes);
    served = 0;
    pieceLength += UrlEncodedBase64(std::string_view(input.get(), have), piece + pieceLength);
    pieceInput += kReadBytes;
    more = have == kReadBytes;
    if (!more || pieceInput == kPieceBytes) {
      form->Commit(pieceLength);
      piece = nullptr;
      pieceLength = pieceInput = 0;
    }
    return have > 0;
  };
  if (check) {
    check([&](char* buffer, size_t size) -> size_t {
      if (served == have && !next()) return 0;
      const size_t n = std::min(size, have - served);
      std::memcpy(buffer, input.get() + served, n);
      served += n;
      return n;
    });
  }
  while (next()) {
  }
  return form;
}

std::unique_ptr<TFormBody> BuildInsertForm(std::string_view user, std::string_view pass,
                                           const std::string& path, int32_t pos) {
  return TInsertFormSource(user, pass, path, pos).Build();
}

}  // namespace linkdesk
