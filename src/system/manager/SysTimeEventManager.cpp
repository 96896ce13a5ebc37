#include "system/manager/SysTimeEventManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "system/utils/tools/DateTools.h"

namespace dorvane {

SysTimeEventManager& SysTimeEventManager::getInstance() {
  static SysTimeEventManager instance;
  return instance;
}

SysTimeEventManager::SysTimeEventManager() {
  tickListener_ = timer_.timerSignal.add([this] { tick(); });
  timer_.start();
}

void SysTimeEventManager::tick() {
  systimeNum += 1;
  // Slots added during the tick wait for the next one; slots emptied before their turn are skipped.
  const std::size_t n = slots_.size();
  ++depth_;
  for (std::size_t i = 0; i < n && i < slots_.size(); ++i) {
    std::shared_ptr<Slot> slot = slots_[i];
    if (slot->active) slot->fn(systimeNum);
  }
  --depth_;
  if (depth_ == 0) compact();
}

void SysTimeEventManager::addFunction(Key key, Function fn) {
  if (!fn) return;
  slots_.push_back(std::make_shared<Slot>(Slot{key, std::move(fn)}));
}

void SysTimeEventManager::delFunction(Key key) {
  auto it = std::find_if(slots_.begin(), slots_.end(), [key](const auto& s) { return s->active && s->key == key; });
  if (it == slots_.end()) return;
  (*it)->active = false;
  // Removed functions free their place; during a tick the places stay until it ends, so the
  // functions after them keep their turn.
  if (depth_ == 0) compact();
}

void SysTimeEventManager::delAllFunction() {
  for (auto& s : slots_) s->active = false;
  if (depth_ == 0) compact();
}

std::size_t SysTimeEventManager::numFunctions() const {
  return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->active; }));
}

void SysTimeEventManager::compact() {
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s->active; }), slots_.end());
}

std::string SysTimeEventManager::getDateStr() const {
  const double s = std::max(0.0, std::min(systimeNum, 4294967295.0));
  return DateTools::unix2ASDate(static_cast<std::uint32_t>(s));
}

}  // namespace dorvane
