#include "api/InsertForm.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "api/Base64.h"
#include "api/UrlEncode.h"

namespace linkdesk {
namespace {

// Input bytes encoded per body piece: whole base64 lines, about a mebibyte.
constexpr size_t kPieceBytes = kBase64LineBytes * 18396;

class TInputFile {
 public:
  explicit TInputFile(const std::string& path) : FPath(path) {
    FHandle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (FHandle < 0) Fail("Cannot open file");
  }
  ~TInputFile() { ::close(FHandle); }
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  // Fills buffer as far as the file goes and returns the bytes read; fewer only at its end.
  size_t ReadFull(char* buffer, size_t size) {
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

 private:
  [[noreturn]] void Fail(const char* what) const {
    std::string message = what;
    message += " \"" + FPath + "\"";
    throw std::system_error(errno, std::generic_category(), message);
  }

  std::string FPath;
  int FHandle = -1;
};

std::string_view FileNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::unique_ptr<TFormBody> BuildInsertForm(std::string_view user, std::string_view pass,
                                           const std::string& path, int32_t pos) {
  TInputFile file(path);

  std::string head = "user=";
  AppendUrlEncoded(head, user);
  head += "&pass=";
  AppendUrlEncoded(head, pass);
  head += "&action=linkdesk&fn=";
  AppendUrlEncoded(head, FileNameOf(path));
  head += "&pos=";
  head += std::to_string(pos);
  head += "&vt=";
  auto form = std::make_unique<TFormBody>();
  form->Append(std::move(head));

  std::string input(kPieceBytes, '\0');
  std::string base64(Base64EncodedSize(kPieceBytes), '\0');
  std::string encoded;
  for (;;) {
    const size_t n = file.ReadFull(input.data(), input.size());
    if (n == 0) break;
    const size_t length = Base64Encode(std::string_view(input.data(), n), base64.data());
    encoded.clear();
    AppendUrlEncoded(encoded, std::string_view(base64.data(), length));
    // An exact-size copy: the reused buffer's spare room must not stay allocated per piece.
    form->Append(std::string(encoded));
    if (n < input.size()) break;
  }
  return form;
}

}  // namespace linkdesk
