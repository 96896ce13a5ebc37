#pragma once
// Record ids to their places in a list, for the model's lookups by id: open addressing over one
// array, so a lookup reads one or two cache lines and indexing a large reply allocates nothing per
// record. Emptied at once by a new stamp, without touching the slots.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dorvane {

class IdPlaceTable {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // The place kept for the id; npos when none (always for NaN, which equals nothing).
  std::size_t find(double id) const;
  // Keeps the first place given for an id; a NaN id is not kept.
  void insert(double id, std::size_t place);
  void clear();
  // Room for this many ids without growing. Only grows.
  void reserve(std::size_t ids);
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    double id = 0;
    std::uint32_t place = 0;
    // Live when equal to stamp_.
    std::uint32_t stamp = 0;
  };
  std::size_t home(double id) const;
  void rehash(std::size_t slots);

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::uint32_t stamp_ = 1;
  int shift_ = 64;
};

}  // namespace dorvane
