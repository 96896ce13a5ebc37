#pragma once
// The process-wide store of the texts that table records share: each distinct text is kept once,
// for the life of the process, so a record copied from its table row can point at the row's texts
// instead of copying them. Only table texts go in (a bounded set); a value a reply sends stays with
// its record.

#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace dorvane {

class TextPool {
 public:
  static TextPool& getInstance();
  TextPool(const TextPool&) = delete;
  TextPool& operator=(const TextPool&) = delete;

  // The kept text equal to `text`, added when new. The reference stays valid and unchanged for
  // the life of the process.
  const std::string& intern(std::string_view text);
  std::size_t size() const;

 private:
  TextPool() = default;
  mutable std::mutex mutex_;
  // Node-based, so a kept text never moves.
  std::set<std::string, std::less<>> texts_;
};

}  // namespace dorvane
