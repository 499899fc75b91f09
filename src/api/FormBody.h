#pragma once
// The encoded body of an insert request, kept as a list of pieces so that it never needs a second
// copy of itself while it grows. A voice track's body is large and built at once on the UI
// thread, so its pieces are memory blocks of their own, mapped with transparent huge pages where
// the system offers them: taking fresh memory a small page at a time would cost more than
// encoding it.
//
// Threading: built on the calling thread, then handed to the request's worker, which alone reads
// it; not shared.

#include <cstddef>
#include <string_view>
#include <vector>

namespace linkdesk {

class TFormBody {
 public:
  TFormBody() = default;
  ~TFormBody();
  TFormBody(const TFormBody&) = delete;
  TFormBody& operator=(const TFormBody&) = delete;

  // Appends a copy of text as a piece of its own.
  void Append(std::string_view text);
  // Opens a new piece with room for capacity bytes and returns where to write them; Commit
  // then fixes how many were written. Only the written part takes memory.
  char* Reserve(size_t capacity);
  void Commit(size_t length);

  size_t Size() const { return FSize; }

  // Copies the next bytes, up to size of them, to buffer and returns how many; 0 at the end.
  size_t Read(char* buffer, size_t size);

 private:
  struct TPiece {
    char* Data;
    size_t Length;    // bytes written
    size_t Capacity;  // bytes mapped
  };
  std::vector<TPiece> FPieces;
  size_t FSize = 0;
  size_t FPiece = 0;   // read position: piece index
  size_t FOffset = 0;  // and offset inside it
};

}  // namespace linkdesk
