#pragma once
// The encoded body of an insert request. A voice track can be large, so the body is kept as a
// list of pieces rather than one string: it never needs a second copy of itself while it grows.
//
// Threading: built on the calling thread, then handed to the request's worker, which alone reads
// it; not shared.

#include <cstddef>
#include <string>
#include <vector>

namespace linkdesk {

class TFormBody {
 public:
  void Append(std::string piece);
  size_t Size() const { return FSize; }

  // Copies the next bytes, up to size of them, to buffer and returns how many; 0 at the end.
  size_t Read(char* buffer, size_t size);

 private:
  std::vector<std::string> FPieces;
  size_t FSize = 0;
  size_t FPiece = 0;   // read position: piece index
  size_t FOffset = 0;  // and offset inside it
};

}  // namespace linkdesk
