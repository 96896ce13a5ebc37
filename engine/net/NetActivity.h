#pragma once
// The network exchanges of the process that wait on their peer: a request sent and not yet
// answered, a connect not yet completed. Each holds a Token while it waits. pump() moves every
// transport on without raising anything, so that what arrived is delivered by the next frame's
// poll as usual. The headless test driver waits on real time with these, its clock standing still,
// while an exchange with a server on this machine is unanswered.

#include <atomic>
#include <cstddef>

#include "engine/signal/Signal.h"

namespace engine {

class NetActivity {
 public:
  static NetActivity& getInstance();
  NetActivity(const NetActivity&) = delete;
  NetActivity& operator=(const NetActivity&) = delete;

  // Exchanges waiting on their peer, and those of them whose peer is on this machine.
  std::size_t inFlight() const { return inFlight_.load(std::memory_order_relaxed); }
  std::size_t localInFlight() const { return local_.load(std::memory_order_relaxed); }

  // Sends, receives and completes connects where the wire allows, without waiting and without
  // calling any handler.
  void pump() { pumpSignal.dispatch(); }
  Signal<> pumpSignal;

  // Counts one waiting exchange for as long as it lives.
  class Token {
   public:
    explicit Token(bool local = false) : local_(local) {
      NetActivity& a = NetActivity::getInstance();
      a.inFlight_.fetch_add(1, std::memory_order_relaxed);
      if (local_) a.local_.fetch_add(1, std::memory_order_relaxed);
    }
    ~Token() {
      NetActivity& a = NetActivity::getInstance();
      a.inFlight_.fetch_sub(1, std::memory_order_relaxed);
      if (local_) a.local_.fetch_sub(1, std::memory_order_relaxed);
    }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

   private:
    bool local_;
  };

 private:
  NetActivity() = default;
  std::atomic<std::size_t> inFlight_{0};
  std::atomic<std::size_t> local_{0};
};

}  // namespace engine
