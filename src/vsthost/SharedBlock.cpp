/*
 * Sets up the memfd-backed memory that carries one instance's sound between processes, and the
 * futex calls both sides wait and wake with. The header sits at offset 0 and the samples start 64
 * bytes in. Create sizes the memory from its channels and writes Chans, while Map trusts that
 * header only after checking the size against it.
 */
#include "vsthost/SharedBlock.h"

#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>
#include <stdexcept>
#include <string>

namespace linkdesk::vsthost {
namespace {

static_assert(std::atomic<uint32_t>::is_always_lock_free && sizeof(std::atomic<uint32_t>) == 4,
              "a futex word is a plain 32-bit integer");

constexpr size_t kSamplesOffset = 64;  // the header, rounded up to a cache line
static_assert(sizeof(TSharedBlockHeader) <= kSamplesOffset);

// Two channels take 64 + 4096 * 2 * 4 = 32832 bytes.
size_t SizeFor(uint32_t chans) {
  return kSamplesOffset + size_t{kSharedBlockFrames} * chans * sizeof(float);
}

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// The futex call needs the address of the plain 32-bit word inside the atomic; the static
// assertion above checks that it is a lock-free 4-byte value.
uint32_t* Word(const std::atomic<uint32_t>& word) {
  return reinterpret_cast<uint32_t*>(const_cast<std::atomic<uint32_t>*>(&word));
}

}  // namespace

TSharedBlock TSharedBlock::Create(uint32_t chans) {
  const int descriptor = memfd_create("linkdesk-vst-block", MFD_CLOEXEC);
  if (descriptor < 0) Fail("cannot create the plug-in's sound memory");
  const size_t size = SizeFor(chans);
  void* memory = MAP_FAILED;
  // ftruncate gives the memfd its size with zeroed contents, so the samples start silent.
  if (ftruncate(descriptor, static_cast<off_t>(size)) == 0)
    memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  if (memory == MAP_FAILED) {
    // close may overwrite errno, so it is kept for the message Fail builds.
    const int error = errno;
    close(descriptor);
    errno = error;
    Fail("cannot map the plug-in's sound memory");
  }
  auto* header = new (memory) TSharedBlockHeader;
  header->Chans = chans;
  return TSharedBlock(descriptor, memory, size);
}

TSharedBlock TSharedBlock::Map(int descriptor) {
  struct stat info {};
  if (fstat(descriptor, &info) != 0) Fail("cannot read the sound memory");
  const auto size = static_cast<size_t>(info.st_size);
  if (size < kSamplesOffset) throw std::runtime_error("the sound memory is too small");
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  if (memory == MAP_FAILED) Fail("cannot map the sound memory");
  // Built before the channel check so that a throw unmaps the memory and closes the descriptor
  // through the destructor.
  TSharedBlock block(descriptor, memory, size);
  if (size < SizeFor(block.Header().Chans))
    throw std::runtime_error("the sound memory is too small for its channels");
  return block;
}

TSharedBlock::TSharedBlock(TSharedBlock&& other) noexcept
    : descriptor_(other.descriptor_), memory_(other.memory_), size_(other.size_) {
  other.descriptor_ = -1;
  other.memory_ = nullptr;
}

TSharedBlock::~TSharedBlock() {
  if (memory_ != nullptr) munmap(memory_, size_);
  if (descriptor_ >= 0) close(descriptor_);
}

float* TSharedBlock::Samples() const {
  return reinterpret_cast<float*>(static_cast<char*>(memory_) + kSamplesOffset);
}

void WaitWhileEqual(const std::atomic<uint32_t>& word, uint32_t expected,
                    std::chrono::nanoseconds timeout) {
  timespec limit{};
  timespec* bound = nullptr;
  // A timeout of 1.5 s becomes 1 s and 500000000 ns; a negative one leaves the bound null, and the
  // wait has no limit.
  if (timeout.count() >= 0) {
    limit.tv_sec = static_cast<time_t>(timeout.count() / 1000000000);
    limit.tv_nsec = static_cast<long>(timeout.count() % 1000000000);
    bound = &limit;
  }
  // Without the private flag the wait is keyed on the shared memory, so it works across processes;
  // the kernel returns at once when the word no longer holds expected.
  syscall(SYS_futex, Word(word), FUTEX_WAIT, expected, bound, nullptr, 0);
}

void WakeWaiters(std::atomic<uint32_t>& word) {
  syscall(SYS_futex, Word(word), FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}

}  // namespace linkdesk::vsthost
