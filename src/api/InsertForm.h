#pragma once
// The form that inserts a voice track: user, pass, action=linkdesk, fn, pos and vt (the whole
// file in base64), each value URL-encoded, joined by "&".
//
// Opening and encoding are two steps so that a voice track, which is large, can be encoded on
// another thread than the one that chose it, while a file that can't be opened is still reported
// at once. One thread at a time; the object may move between threads.

#include <cstdint>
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

  // Reads the file completely and builds the form; once only. Throws std::system_error naming
  // the file when it can't be read.
  std::unique_ptr<TFormBody> Build();

 private:
  size_t ReadFull(char* buffer, size_t size);

  TReadOnlyFile FFile;
  std::string FHead;  // every field up to "vt="
};

// Opens and builds at once, on the calling thread.
std::unique_ptr<TFormBody> BuildInsertForm(std::string_view user, std::string_view pass,
                                           const std::string& path, int32_t pos);

}  // namespace linkdesk
