#pragma once
// The heap of this process, counted: malloc, calloc, realloc, the aligned
// allocations and free are defined here and forward to the C library's own
// allocator, so that every block passes through them (operator new and delete
// end in malloc and free, and so do zlib, libjpeg and libpng). While a count
// runs they keep the net change of the bytes in use (each block's usable
// size) and its highest value; the rest of the time they only forward.
// Define these in one source file of an executable only: include this header
// from exactly one .cpp.
//
//   heap_peak::Start();                      // the bytes in use now are the base
//   ... work ...
//   heap_peak::TPeak peak = heap_peak::Stop();
//   peak.Highest();                          // the most in use at any moment

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <algorithm>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace heap_peak {

inline std::atomic<bool> counting{false};
inline std::atomic<int64_t> change{0};   // bytes in use now less the base
inline std::atomic<int64_t> highest{0};  // the largest `change` since Start
inline std::atomic<int64_t> stepHighest{0};  // the largest `change` since the last TakeStepPeak

inline void Added(void* block) {
  if (!block || !counting.load(std::memory_order_relaxed)) return;
  const int64_t size = int64_t(malloc_usable_size(block));
  const int64_t now = change.fetch_add(size) + size;
  int64_t seen = highest.load(std::memory_order_relaxed);
  while (now > seen && !highest.compare_exchange_weak(seen, now)) {
  }
  seen = stepHighest.load(std::memory_order_relaxed);
  while (now > seen && !stepHighest.compare_exchange_weak(seen, now)) {
  }
}
inline void Removed(void* block) {
  if (block && counting.load(std::memory_order_relaxed)) change.fetch_sub(int64_t(malloc_usable_size(block)));
}

struct TPeak {
  int64_t base = 0;  // bytes in use when the count started (the allocator's own figure)
  int64_t rise = 0;  // the most above the base at any moment of the count
  int64_t Highest() const { return base + rise; }
};

inline int64_t InUse() {
  const struct mallinfo2 info = mallinfo2();
  return int64_t(info.uordblks + info.hblkhd);
}

inline int64_t startBase = 0;
inline void Start() {
  counting = false;
  startBase = InUse();
  change = 0;
  highest = 0;
  stepHighest = 0;
  counting = true;
}
// The most in use since the last call (or Start), and in use now, both
// above the base; the next interval starts now.
inline std::pair<int64_t, int64_t> TakeStepPeak() {
  const int64_t now = change.load(), most = stepHighest.exchange(now);
  return {std::max(most, now), now};
}
inline TPeak Stop() {
  counting = false;
  return {startBase, highest.load()};
}

}  // namespace heap_peak

extern "C" {

void* malloc(size_t size) noexcept {
  void* block = __libc_malloc(size);
  heap_peak::Added(block);
  return block;
}

void free(void* block) noexcept {
  heap_peak::Removed(block);
  __libc_free(block);
}

void* calloc(size_t count, size_t size) noexcept {
  void* block = __libc_calloc(count, size);
  heap_peak::Added(block);
  return block;
}

void* realloc(void* block, size_t size) noexcept {
  const int64_t before = block && heap_peak::counting.load() ? int64_t(malloc_usable_size(block)) : 0;
  void* moved = __libc_realloc(block, size);
  // A failed growth leaves the block as it was; a size of 0 frees it.
  if (!moved && size != 0) return moved;
  if (heap_peak::counting.load()) heap_peak::change.fetch_sub(before);
  heap_peak::Added(moved);
  return moved;
}

void* memalign(size_t alignment, size_t size) noexcept {
  void* block = __libc_memalign(alignment, size);
  heap_peak::Added(block);
  return block;
}

void* aligned_alloc(size_t alignment, size_t size) noexcept { return memalign(alignment, size); }

int posix_memalign(void** result, size_t alignment, size_t size) noexcept {
  void* block = memalign(alignment, size);
  if (!block) return ENOMEM;
  *result = block;
  return 0;
}

void* valloc(size_t size) noexcept { return memalign(size_t(sysconf(_SC_PAGESIZE)), size); }

}  // extern "C"
