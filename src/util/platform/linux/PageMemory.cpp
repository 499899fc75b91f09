#include "util/PageMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

namespace linkdesk {

size_t PageSize() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

char* AllocatePages(size_t bytes) {
  void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) throw std::bad_alloc();
  // A hint only: without huge pages the memory is merely slower to fill.
  madvise(data, bytes, MADV_HUGEPAGE);
  return static_cast<char*>(data);
}

void ReleaseTailPages(char* data, size_t keep, size_t bytes) {
  if (keep < bytes) munmap(data + keep, bytes - keep);
}

void FreePages(char* data, size_t bytes) { munmap(data, bytes); }

}  // namespace linkdesk
