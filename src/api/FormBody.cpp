/*
 * Builds a request body out of separately allocated, page-rounded blocks. Reserve maps a block and
 * records it with length 0, and Commit sets the written length of the last block, adds it to the
 * size and trims the unused tail pages. Read walks the blocks in order from a cursor of piece
 * index and offset. The destructor frees each block with its final capacity.
 */
#include "api/FormBody.h"

#include <algorithm>
#include <cstring>

#include "util/PageMemory.h"

namespace linkdesk {
namespace {

// Example with 4096-byte pages: 1 stays 4096, 4096 stays 4096, and 4097 becomes 8192.
size_t RoundUpToPage(size_t size) { return (size + PageSize() - 1) / PageSize() * PageSize(); }

}  // namespace

TFormBody::~TFormBody() {
  for (const TPiece& piece : FPieces) FreePages(piece.Data, piece.Capacity);
}

char* TFormBody::Reserve(size_t capacity) {
  // A request for 0 bytes still maps one page.
  capacity = RoundUpToPage(std::max<size_t>(capacity, 1));
  // Growing the vector before mapping means a failing push_back can't leave a mapped block
  // unrecorded and never freed.
  FPieces.reserve(FPieces.size() + 1);
  char* const data = AllocatePages(capacity);
  FPieces.push_back({data, 0, capacity});
  return data;
}

void TFormBody::Commit(size_t length) {
  TPiece& piece = FPieces.back();
  piece.Length = length;
  FSize += length;
  // Give back the address space past the written part.
  const size_t keep = RoundUpToPage(std::max<size_t>(length, 1));
  if (keep < piece.Capacity) {
    ReleaseTailPages(piece.Data, keep, piece.Capacity);
    piece.Capacity = keep;
  }
}

void TFormBody::Append(std::string_view text) {
  std::memcpy(Reserve(text.size()), text.data(), text.size());
  Commit(text.size());
}

size_t TFormBody::Read(char* buffer, size_t size) {
  size_t copied = 0;
  while (copied < size && FPiece < FPieces.size()) {
    const TPiece& piece = FPieces[FPiece];
    const size_t n = std::min(size - copied, piece.Length - FOffset);
    std::memcpy(buffer + copied, piece.Data + FOffset, n);
    copied += n;
    FOffset += n;
    if (FOffset == piece.Length) {
      ++FPiece;
      FOffset = 0;
    }
  }
  return copied;
}

}  // namespace linkdesk
