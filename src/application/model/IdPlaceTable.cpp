/*
 * Hashes double ids into a power-of-two slot array, stepping to the next slot on a collision and
 * wrapping at the end. Inserting keeps at least half the slots free, so every probe ends.
 */
#include "application/model/IdPlaceTable.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace dorvane {

namespace {

constexpr std::size_t kFirstSlots = 64;

}  // namespace

std::size_t IdPlaceTable::home(double id) const {
  // 0 and -0 are the same id.
  const auto bits = std::bit_cast<std::uint64_t>(id == 0 ? 0.0 : id);
  // The product's top bits pick the slot: 64 slots give shift 58, so 0 to 63. Before the first
  // rehash the shift is 64, which is undefined, so callers ensure slots exist.
  return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
}

std::size_t IdPlaceTable::find(double id) const {
  if (size_ == 0 || std::isnan(id)) return npos;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(id);; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.stamp != stamp_) return npos;
    if (s.id == id) return s.place;
  }
}

void IdPlaceTable::insert(double id, std::size_t place) {
  if (std::isnan(id)) return;
  // With 64 slots, holding 32 ids, the next insert doubles to 128.
  if (2 * (size_ + 1) > slots_.size()) rehash(std::max(kFirstSlots, 2 * slots_.size()));
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(id);; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (s.stamp != stamp_) {
      s = {id, static_cast<std::uint32_t>(place), stamp_};
      ++size_;
      return;
    }
    if (s.id == id) return;
  }
}

void IdPlaceTable::clear() {
  size_ = 0;
  if (++stamp_ != 0) return;
  // The stamp wrapped: no slot may look live.
  for (Slot& s : slots_) s.stamp = 0;
  stamp_ = 1;
}

void IdPlaceTable::reserve(std::size_t ids) {
  std::size_t slots = std::max(kFirstSlots, slots_.size());
  while (slots < 2 * ids) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

void IdPlaceTable::rehash(std::size_t slots) {
  std::vector<Slot> old;
  old.swap(slots_);
  // Saved before the stamp restarts at 1: it alone tells the old array's live slots from cleared
  // ones.
  const std::uint32_t oldStamp = stamp_;
  slots_.assign(slots, Slot{});
  stamp_ = 1;
  shift_ = 64 - std::countr_zero(slots);
  size_ = 0;
  for (const Slot& s : old)
    if (s.stamp == oldStamp) insert(s.id, s.place);
}

}  // namespace dorvane
