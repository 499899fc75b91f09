#pragma once
// The form that inserts a voice track: user, pass, action=linkdesk, fn, pos and vt (the whole
// file in base64), each value URL-encoded, joined by "&".
//
// Opening and encoding are two steps so that a voice track, which is large, can be encoded on
// another thread than the one that chose it, while a file that can't be opened is still reported
// at once. One thread at a time; the object may move between threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "api/FormBody.h"
#include "settings/FileIo.h"

namespace linkdesk {

class TInsertFormSource {
 public:
  // Opens the file at path. fn is the file's name without its folder, pos is sent unchanged.
  // Throws std::system_error naming the file when it can't be opened.
  TInsertFormSource(std::string_view user, std::string_view pass, const std::string& path,
                    int32_t pos);
  TInsertFormSource(const TInsertFormSource&) = delete;
  TInsertFormSource& operator=(const TInsertFormSource&) = delete;

  // Reads the file through a check of its content: read gives the file's bytes in order, the
  // same ones that are encoded, so what was checked is what is sent. What the check leaves
  // unread is encoded after it; what it throws passes on and no form is built.
  using TReader = std::function<size_t(char* buffer, size_t size)>;
  using TCheck = std::function<void(const TReader& read)>;

  // Reads the file completely and builds the form, the file passing check first when one is
  // given; once only. Throws std::system_error naming the file when it can't be read.
  std::unique_ptr<TFormBody> Build(const TCheck& check = {});

 private:
  size_t ReadFull(char* buffer, size_t size);

  TReadOnlyFile FFile;
  std::string FHead;  // every field up to "vt="
};

// Opens and builds at once, on the calling thread.
std::unique_ptr<TFormBody> BuildInsertForm(std::string_view user, std::string_view pass,
                                           const std::string& path, int32_t pos);

}  // namespace linkdesk
