#pragma once
// How many network exchanges are in flight in the process. Each live exchange holds a Token; the
// headless test driver reads the count to give the server side real time while it waits.

#include <atomic>
#include <cstddef>

namespace engine {

class NetActivity {
 public:
  static NetActivity& getInstance();
  NetActivity(const NetActivity&) = delete;
  NetActivity& operator=(const NetActivity&) = delete;

  std::size_t inFlight() const { return inFlight_.load(std::memory_order_relaxed); }

  // Counts one exchange for as long as it lives.
  class Token {
   public:
    Token() { NetActivity::getInstance().inFlight_.fetch_add(1, std::memory_order_relaxed); }
    ~Token() { NetActivity::getInstance().inFlight_.fetch_sub(1, std::memory_order_relaxed); }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
  };

 private:
  NetActivity() = default;
  std::atomic<std::size_t> inFlight_{0};
};

}  // namespace engine
