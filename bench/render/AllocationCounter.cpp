/*
 * Serves the program's operator new from two helpers, one for plain and one for over-aligned
 * requests, which add to a shared atomic count and then ask the C heap for memory. Throwing forms
 * pass the result through a null check, while nothrow forms hand null back. Deletes leave the
 * count alone, so it is a running total of requests, not of live blocks.
 */
#include "bench/render/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace dorvane::bench {

AllocationCounter& AllocationCounter::getInstance() {
  // Must not allocate while being set up: operator new calls this function, so it would re-enter
  // itself.
  static AllocationCounter instance;
  return instance;
}

}  // namespace dorvane::bench

// Every replaceable form of the global operator new and delete, on malloc and free, so that no
// allocation escapes the count and no pointer is freed by a different allocator than made it.
namespace {

void* allocate(std::size_t size) {
  // Counted before malloc runs, so a failed request counts too.
  dorvane::bench::AllocationCounter::getInstance().add();
  // malloc(0) may return null, which orThrow would take for exhaustion.
  return std::malloc(size ? size : 1);
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  dorvane::bench::AllocationCounter::getInstance().add();
  // With alignment 16, size 20 becomes 35 / 16 * 16 = 32, and size 0 becomes 16.
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
  return std::aligned_alloc(a, rounded);
}

void* orThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
// No orThrow here: an exception leaving a noexcept function ends the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocateAligned(size, a);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// free also releases aligned_alloc blocks, so the alignment is not needed.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
