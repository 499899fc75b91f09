#include "api/FormBody.h"

#include <algorithm>
#include <cstring>

namespace linkdesk {

void TFormBody::Append(std::string piece) {
  FSize += piece.size();
  FPieces.push_back(std::move(piece));
}

size_t TFormBody::Read(char* buffer, size_t size) {
  size_t copied = 0;
  while (copied < size && FPiece < FPieces.size()) {
    const std::string& piece = FPieces[FPiece];
    const size_t n = std::min(size - copied, piece.size() - FOffset);
    std::memcpy(buffer + copied, piece.data() + FOffset, n);
    copied += n;
    FOffset += n;
    if (FOffset == piece.size()) {
      ++FPiece;
      FOffset = 0;
    }
  }
  return copied;
}

}  // namespace linkdesk
