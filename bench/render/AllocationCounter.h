#pragma once
// Counts calls of the global operator new in this program (the replacements live in
// AllocationCounter.cpp), so a benchmark can tell whether a steady frame touches the heap.
// Allocations made with malloc inside C libraries (SDL) are not seen.

#include <atomic>

namespace dorvane::bench {

class AllocationCounter {
 public:
  static AllocationCounter& getInstance();

  long count() const { return count_.load(std::memory_order_relaxed); }
  void add() { count_.fetch_add(1, std::memory_order_relaxed); }

 private:
  // constexpr: the instance is ready before any static constructor can allocate.
  constexpr AllocationCounter() = default;
  std::atomic<long> count_{0};
};

}  // namespace dorvane::bench
