#pragma once
// Memory taken straight from the system a page at a time, for large buffers that grow piece by
// piece: only the pages written take memory, and an unused tail goes back.
//
// Threading: any thread. AllocatePages throws std::bad_alloc; the others don't fail.

#include <cstddef>

namespace linkdesk {

// The system's page size in bytes.
size_t PageSize();

// bytes (a multiple of PageSize()) of readable and writable memory, asked for huge pages where
// the system offers them.
char* AllocatePages(size_t bytes);

// Gives back the pages of [data + keep, data + bytes); keep and bytes are multiples of PageSize().
void ReleaseTailPages(char* data, size_t keep, size_t bytes);

// Gives back the whole block that AllocatePages returned (of which bytes are still held).
void FreePages(char* data, size_t bytes);

}  // namespace linkdesk
