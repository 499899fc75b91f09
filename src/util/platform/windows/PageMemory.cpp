#include "util/PageMemory.h"

#include <windows.h>

#include <new>

namespace linkdesk {

size_t PageSize() {
  static const size_t size = [] {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return static_cast<size_t>(info.dwPageSize);
  }();
  return size;
}

char* AllocatePages(size_t bytes) {
  // Large pages need a privilege users don't have; committed pages take memory only when touched.
  void* data = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (data == nullptr) throw std::bad_alloc();
  return static_cast<char*>(data);
}

void ReleaseTailPages(char* data, size_t keep, size_t bytes) {
  // A reservation is released only whole: the tail is decommitted, its addresses stay reserved.
  if (keep < bytes) VirtualFree(data + keep, bytes - keep, MEM_DECOMMIT);
}

void FreePages(char* data, size_t) { VirtualFree(data, 0, MEM_RELEASE); }

}  // namespace linkdesk
