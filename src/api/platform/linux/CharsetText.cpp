/*
 * Converts text in a named charset to UTF-8 with iconv. Each call opens its own converter and
 * pushes the input through a fixed buffer. Every byte iconv can't convert becomes U+FFFD, and any
 * pending shift state is flushed at the end. The destructor closes the handle.
 */
#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "api/CharsetText.h"
#include "util/text/Utf8.h"

namespace linkdesk {
namespace {

class TIconv {
 public:
  explicit TIconv(const std::string& charset) : FHandle(iconv_open("UTF-8", charset.c_str())) {
    // iconv_open signals an unsupported charset with (iconv_t)-1, not with null.
    if (FHandle == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(UnknownCharsetMessage(charset));
    }
  }
  ~TIconv() { iconv_close(FHandle); }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  std::string Convert(std::string_view input) {
    std::string output;
    char buffer[8192];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
      char* out = buffer;
      size_t outLeft = sizeof buffer;
      const size_t result = iconv(FHandle, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<size_t>(out - buffer));
      // E2BIG only means the buffer filled; it was emptied just above, so the loop goes on. errno
      // is read only when iconv failed.
      if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
      // EILSEQ or a cut sequence at the end (EINVAL): one byte becomes U+FFFD.
      output.append(kUtf8Replacement);
      ++in;
      --inLeft;
      // Resets the shift state so the byte after the skipped one is read fresh.
      iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
    }
    // Stateful charsets may owe a closing shift sequence.
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    iconv(FHandle, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, static_cast<size_t>(out - buffer));
    return output;
  }

 private:
  iconv_t FHandle;
};

}  // namespace

std::string CharsetToUtf8(std::string_view input, const std::string& charset) {
  return TIconv(charset).Convert(input);
}

}  // namespace linkdesk
