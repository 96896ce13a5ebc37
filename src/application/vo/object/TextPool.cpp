#include "application/vo/object/TextPool.h"

namespace dorvane {

TextPool& TextPool::getInstance() {
  static TextPool instance;
  return instance;
}

const std::string& TextPool::intern(std::string_view text) {
  // Tables may be read off the main thread.
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = texts_.find(text);
  if (it == texts_.end()) it = texts_.emplace(text).first;
  return *it;
}

std::size_t TextPool::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return texts_.size();
}

}  // namespace dorvane
