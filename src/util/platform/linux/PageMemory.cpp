#include "util/PageMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace linkdesk {

size_t PageSize() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

char* AllocatePages(size_t bytes) {
  // Huge pages cover only whole aligned 2 MiB stretches: a block large enough starts on such a
  // boundary (over-asked by one huge page, the rest given back), else its first and last
  // stretches would fill a small page, and a page fault, at a time.
  constexpr size_t kHugePage = size_t{2} << 20;
  const size_t asked = bytes >= kHugePage ? bytes + kHugePage : bytes;
  void* mapped = mmap(nullptr, asked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* data = static_cast<char*>(mapped);
  if (asked != bytes) {
    const size_t lead = (kHugePage - reinterpret_cast<uintptr_t>(data) % kHugePage) % kHugePage;
    if (lead > 0) munmap(data, lead);
    munmap(data + lead + bytes, kHugePage - lead);
    data += lead;
  }
  // A hint only: without huge pages the memory is merely slower to fill.
  madvise(data, bytes, MADV_HUGEPAGE);
  return data;
}

void ReleaseTailPages(char* data, size_t keep, size_t bytes) {
  if (keep < bytes) munmap(data + keep, bytes - keep);
}

void FreePages(char* data, size_t bytes) { munmap(data, bytes); }

}  // namespace linkdesk
